#pragma once
// Graphics quality: the picture is drawn at the full resolution (High), half (Mid) or a
// quarter (Low) of it and scaled up; soft shadows only at High, where their four reads a
// pixel are worth it. The full resolution is remembered at the very first
// start, so every later choice divides the same base.
#include <cstdint>

#include "game/foundation/Enums.h"
#include "platform/core/Math.h"

namespace qm {

class ResolutionManager {
public:
    static ResolutionManager& Instance();
    // The loaded quality (0 Low, 1 Mid, 2 High).
    static int32_t graphics;

    Vector2 currentResolution;
    Vector2 defaultResolution;
    int32_t resolutionMultiply = 1;

    void Init();
    void SetGraphics(GraphicsQuality quality);
    // 0 and 1 load as Low and Mid; any other stored number as High.
    void LoadGraphicsSettigns(int index);
    void SetLow() { SetGraphics(GraphicsQuality::Low); }
    void SetMid() { SetGraphics(GraphicsQuality::Mid); }
    void SetHigh() { SetGraphics(GraphicsQuality::High); }
};

}  // namespace qm
