#pragma once
// The start scene's privacy-policy window. Once the player has accepted it (the store's
// "PolicyAccept" holds 2) the menu follows at once; before that the window waits for its
// start button and shows the menu's loading progress.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

struct AsyncOperation;
class Button;
class Image;
class Text;
class Toggle;

class PolicyWindow : public Component {
    QM_COMPONENT(PolicyWindow)
public:
    static constexpr const char* kLoadingCompleted = "Loading completed!";

    Ref<SceneObject> policyWindow;
    Ref<Button> startButton, closeButton;
    Ref<Text> _progressText;  // the first label below this object when not set
    Ref<Image> _loadingBar;
    Ref<SceneObject> loadingBarFrame;  // shown and hidden with the bar
    Ref<Button> policyLinkButton, termsLinkButton;
    Ref<Toggle> acceptToggle;
    Ref<SceneObject> policyText, termsText;  // the texts the links open

    void Reflect(Fields& f) override;
    void Start() override;
    void Update() override;

    void StartGame();
    void CloseGame();
    void PolicyLink();
    void TermsLink();
    void AcceptClick();

    // The progress label's text for a load progress (0..0.9 while loading): "45 % ".
    static std::string ProgressText(float progress);

private:
    void ShowProgress(bool shown);

    std::shared_ptr<AsyncOperation> load_;
    Subscription startClick_, closeClick_, policyClick_, termsClick_, acceptChange_;
};

}  // namespace qm
