#pragma once
// The HUD's word on the player's saves: takes the notices SaveStatus keeps (a save that
// failed, saving working again, a store set aside) one at a time and shows each as a
// pop-up, the next once the last has had its time on screen or given way to another.
#include <string>

#include "platform/storage/SaveStatus.h"

namespace qm {

class UIElementsController;

class SaveNoticeLine {
public:
    void Update(UIElementsController& hud);
    // The language-table key of a notice's text.
    static const char* KeyOf(const SaveNotice& notice);

private:
    std::string shown_;  // the text of our pop-up on screen, if it still is
};

}  // namespace qm
