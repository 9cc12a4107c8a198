#pragma once
// The frame-rate label across the top of the screen, and the frame-rate cap: 60 frames a
// second unless the player turned the cap off in the settings file. One
// for the whole run, kept with the lasting services.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Text;

class FPSDisplay : public Component {
    QM_COMPONENT(FPSDisplay)
public:
    static constexpr int kTargetFrameRate = 60;
    static Ref<FPSDisplay> Instance;

    float deltaTime = 0;  // smoothed unscaled frame time
    float fps = 0;
    Ref<Text> fpsText;
    Color textColor = Color::White();

    void Reflect(Fields& f) override;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The label's text for a smoothed frame time: "30.0 FPS".
    static std::string Format(float smoothedDeltaTime);
    // The player's cap setting, stored and applied to the frame loop.
    static bool CapOn();
    static void SetCapOn(bool on);

private:
    int laidOutForHeight_ = -1;
};

}  // namespace qm
