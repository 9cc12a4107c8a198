#include "game/world/CodeLock.h"

#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/hud/CodeLockPanel.h"
#include "game/hud/UIElementsController.h"
#include "game/world/BoltController.h"
#include "game/world/DoorNextLevel.h"
#include "game/world/TheNote.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(CodeLock);

void CodeLock::Reflect(Fields& f) {
    f("code", code);
    f("phone", phone);
    f("copSequence", copSequence);
}

void CodeLock::Awake() {
    codeText = gameObject()->GetComponentInChildren<TextMesh>(true);
    boltController = gameObject()->GetComponent<BoltController>();
    for (int& d : code) d = Random::Range(0, 10);
    Engine& e = gameObject()->GetEngine();
    const std::string digits = CodeString();
    if (phone) {
        SceneObject* o = e.Find("PhoneScreenText", true);
        phoneText = o ? o->GetComponent<Text>() : nullptr;
        if (phoneText)
            phoneText->text = digits;
        else
            Log::Warn("code lock " + gameObject()->Path() + ": no \"PhoneScreenText\" to show its code on");
        return;
    }
    SceneObject* o = e.Find("WallText", true);
    wallText = o ? o->GetComponent<TextMesh>() : nullptr;
    if (wallText)
        wallText->text = digits;
    else
        Log::Warn("code lock " + gameObject()->Path() + ": no \"WallText\" to write its code on");
    // Written on a note, the code can also be read up close.
    if (o)
        if (auto* note = o->GetComponentInParent<TheNote>()) note->noteText = digits;
}

void CodeLock::Start() {
    if (SceneController::ActiveSceneName() == ConstNames::LEVEL_2 && DoorNextLevel::ArrivedThroughAnExit())
        SolveEarlier();
}

std::string CodeLock::CodeString() const {
    std::string s;
    for (int d : code) s += static_cast<char>('0' + d);
    return s;
}

void CodeLock::Clear() {
    enteredCode.clear();
}

void CodeLock::DisplayText(const std::string& typed) {
    if (codeText) codeText->text = typed;
}

void CodeLock::Enter() {
    if (enteredCode == code) {
        EventTrace::Emit("code_entered", {{"name", gameObject()->name}, {"right", true}});
        if (boltController) {
            boltController->isCodeLock = false;
            boltController->BoltLocked(false);
        }
        if (auto* hud = UIElementsController::Instance.Get()) hud->CloseCodeLockPanel();
        CodeLockPanel::currentCodeLock = nullptr;
        Invoke([this] { gameObject()->SetActive(false); }, kHideSeconds);
        return;
    }
    if (enteredCode == copSequence)
        if (SceneObject* cop = gameObject()->GetEngine().Find("Cop"))
            cop->node.SetLocalScale(cop->node.LocalScale() * 15.0f);
    EventTrace::Emit("code_entered", {{"name", gameObject()->name}, {"right", false}});
    enteredCode.clear();
}

void CodeLock::SolveEarlier() {
    if (boltController) {
        boltController->isCodeLock = false;
        boltController->BoltLocked(false);
    }
    gameObject()->SetActive(false);
}

}  // namespace qm
