#pragma once
// Day and night in the first level: the curtain closes, the sky, light, ambient light and
// fog change behind it, and an interstitial follows once it opens again.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Camera;
class Light;

class DayNightChanger : public Component {
    QM_COMPONENT(DayNightChanger)
public:
    static Ref<DayNightChanger> Instance;

    Ref<Camera> mainCamera;
    Ref<Light> directionalLight;
    Color nightColor = Color::Black();
    Color skyColor, lightColor, ambientStartColor;
    Color ambientNightColor{0.05f, 0.06f, 0.12f, 1};
    Color daySkyColor{0.19f, 0.3f, 0.47f, 1};  // the sky materials' colours
    Color nightSkyColor{0.02f, 0.02f, 0.06f, 1};

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeChapter(int currentChapter, bool dayNightChange);
    void ChangeDayNightColors(int currentChapter);
};

}  // namespace qm
