/*
 * Runs the main menu: it wires the buttons, offers the one-time gift and leaves for a level by way
 * of the loading scene. Start subscribes the buttons, sets up the music and registers the menu as
 * the place where shop purchases are delivered, until OnDestroy withdraws it. The big play button
 * picks between the two ways out, PlayNewGame and ContinueClick, which share leaving_ so that only
 * one departure can begin. A new game goes through ResetPreferences, which rebuilds the preference
 * store from the kept keys before the level is requested.
 */
#include "game/flow/MainMenu.h"

#include "game/flow/SettingsController.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/DateTime.h"
#include "game/foundation/PreferenceFlags.h"
#include "game/foundation/ResolutionManager.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SettingsMy.h"
#include "game/inventory/InventoryPurchase.h"
#include "game/inventory/ShopDelivery.h"
#include "game/services/AdsManagerNew.h"
#include "game/services/Analitics.h"
#include "game/shop/SuperShop.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"

namespace qm {

REGISTER_COMPONENT(MainMenu);

namespace {

enum class KeptType { Int, Float, String };
// The type picks the PlayerPrefs getter and setter that ResetPreferences uses for the key, so it
// must match the type the key is stored with. A key left out of kKept is lost when a new game
// starts.
struct KeptKey {
    const char* key;
    KeptType type;
};
// What a new game keeps. The switches of the local vendors are settings like the others.
constexpr KeptKey kKept[] = {
    {ConstNames::GAME_LAUNCH, KeptType::Int},    {ConstNames::RATED, KeptType::Int},
    {ConstNames::MAX_SLOT_COUNT, KeptType::Int}, {ConstNames::SENSITIVITY, KeptType::Float},
    {ConstNames::BRIGHTNESS, KeptType::Float},   {ConstNames::MUSIC, KeptType::Int},
    {ConstNames::SOUNDS, KeptType::Int},         {ConstNames::VIBRATION, KeptType::Int},
    {ConstNames::SETTINGS, KeptType::Int},       {ConstNames::LANGUAGE, KeptType::Int},
    {ConstNames::FIRST_LAUNCH, KeptType::Int},   {ConstNames::RESOLUTION_X, KeptType::Int},
    {ConstNames::RESOLUTION_Y, KeptType::Int},   {ConstNames::RESOLUTION, KeptType::Int},
    {ConstNames::MAIN_TUTORIAL, KeptType::Int},  {ConstNames::GOLDEN_APPLES, KeptType::Int},
    {ConstNames::FREE_APPLES, KeptType::Int},    {ConstNames::ANALYTICS, KeptType::Int},
    {ConstNames::ADVERTS, KeptType::Int},        {"LOCALIZATION_PREF", KeptType::Int},
};

}  // namespace

void MainMenu::Reflect(Fields& f) {
    f("_continue", _continue);
    f("freeApplesPopUp", freeApplesPopUp);
    f("takeApples", takeApples);
    f("applesAnim", applesAnim);
    f("_playButton", _playButton);
    f("bigPlayButton", bigPlayButton);
    f("quitButton", quitButton);
    f("shopButton", shopButton);
}

// Each control is optional, and a missing one only drops its own feature. The subscriptions are
// kept in members, so they last as long as the menu does.
void MainMenu::Start() {
    ResolutionManager::Instance().Init();
    Analitics::CheckInternetConnection(SceneController::ActiveSceneName());
    if (_playButton)
        playClick_ = _playButton->onClick.Subscribe([this] {
            SettingsController::PlayNew();
            PlayNewGame();
        });
    if (_continue)
        continueClick_ = _continue->onClick.Subscribe([this] {
            SettingsController::PlayContinueBtn();
            ContinueClick();
        });
    if (takeApples) giftClick_ = takeApples->onClick.Subscribe([this] { TakeGift(); });
    if (bigPlayButton) bigPlayClick_ = bigPlayButton->onClick.Subscribe([this] { BigPlayButton(); });
    if (quitButton) quitClick_ = quitButton->onClick.Subscribe([this] { Quit(); });
    if (shopButton) shopClick_ = shopButton->onClick.Subscribe([this] { GameShopBtn(); });
    // CURRENT_QUEST is not among the kept keys, so after a reset the button stays disabled until a
    // quest has been stored again.
    if (_continue) _continue->SetInteractable(PlayerPrefs::HasKey(ConstNames::CURRENT_QUEST));
    if (freeApplesPopUp) freeApplesPopUp->SetActive(false);
    if (!PreferenceFlags::GetBool(ConstNames::FREE_APPLES)) {
        if (freeApplesPopUp) {
            freeApplesPopUp->SetActive(true);
            EventTrace::Emit("panel", {{"name", "FreeApplesPopUp"}, {"shown", true}});
        }
        // Set when the pop-up is offered, not when the apples are taken, so it appears on one
        // visit only. The key is in kKept, so a new game does not bring the offer back.
        PreferenceFlags::SetBool(ConstNames::FREE_APPLES, true);
    }
    if (!AdsManagerNew::Covering()) Time::timeScale = 1;  // a card from the way here stays paused
    if (AudioController* audio = AudioController::Instance.Get()) {
        // The menu track is chosen first, then switched off if the stored setting says so. A
        // missing MUSIC key counts as music on, because only a stored false stops it.
        audio->SetMusic(GameState::Menu);
        // The music setting holds from the menu on: a player who switched it off hears none.
        if (PlayerPrefs::HasKey(ConstNames::MUSIC) && !PreferenceFlags::GetBool(ConstNames::MUSIC))
            audio->PlayMusic(false);
    }
    InventoryPurchase::ConvertLegacyFiles();
    // Must be paired with the Withdraw in OnDestroy, or the context would go on pointing at a
    // destroyed menu.
    Context().Provide<PurchaseDelivery>(*this);
}

void MainMenu::OnDestroy() {
    Context().Withdraw<PurchaseDelivery>(*this);
}

bool MainMenu::DeliverToInventory(const std::string& itemPath, bool inMenu) {
    return ShopDelivery::Deliver(itemPath, inMenu);
}

// Closes the pop-up and refreshes the counters after the apples are written, so the display shows
// the new amount.
void MainMenu::TakeGift() {
    SuperShop::GoldenApples(kGiftApples);
    if (freeApplesPopUp) freeApplesPopUp->SetActive(false);
    EventTrace::Emit("panel", {{"name", "FreeApplesPopUp"}, {"shown", false}});
    SuperShop::RefreshCounters();
    if (applesAnim) EventTrace::Emit("ui_anim", {{"name", applesAnim->name}, {"trigger", "Anim"}});
}

// A stored CURRENT_CHAPTER counts as a saved game. Both branches carry the leaving_ check
// themselves.
void MainMenu::BigPlayButton() {
    Analitics::ButtonMenuEvent("main_menu", "play_play");
    if (PlayerPrefs::HasKey(ConstNames::CURRENT_CHAPTER))
        ContinueClick();
    else
        PlayNewGame();
}

void MainMenu::GameShopBtn() {
    Analitics::ButtonMenuEvent("main_menu", "store");
    AudioController::Play(Clips::Button);
    if (SuperShop* shop = SuperShop::Find()) shop->OpenShop(true);
}

// Chapters 1 and 2 continue in LEVEL_1, chapter 3 and later ones in LEVEL_2.
std::string MainMenu::ContinueLevel() {
    return PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER) > 2 ? ConstNames::LEVEL_2 : ConstNames::LEVEL_1;
}

void MainMenu::PlayNewGame() {
    if (leaving_) return;
    // Nothing in this class clears the flag again. From here on a second press of any play button
    // is ignored, which keeps the store from being reset twice and two loads from being requested.
    leaving_ = true;
    SceneController::fromGame = false;
    AudioController::Play(Clips::Button);
    {
        PlayerPrefs::Batch newGame;  // the reset and its flag reach the disk together
        ResetPreferences();
        // Has to follow the reset: the flag is not a kept key, so DeleteAll would erase it. The
        // enclosing braces end the batch before the routine is started.
        PreferenceFlags::SetBool(ConstNames::NEW_GAME_STARTED, true);
    }
    if (AudioController* audio = AudioController::Instance.Get()) audio->PlayMusic(false);
    EventTrace::Emit("new_game", {});
    StartRoutine(NewGameRoutine());
}

// The inventory is prepared first and the loading scene is requested a frame later, so the level
// never begins loading ahead of the preparation.
Routine MainMenu::NewGameRoutine() {
    InventoryPurchase::PrepareNewGame();
    co_await NextFrame();
    SceneController::LoadLoadingScene(ConstNames::LEVEL_1);
}

// Unlike PlayNewGame it leaves the store untouched and requests the loading scene in the same
// call.
void MainMenu::ContinueClick() {
    if (leaving_) return;
    leaving_ = true;
    SceneController::fromGame = false;
    AudioController::Play(Clips::Button);
    if (AudioController* audio = AudioController::Instance.Get()) audio->PlayMusic(false);
    SceneController::LoadLoadingScene(ContinueLevel());
}

void MainMenu::Quit() {
    AudioController::Play(Clips::Button);
    Input::RequestQuit();
}

// Works in three steps: copy the kept values into memory, delete everything, write the copies
// back. A stored brightness of 0.7 is read as a float and set again after the wipe, while a stored
// quest is not in kKept and is gone.
void MainMenu::ResetPreferences() {
    struct Value {
        // Points into kKept, which has static lifetime, so the pointer stays valid through the
        // wipe.
        const KeptKey* kept = nullptr;
        int32_t i = 0;
        float f = 0;
        std::string s;
    };
    std::vector<Value> values;
    for (const KeptKey& k : kKept) {
        Value v;
        v.kept = &k;
        const bool absent = !PlayerPrefs::HasKey(k.key);
        // Three keys get a starting value when absent: 5 slots and the current screen's width and
        // height. These go into v.i, so the keys must remain Int in kKept. string_view compares
        // the characters, where comparing the raw pointers would compare addresses.
        if (absent && k.key == std::string_view(ConstNames::MAX_SLOT_COUNT)) {
            v.i = 5;
        } else if (absent && k.key == std::string_view(ConstNames::RESOLUTION_X)) {
            v.i = Screen::Width();
        } else if (absent && k.key == std::string_view(ConstNames::RESOLUTION_Y)) {
            v.i = Screen::Height();
        } else if (absent) {
            continue;  // nothing to keep: it stays absent, as on a fresh installation
        } else if (k.type == KeptType::Int) {
            v.i = PlayerPrefs::GetInt(k.key);
        } else if (k.type == KeptType::Float) {
            v.f = PlayerPrefs::GetFloat(k.key);
        } else {
            v.s = PlayerPrefs::GetString(k.key);
        }
        values.push_back(std::move(v));
    }
    // Collected before the wipe and written back after it. Without premium both dates are the same
    // moment, now, which gives a period of no length.
    DateTime start = DateTime::Now(), end = start;
    if (SettingsMy::Premium()) {
        start = SettingsMy::PremiumStartDate();
        end = SettingsMy::EndPremiumDate();
    }
    // One transaction: killed at any point, the store is the old game or the whole new one.
    PlayerPrefs::Batch reset;
    PlayerPrefs::DeleteAll();
    for (const Value& v : values) {
        if (v.kept->type == KeptType::Int)
            PlayerPrefs::SetInt(v.kept->key, v.i);
        else if (v.kept->type == KeptType::Float)
            PlayerPrefs::SetFloat(v.kept->key, v.f);
        else
            PlayerPrefs::SetString(v.kept->key, v.s);
    }
    // 2 is the value PolicyWindow tests for acceptance. Writing it here keeps the policy window
    // from asking again after the wipe.
    PlayerPrefs::SetInt(ConstNames::ACCEPT_POLICY, 2);
    SettingsMy::PremiumStartDate(start);
    SettingsMy::EndPremiumDate(end);
}

}  // namespace qm
