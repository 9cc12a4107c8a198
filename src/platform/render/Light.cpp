#include "platform/render/Light.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(Light);

void Light::Reflect(Fields& f) {
    f("color", color);
    f("intensity", intensity);
}

Light* Light::Main() {
    if (Engine* e = Engine::Current())
        for (Light* l : e->FindObjectsOfType<Light>())
            if (l->IsActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace qm
