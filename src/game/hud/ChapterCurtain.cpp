#include "game/hud/ChapterCurtain.h"

#include <utility>

#include "game/foundation/ConstNames.h"
#include "game/hud/HudAnswerers.h"
#include "game/hud/UIElementsController.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Image.h"

namespace qm {
namespace {

// Float steps of 1/60 s never land exactly on 0 or 1; this much short counts as there.
constexpr float kAlphaEpsilon = 1e-4f;

}  // namespace

bool ChapterCurtain::CurtainShown() const {
    // Up from the first frame of its fall (still clear) to the end of its lifting.
    return hud_.chapterChangePanel && hud_.chapterChangePanel->gameObject()->ActiveInHierarchy();
}

void ChapterCurtain::SetCurtainAlpha(float a) {
    if (hud_.chapterChangePanel) hud_.chapterChangePanel->color.a = a;
}

void ChapterCurtain::EnableChapterChangePanel(bool startDisabler, bool changeDayNIght,
                                              std::function<void(int)> callback,
                                              std::function<void()> callback2) {
    // A fade-out still running would take back every frame what the fade-in adds, and the
    // curtain would never close (nor would the callbacks run).
    hud_.StopRoutine(curtainOutHandle_);
    hud_.StartRoutine(CurtainIn(startDisabler, changeDayNIght, std::move(callback), std::move(callback2)));
}

Routine ChapterCurtain::CurtainIn(bool startDisabler, bool changeDayNIght, std::function<void(int)> callback,
                                  std::function<void()> callback2) {
    // Without a curtain image the timing stays the same, so the callers' restarts still come.
    float alpha = 0;
    if (Image* curtain = hud_.chapterChangePanel.Get()) {
        curtain->raycastTarget = true;
        curtain->gameObject()->SetActive(true);
        alpha = curtain->color.a;
    } else {
        Log::Warn("HUD: no curtain to close; only its callbacks run");
    }
    co_await NextFrame();
    while (alpha < 1) {
        alpha += Time::deltaTime * kCurtainRate;
        if (alpha >= 1 - kAlphaEpsilon) alpha = 1;
        SetCurtainAlpha(alpha);
        if (alpha >= 1) break;
        co_await NextFrame();
    }
    const int chapter = PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER);
    if (changeDayNIght && chapter == 2) {
        if (auto* night = hud_.Context().GetOrNull<FirstNightSetup>())
            night->InitFirstNIghtObjects();
        else
            Log::Warn("HUD: night falls without a first-night set-up");
    }
    if (callback) callback(chapter);
    co_await WaitSeconds(kCurtainHold);
    if (startDisabler) DisableChapterChangePanel();
    if (callback2) callback2();
}

void ChapterCurtain::DisableChapterChangePanel() {
    hud_.StopRoutine(curtainOutHandle_);
    curtainOutHandle_ = hud_.StartRoutine(CurtainOut());
}

Routine ChapterCurtain::CurtainOut() {
    if (!hud_.chapterChangePanel) co_return;
    hud_.chapterChangePanel->raycastTarget = false;
    co_await WaitSeconds(kCurtainHold);
    if (!hud_.chapterChangePanel) co_return;
    float alpha = hud_.chapterChangePanel->color.a;
    while (alpha > 0) {
        alpha -= Time::deltaTime * kCurtainRate;
        if (alpha <= kAlphaEpsilon) alpha = 0;
        SetCurtainAlpha(alpha);
        if (alpha <= 0) break;
        co_await NextFrame();
    }
    if (hud_.chapterChangePanel) hud_.chapterChangePanel->gameObject()->SetActive(false);
}

}  // namespace qm
