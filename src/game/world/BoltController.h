#pragma once
// A sliding bolt or a padlock holding a door shut (the door's `boltLocked`). A bolt slides
// back at one press; a padlock opens with its key, with bolt cutters ("Nippers") or, as a
// code lock, with the right code on the keypad, then falls and disappears.
#include <string>

#include "game/foundation/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Animator;
class CodeLock;
class Doors;
class Rigidbody;

class BoltController : public Component {
    QM_COMPONENT(BoltController)
public:
    static constexpr float kSlideSeconds = 1;

    LockType _lockType = LockType::Default;
    Ref<Doors> parentDoor;
    Vector3 openedPosition;
    bool isLock = false;
    bool isCodeLock = false;
    Ref<SceneObject> key;
    bool boltLocked = false;
    Ref<Rigidbody> _rigidbody;
    Ref<Animator> animator;
    Ref<CodeLock> codeLock;
    bool Nippers = false;
    Event OnLockDisappeared, OnLockFallingDown, OnGoldLockOpen;
    std::string _lockDescription;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;

    bool BoltLocked() const { return boltLocked; }
    void BoltLocked(bool value);

private:
    Routine Slide();
    Routine Fall();
    const char* Device() const;
};

}  // namespace qm
