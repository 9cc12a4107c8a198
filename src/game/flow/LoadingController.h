#pragma once
// The loading screen: loads the level named in SceneController::loadedLevelName in the
// background and enters it only once the player taps, however early the load is ready.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

struct AsyncOperation;
class Image;
class Text;

class LoadingController : public Component {
    QM_COMPONENT(LoadingController)
public:
    static constexpr float kBlinkRate = 0.5f;  // alpha per second of the tap text

    std::shared_ptr<AsyncOperation> asyncOperatopn;
    std::vector<std::string> images;  // background sprites, one picked at random
    Ref<Image> backGround;
    Ref<SceneObject> progressBar;
    Ref<Image> progressImage;
    Ref<SceneObject> tapText;
    Ref<Text> text;
    Ref<SceneObject> tapPanel;
    Ref<SceneObject> adText, adText2;
    Ref<Text> code;
    bool clicked = false, started = false, isUp = false;

    void Reflect(Fields& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Routine LoadRoutine();
    void ShowTap();

    bool failed_ = false;
    Subscription tap_;
};

}  // namespace qm
