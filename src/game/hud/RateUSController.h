#pragma once
// The main menu's rate-us pop-up: shown from the second launch on, once the tutorial is
// done, until the player chooses to rate. "Rate us" opens the game's store page; "Later"
// and the cross close it for this visit.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Button;
class SceneObject;

class RateUSController : public Component {
    QM_COMPONENT(RateUSController)
public:
    Ref<SceneObject> androidRateUsPanel;
    std::string playStoreLink;
    Ref<Button> rateBtn, laterBtn, closeBtn;
    // The store's page scheme and this game's identifier there (scene data).
    std::string storeLinkScheme = "https://flathub.org/apps/";  // as the menu's store button
    std::string applicationId = "net.quillmoor.Quillmoor";

    void Reflect(Fields& f) override;
    void Awake() override;

    // Whether the pop-up is due, from the launch count, "Rated" and "MainTutorial".
    static bool Due();
    void Rate();
    void Close();

private:
    Subscription rate_, later_, close_;
};

}  // namespace qm
