#pragma once
// How the house carries a sound to the player's ears, for the audio system (on the
// listener's camera). A sound he could see is clear. One he cannot is muffled by how much
// longer its walk to him is than the straight line (the walking path the neighbour's
// hearing measures), and more by each door leaf on the straight line: the leaves are not in
// the navigation mesh, so the walk alone would take a closed door for an open one.
#include "platform/audio/SoundOcclusion.h"
#include "platform/core/Component.h"

namespace qm {

class SceneObject;

class SoundTravel : public Component, public SoundOcclusion {
    QM_COMPONENT(SoundTravel)
public:
    // What hides a sound: everything solid but volumes, the player and the enemies' layer;
    // anything that walks the navigation mesh or moves freely is passed through as well.
    int blockMask = ~((1 << 2) | (1 << 8) | (1 << 9));
    float wallOcclusion = 0.25f;  // out of sight, with a walk no longer than the line
    float fullDetour = 15;        // the extra walk at which a sound is as muffled as walls make it
    float doorDamping = 0.5f;     // the share of what is left that a door leaf lets through

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    float Occlusion(const AudioSource& source, Vector3 sourcePosition, Vector3 listenerPosition) override;

    // What lies on the straight line from the ears to a sound.
    struct Line {
        bool wall = false;  // something solid that is not a door leaf
        int doors = 0;      // door leaves
    };
    Line Between(Vector3 ears, Vector3 sound, const SceneObject* ownObject) const;
    // The muffling for what lies between, given the straight distance and the walk.
    float Muffle(Line line, float straight, float walk) const;
    // The walk from the sound to the ears over the navigation mesh (the straight line where
    // there is no mesh or no path), with the legs off its ends.
    static float Walk(Vector3 from, Vector3 to);
};

}  // namespace qm
