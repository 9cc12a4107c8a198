#pragma once
// Two link targets for menu buttons: a web page of ours, and this game's own page in the
// store. Both open outside the game (LinkOpener).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace qm {

class Button;

class LinkButton : public Component {
    QM_COMPONENT(LinkButton)
public:
    // Settings: the web page, and the store's link scheme with this game's identifier.
    std::string url = "https://quillmoor.example/";
    std::string storeLinkScheme = "https://flathub.org/apps/";
    std::string applicationId = "net.quillmoor.Quillmoor";
    std::string playStoreLink;            // built at start
    Ref<Button> linkButton, storeButton;  // optional: buttons that follow each

    void Reflect(Fields& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void FollowLink();
    void FollowStore();
    static std::string StoreLink(const std::string& scheme, const std::string& applicationId);

private:
    Subscription linkClick_, storeClick_;
};

}  // namespace qm
