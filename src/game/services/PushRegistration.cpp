#include "game/services/PushRegistration.h"

#include "game/foundation/SceneSingleton.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Notifier.h"
#include "platform/services/PushService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(PushRegistration);

Ref<PushRegistration> PushRegistration::Instance;

void PushRegistration::Reflect(Fields& f) {
    f("appID", appID);
    f("toast", toast);
    f("toastText", toastText);
    f("toastButton", toastButton);
    f("toastSeconds", toastSeconds);
}

void PushRegistration::Awake() {
    // The run's services are built once.
    if (!SceneSingleton::Claim(Instance, *this, SecondCopy::StaysIdle)) return;
    SceneSingleton::KeepAcrossLoads(*this);
}

void PushRegistration::Start() {
    if (Instance.Get() != this) return;
    if (toast) toast->SetActive(false);
    if (toastButton)
        toastClick_ = toastButton->onClick.Subscribe([this] { PushService::Deliver(shownBody_, true); });
    if (appID.empty()) Log::Warn("PushRegistration: no appID set; notifications are not registered");
    if (appID.empty()) return;
    // The handlers outlive no registration: OnDestroy takes them back.
    PushService::Initialise(
        appID,
        [](const std::string& body) {
            if (PushRegistration* r = Instance.Get()) r->NotificationReceived(body);
        },
        [](const std::string& body) {
            if (PushRegistration* r = Instance.Get()) r->NotificationOpened(body);
        });
    PushService::ShowInForeground(true);
    EventTrace::Emit("push_registered", {{"app", appID}});
}

void PushRegistration::Update() {
    if (Instance.Get() == this) PushService::Poll();
}

void PushRegistration::OnDestroy() {
    if (!SceneSingleton::Release(Instance, *this)) return;
    PushService::Reset();
}

void PushRegistration::NotificationReceived(const std::string& body) {
    Log::Info("push received: " + body);
    const bool desktop = PushService::ShowsInForeground() && Notifier::Show(kNotificationTitle, body);
    EventTrace::Emit("push_received", {{"body", body}, {"desktop", desktop}});
    shownBody_ = body;
    if (toastText) toastText->text = body;
    if (!toast) return;
    toast->SetActive(true);
    StopRoutine(toastRoutine_);
    toastRoutine_ = StartRoutine(ToastRoutine());
}

void PushRegistration::NotificationOpened(const std::string& body) {
    Log::Info("push opened: " + body);
    EventTrace::Emit("push_opened", {{"body", body}});
    HideToast();
}

Routine PushRegistration::ToastRoutine() {
    co_await WaitSecondsRealtime(toastSeconds);  // shown for its time also in the pause panel
    HideToast();
}

void PushRegistration::HideToast() {
    if (toast) toast->SetActive(false);
}

}  // namespace qm
