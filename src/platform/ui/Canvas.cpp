#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ComponentRoster.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/graphics/Screen.h"

namespace qm {

REGISTER_COMPONENT(Canvas);

namespace {
ComponentRoster& Roster() {
    static ComponentRoster roster;
    return roster;
}
}  // namespace

void Canvas::OnEnable() {
    Roster().Add(this);
}
void Canvas::OnDisable() {
    Roster().Remove(this);
}

std::vector<Canvas*> Canvas::AllEnabled() {
    std::vector<Canvas*> out;
    for (Component* c : Roster().Of(Engine::Current())) out.push_back(static_cast<Canvas*>(c));
    return out;
}

void Canvas::Reflect(Fields& f) {
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("sortingOrder", sortingOrder);
}

float Canvas::ScaleFactor() const {
    const float w = static_cast<float>(Screen::Width()) / std::max(1.0f, referenceResolution.x);
    const float h = static_cast<float>(Screen::Height()) / std::max(1.0f, referenceResolution.y);
    const float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(std::log2(w) * (1 - m) + std::log2(h) * m);
}

UIRect Canvas::ScreenRect() const {
    return {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

}  // namespace qm
