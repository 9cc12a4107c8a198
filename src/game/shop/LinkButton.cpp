/*
 * Opens a web page or the store page when one of two optional buttons is pressed. The
 * subscriptions last from enable to disable, so a disabled component reacts to neither button. The
 * page address is used as set; the store's is joined from scheme and identifier.
 */
#include "game/shop/LinkButton.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(LinkButton);

void LinkButton::Reflect(Fields& f) {
    f("url", url);
    f("storeLinkScheme", storeLinkScheme);
    f("applicationId", applicationId);
    f("linkButton", linkButton);
    f("storeButton", storeButton);
}

std::string LinkButton::StoreLink(const std::string& scheme, const std::string& applicationId) {
    return scheme + applicationId;
}

void LinkButton::Start() {
    playStoreLink = StoreLink(storeLinkScheme, applicationId);
}

void LinkButton::OnEnable() {
    if (linkButton) linkClick_ = linkButton->onClick.Subscribe([this] { FollowLink(); });
    if (storeButton) storeClick_ = storeButton->onClick.Subscribe([this] { FollowStore(); });
}

void LinkButton::OnDisable() {
    linkClick_ = {};
    storeClick_ = {};
}

void LinkButton::FollowLink() {
    LinkOpener::Open(url);
}

void LinkButton::FollowStore() {
    // Start may not have run yet, so a link still empty is built here.
    if (playStoreLink.empty()) playStoreLink = StoreLink(storeLinkScheme, applicationId);
    LinkOpener::Open(playStoreLink);
}

}  // namespace qm
