#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "HudTestScene.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/MyConstants.h"
#include "platform/core/EventTrace.h"
#include "platform/input/Input.h"

namespace qm::test {

class UIElementsControllerTest : public HudScene {};

TEST_F(UIElementsControllerTest, EveryControlIsFoundByItsObjectName) {
    ASSERT_TRUE(LoadHud());
    EXPECT_EQ(UIElementsController::Instance.Get(), hud);
    const std::pair<const Ref<Button>*, const char*> buttons[] = {
        {&hud->_jumpButton, "Jump"},
        {&hud->_pushPullButton, "PushPull"},
        {&hud->_doorInteract, "DoorInteract"},
        {&hud->_throwButton, "ThrowMapObj"},
        {&hud->_interactButton, "InteractBtn"},
        {&hud->_fireButton, "FireBtn"},
        {&hud->_myHomeDoor, "MyDoorButton"},
        {&hud->_taskButton, "TaskBtn"},
        {&hud->_noteButton, "NoteBtn"},
        {&hud->_shopButton, "ShopButton"},
        {&hud->_secretQuestButton, "SecretQuestBtn"},
        {&hud->_globusButton, "GlobusBtn"},
        {&hud->_binocularsButton, "BinocularsBtn"},
        {&hud->_closeCodeLockPanel, "CloseCodeLockPanel"},
        {&hud->_closeRewardedHint, "CloseRewardedHint"},
        {&hud->_sitBtn, "SitBtn"},
        {&hud->closeNotePanel, "CloseNotePanel"},
    };
    for (auto& [field, name] : buttons) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(*field);
        EXPECT_EQ((*field)->name(), name);
    }
    const std::pair<const Ref<SceneObject>*, const char*> panels[] = {
        {&hud->rewardedTips, "RewardedTips"},
        {&hud->vignette, "Vignette"},
        {&hud->_taskPanel, "Tasks"},
        {&hud->notePanel, "NotePanel"},
        {&hud->codeLockPanel, "CodeLockPanel"},
        {&hud->BinocularsView, "BinocularsView"},
        {&hud->uiBlockPanel, "UIBlockPanel"},
    };
    for (auto& [field, name] : panels) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(*field);
        EXPECT_EQ((*field)->name, name);
        EXPECT_FALSE((*field)->ActiveSelf()) << "hidden at creation";
    }
    ASSERT_TRUE(hud->_taskText && hud->_vendorTaskText && hud->_hintTaskText);
    EXPECT_EQ(hud->_taskText->name(), "Text");
    EXPECT_EQ(hud->_vendorTaskText->name(), "VendorText");
    EXPECT_EQ(hud->_hintTaskText->name(), "HintText");
    ASSERT_TRUE(hud->_closeTaskPanel);
    EXPECT_TRUE(hud->_closeTaskPanel->node().IsChildOf(&hud->_taskPanel->node));
    ASSERT_TRUE(hud->notePanelText && hud->PopupText && hud->goldenApplesCount);
    EXPECT_TRUE(hud->notePanelText->node().IsChildOf(&hud->notePanel->node));
    EXPECT_EQ(hud->PopupText->gameObject()->Parent()->name, "PopupPanel");
    ASSERT_TRUE(hud->_forceCircle && hud->chapterChangePanel);
    EXPECT_EQ(hud->_forceCircle->fillAmount, 0);
    EXPECT_FALSE(hud->_throwButton->interactable);
    EXPECT_TRUE(hud->_jumpButton->interactable);

    // The group, in its order; the HUD starts with only the general button, greyed.
    std::vector<std::string> group;
    for (auto& b : hud->_interactButtonsList) group.push_back(b->name());
    EXPECT_EQ(group,
              (std::vector<std::string>{"DoorInteract", "InteractBtn", "FireBtn", "MyDoorButton", "NoteBtn",
                                        "ShopButton", "SecretQuestBtn", "GlobusBtn", "BinocularsBtn"}));
    for (auto& b : hud->_interactButtonsList) EXPECT_EQ(Shown(b), b == hud->_interactButton) << b->name();
    EXPECT_FALSE(hud->_interactButton->interactable);
    EXPECT_EQ(Face(hud->_interactButton), "Sprites/action");
    EXPECT_FALSE(Log::RecentContains("HUD:")) << "the template holds every name";
}

TEST_F(UIElementsControllerTest, FindAndEnableShowsOnlyTheGivenMemberWithTheActionFace) {
    ASSERT_TRUE(LoadHud());
    const std::vector<Ref<Button>> group = hud->_interactButtonsList;
    for (size_t i = 0; i < group.size(); ++i) {
        const Ref<Button>& current = group[i];
        SCOPED_TRACE(current->name());
        // Start from the door button shown with a key face, then switch.
        hud->FindAndEnableCurrentInteractBtn(hud->_doorInteract);
        hud->_doorInteract->gameObject()->GetComponent<Image>()->SetSprite("Sprites/Key-256");
        const bool usable = i % 2 == 0;
        current->SetInteractable(usable);
        hud->FindAndEnableCurrentInteractBtn(current);
        hud->FindAndEnableCurrentInteractBtn(current);  // every frame: must not change anything
        for (auto& b : group) EXPECT_EQ(Shown(b), b == current) << b->name();
        EXPECT_EQ(Face(current), "Sprites/action");
        EXPECT_EQ(current->interactable, usable) << "interactability is left as it was";
        EXPECT_EQ(hud->interactGroup.ShownInteractButton(), current.Get());
    }
    // Buttons outside the group are shown independently.
    EXPECT_TRUE(Shown(hud->_jumpButton) && Shown(hud->_pushPullButton) && Shown(hud->_throwButton));
}

TEST_F(UIElementsControllerTest, GreyingActsOnTheShownMemberAndRestoresTheActionFace) {
    ASSERT_TRUE(LoadHud());
    hud->FindAndEnableCurrentInteractBtn(hud->_doorInteract);
    hud->_doorInteract->gameObject()->GetComponent<Image>()->SetSprite("Sprites/Lock-256");
    hud->EnableInteractableOnEnabledInteractButton();
    EXPECT_TRUE(hud->_doorInteract->interactable);
    EXPECT_FALSE(hud->_interactButton->interactable) << "hidden members are not touched";
    hud->DisableInteractableOnEnabledInteractButton();
    EXPECT_FALSE(hud->_doorInteract->interactable);
    EXPECT_EQ(Face(hud->_doorInteract), "Sprites/action");

    hud->InteractableOn(hud->_throwButton);
    EXPECT_TRUE(hud->_throwButton->interactable);
    hud->DisableInteractableOnEnabledInteractButton(hud->_fireButton);
    EXPECT_FALSE(hud->_fireButton->interactable);
    EXPECT_EQ(Face(hud->_fireButton), "Sprites/action");
}

TEST_F(UIElementsControllerTest, PanelsOpenAndTheCloseButtonsHideThem) {
    ASSERT_TRUE(LoadHud());
    hud->OpenTaskSPanel();
    EXPECT_TRUE(Shown(hud->_taskPanel));
    struct Case {
        const char* what;
        Ref<Button> close;
        Ref<SceneObject> panel;
    };
    for (const Case& c : {Case{"task", hud->_closeTaskPanel, hud->_taskPanel},
                          Case{"code lock", hud->_closeCodeLockPanel, hud->codeLockPanel},
                          Case{"rewarded hint", hud->_closeRewardedHint, hud->rewardedTips}}) {
        SCOPED_TRACE(c.what);
        hud->ActivateUIObject(c.panel);
        ASSERT_TRUE(Shown(c.panel));
        c.close->onClick.Raise();
        EXPECT_FALSE(Shown(c.panel));
    }
    hud->ActivateUIObject(hud->rewardedTips);
    hud->CloseTaskSPanel();
    EXPECT_FALSE(Shown(hud->rewardedTips));
    hud->ShowBinocularsView(true);
    EXPECT_TRUE(Shown(hud->BinocularsView));
    hud->ShowBinocularsView(false);
    EXPECT_FALSE(Shown(hud->BinocularsView));
}

// F (the controller's Y) presses whichever member of the group is shown and usable;
// T opens the task panel with the saved quest's text and closes it again.
TEST_F(UIElementsControllerTest, TheInteractAndTaskKeysPressTheirButtons) {
    ASSERT_TRUE(LoadHud());
    engine.Step();
    auto tap = [&](Key k) {
        Input::SetKeyState(k, true);
        engine.Step();
        Input::SetKeyState(k, false);
        engine.Step();
    };
    int notes = 0, doors = 0;
    auto s1 = hud->_noteButton->onClick.Subscribe([&] { ++notes; });
    auto s2 = hud->_doorInteract->onClick.Subscribe([&] { ++doors; });
    hud->FindAndEnableCurrentInteractBtn(hud->_noteButton);
    hud->DisableInteractableOnEnabledInteractButton();
    tap(Key::F);
    EXPECT_EQ(notes, 0) << "greyed out";
    hud->EnableInteractableOnEnabledInteractButton();
    tap(Key::F);
    EXPECT_EQ(notes, 1);
    hud->ActivateUIObject(hud->uiBlockPanel);
    tap(Key::F);
    EXPECT_EQ(notes, 1) << "under the touch blocker";
    hud->DeactivateUIObject(hud->uiBlockPanel);
    hud->FindAndEnableCurrentInteractBtn(hud->_doorInteract);
    hud->EnableInteractableOnEnabledInteractButton();
    tap(Key::F);
    EXPECT_EQ(doors, 1);
    EXPECT_EQ(notes, 1);

    const auto quests = MyConstants::Quests;
    MyConstants::Quests[2].Description = "Find out where the neighbour is";
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, 2);
    EventTrace::Capture();
    tap(Key::T);
    EXPECT_TRUE(Shown(hud->_taskPanel));
    EXPECT_EQ(hud->_taskText->text, "Find out where the neighbour is");
    tap(Key::T);
    EXPECT_FALSE(Shown(hud->_taskPanel));
    std::vector<std::string> panels;
    for (const std::string& line : EventTrace::Captured())
        if (line.find("\"event\":\"panel\"") != std::string::npos)
            panels.push_back(line.substr(line.find("\"name\"")));
    EXPECT_EQ(panels, (std::vector<std::string>{R"("name":"Tasks","shown":true})",
                                                R"("name":"Tasks","shown":false})"}));
    EventTrace::Close();
    // Once someone else (the quest controller) handles the button, the HUD leaves it.
    auto s3 = hud->_taskButton->onClick.Subscribe([] {});
    tap(Key::T);
    EXPECT_FALSE(Shown(hud->_taskPanel));
    MyConstants::Quests = quests;
}

TEST_F(UIElementsControllerTest, TheApplesCounterShowsTheStoredBalanceOnFirstEnable) {
    PlayerPrefs::SetInt(ConstNames::GOLDEN_APPLES, 37);
    ASSERT_TRUE(LoadHud());
    EXPECT_EQ(hud->goldenApplesCount->text, "37");
    PlayerPrefs::SetInt(ConstNames::GOLDEN_APPLES, 12);
    hud->UpdateGoldenApplesValue();
    EXPECT_EQ(hud->goldenApplesCount->text, "12");
}

TEST_F(UIElementsControllerTest, ASecondControllerRemovesItself) {
    ASSERT_TRUE(LoadHud());
    SceneObject* other = engine.CreateObject("HUD2");
    auto* second = other->AddComponent<UIElementsController>();
    engine.Step();
    EXPECT_EQ(UIElementsController::Instance.Get(), hud);
    EXPECT_EQ(other->GetComponent<UIElementsController>(), nullptr);
    (void)second;
}

TEST_F(UIElementsControllerTest, AMissingObjectLeavesItsFeatureOffWithAWarning) {
    // A bare controller finds nothing: every operation must still be safe.
    SceneObject* bare = engine.CreateObject("HUD");
    hud = bare->AddComponent<UIElementsController>();
    EXPECT_TRUE(Log::RecentContains("\"InteractBtn\""));
    EXPECT_TRUE(hud->_interactButtonsList.empty());
    hud->FindAndEnableCurrentInteractBtn(hud->_doorInteract);
    hud->DisableInteractableOnEnabledInteractButton();
    hud->EnableInteractableOnEnabledInteractButton();
    hud->ShowPopup("x");
    hud->AnimateUI(hud->_jumpButton);
    hud->StopAllAnim();
    hud->StartInventoryAnim();
    hud->StopInventoryAnim();
    hud->OpenTaskSPanel();
    hud->CloseTaskPanel();
    hud->CloseCodeLockPanel();
    hud->CloseRewardedHintPanel();
    hud->ShowBinocularsView(true);
    hud->SetAllAlphaZero();
    hud->UpdateGoldenApplesValue();
    // Without a curtain the callers' callbacks still come at the usual times.
    int chapterSeen = -1, done = 0;
    hud->EnableChapterChangePanel(
        false, false, [&](int c) { chapterSeen = c; }, [&] { ++done; });
    StepSeconds(4);
    EXPECT_EQ(chapterSeen, 0);
    EXPECT_EQ(done, 0);
    StepSeconds(1);
    EXPECT_EQ(done, 1);
}

}  // namespace qm::test

namespace qm::test {

TEST_F(UIElementsControllerTest, TheTemplateIncludedInALevelFindsItsOwnControlsFirst) {
    // The house holds objects that share names with HUD controls; the HUD must keep its own.
    std::string error;
    ASSERT_TRUE(SceneFile::LoadFile(
        engine, (std::filesystem::path(__FILE__).parent_path() / "fixtures/HudLevel.json").string(), &error))
        << error;
    hud = UIElementsController::Instance.Get();
    ASSERT_TRUE(hud);
    ASSERT_TRUE(hud->_doorInteract);
    EXPECT_EQ(hud->_doorInteract->gameObject()->Parent()->name, "HUD");
    EXPECT_EQ(hud->_interactButtonsList.size(), 9u);
    EXPECT_FALSE(Log::RecentContains("HUD:")) << Log::Recent().back();
}

}  // namespace qm::test
