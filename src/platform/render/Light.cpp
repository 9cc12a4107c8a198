#include "platform/render/Light.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ComponentRoster.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(Light);
QM_ENUM_NAMES(LightType, {{"Directional", 0}, {"Point", 1}});
QM_ENUM_NAMES(LightShadows, {{"None", 0}, {"Hard", 1}, {"Soft", 2}});

namespace {
ComponentRoster& Roster() {
    static ComponentRoster roster;
    return roster;
}
}  // namespace

void Light::OnEnable() {
    Roster().Add(this);
}
void Light::OnDisable() {
    Roster().Remove(this);
}

void Light::Reflect(Fields& f) {
    f("lightType", lightType);
    f("color", color);
    f("intensity", intensity);
    f("range", range);
    f("shadows", shadows);
    f("onlyWhenDark", onlyWhenDark);
}

float Light::Brightness() const {
    return (0.3f * color.r + 0.59f * color.g + 0.11f * color.b) * intensity;
}

Light* Light::Main() {
    for (Component* c : Roster().Of(Engine::Current()))
        if (auto* l = static_cast<Light*>(c); l->lightType == LightType::Directional) return l;
    return nullptr;
}

std::vector<Light*> Light::Points() {
    std::vector<Light*> out;
    for (Component* c : Roster().Of(Engine::Current()))
        if (auto* l = static_cast<Light*>(c); l->lightType == LightType::Point) out.push_back(l);
    return out;
}

}  // namespace qm
