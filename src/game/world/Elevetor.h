#pragma once
// One of an elevator's two buttons: the buttons point at each other and share one
// platform, which rides `verticaleValue` up or down at 0.5 units per second.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class Rigidbody;

class Elevetor : public Component {
    QM_COMPONENT(Elevetor)
public:
    static constexpr float kSpeed = 0.5f;

    Ref<Elevetor> otherBtn;
    Ref<Rigidbody> elevatorTransfrom;
    float verticaleValue = 2;
    bool up = false;
    bool inProces = false;
    RoutineHandle upCor, downCor;

    void Reflect(Fields& f) override;
    void UseElevator();

private:
    Routine Ride(bool goingUp);
    void SetBoth(bool isUp, bool moving);
};

}  // namespace qm
