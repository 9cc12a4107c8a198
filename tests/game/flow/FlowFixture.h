#pragma once
// A level's HUD as shipped (with the pause panel, the shop and the revival pop-up in their
// slots) over the run's services, on a fresh preference store and data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/RebornPopup.h"
#include "game/flow/SettingsController.h"
#include "game/flow/SettingsPages.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/SceneController.h"
#include "game/hud/UIElementsController.h"
#include "game/services/AdsManagerNew.h"
#include "game/shop/SuperShop.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Time.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/io/SceneFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SettingsFile.h"
#include "support/TempDir.h"
#include "support/UiClick.h"

namespace qm::test {

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetPath(dir.Path());
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
        ASSERT_TRUE(SettingsFile::Open(dir.File("settings.ini")));
        KeyBindings::ResetToDefaults();
        Screen::SetSize(1920, 1080);
        Input::Reset();
        InstallEngineSystems(engine);
        EventTrace::Capture();
        SceneController::fromGame = true;  // no opening advert unless a test asks for one
        SceneController::loadedLevelName = ConstNames::LEVEL_1;
        AdsManagerNew::rewardedState = RewardedState::Shop;
        Time::timeScale = 1;
    }
    void TearDown() override {
        EventTrace::Close();
        PlayerPrefs::Close();
        SettingsFile::Close();
        KeyBindings::ResetToDefaults();
        Input::Reset();
        Time::timeScale = 1;
    }
    // The HUD of a level, or of the menu when `menu` (build index 1).
    void LoadHud(bool menu = false) {
        engine.BeginNewScene(menu ? ConstNames::MENU_SCENE : ConstNames::LEVEL_1, "", menu ? 1 : 3);
        engine.FinishSceneLoad();
        ASSERT_NE(InstantiateResource("HUD/LevelHUD"), nullptr);
        hud = UIElementsController::Instance.Get();
        popup = RebornPopup::Find();
        shop = SuperShop::Find();
        settings = engine.FindObjectOfType<SettingsController>(true);
        ads = AdsManagerNew::Instance.Get();
        ASSERT_TRUE(hud && popup && shop && settings && ads);
        engine.StepFrames(40);  // started; the local adverts are loaded
    }
    // Shows the settings panel's page of that name ("General", "Controls", "Video", "Audio").
    void ShowPage(const std::string& name) {
        auto* pages = engine.FindObjectOfType<SettingsPages>(true);
        ASSERT_NE(pages, nullptr);
        for (size_t i = 0; i < pages->pages.size(); ++i)
            if (pages->pages[i] && pages->pages[i]->name == name) return pages->Show(static_cast<int>(i));
        FAIL() << "no settings page " << name;
    }
    bool Traced(const std::string& needle) const {
        for (const std::string& l : EventTrace::Captured())
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    static int Frames(float seconds) { return static_cast<int>(seconds * 60 + 0.5f); }

    TempDir dir;
    Engine engine;
    UIElementsController* hud = nullptr;
    RebornPopup* popup = nullptr;
    SuperShop* shop = nullptr;
    SettingsController* settings = nullptr;
    AdsManagerNew* ads = nullptr;
};

}  // namespace qm::test
