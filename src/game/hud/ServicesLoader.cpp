#include "game/hud/ServicesLoader.h"

#include "game/foundation/AudioController.h"
#include "game/hud/FPSDisplay.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/io/SceneFile.h"

namespace qm {

REGISTER_COMPONENT(ServicesLoader);

void ServicesLoader::Reflect(Fields& f) {
    f("servicesTemplate", servicesTemplate);
    f("toolsTemplate", toolsTemplate);
}

void ServicesLoader::Awake() {
    if (!FPSDisplay::Instance && !toolsTemplate.empty() && !InstantiateResource(toolsTemplate))
        Log::Error("ServicesLoader: template '" + toolsTemplate +
                   "' could not be built; no frame-rate label");
    if (AudioController::Instance) return;
    // A root of its own: only roots outlive their scene.
    if (!InstantiateResource(servicesTemplate))
        Log::Error("ServicesLoader: template '" + servicesTemplate +
                   "' could not be built; the scene runs without music, adverts and analytics");
}

}  // namespace qm
