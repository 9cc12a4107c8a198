#pragma once
// The menu's language drop-down: restores the chosen language at every launch and picks
// the first one from the device's language.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Dropdown;

class LanguageController : public Component {
    QM_COMPONENT(LanguageController)
public:
    static constexpr int LanguageCount = 9;

    // The drop-down; the one on this object when not set.
    Ref<Dropdown> _dropDownLanguages;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // Uses language `value` (when it is in the list) and stores it as the player's choice.
    void Apply(int value);
    // The drop-down index for a system language name ("German" -> 7); 0 for any other.
    static int LanguageIndexFor(std::string_view systemLanguage);

private:
    Dropdown* DropDown();
    void Listen();
    // Shows `value` in the drop-down and applies what the drop-down then holds.
    void ShowAndApply(int value);

    bool showing_ = false;
    Subscription dropDownChanged_;
};

}  // namespace qm
