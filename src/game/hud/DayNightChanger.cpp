#include "game/hud/DayNightChanger.h"

#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SceneSingleton.h"
#include "game/hud/UIElementsController.h"
#include "game/services/AdsManagerNew.h"
#include "game/services/Analitics.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace qm {

REGISTER_COMPONENT(DayNightChanger);

Ref<DayNightChanger> DayNightChanger::Instance;

void DayNightChanger::Reflect(Fields& f) {
    f("nightColor", nightColor);
    f("ambientNightColor", ambientNightColor);
    f("daySkyColor", daySkyColor);
    f("nightSkyColor", nightSkyColor);
}

void DayNightChanger::Awake() {
    SceneSingleton::Claim(Instance, *this, SecondCopy::RemovesItself);
}

void DayNightChanger::OnDestroy() {
    SceneSingleton::Release(Instance, *this);
}

void DayNightChanger::Start() {
    if (SceneController::ActiveSceneName() == ConstNames::LEVEL_2) return;
    Engine& e = gameObject()->GetEngine();
    if (SceneObject* o = e.Find("FirstPersonCharacter")) mainCamera = o->GetComponent<Camera>();
    for (const char* name : {"_Directional light", "Sun"})
        if (SceneObject* o = e.Find(name); o && !directionalLight)
            directionalLight = o->GetComponent<Light>();
    if (!directionalLight) directionalLight = e.FindObjectOfType<Light>();
    if (mainCamera) skyColor = mainCamera->backgroundColor;
    if (directionalLight) lightColor = directionalLight->color;
    ambientStartColor = RenderSettings::ambientLight;
}

void DayNightChanger::ChangeChapter(int currentChapter, bool dayNightChange) {
    (void)currentChapter;
    Analitics::ShowIntersitialEvent("ad_level_start");
    if (dayNightChange) {
        if (UIElementsController* hud = UIElementsController::Instance.Get()) {
            hud->EnableChapterChangePanel(
                true, true, [this](int chapter) { ChangeDayNightColors(chapter); },
                [] {
                    if (AdsManagerNew* ads = AdsManagerNew::Instance.Get()) ads->ShowInterstitial();
                });
        } else {
            ChangeDayNightColors(currentChapter);
        }
    }
    Analitics::CheckInternetConnection(SceneController::ActiveSceneName());
}

void DayNightChanger::ChangeDayNightColors(int currentChapter) {
    if (SceneController::ActiveSceneName() == ConstNames::LEVEL_2) return;
    const bool night = currentChapter % 2 == 0;
    if (night) {
        if (mainCamera) mainCamera->backgroundColor = Color::Black();
        if (directionalLight) directionalLight->color = nightColor;
        RenderSettings::ambientLight = ambientNightColor;
        // The night's own sky (stars, a pale moon) when the scene draws one.
        if (RenderSettings::skybox) {
            RenderSettings::skybox = RenderSettings::NightSky();
            RenderSettings::skybox->color = nightSkyColor;
        }
        RenderSettings::fog = true;
    } else {
        if (mainCamera) mainCamera->backgroundColor = skyColor;
        if (directionalLight) directionalLight->color = lightColor;
        if (RenderSettings::skybox) {
            RenderSettings::skybox = RenderSettings::DaySky();
            RenderSettings::skybox->color = daySkyColor;
        }
        RenderSettings::fog = false;
    }
    EventTrace::Emit("day_night", {{"night", night}, {"chapter", currentChapter}});
}

}  // namespace qm
