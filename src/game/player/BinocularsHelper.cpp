#include "game/player/BinocularsHelper.h"

#include "game/foundation/GameSettings.h"
#include "game/foundation/SceneSingleton.h"
#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(BinocularsHelper);

BinocularsHelper* BinocularsHelper::Instance = nullptr;

void BinocularsHelper::Start() {
    SceneSingleton::Claim(Instance, *this, SecondCopy::StaysIdle);
    Engine& e = gameObject()->GetEngine();
    if (SceneObject* cam = e.FindWithTag("MainCamera")) mainCamera = cam->GetComponent<Camera>();
    target = e.Find("BinocularsTarget");
    joystick = e.Find("Joystick");
    if (SceneObject* fps = e.Find("FPSController"))
        fpsController = fps->GetComponent<FirstPersonController>();
    if (!fpsController) fpsController = e.FindObjectOfType<FirstPersonController>();
    onBinoculars_ = PlayerRaycaster::OnBinoculars.Subscribe([this] { BinocularsOn(); });
    if (auto* hud = UIElementsController::Instance.Get(); hud && hud->_binocularsButton)
        click_ = hud->_binocularsButton->onClick.Subscribe([this] { BinocularsView(); });
    started_ = true;
}

void BinocularsHelper::OnDisable() {
    onBinoculars_.Reset();
    click_.Reset();
}

void BinocularsHelper::OnDestroy() {
    SceneSingleton::Release(Instance, *this);
}

void BinocularsHelper::BinocularsOn() {
    auto* hud = UIElementsController::Instance.Get();
    if (!hud) return;
    hud->FindAndEnableCurrentInteractBtn(hud->_binocularsButton);
    hud->EnableInteractableOnEnabledInteractButton();
}

void BinocularsHelper::BinocularsView() {
    auto* hud = UIElementsController::Instance.Get();
    isOpen = !isOpen;
    if (isOpen) {
        if (hud) hud->ShowBinocularsView(true);
        if (joystick) joystick->SetActive(false);
        if (mainCamera) mainCamera->fieldOfView = kZoomFieldOfView;
        if (fpsController) {
            fpsController->CanRotate = false;
            // Keys move him too, not only the hidden joystick: he stands still at the eyepieces.
            fpsController->controlDisabled = true;
        }
        if (target) {
            // Through the walker, so the body faces the target and walking still follows the view.
            if (fpsController && fpsController->CameraNode() == (mainCamera ? &mainCamera->node() : nullptr))
                fpsController->TurnToward(target->node.Position());
            else if (mainCamera)
                mainCamera->node().LookAt(target->node.Position());
        }
        if (hud) hud->InteractableOn(hud->_binocularsButton);
    } else {
        if (fpsController) {
            fpsController->controlDisabled = false;
            // A freeze that began while he looked keeps the look until it ends.
            PlayerController* pc = PlayerController::_playerController;
            fpsController->CanRotate = !(pc && pc->controlDisabled);
            fpsController->ResetLookTargets();
        }
        if (hud) hud->ShowBinocularsView(false);
        if (mainCamera) mainCamera->fieldOfView = static_cast<float>(GameSettings::FieldOfView());
        if (joystick) joystick->SetActive(true);
        if (hud) hud->DisableInteractableOnEnabledInteractButton();
    }
}

}  // namespace qm
