// Rebinding: a new key does the action and the old one no longer does; a key another action
// holds is refused with that action's name; Escape stays the pause key.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"

namespace qm {
namespace {

// Each test gets a fresh engine, but the bindings are static and outlive it. TearDown puts the
// defaults back, or one test's J for Jump would leak into the next.
class KeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override { InstallEngineSystems(engine); }
    void TearDown() override { KeyBindings::ResetToDefaults(); }
    // Presses and releases one key over two frames. The button is read between the two steps,
    // because GetButtonDown tells of a press only in the frame that sees it; the second step lets
    // the release register, so a later Tap of the same key counts as a new press.
    bool Tap(Key k, std::string_view button) {
        Input::SetKeyState(k, true);
        engine.Step();
        const bool down = Input::GetButtonDown(button);
        Input::SetKeyState(k, false);
        engine.Step();
        return down;
    }
    Engine engine;
};

TEST_F(KeyBindingsTest, ARebindMovesTheActionToTheNewKeyAndRefusesConflicts) {
    ASSERT_TRUE(KeyBindings::BindKey(Action::Jump, 0, Key::J).bound);
    EXPECT_TRUE(Tap(Key::J, "Jump"));
    EXPECT_FALSE(Tap(Key::Space, "Jump"));

    struct Refusal {
        Action action;
        Key key;
        Action holder;
        bool reserved;
    };
    // J is Jump's only because of the rebind above, while W and Escape are held by default. Only
    // Escape is reported as reserved; the other two are plain conflicts.
    for (const Refusal& r : {Refusal{Action::Take, Key::J, Action::Jump, false},
                             Refusal{Action::Run, Key::W, Action::MoveForward, false},
                             Refusal{Action::Fire, Key::Escape, Action::Pause, true}}) {
        const auto result = KeyBindings::BindKey(r.action, 0, r.key);
        EXPECT_FALSE(result.bound) << KeyBindings::Name(r.action);
        EXPECT_EQ(result.holder, r.holder) << KeyBindings::Name(r.action);
        EXPECT_EQ(result.reserved, r.reserved) << KeyBindings::Name(r.action);
    }
    EXPECT_EQ(KeyBindings::KeyOf(Action::Take, 0), Key::E);  // a refusal changes nothing
    // The pause keeps Escape; its second slot takes another key.
    EXPECT_TRUE(KeyBindings::BindKey(Action::Pause, 0, Key::P).reserved);
    // The same key P was just refused for slot 0, so that refusal came from the slot holding
    // Escape and not from P being taken.
    EXPECT_TRUE(KeyBindings::BindKey(Action::Pause, 1, Key::P).bound);
    EXPECT_TRUE(Tap(Key::P, "Pause"));
    EXPECT_TRUE(Tap(Key::Escape, "Pause"));

    KeyBindings::ResetToDefaults();
    EXPECT_TRUE(Tap(Key::Space, "Jump"));
    EXPECT_FALSE(Tap(Key::J, "Jump"));
}

TEST_F(KeyBindingsTest, MovementAndControllerButtonsFollowTheirBindings) {
    ASSERT_TRUE(KeyBindings::BindKey(Action::MoveForward, 0, Key::I).bound);
    ASSERT_TRUE(KeyBindings::BindKey(Action::Run, 0, Key::RightShift).bound);
    Input::SetKeyState(Key::I, true);
    Input::SetKeyState(Key::RightShift, true);
    engine.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    Input::SetKeyState(Key::I, false);
    Input::SetKeyState(Key::RightShift, false);
    Input::SetKeyState(Key::W, true);
    engine.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);
    Input::SetKeyState(Key::W, false);

    // A refused pad button names its holder just as a refused key does, and Take stays free to be
    // given DpadUp next.
    EXPECT_EQ(KeyBindings::BindPad(Action::Take, PadButton::A).holder, Action::Jump);
    ASSERT_TRUE(KeyBindings::BindPad(Action::Take, PadButton::DpadUp).bound);
    Input::SetPadButtonState(PadButton::DpadUp, true);
    engine.Step();
    EXPECT_TRUE(Input::GetButtonDown("Take"));
    EXPECT_TRUE(Input::ControllerInUse());
    // The second argument picks the device: true gives the controller's label, false the
    // keyboard's. Take still shows E, so binding a pad button leaves its key alone.
    EXPECT_EQ(KeyBindings::Label(Action::Take, true), "D-Up");
    EXPECT_EQ(KeyBindings::Label(Action::Take, false), "E");
    Input::SetPadButtonState(PadButton::DpadUp, false);
    // DpadUp is released in the same frame, so X is the only button held and must not do Take.
    Input::SetPadButtonState(PadButton::X, true);
    engine.Step();
    EXPECT_FALSE(Input::GetButton("Take"));
    Input::SetPadButtonState(PadButton::X, false);
}

TEST_F(KeyBindingsTest, KeysReadFromTextKeepTheKnownNames) {
    std::string why;
    // Spaces round a name are dropped and a refused name takes no slot: Banana comes second in the
    // text, yet MouseLeft lands at index 1. Both refusals are gathered in the one string.
    const auto keys = KeyBindings::ParseKeys(" X , Banana, MouseLeft, F5", &why);
    EXPECT_EQ(keys[0], Key::X);
    EXPECT_EQ(keys[1], Key::MouseLeft);
    EXPECT_NE(why.find("'Banana'"), std::string::npos) << why;
    EXPECT_NE(why.find("'F5' is left out"), std::string::npos) << why;
    EXPECT_EQ(KeyBindings::KeysText(Action::Fire), "X, MouseLeft");
}

}  // namespace
}  // namespace qm
