#include "game/foundation/ResolutionManager.h"

#include <algorithm>

#include "game/foundation/ConstNames.h"
#include "platform/core/EventTrace.h"
#include "platform/graphics/Screen.h"
#include "platform/render/RenderSettings.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

int32_t ResolutionManager::graphics = 2;

namespace {

constexpr const char* kQualityNames[] = {"Low", "Mid", "High"};

}  // namespace

ResolutionManager& ResolutionManager::Instance() {
    static ResolutionManager instance;
    return instance;
}

void ResolutionManager::Init() {
    currentResolution = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (PlayerPrefs::HasKey(ConstNames::RESOLUTION)) {
        defaultResolution = {
            static_cast<float>(PlayerPrefs::GetInt(ConstNames::RESOLUTION_X, Screen::Width())),
            static_cast<float>(PlayerPrefs::GetInt(ConstNames::RESOLUTION_Y, Screen::Height()))};
        // A damaged base would divide into nothing: fall back to the screen as it is.
        if (defaultResolution.x < 1 || defaultResolution.y < 1) defaultResolution = currentResolution;
        LoadGraphicsSettigns(PlayerPrefs::GetInt(ConstNames::RESOLUTION));
        return;
    }
    defaultResolution = currentResolution;
    PlayerPrefs::SetInt(ConstNames::RESOLUTION_X, Screen::Width());
    PlayerPrefs::SetInt(ConstNames::RESOLUTION_Y, Screen::Height());
    SetGraphics(GraphicsQuality::High);
}

void ResolutionManager::LoadGraphicsSettigns(int index) {
    graphics = (index == 0 || index == 1) ? index : 2;
    SetGraphics(static_cast<GraphicsQuality>(graphics));
}

void ResolutionManager::SetGraphics(GraphicsQuality quality) {
    int stored = 2;
    resolutionMultiply = 1;
    if (quality == GraphicsQuality::Low) {
        stored = 0;
        resolutionMultiply = 4;
    } else if (quality == GraphicsQuality::Mid) {
        stored = 1;
        resolutionMultiply = 2;
    }
    graphics = stored;
    // Soft shadows read four texels a pixel: worth it at the whole resolution only.
    RenderSettings::softShadows = quality == GraphicsQuality::High;
    Vector2 base = defaultResolution.x >= 1 ? defaultResolution : currentResolution;
    const int w = std::max(1, static_cast<int>(base.x) / resolutionMultiply);
    const int h = std::max(1, static_cast<int>(base.y) / resolutionMultiply);
    // A desktop window keeps its mode: the quality only lowers what is drawn into it.
    Screen::SetResolution(w, h, Screen::FullScreen());
    currentResolution = {static_cast<float>(w), static_cast<float>(h)};
    PlayerPrefs::SetInt(ConstNames::RESOLUTION, stored);
    EventTrace::Emit("graphics_quality", {{"quality", kQualityNames[stored]}, {"width", w}, {"height", h}});
}

}  // namespace qm
