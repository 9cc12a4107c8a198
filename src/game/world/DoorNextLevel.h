#pragma once
// The level exit: a door that takes the player to the other level through the loading
// screen, and the place he arrives at when he comes through the other level's exit.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class DoorNextLevel : public Component {
    QM_COMPONENT(DoorNextLevel)
public:
    Ref<Node> spawn;
    std::string nextLevelName;

    void Reflect(Fields& f) override;
    void Start() override;

    void OpenDoor();
    // The level was entered through the other level's exit (not from the menu, not after a
    // capture): the player starts at the exit's spawn point and the keypad counts as solved.
    static bool ArrivedThroughAnExit();

private:
    Routine PlaceAtSpawn();
};

}  // namespace qm
