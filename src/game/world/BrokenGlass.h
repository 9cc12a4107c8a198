#pragma once
// A window pane. A thrown thing (a loose "MapObj" or an inventory item) hitting it at
// `_brakeSpeed` or faster shatters it: the shards fall, planks nailed over it drop, and the
// crash is a very loud noise at the pane's noise point.
#include <vector>

#include "game/foundation/Breakable.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class AudioSource;
class BoxCollider;
class MeshRenderer;
class WindowWoods;

class BrokenGlass : public Component, public Breakable {
    QM_COMPONENT(BrokenGlass)
public:
    static constexpr int kNoiseLevel = 3;
    static constexpr float kShardsSeconds = 3;

    float _brakeSpeed = 1;
    Vector3 _noisePoint;
    bool isBroken = false;
    Ref<MeshRenderer> _parentMeshRenderer;
    std::vector<Ref<MeshRenderer>> _childrenMeshRenderers;
    Ref<AudioSource> _aSource;
    Ref<BoxCollider> _parentBoxCollider;
    Ref<WindowWoods> _windowWoods;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    bool IsBroken() const override { return isBroken; }
    void Break();

private:
    Routine ClearAway();
};

}  // namespace qm
