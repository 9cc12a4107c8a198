#include "game/shop/SuperShop.h"

#include <algorithm>
#include <cmath>

#include "game/foundation/AudioController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SettingsMy.h"
#include "game/hud/ApplesCounter.h"
#include "game/hud/HudPanelSlot.h"
#include "game/hud/UIElementsController.h"
#include "game/services/AdsManagerNew.h"
#include "game/services/Analitics.h"
#include "game/shop/PurchaseDelivery.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(SuperShop);

Event& SuperShop::GoldenApplesCountChanged = ApplesCounter::BalanceChanged;

namespace {

constexpr float kFastScroll = 400;  // canvas units per second: faster and the strip glides on

float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    t = t * t * (3 - 2 * t);
    return from + (to - from) * t;
}

}  // namespace

int SuperShop::GoldenApples() {
    return PlayerPrefs::GetInt(ConstNames::GOLDEN_APPLES, 0);
}

void SuperShop::GoldenApples(int value) {
    const int before = GoldenApples();
    PlayerPrefs::SetInt(ConstNames::GOLDEN_APPLES, value);
    if (before != value) EventTrace::Emit("golden_apples", {{"balance", value}, {"change", value - before}});
}

void SuperShop::Reflect(Fields& f) {
    f("ShopButton", ShopButton);
    f("applesEffect", applesEffect);
    f("goldenApplesCountText", goldenApplesCountText);
    f("buyForApplesBtns", buyForApplesBtns);
    f("freeApplesButton", freeApplesButton);
    f("shopPanel", shopPanel);
    f("activeColor", activeColor);
    f("passiveColor", passiveColor);
    f("buttonsImages", buttonsImages);
    f("shopButtons", shopButtons);
    f("triggers", triggers);
    f("snapSpeed", snapSpeed);
    f("snapOffset", snapOffset);
    f("scrollRect", scrollRect);
    f("contentRect", contentRect);
    f("selectedPanID", selectedPanID);
}

SuperShop* SuperShop::Find() {
    Engine* e = Engine::Current();
    return e ? e->FindObjectOfType<SuperShop>(true) : nullptr;
}

void SuperShop::RefreshCounters() {
    if (SuperShop* shop = Find())
        shop->GoldenApplesUI();
    else
        GoldenApplesCountChanged.Raise();
}

bool SuperShop::InMenu() const {
    const std::string scene = SceneController::ActiveSceneName();
    return scene == ConstNames::MENU_SCENE || scene == ConstNames::LOADING_SCENE;
}

bool SuperShop::InLoadingScene() const {
    return SceneController::ActiveSceneName() == ConstNames::LOADING_SCENE;
}

void SuperShop::Awake() {
    if (UIElementsController* hud = UIElementsController::Instance.Get()) hud->superShop = shopPanel;
}

void SuperShop::OnEnable() {
    rewarded_ = AdsManagerNew::OnRewardedCompleted.Subscribe([this] { AddApplesForRewarded(); });
}

void SuperShop::OnDisable() {
    rewarded_.Reset();
}

void SuperShop::Start() {
    // The HUD may have woken after this shop (the shop sits in one of its slots).
    if (UIElementsController* hud = UIElementsController::Instance.Get()) {
        hud->superShop = shopPanel;
        if (!ShopButton) ShopButton = hud->_shopButton;  // the seller's button in the HUD's slot
    }
    lerp = false;
    BindButtons();
    LayOutPages();
    GoldenApplesUI();
}

void SuperShop::BindButtons() {
    clicks_.clear();
    auto bind = [this](const Ref<Button>& b, std::function<void()> fn) {
        if (b) clicks_.push_back(b->onClick.Subscribe(std::move(fn)));
    };
    if (!InLoadingScene()) {
        for (size_t t = 0; t < shopButtons.size() && t < 5; ++t) {
            const int page = kTabPages[t];
            bind(shopButtons[t], [this, page] {
                if (page < 0)
                    CloseShop();
                else
                    SetPage(0.2f, page);
            });
        }
        for (size_t i = 0; i < buyForApplesBtns.size() && i < 8; ++i) {
            const Offer offer = kCatalogue[i];
            const int id = static_cast<int>(i);
            bind(buyForApplesBtns[i],
                 [this, offer, id] { BuyItemForGoldenApples(offer.itemPath, offer.price, id); });
        }
    }
    if (buyForApplesBtns.size() > 8) bind(buyForApplesBtns[8], [this] { BuyNoAdsForDay(kPremiumDayPrice); });
    bind(freeApplesButton, [this] { AddApplesForAds(); });
    if (SceneController::ActiveSceneName() == ConstNames::LEVEL_1 && ShopButton) {
        bind(ShopButton, [this] { ShopButtonClick(); });
        ShopButton->gameObject()->SetActive(false);
    }
}

void SuperShop::LayOutPages() {
    instPans.clear();
    pansPos.clear();
    if (!contentRect) {
        panCount = 0;
        return;
    }
    for (Node* ch : contentRect->node().Children()) instPans.emplace_back(&ch->Owner());
    panCount = static_cast<int>(instPans.size());
    // Pages stand side by side from the content's left edge; a page's position is the
    // content offset that puts it in the middle of the viewport.
    float viewport = 0;
    if (scrollRect)
        if (auto* vr = scrollRect->gameObject()->GetComponent<RectTransform>()) viewport = vr->Size().x;
    float x = 0;
    for (auto& page : instPans) {
        auto* r = page->GetComponent<RectTransform>();
        const float w = r ? r->sizeDelta.x : 0;
        if (r) {
            r->anchorMin = r->anchorMax = {0, 0.5f};
            r->pivot = {0, 0.5f};
            r->anchoredPosition = {x, 0};
        }
        pansPos.push_back({-x + (viewport - w) / 2 - snapOffset, 0});
        x += w;
    }
    contentRect->anchorMin = contentRect->anchorMax = {0, 0.5f};
    contentRect->pivot = {0, 0.5f};
    contentRect->sizeDelta.x = x;
    contentVector = {contentRect->anchoredPosition.x, contentRect->anchoredPosition.y};
    lastContentX_ = contentRect->anchoredPosition.x;
    UpdateButtons(selectedPanID);
}

int SuperShop::NearestPage(float x) const {
    int best = -1;
    float nearest = 0;
    for (int i = 2; i < static_cast<int>(pansPos.size()); ++i) {
        const float d = std::fabs(x - pansPos[i].x);
        if (best < 0 || d < nearest) {
            best = i;
            nearest = d;
        }
    }
    return best;
}

void SuperShop::Update() {
    if (!shopPanel || !shopPanel->ActiveInHierarchy() || !contentRect || pansPos.empty()) return;
    const float dt = Time::unscaledDeltaTime;
    float x = contentRect->anchoredPosition.x;
    const float speed = dt > 0 ? (x - lastContentX_) / dt : 0;
    if (lerp) {
        x = SmoothStep(x, pansPos[selectedPanID].x, snapSpeed * dt);
        contentVector.x = x;
    } else {
        const int nearest = NearestPage(x);
        if (nearest >= 0 && nearest != selectedPanID) {
            selectedPanID = nearest;
            currnetName = instPans[nearest] ? instPans[nearest]->name : std::string();
            UpdateButtons(nearest);
        }
        if (std::fabs(speed) <= kFastScroll && !isScrolling &&
            selectedPanID < static_cast<int>(pansPos.size())) {
            x = SmoothStep(x, pansPos[selectedPanID].x + snapOffset, snapSpeed * dt);
            contentVector.x = x;
        }
    }
    contentRect->anchoredPosition = {x, contentVector.y};
    lastContentX_ = x;
}

void SuperShop::UpdateButtons(int page) {
    if (InLoadingScene()) {
        if (page == 4) LightTab(2);
        if (page == 2) LightTab(1);
        return;
    }
    for (size_t t = 0; t < triggers.size() && t < 3; ++t)
        if (page == triggers[t]) LightTab(static_cast<int>(t));
}

void SuperShop::LightTab(int tab) {
    for (int t = 0; t < 3 && t < static_cast<int>(buttonsImages.size()); ++t)
        if (buttonsImages[t]) buttonsImages[t]->color = t == tab ? activeColor : passiveColor;
}

void SuperShop::OpenShop(bool value) {
    opened = value;
    ShowPanel(value);
    GoldenApplesUI();
}

void SuperShop::ShowPanel(bool bl) {
    if (!shopPanel) {
        Log::Error("SuperShop: no shopPanel to show");
        return;
    }
    if (shopPanel->ActiveSelf() == bl) return;
    // Whoever opened the shop may have paused the game (the pause panel) or may pause it
    // next (the revival pop-up): closing gives back what the game ran at when it opened.
    if (bl) {
        timeScaleFound_ = Time::timeScale;
        DrawAboveTheOtherPanels();
    }
    shopPanel->SetActive(bl);
    EventTrace::Emit("panel", {{"name", "SuperShop"}, {"shown", bl}});
}

// The revival pop-up's block panel would otherwise lie over the shop it opens, and the shop
// could be neither used nor closed.
void SuperShop::DrawAboveTheOtherPanels() {
    Node* self = &node();
    Node* parent = self->Parent();
    if (!parent) return;
    self->SetSiblingIndex(static_cast<int>(parent->Children().size()));
    SceneObject* holder = parent->OwnerObject();
    if (holder && holder->GetComponent<HudPanelSlot>() && parent->Parent())
        parent->SetSiblingIndex(static_cast<int>(parent->Parent()->Children().size()));
}

void SuperShop::CloseShop() {
    const bool wasShown = shopPanel && shopPanel->ActiveSelf();
    ShowPanel(false);
    opened = false;
    if (wasShown) Time::timeScale = timeScaleFound_;
    AdsManagerNew::rewardedState = RewardedState::Hint;
}

void SuperShop::SetShopView(int buttonIndex) {
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(buttonsImages.size())) return;
    for (size_t t = 0; t < shopButtons.size(); ++t) {
        if (!shopButtons[t] || !buttonsImages[buttonIndex]) continue;
        if (shopButtons[t]->gameObject() == buttonsImages[buttonIndex]->gameObject()) {
            shopButtons[t]->onClick.Raise();
            return;
        }
    }
}

void SuperShop::SetPageTo(int index) {
    SetPage(0.2f, index);
}

void SuperShop::SetPage(float delay, int index) {
    if (index < 0 || index >= static_cast<int>(pansPos.size())) {
        Log::Error("SuperShop: no page " + std::to_string(index) + " (the shop has " +
                   std::to_string(panCount) + ")");
        return;
    }
    StartRoutine(SetPageRoutine(delay, index));
}

Routine SuperShop::SetPageRoutine(float delay, int index) {
    lerp = true;
    selectedPanID = index;
    UpdateButtons(index);
    co_await WaitSecondsRealtime(delay);
    lerp = false;
}

void SuperShop::Scrolling(bool scroll) {
    isScrolling = scroll;
}

bool SuperShop::BuyItemForGoldenApples(const std::string& itemName, int goldenApplesCost, int btnId) {
    if (GoldenApples() < goldenApplesCost) return false;
    // Bought items reach the inventory through the level's context (PurchaseDelivery).
    PurchaseDelivery* delivery = Context().GetOrNull<PurchaseDelivery>();
    if (!delivery) {
        Log::Error("SuperShop: '" + itemName + "' cannot be delivered: there is no inventory to take it yet");
        return false;
    }
    if (!delivery->DeliverToInventory(itemName, InMenu())) {
        Log::Error("SuperShop: the inventory refused '" + itemName + "'; no apples were taken");
        return false;
    }
    if (btnId >= 0 && btnId < static_cast<int>(buyForApplesBtns.size()) && buyForApplesBtns[btnId])
        EventTrace::Emit("ui_anim", {{"name", buyForApplesBtns[btnId]->name()}, {"trigger", "PlusOne"}});
    GoldenApples(GoldenApples() - goldenApplesCost);
    GoldenApplesUI();
    EventTrace::Emit("purchase", {{"item", itemName}, {"price", goldenApplesCost}});
    Analitics::BuyEvent(itemName);
    return true;
}

bool SuperShop::BuyNoAdsForDay(int goldenApplesCost) {
    if (GoldenApples() < goldenApplesCost) return false;
    SettingsMy::BuyPremiumDay();
    GoldenApples(GoldenApples() - goldenApplesCost);
    GoldenApplesUI();
    const std::string item = "BuyNoAdsForDay for: " + std::to_string(goldenApplesCost) + " golden apples";
    EventTrace::Emit("purchase", {{"item", "PremiumDay"}, {"price", goldenApplesCost}});
    Analitics::BuyEvent(item);
    return true;
}

void SuperShop::AddApplesForAds() {
    AdsManagerNew::rewardedState = RewardedState::SuperShop;
    if (AdsManagerNew* ads = AdsManagerNew::Instance.Get())
        ads->ShowRewarded();
    else
        Log::Error("SuperShop: no advert service; no apples for an advert this run");
}

void SuperShop::AddApplesForRewarded() {
    if (AdsManagerNew::rewardedState != RewardedState::SuperShop) return;
    AddGoldenApples(kApplesForAdvert);
    if (applesEffect) EventTrace::Emit("ui_anim", {{"name", applesEffect->name}, {"trigger", "Anim"}});
    Analitics::AddAppleForRewarded(kApplesForAdvert);
}

void SuperShop::AddGoldenApples(int count) {
    GoldenApples(GoldenApples() + count);
    GoldenApplesUI();
}

void SuperShop::GoldenApplesUI() {
    if (!goldenApplesCountText) return;
    goldenApplesCountText->text = std::to_string(GoldenApples());
    if (GoldenApplesCountChanged.HandlerCount() > 0) GoldenApplesCountChanged.Raise();
}

void SuperShop::ShopButtonClick() {
    AudioController::Play(Clips::Button);
    ShowPanel(true);
    if (PlayerPrefs::GetInt(ConstNames::VENDOR_TASK) != 1) {
        PlayerPrefs::SetInt(ConstNames::VENDOR_TASK, 1);
        if (UIElementsController* hud = UIElementsController::Instance.Get())
            if (hud->_vendorTaskText) hud->_vendorTaskText->text.clear();
    }
}

}  // namespace qm
