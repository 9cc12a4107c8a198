#pragma once
// Whether the game is in front: the window has the desktop's focus. The input system reports
// the window's changes; a headless run (tests) sets it by hand. Listeners read Focused()
// when Changed is raised.
#include "platform/core/Event.h"

namespace qm {

class ApplicationFocus {
public:
    static bool Focused();
    // Raises Changed (and reports it on the trace) only when the state changes.
    static void Set(bool focused);
    static Event& Changed();
};

}  // namespace qm
