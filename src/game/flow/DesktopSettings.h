#pragma once
// The settings panel's entries for what a desktop player sets (the settings file's, through
// GameSettings): mouse speed and inverted look, captions and text size, field of view,
// window mode and vsync, and the volume of the music, the effects and the interface. Each
// shows the stored choice when the panel starts and applies and stores a change at once.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Button;
class Slider;
class Toggle;

class DesktopSettings : public Component {
    QM_COMPONENT(DesktopSettings)
public:
    Ref<Slider> mouseSpeed, fieldOfView, musicVolume, effectsVolume, interfaceVolume;
    Ref<Toggle> invertLook, vsync;
    Ref<Button> captions, textSize, windowMode;  // each click steps to the next value

    void Reflect(Fields& f) override;
    void Start() override;
    void LateUpdate() override;

    // What the run's pieces take from the file at a scene's start: the camera's field of
    // view and the channels' volumes.
    static void ApplyToScene();

private:
    void RefreshLabels();
    std::vector<Subscription> subs_;
};

}  // namespace qm
