#pragma once
// The yard volume: whether the player is inside it. The neighbour hears and chases only
// a player in the yard (or anywhere in the chapter-3 level).
#include "platform/core/Component.h"

namespace qm {

class OnYardDetection : public Component {
    QM_COMPONENT(OnYardDetection)
public:
    static bool onYard;
    bool _onYard = false;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    void Set(bool inside);
};

}  // namespace qm
