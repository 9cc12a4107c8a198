#pragma once
// The chapter curtain: the full-screen image faded in and out at chapter changes, capture,
// restart and the end of the game.
#include <functional>

#include "platform/core/Routine.h"

namespace qm {

class UIElementsController;

class ChapterCurtain {
public:
    static constexpr float kCurtainRate = 0.25f;  // alpha per second: 4 s from clear to opaque
    static constexpr float kCurtainHold = 1;

    explicit ChapterCurtain(UIElementsController& hud) : hud_(hud) {}

    // Fades in; once closed runs the first-night set-up (when asked, in chapter 2) and
    // `callback` with the chapter, holds, lifts again when `startDisabler`, then `callback2`.
    void EnableChapterChangePanel(bool startDisabler, bool changeDayNIght,
                                  std::function<void(int)> callback = {},
                                  std::function<void()> callback2 = {});
    void DisableChapterChangePanel();
    // The chapter curtain is falling, down or lifting.
    bool CurtainShown() const;

private:
    void SetCurtainAlpha(float a);
    Routine CurtainIn(bool startDisabler, bool changeDayNIght, std::function<void(int)> callback,
                      std::function<void()> callback2);
    Routine CurtainOut();

    UIElementsController& hud_;
    RoutineHandle curtainOutHandle_;
};

}  // namespace qm
