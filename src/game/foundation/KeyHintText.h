#pragma once
// A hint that tells a keyboard player which keys do it: `keysKey`'s text with each "{Action}"
// replaced by the key bound to that action ("Press {Take} to pick it up" reads "Press E to
// pick it up", and follows a rebinding); once the controller is used, `key`'s text, which
// speaks of the stick and the buttons.
#include <string>

#include "platform/core/Component.h"

namespace qm {

class KeyHintText : public Component {
    QM_COMPONENT(KeyHintText)
public:
    std::string key;      // the stick's and the buttons' wording
    std::string keysKey;  // the keyboard's wording, with "{Action}" for a bound key

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void LateUpdate() override;

    // `text` with each "{Action}" replaced by that action's key; an unknown name stays as it is.
    static std::string FillKeys(const std::string& text);

private:
    void Refresh();
};

}  // namespace qm
