#pragma once
// The tutorial's floating text line: one language-table key shown on the screen's upper
// middle, kept in the player's language. The line and its changes are reported as
// `hint_shown`.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class LocalizationText;

class TutorialText : public Component {
    QM_COMPONENT(TutorialText)
public:
    Ref<LocalizationText> text;  // the line's label (designer data)

    void Reflect(Fields& f) override;

    // Shows the line with the text of `key`.
    void Show(const std::string& key);
    // Shows the line again with the key it holds.
    void Show();
    void Hide();
    // Empties the line (it stays shown).
    void Clear();
    bool Shown() const;
    const std::string& Key() const { return key_; }

private:
    void Report() const;
    std::string key_;
};

}  // namespace qm
