#pragma once
// Marks an object the player can put into the inventory (in the scene, or as a template
// under "InventoryItems/"): its kind, its slot picture, and how it is kept.
#include <string>

#include "platform/core/Component.h"

namespace qm {

class InventoryItem : public Component {
    QM_COMPONENT(InventoryItem)
public:
    static constexpr const char* kTemplateFolder = "InventoryItems/";
    static constexpr const char* kSpriteFolder = "InventorySprites/";

    std::string ItemName;  // the object's name without "(Clone)"
    std::string Sprite;    // "InventorySprites/" + ItemName
    bool _isBought = false;
    bool isCollectable = false;  // stacks: one slot per kind, with a counter
    bool isKey = false;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;

    bool IsBought() const { return _isBought; }
    void SetIsBought(bool bought) { _isBought = bought; }
    bool isPresent() const { return present_; }
    void isPresent(bool present) { present_ = present; }

    // Appends this item to the registered inventory's stack for its tag; nothing for a
    // unique item or a tag that is none of the six stackable kinds.
    void AddToCorrectInventoryList();

    // Takes the kind and picture from the object's name: what Awake and OnEnable do, for an
    // item that has not woken yet (one that waits hidden in its scene).
    void TakeNameAndSprite();

    // "Apple (Clone)(Clone)" -> "Apple".
    static std::string StripClone(const std::string& name);

private:
    bool present_ = false;
};

}  // namespace qm
