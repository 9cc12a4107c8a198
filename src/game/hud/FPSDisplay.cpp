/*
 * Measures a smoothed frame time, shows it as frames per second and applies the player's
 * frame-rate cap. Update blends each frame's unscaled time into `deltaTime`; LateUpdate then
 * writes the label from it and lays the label out again only when the screen height changes. The
 * cap functions are static and need no instance.
 */
#include "game/hud/FPSDisplay.h"

#include <cstdio>

#include "game/foundation/GameSettings.h"
#include "game/foundation/SceneSingleton.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/FrameRate.h"
#include "platform/core/Time.h"
#include "platform/graphics/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(FPSDisplay);

Ref<FPSDisplay> FPSDisplay::Instance;

namespace {
constexpr float kSmoothing = 0.1f;
}

void FPSDisplay::Reflect(Fields& f) {
    f("fpsText", fpsText);
    f("textColor", textColor);
}

void FPSDisplay::Awake() {
    // A second copy stops here, before it can touch the frame-rate target.
    if (!SceneSingleton::Claim(Instance, *this, SecondCopy::RemovesItself)) return;
    FrameRate::SetTarget(CapOn() ? kTargetFrameRate : FrameRate::kUncapped);
}

void FPSDisplay::OnDestroy() {
    SceneSingleton::Release(Instance, *this);
}

bool FPSDisplay::CapOn() {
    return GameSettings::FrameRateCap();
}

void FPSDisplay::SetCapOn(bool on) {
    GameSettings::SetFrameRateCap(on);
    FrameRate::SetTarget(on ? kTargetFrameRate : FrameRate::kUncapped);
}

std::string FPSDisplay::Format(float smoothedDeltaTime) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f FPS", smoothedDeltaTime > 0 ? 1.0f / smoothedDeltaTime : 0.0f);
    return buf;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame time: from 0, frames of 0.02 s give 0.002, then
    // 0.0038, so the first readings run high.
    deltaTime += (Time::unscaledDeltaTime - deltaTime) * kSmoothing;
    fps = deltaTime > 0 ? 1.0f / deltaTime : 0;
}

void FPSDisplay::LateUpdate() {
    if (!fpsText) return;
    fpsText->text = Format(deltaTime);
    fpsText->color = textColor;
    fpsText->alignment = TextAnchor::LowerCenter;
    // Height and font size: a 25th of the screen's height, in pixels (integer division).
    const int height = Screen::Height();
    if (height == laidOutForHeight_) return;
    laidOutForHeight_ = height;
    // A height of 1080 gives 43 pixels; the canvas multiplies sizes by its scale, so at scale 2
    // the font size is set to 21.5.
    const int pixels = height * 2 / 50;
    const Canvas* canvas = fpsText->gameObject()->GetComponentInParent<Canvas>();
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    fpsText->fontSize = pixels / scale;
    if (auto* rect = fpsText->gameObject()->GetComponent<RectTransform>()) {
        // Anchored to both top corners, so a width delta of 0 means the parent's full width.
        rect->anchorMin = {0, 1};
        rect->anchorMax = {1, 1};
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {0, 0};
        rect->sizeDelta = {0, pixels / scale};
    }
}

}  // namespace qm
