// The Controls page as a player uses it: click an action's key, press the new one; a key
// in use is refused with the action that keeps it; Escape cancels without closing the
// panel; Tab turns the pages; the reset brings the defaults back.
#include "game/flow/BindingList.h"
#include "game/flow/FlowFixture.h"
#include "game/flow/SettingsPages.h"
#include "game/foundation/Localization.h"
#include "platform/core/Node.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace qm {
namespace {

using test::FlowTest;

SceneObject* Cell(Engine& engine, const std::string& action, const char* cell) {
    SceneObject* row = engine.Find("Bind_" + action);
    Node* n = row ? row->node.Find(cell) : nullptr;
    return n ? &n->Owner() : nullptr;
}

std::string CellText(Engine& engine, const std::string& action, const char* cell) {
    SceneObject* c = Cell(engine, action, cell);
    Text* t = c ? c->GetComponentInChildren<Text>() : nullptr;
    return t ? t->text : "?";
}

void Press(Engine& engine, Key k) {
    Input::SetKeyState(k, true);
    engine.Step();
    Input::SetKeyState(k, false);
    engine.Step();
}

TEST_F(FlowTest, ClickingAnActionsKeyBindsTheNextKeyAndRefusesOneInUse) {
    LoadHud();
    settings->ShowSettingsPanel();
    ShowPage("Controls");
    engine.Step();
    auto* list = engine.FindObjectOfType<BindingList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(CellText(engine, "Jump", "Key1"), "Space");
    EXPECT_EQ(CellText(engine, "Jump", "Pad"), "A");

    ASSERT_TRUE(test::Click(engine, Cell(engine, "Jump", "Key1")));
    EXPECT_TRUE(list->Waiting());
    Press(engine, Key::J);
    EXPECT_FALSE(list->Waiting());
    EXPECT_EQ(CellText(engine, "Jump", "Key1"), "J");
    EXPECT_NE(SettingsFile::Text().find("jump = J"), std::string::npos);
    EXPECT_TRUE(Traced("\"event\":\"key_bound\",\"action\":\"Jump\",\"keys\":\"J\""));

    // E is Take's: refused, and the page says whose it is.
    ASSERT_TRUE(test::Click(engine, Cell(engine, "Crouch", "Key2")));
    Press(engine, Key::E);
    EXPECT_EQ(CellText(engine, "Crouch", "Key2"), "Ctrl");
    EXPECT_EQ(list->message->text, Localization::Get("BIND_IN_USE") + " " + Localization::Get("ACT_TAKE"));

    // Escape cancels the wait; the panel stays open.
    ASSERT_TRUE(test::Click(engine, Cell(engine, "Take", "Key1")));
    Press(engine, Key::Escape);
    EXPECT_FALSE(list->Waiting());
    EXPECT_TRUE(settings->SettingsPanel->ActiveSelf());
    EXPECT_EQ(CellText(engine, "Take", "Key1"), "E");

    ASSERT_TRUE(test::Click(engine, engine.Find("ResetKeys")));
    EXPECT_EQ(CellText(engine, "Jump", "Key1"), "Space");
    EXPECT_EQ(SettingsFile::Text().find("jump ="), std::string::npos);
}

TEST_F(FlowTest, TabTurnsTheSettingsPagesRound) {
    LoadHud();
    settings->ShowSettingsPanel();
    auto* pages = engine.FindObjectOfType<SettingsPages>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->Current(), 0);
    for (int expected : {1, 2, 3, 0}) {
        Press(engine, Key::Tab);
        EXPECT_EQ(pages->Current(), expected);
        for (size_t i = 0; i < pages->pages.size(); ++i)
            EXPECT_EQ(pages->pages[i]->ActiveSelf(), static_cast<int>(i) == expected);
    }
    ASSERT_TRUE(test::Click(engine, engine.Find("TabAudio")));
    EXPECT_EQ(pages->Current(), 3);
    EXPECT_TRUE(Traced("\"event\":\"settings_page\",\"page\":\"Audio\""));
}

// The keyboard reaches every entry: the arrows move the highlight in reading order (the
// tabs first), Return presses, Left and Right move a slider.
TEST_F(FlowTest, TheArrowsAndReturnReachThePagesAndTheirEntries) {
    LoadHud();
    settings->ShowSettingsPanel();
    auto* focus = engine.FindObjectOfType<KeyboardFocus>();
    auto* pages = engine.FindObjectOfType<SettingsPages>();
    ASSERT_TRUE(focus && pages);
    Press(engine, Key::DownArrow);
    ASSERT_NE(focus->Focused(), nullptr);
    EXPECT_EQ(focus->Focused()->gameObject()->name, "TabGeneral");
    Press(engine, Key::RightArrow);
    EXPECT_EQ(focus->Focused()->gameObject()->name, "TabControls");
    Press(engine, Key::Return);
    EXPECT_EQ(pages->Current(), 1);
    // Back to General, down to its first slider, and up a step.
    Press(engine, Key::LeftArrow);
    Press(engine, Key::Return);
    EXPECT_EQ(pages->Current(), 0);
    for (int i = 0; i < 4; ++i) Press(engine, Key::DownArrow);
    ASSERT_EQ(focus->Focused()->gameObject()->name, "Sensitivity");
    const float before = settings->Sensitivity->value;
    Press(engine, Key::RightArrow);
    EXPECT_NEAR(settings->Sensitivity->value, before + 0.05f, 1e-4f);
}

// The text size scales the HUD's own texts at once, and leaves the settings panel's layout.
TEST_F(FlowTest, TheTextSizeScalesTheHudsTextsAndNotThePanels) {
    LoadHud();
    ASSERT_TRUE(hud->_taskText);
    Text* task = hud->_taskText.Get();
    Text* resume = engine.Find("Resume", true)->GetComponentInChildren<Text>(true);
    ASSERT_NE(resume, nullptr);
    const float taskSize = task->fontSize, resumeSize = resume->fontSize;
    settings->ShowSettingsPanel();
    ShowPage("General");
    SceneObject* step = engine.Find("TextSize");
    ASSERT_NE(step, nullptr);
    for (float expected : {1.25f, 1.5f, 1.0f}) {
        ASSERT_TRUE(test::Click(engine, step));
        engine.Step();
        EXPECT_FLOAT_EQ(task->fontSize, taskSize * expected);
        EXPECT_FLOAT_EQ(resume->fontSize, resumeSize);
    }
    EXPECT_TRUE(
        Traced("\"event\":\"setting\",\"section\":\"general\",\"key\":\"text_size\",\"value\":\"150\""));
}

}  // namespace
}  // namespace qm
