#pragma once
// Keeps a label in the current language: the interface labels and 3D texts on this object
// show the translation of `key`.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace qm {

class LocalizationText : public Component {
    QM_COMPONENT(LocalizationText)
public:
    std::string key;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // Looks `key` up again and writes it into the labels of this object.
    void UpdateText();
    const std::string& CurrentText() const { return text_; }

private:
    void Bind();

    std::string text_;
    // Kept until destroyed, so labels on hidden panels follow the language too.
    Subscription languageChanged_;
};

}  // namespace qm
