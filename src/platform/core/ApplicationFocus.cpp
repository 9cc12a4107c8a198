#include "platform/core/ApplicationFocus.h"

#include "platform/core/EventTrace.h"
#include "platform/core/Log.h"

namespace qm {
namespace {
bool& FocusedFlag() {
    static bool focused = true;
    return focused;
}
}  // namespace

bool ApplicationFocus::Focused() {
    return FocusedFlag();
}

void ApplicationFocus::Set(bool focused) {
    if (FocusedFlag() == focused) return;
    FocusedFlag() = focused;
    Log::Info(focused ? "the game is in front again" : "the game went to the background");
    EventTrace::Emit("app_focus", {{"focused", focused}});
    Changed().Raise();
}

Event& ApplicationFocus::Changed() {
    static Event changed;
    return changed;
}

}  // namespace qm
