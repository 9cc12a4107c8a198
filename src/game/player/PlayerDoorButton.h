#pragma once
// The door button (`_doorInteract`): works the mechanism the look ray found (OpenDoor) or
// opens its lock (OpenLock). One press runs OpenLock first and OpenDoor unless the lock
// already answered, so a refusal is said once.
namespace qm {

class PlayerDoorButton {
public:
    void PressDoorButton();
    void OpenDoor();
    void OpenLock();

private:
    bool lockAnswered_ = false;  // OpenLock acted on a door this press
};

}  // namespace qm
