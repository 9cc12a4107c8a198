#pragma once
// While the neighbour or the officer chases the player, the HUD's vignette darkens the
// screen and the pursuit music replaces the level's; both go when the chase does.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace qm {

class AudioClip;
class SceneObject;

class VignetteController : public Component {
    QM_COMPONENT(VignetteController)
public:
    std::string pursuit = "Sounds/Music/Chase";
    std::shared_ptr<AudioClip> tempMainSound;  // the level's music, kept while the chase plays
    Ref<SceneObject> vignette;

    void Reflect(Fields& f) override;
    void Start() override;
    void Update() override;

    // Whether the neighbour or the officer of this scene is chasing the player now.
    static bool AnyoneChasing();

private:
    void ChaseBegins();
    void ChaseEnds();
};

}  // namespace qm
