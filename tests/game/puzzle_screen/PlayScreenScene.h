#pragma once
// A headless engine with the puzzle screen template, a 1280 x 720 screen, and fingers
// (or the mouse) that press, drag and let go over board cells, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "game/puzzle/BoardText.h"
#include "game/puzzle/PuzzleState.h"
#include "game/puzzle_screen/BlockMovement.h"
#include "game/puzzle_screen/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/io/SceneFile.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

namespace qm::test {

class PlayScreenScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
        Screen::SetSize(1280, 720);
        Input::Reset();
        InstallEngineSystems(engine);
        EventTrace::Capture();
        screen = InstantiateResource("Puzzle/PuzzleScreen");
        ASSERT_TRUE(screen);
        gc = screen->GetComponent<GameController>();
        ASSERT_TRUE(gc);
        engine.StepFrames(1);
    }
    void TearDown() override {
        EventTrace::Close();
        PlayerPrefs::Close();
        PuzzleState::ClearCurrentBoard();
        Input::Reset();
    }

    static Board Parse(const std::string& text) {
        std::string error;
        auto b = BoardText::Parse(text, error);
        EXPECT_TRUE(b) << error;
        return b ? *b : Board();
    }
    // The current board drawn as "row/row/...", the exit cell left out.
    static std::string Drawn() {
        std::string error;
        std::string s = BoardText::Format(GameController::GameBoard, error).value_or("<" + error + ">");
        std::replace(s.begin(), s.end(), '\n', '/');
        return s;
    }

    void StepSeconds(float s) { engine.StepFrames(int(std::lround(s * 60))); }
    BlockMovement* BlockObj(int i) {
        return GameController::gameObjs[std::size_t(i)]->GetComponent<BlockMovement>();
    }
    float CellPixels() const {
        return (gc->LocalToScreen({GameController::BoxSize / 100, 0, 0}) - gc->LocalToScreen({0, 0, 0})).x;
    }
    // Middle of block i's first cell on screen.
    Vector2 Grip(int i) { return gc->LocalToScreen(BlockObj(i)->LocalPosition()); }

    // Presses on block i, moves `cells` along its axis (right or down positive) over
    // `seconds`, lets go there and waits for the move to settle.
    void Drag(int i, float cells, float seconds, int pointer = 0) {
        const bool across = GameController::GameBoard.Blocks()[std::size_t(i)].IsHorizontal();
        const Vector2 from = Grip(i);
        const float px = cells * CellPixels();
        const Vector2 to = across ? Vector2(from.x + px, from.y) : Vector2(from.x, from.y - px);
        Input::SetPointerState(pointer, from, true);
        engine.Step();
        const int frames = std::max(1, int(std::lround(seconds * 60)));
        for (int f = 1; f <= frames; ++f) {
            Input::SetPointerState(pointer, from + (to - from) * (float(f) / float(frames)), true);
            engine.Step();
        }
        Input::SetPointerState(pointer, to, false);
        engine.Step();
        StepSeconds(0.6f);
    }
    // A slow drag: lands where the finger lets go.
    void Slide(int i, float cells) { Drag(i, cells, 0.3f + 0.45f * std::fabs(cells)); }

    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& line : EventTrace::Captured())
            if (line.find("\"event\":\"" + name + "\"") != std::string::npos) out.push_back(line);
        return out;
    }
    int Count(const std::string& name, const std::string& part = "") const {
        int n = 0;
        for (const std::string& line : Events(name)) n += line.find(part) != std::string::npos;
        return n;
    }
    // Steps until the hint search has answered; the search thread is waited for, not raced.
    void WaitForSearch() {
        for (int f = 0; f < 60 && gc->IsSolving(); ++f) {
            ASSERT_TRUE(gc->AwaitSearch(std::chrono::seconds(10)));
            engine.Step();
        }
        ASSERT_FALSE(gc->IsSolving());
    }

    TempDir dir;
    Engine engine;
    SceneObject* screen = nullptr;
    GameController* gc = nullptr;
};

}  // namespace qm::test
