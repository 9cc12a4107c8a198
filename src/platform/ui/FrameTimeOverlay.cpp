#include "platform/ui/FrameTimeOverlay.h"

#include <cstdio>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameProfile.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(FrameTimeOverlay);

namespace {
constexpr int kAboveEverything = 30000;
}

void FrameTimeOverlay::Awake() {
    auto* canvas = gameObject()->AddComponent<Canvas>();
    canvas->sortingOrder = kAboveEverything;
    SceneObject* o = gameObject()->GetEngine().CreateObject("FrameTimes", gameObject());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->anchoredPosition = {24, -250};  // below the HUD's top row
    rt->sizeDelta = {560, 520};
    label_ = o->AddComponent<Text>();
    label_->fontSize = 28;
    label_->alignment = TextAnchor::UpperLeft;
    label_->wrap = false;
    label_->color = {0.55f, 1, 0.55f, 1};
    o->SetActive(false);
}

bool FrameTimeOverlay::Shown() const {
    return label_ && label_->gameObject()->ActiveSelf();
}

void FrameTimeOverlay::SetShown(bool shown) {
    if (label_) label_->gameObject()->SetActive(shown);
}

void FrameTimeOverlay::Update() {
    if (Input::GetKeyDown(Key::F3)) SetShown(!Shown());
    if (!Shown()) return;
    char line[128];
    std::snprintf(line, sizeof line, "frame %.2f ms\n", FrameProfile::LastFrameMs());
    std::string text = line;
    for (const FrameProfile::Part& p : FrameProfile::LastFrame()) {
        if (p.counted)
            std::snprintf(line, sizeof line, "%s %lld\n", p.name, static_cast<long long>(p.count));
        else
            std::snprintf(line, sizeof line, "%s %.2f ms\n", p.name, p.ms);
        text += line;
    }
    label_->text = text;
}

}  // namespace qm
