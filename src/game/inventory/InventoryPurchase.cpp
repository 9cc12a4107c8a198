#include "game/inventory/InventoryPurchase.h"

#include "game/inventory/InventoryItem.h"
#include "platform/storage/DataFolder.h"

namespace qm {

// Placeholder until the file formats land: nothing is read or written yet.
std::string InventoryPurchase::GetSaveFilePath(const std::string& fileName) {
    return DataFolder::FilePath(fileName);
}
SlotsData InventoryPurchase::LoadFromJson(bool) {
    return {};
}
bool InventoryPurchase::SaveToJson(const SlotsData&, bool) {
    return true;
}
std::string InventoryPurchase::ToJson(const SlotsData&) {
    return "{}";
}
std::optional<SlotsData> InventoryPurchase::FromJson(const std::string&, std::string&) {
    return SlotsData{};
}
void InventoryPurchase::AddToInventory(SlotsData&, const InventoryItem&, const std::string&) {}
std::optional<SlotsData> InventoryPurchase::LoadPreviousInventory(const std::string&) {
    return std::nullopt;
}
void InventoryPurchase::ConvertLegacyFiles() {}
void InventoryPurchase::PrepareNewGame() {}

}  // namespace qm
