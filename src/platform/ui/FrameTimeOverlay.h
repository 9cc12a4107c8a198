#pragma once
// The frame-time overlay (F3): the last frame's time and what its parts took (the renderer's
// passes, draw calls), in the top left corner over everything, for a player reporting a slow
// game. Hidden until F3; the app keeps one across scene loads.
#include "platform/core/Component.h"

namespace qm {

class Text;

class FrameTimeOverlay : public Component {
    QM_COMPONENT(FrameTimeOverlay)
public:
    void Awake() override;
    void Update() override;

    bool Shown() const;
    void SetShown(bool shown);

private:
    Text* label_ = nullptr;
};

}  // namespace qm
