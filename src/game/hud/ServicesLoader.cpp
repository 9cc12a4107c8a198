#include "game/hud/ServicesLoader.h"

#include "game/foundation/AudioController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/io/SceneFile.h"

namespace qm {

REGISTER_COMPONENT(ServicesLoader);

void ServicesLoader::Reflect(Fields& f) {
    f("servicesTemplate", servicesTemplate);
}

void ServicesLoader::Awake() {
    if (AudioController::Instance) return;
    // A root of its own: only roots outlive their scene.
    if (!InstantiateResource(servicesTemplate))
        Log::Error("ServicesLoader: template '" + servicesTemplate +
                   "' could not be built; the scene runs without music, adverts and analytics");
}

}  // namespace qm
