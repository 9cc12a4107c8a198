#pragma once
// An enemy's footsteps: a step every stride of ground he covers, its sound chosen by the
// surface under him and by his gait (a run above `runSpeed`, else a walk), played from his
// own source at his feet, so the player hears him coming. In the air (a jump) he is silent.
#include <string>

#include "game/enemies/StepSurface.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qm {

class EnemyFootsteps : public Component {
    QM_COMPONENT(EnemyFootsteps)
public:
    float walkStride = 0.75f;             // metres between two steps walking
    float runStride = 1.4f;               // and running
    float runSpeed = 2.5f;                // units a second; faster is a run
    std::string clips = "Sounds/Steps/";  // the clips are <clips><Surface><Walk|Run><1..variants>
    int variants = 2;
    int groundMask = -261;  // what he stands on: not volumes, not the player

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void Update() override;

    // The clip of one step: "Sounds/Steps/WoodRun2".
    static std::string StepClip(const std::string& folder, StepSurface surface, bool run, int variant);

private:
    void Step(bool run);

    Vector3 last_;
    float travelled_ = 0;
    int variant_ = 0;
};

}  // namespace qm
