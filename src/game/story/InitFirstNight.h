#pragma once
// The first night: by day the monitor room's electronic lock is away (and the cellar's code
// lock too once the player has been below); when the curtain closes on chapter 2 the gate
// gets its night lock and is bolted, the monitor room is locked, doors of the night open,
// the night's guards (the house drone) wake, and the neighbour and the player are put back at
// their night places.
#include <vector>

#include "game/hud/HudAnswerers.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Doors;

class InitFirstNight : public Component, public FirstNightSetup {
    QM_COMPONENT(InitFirstNight)
public:
    Ref<Doors> _gateRight, _gateLeft;
    Ref<SceneObject> _dayGateLock, _nightGateLock;
    Ref<Node> startPoint;
    std::vector<Ref<Doors>> closedDoors;
    Ref<SceneObject> gateKey;
    Ref<SceneObject> ElectronicLock;
    Ref<Doors> ElectronicDoors;
    Ref<SceneObject> codeLock;
    Ref<Doors> codeLockDoor;
    std::vector<Ref<SceneObject>> nightGuards;  // inactive in the scene; the night wakes them

    void Reflect(Fields& f) override;
    void Start() override;
    void OnDestroy() override;
    void InitFirstNIghtObjects() override;

private:
    Routine PlaceForTheNight();
};

}  // namespace qm
