#include "game/enemies/SellerHelper.h"

#include "game/hud/UIElementsController.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace qm {

REGISTER_COMPONENT(SellerHelper);

namespace {
constexpr const char* kBuySprite = "Sprites/buy";
int enabledSellers = 0;
}  // namespace

void SellerHelper::Reflect(Fields& f) {
    f("IceTexture", IceTexture);
    f("MainTexture", MainTexture);
    f("freezeTime", freezeTime);
}

void SellerHelper::Start() {
    if (!animator) animator = gameObject()->GetComponentInChildren<Animator>();
    figure_ = gameObject()->GetComponentInChildren<CharacterFigure>();
}

void SellerHelper::OnEnable() {
    ++enabledSellers;
}

void SellerHelper::OnDisable() {
    --enabledSellers;
}

void SellerHelper::SellerInView() {
    if (enabledSellers <= 0) return;
    if (Engine* e = Engine::Current())
        for (SellerHelper* seller : e->FindObjectsOfType<SellerHelper>()) seller->ShopButtonOn();
}

void SellerHelper::ShopButtonOn() {
    if (isFreezed) return;  // a frozen seller offers nothing
    auto* hud = UIElementsController::Instance.Get();
    if (!hud || !hud->_shopButton) return;
    hud->FindAndEnableCurrentInteractBtn(hud->_shopButton);
    hud->EnableInteractableOnEnabledInteractButton();
    if (Image* img = hud->_shopButton->gameObject()->GetComponent<Image>()) img->SetSprite(kBuySprite);
}

void SellerHelper::BlasterShooted() {
    // Every hit runs its own freeze; the first to end thaws him, so a second hit while he
    // is frozen does not lengthen the freeze.
    StartRoutine(Freeze());
    Log::Info("Angry seller");
    if (animator) animator->SetTrigger("Angry");
}

void SellerHelper::SetTexture(const std::string& texture) {
    if (texture.empty()) return;
    if (MeshRenderer* r = gameObject()->GetComponentInChildren<MeshRenderer>())
        r->GetMaterial().SetMainTexture(texture);
}

Routine SellerHelper::Freeze() {
    if (animator) animator->SetEnabled(false);
    SetTexture(IceTexture);
    if (!isFreezed) EventTrace::Emit("seller_frozen", {{"name", gameObject()->name}, {"frozen", true}});
    isFreezed = true;
    if (figure_) figure_->SetBool("Frozen", true);
    co_await WaitSeconds(freezeTime);
    SetTexture(MainTexture);
    if (animator) animator->SetEnabled(true);
    if (isFreezed) EventTrace::Emit("seller_frozen", {{"name", gameObject()->name}, {"frozen", false}});
    isFreezed = false;
    if (figure_) figure_->SetBool("Frozen", false);
}

}  // namespace qm
