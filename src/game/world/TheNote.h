#pragma once
// A note or a newspaper the player can read: its text opens in the HUD's note panel.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace qm {

class TheNote : public Component {
    QM_COMPONENT(TheNote)
public:
    static constexpr const char* kNewspaperKey = "NEWSPAPER_HEADER_5";
    // The Russian headline of that newspaper, fixed rather than taken from the table.
    static const char* const kNewspaperRussian;

    std::string noteText;
    std::string key;  // a language-table key, or empty

    void Reflect(Fields& f) override;
    void Start() override;
    void OnDestroy() override;

    void ReadNote();
    void CloseNotePanel();

private:
    Subscription read_, close_;
};

}  // namespace qm
