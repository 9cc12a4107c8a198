#pragma once
// Opens a level on the scene's play screen when the scene starts: the puzzle on its own,
// away from the house (trying levels, the window tests).
#include "platform/core/Component.h"

namespace qm {

class PuzzleLevelStarter : public Component {
    QM_COMPONENT(PuzzleLevelStarter)
public:
    int level = 6;

    void Reflect(Fields& f) override;
    void Start() override;
};

}  // namespace qm
