#include "game/inventory/AppleCount.h"

#include <string>

#include "game/foundation/ConstNames.h"
#include "game/inventory/Inventory.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(AppleCount);

void AppleCount::Reflect(Fields& f) {
    f("text", text);
}

int AppleCount::HeldApples() {
    if (!Inventory::Instance) return 0;
    const Slot* apples = Inventory::Instance->_gameSlotsData.Find(ConstNames::APPLE);
    return apples ? apples->CollectableNumber : 0;
}

void AppleCount::Update() {
    if (!text) return;
    std::string shown = std::to_string(HeldApples());
    if (shown == text->text) return;
    text->text = std::move(shown);
    EventTrace::Emit("apple_count", {{"text", text->text}});
}

}  // namespace qm
