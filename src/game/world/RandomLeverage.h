#pragma once
// The lever puzzle: three levers and a combination drawn at the start. While the levers
// stand as drawn the barrier `door` is hidden; any other way it is back.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Leverage;

class RandomLeverage : public Component {
    QM_COMPONENT(RandomLeverage)
public:
    std::array<bool, 3> on{};
    std::vector<Ref<Leverage>> leverage;
    bool openDoor = false;
    Ref<SceneObject> door;

    static Event checkCombination;

    void Reflect(Fields& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Draws the combination from three uniform numbers in [0, 1]: on when >= 0.5; all off
    // becomes (on, off, off), so at least one lever has to move.
    void Draw(float a, float b, float c);
    void CheckCombination();

private:
    Subscription check_;
};

}  // namespace qm
