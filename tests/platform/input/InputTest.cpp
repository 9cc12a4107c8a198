#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/ApplicationFocus.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "support/TempDir.h"

namespace qm::test {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallEngineSystems(engine);
        input = InputSystem::Get();
    }
    Engine engine;
    InputSystem* input = nullptr;
};

TEST_F(InputTest, KeysMapOntoTheMoveAxesAndSourcesAddUpClamped) {
    struct Case {
        std::vector<Key> keys;
        float joystickH;
        bool alwaysRun;
        float h, v;
    };
    const float walk = Input::kKeyboardWalk, diagonal = walk / std::sqrt(2.0f);
    for (const Case& c : {Case{{Key::W}, 0, false, 0, walk},           // the keyboard walks: quiet steps
                          {{Key::W, Key::LeftShift}, 0, false, 0, 1},  // Shift runs
                          {{Key::W}, 0, true, 0, 1},                   // "Always run" turns it round
                          {{Key::W, Key::LeftShift}, 0, true, 0, walk},
                          {{Key::S, Key::A}, 0, false, -diagonal, -diagonal},  // a diagonal walk stays a walk
                          {{Key::S, Key::A, Key::LeftShift}, 0, false, -1, -1},
                          {{Key::W, Key::S}, 0, false, 0, 0},
                          {{Key::RightArrow, Key::UpArrow, Key::LeftShift}, 0, false, 1, 1},
                          {{Key::D, Key::LeftShift}, 0.5f, false, 1, 0},
                          {{Key::A, Key::LeftShift}, 0.25f, false, -0.75f, 0},
                          {{}, -0.4f, false, -0.4f, 0}}) {
        Input::keyboardAlwaysRuns = c.alwaysRun;
        for (Key k : c.keys) Input::SetKeyState(k, true);
        Input::SetVirtualAxis("Horizontal", c.joystickH);
        engine.Step();
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.h);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.v);
        for (Key k : c.keys) Input::SetKeyState(k, false);
    }
    Input::keyboardAlwaysRuns = false;
}

TEST_F(InputTest, ButtonsAndKeysHaveOneFrameEdges) {
    Input::SetKeyState(Key::Space, true);
    engine.Step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    engine.Step();
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    Input::SetKeyState(Key::Space, false);
    engine.Step();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
    // Digit keys are the inventory slots, 0 the tenth.
    Input::SetKeyState(Key::Alpha0, true);
    engine.Step();
    EXPECT_TRUE(Input::GetButtonDown("Slot10"));
}

TEST_F(InputTest, ScriptedInputRunsOnTime) {
    ASSERT_TRUE(
        input->LoadScript("# walk forward, jump at half a second, tap the screen\n"
                          "0    axis Vertical 1\n"
                          "0.5  press Jump\n"
                          "1.0  axis Vertical 0\n"
                          "1.0  pointer 0 down 100 200\n"
                          "1.05 pointer 0 up 100 200\n"
                          "1.2  focus lost\n"
                          "1.25 focus gained\n"));
    std::vector<int> jumpFrames;
    int pointerDownFrame = -1, pointerUpFrame = -1;
    for (int frame = 1; frame <= 80; ++frame) {
        engine.Step(1.0f / 60);
        EXPECT_EQ(ApplicationFocus::Focused(), frame <= 72 || frame > 75) << frame;
        if (Input::GetButtonDown("Jump")) jumpFrames.push_back(frame);
        EXPECT_EQ(Input::GetButton("Jump"), frame == 31) << frame;
        EXPECT_EQ(Input::GetAxis("Vertical"), frame <= 60 ? 1.0f : 0.0f) << frame;
        for (const Pointer& p : Input::Pointers()) {
            if (p.down) pointerDownFrame = frame;
            if (p.up) pointerUpFrame = frame;
        }
    }
    EXPECT_EQ(jumpFrames, std::vector<int>{31});
    EXPECT_EQ(pointerDownFrame, 61);
    EXPECT_EQ(pointerUpFrame, 64);
    EXPECT_TRUE(input->ScriptFinished());
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, BadScriptsAreRejectedWithTheLine) {
    for (const char* bad :
         {"zero axis Vertical 1", "0 axis Vertical", "0 fly", "0 key Nope down", "0 key W sideways",
          "0 pointer 0 hover 1 2", "0 press", "0 press Jmup", "0 hold jump", "0 release Crouchh",
          "0 axis Horizontl 1", "0 press Jump now", "-1 press Jump", "0 pointer -3 down 1 2", "0 focus",
          "0 focus away", "0 axis Horizontal_M 3e38", "0 pointer 0 down 1 -2e7"}) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.Parse(std::string("# ok\n") + bad, &err)) << bad;
        EXPECT_NE(err.find("line 2"), std::string::npos) << err;
    }
    EXPECT_FALSE(input->LoadScriptFile("/nonexistent/script.txt"));
    // From a file, the error reads "file:line: why".
    TempDir dir;
    std::ofstream(dir.File("typo.txt")) << "0 axis Vertical 1\n0.5 press Jmup\n";
    std::string err;
    EXPECT_FALSE(input->LoadScriptFile(dir.File("typo.txt"), &err));
    EXPECT_EQ(err.rfind(dir.File("typo.txt") + ":2: unknown button 'Jmup'", 0), 0u) << err;
}

// Refused by size before it is read or parsed: a script a byte over the cap, from a file
// (sparse, so the test writes nothing) or as text; one at the cap still loads.
TEST_F(InputTest, AScriptOverTheSizeCapIsRefusedUnread) {
    TempDir dir;
    const std::string big = dir.File("big.txt");
    std::ofstream(big).close();
    std::filesystem::resize_file(big, InputScript::kMaxBytes + 1);
    std::string err;
    EXPECT_FALSE(input->LoadScriptFile(big, &err));
    EXPECT_EQ(err.rfind(big + ": the input script is 4194305 bytes, more than the 4194304", 0), 0u) << err;

    std::string text = "0 press Jump\n#";
    text.resize(InputScript::kMaxBytes, ' ');
    InputScript s;
    EXPECT_TRUE(s.Parse(text, &err)) << err;
    text += ' ';
    EXPECT_FALSE(s.Parse(text, &err, "bot.txt"));
    EXPECT_EQ(err.rfind("bot.txt: the script is 4194305 bytes", 0), 0u) << err;
}

}  // namespace qm::test
