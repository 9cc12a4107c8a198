#pragma once
// The revival pop-up, opened when the neighbour catches the player. During a countdown the
// player may revive on the spot for golden apples, or by watching a rewarded advert (only
// at the first capture of a scene load); otherwise the level restarts through the
// loading screen.
#include "game/enemies/RevivalOffer.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class AdsManagerNew;
class Button;
class Image;
class SuperShop;
class Text;

class RebornPopup : public Component, public RevivalOffer {
    QM_COMPONENT(RebornPopup)
public:
    static constexpr Color kGreen{0.2f, 0.85f, 0.3f, 1};
    static constexpr Color kYellow{1, 0.85f, 0.1f, 1};
    static constexpr Color kRed{0.95f, 0.2f, 0.15f, 1};
    static constexpr float kBlockAfterRevival = 2;

    Ref<Image> _fillImage;
    Ref<Text> _timerText;
    float _timer = 10;
    Ref<Button> _adsButton, _appleButton, _appleButtonCenter;
    Ref<Text> _applesToBuyText, _applesToBuyCenterText;
    int _applesForFreedom = 50;
    Ref<Button> _closeBtn;
    Ref<SceneObject> _content;
    Ref<AdsManagerNew> _adsManager;
    Ref<SuperShop> _shop;
    int _popupOpenCounter = 0;
    Ref<Image> _blockPanel;
    bool blockDistanceChecker = false;
    float _time = 0;

    void Reflect(Fields& f) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowPopup();
    // The neighbour's catch (RevivalOffer): the pop-up opens, and holds off his next catch.
    void OfferRevival() override { ShowPopup(); }
    bool HoldsCatchesBack() const override { return blockDistanceChecker; }
    void ShowAds();
    void TakeApples();
    void Reload();
    void RewardedFinished();
    void RestartLevel();

    // The ring's colour for a fill f: green in (0.6, 1), yellow in (0.3, 0.6), red in (0, 0.3);
    // `previous` at exactly 1, 0.6, 0.3 or 0.
    static Color RingColor(float fill, Color previous);
    // The pop-up on screen, or null.
    static RebornPopup* Find();

private:
    Routine Countdown();
    Routine Revive();
    void SetShown(const Ref<Button>& b, bool shown);

    RoutineHandle countdown_;
    bool awaitingAdvert_ = false;
    std::vector<Subscription> subs_;
    Subscription rewarded_, skipped_;
};

}  // namespace qm
