#pragma once
// The golden-apple shop: items and the premium day for apples, 25 apples for a rewarded
// advert, on a strip of pages that snaps to the nearest one. It also owns the balance:
// every change of "GoldenApples" goes through GoldenApples, and GoldenApplesUI tells the
// counters (GoldenApplesCountChanged).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Button;
class Image;
class RectTransform;
class ScrollView;
class Text;

class SuperShop : public Component {
    QM_COMPONENT(SuperShop)
public:
    struct Offer {
        const char* itemPath;
        int price;
    };
    static constexpr Offer kCatalogue[8] = {
        {"InventoryItems/IceTrap", 100},  {"InventoryItems/ElectroTrap", 100},
        {"InventoryItems/SoundTrap", 85}, {"InventoryItems/Gun", 250},
        {"InventoryItems/Battery", 40},   {"InventoryItems/Blaster", 500},
        {"InventoryItems/Nippers", 450},  {"InventoryItems/StickyBullet", 25},
    };
    static constexpr int kPremiumDayPrice = 500;
    static constexpr int kApplesForAdvert = 25;
    static constexpr int kTabPages[5] = {2, 10, 15, -1, 10};  // -1: the tab closes the shop

    static int GoldenApples();
    static void GoldenApples(int value);
    static Event& GoldenApplesCountChanged;

    Ref<Button> ShopButton;
    Ref<SceneObject> applesEffect;
    Ref<Text> goldenApplesCountText;
    std::vector<Ref<Button>> buyForApplesBtns;  // eight items, then the premium day
    Ref<Button> freeApplesButton;
    Ref<SceneObject> shopPanel;
    Color activeColor{1, 0.85f, 0.3f, 1};
    Color passiveColor{0.5f, 0.5f, 0.55f, 1};
    std::vector<Ref<Image>> buttonsImages;
    std::vector<Ref<Button>> shopButtons;
    std::vector<int> triggers{2, 10, 15};
    int panCount = 0;
    float snapSpeed = 10;
    float snapOffset = 200;  // where a released strip settles, from the page's own position
    Ref<ScrollView> scrollRect;
    std::vector<Ref<SceneObject>> instPans;
    std::vector<Vector2> pansPos;
    Ref<RectTransform> contentRect;
    Vector2 contentVector;
    int selectedPanID = 0;
    bool isScrolling = false;
    std::string currnetName;
    bool lerp = false;
    bool opened = false;

    void Reflect(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OpenShop(bool value);
    void ShowPanel(bool bl);
    // Hides the panel and gives the game back the time scale it ran at when the panel opened.
    void CloseShop();
    void SetShopView(int buttonIndex);
    void SetPageTo(int index);
    void SetPage(float delay, int index);
    void Scrolling(bool scroll);
    // False when the balance is short or the item cannot be delivered: nothing changes then.
    bool BuyItemForGoldenApples(const std::string& itemName, int goldenApplesCost, int btnId);
    bool BuyNoAdsForDay(int goldenApplesCost);
    void AddApplesForAds();
    void AddApplesForRewarded();
    void AddGoldenApples(int count);
    void GoldenApplesUI();
    void ShopButtonClick();

    // The scene's shop (shown or not), or null.
    static SuperShop* Find();
    // The shop's counter when the scene has a shop; otherwise the counters are told directly.
    static void RefreshCounters();
    // The page nearest to content position x among pages 2.. (a tie keeps the lower one).
    int NearestPage(float x) const;

private:
    void BindButtons();
    void LayOutPages();
    void UpdateButtons(int page);
    void LightTab(int tab);
    void DrawAboveTheOtherPanels();
    bool InMenu() const;
    bool InLoadingScene() const;
    Routine SetPageRoutine(float delay, int index);

    float lastContentX_ = 0;
    float timeScaleFound_ = 1;  // the game's time scale when the panel last opened
    std::vector<Subscription> clicks_;
    Subscription rewarded_;
};

}  // namespace qm
