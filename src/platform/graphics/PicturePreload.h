#pragma once
// Decodes the pictures a scene built dormant by a background load names in its fields (a
// material's texture, an image's sprite) while the load waits to be let in, a few
// milliseconds a frame, so that the scene's wake finds them in the sprite cache rather than
// decoding them all on the frame it wakes.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace qm {

class PicturePreload : public EngineSystem {
public:
    // Decoded each loading frame: a count, not a time budget, so that how fast the machine
    // decodes never changes how many frames a load takes (runs replay frame for frame).
    static constexpr size_t kPicturesPerStep = 2;

    void PrepareScene(const std::vector<SceneObject*>& roots) override;
    bool PrepareSceneStep() override;

    // The pictures named below `roots` that are not decoded yet, each once.
    static std::vector<std::string> PicturesNamed(const std::vector<SceneObject*>& roots);
    size_t Pending() const { return pending_.size() - next_; }

private:
    std::vector<std::string> pending_;
    size_t next_ = 0;
};

}  // namespace qm
