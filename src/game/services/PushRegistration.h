#pragma once
// Registers the game for the publisher's push notifications for the whole run. One that
// arrives while the game runs shows as a toast at the top of the screen and, where the
// desktop has a notification service, as a desktop notification; a tap on the toast opens
// it. `quillmoor-push send TEXT` delivers one (through the data folder's push socket, which
// the app listens at).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Button;
class Text;

class PushRegistration : public Component {
    QM_COMPONENT(PushRegistration)
public:
    static constexpr const char* kNotificationTitle = "Quillmoor";

    static Ref<PushRegistration> Instance;

    std::string appID;  // the push service's application id, a setting of the services template
    Ref<SceneObject> toast;
    Ref<Text> toastText;
    Ref<Button> toastButton;
    float toastSeconds = 5;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The push service's handlers.
    void NotificationReceived(const std::string& body);
    void NotificationOpened(const std::string& body);

private:
    Routine ToastRoutine();
    void HideToast();

    std::string shownBody_;
    RoutineHandle toastRoutine_;
    Subscription toastClick_;
};

}  // namespace qm
