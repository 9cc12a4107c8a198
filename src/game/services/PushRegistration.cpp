#include "game/services/PushRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/PushService.h"

namespace qm {

REGISTER_COMPONENT(PushRegistration);

void PushRegistration::Reflect(Fields& f) {
    f("appID", appID);
}

void PushRegistration::Awake() {
    if (!gameObject()->node.Parent()) gameObject()->GetEngine().DontDestroyOnLoad(gameObject());
}

void PushRegistration::Start() {
    if (appID.empty()) Log::Warn("PushRegistration: no appID set; notifications are not registered");
    if (appID.empty()) return;
    PushService::Initialise(
        appID, [](const std::string& body) { Log::Info("push received: " + body); },
        [](const std::string& body) { Log::Info("push opened: " + body); });
    PushService::ShowInForeground(true);
    EventTrace::Emit("push_registered", {{"app", appID}});
}

}  // namespace qm
