// The puzzle scene and the level editor in a real window, at a wide and a small size: the
// board, undo and hint buttons are on screen and drawn, answer the mouse and a finger, and
// a scripted drag (an input script, as the bot and --input-script play it) clears level 6
// in the fewest moves. Writes puzzle-*.png, puzzle-level6-*.txt (the script) and
// puzzle-editor-*.png beside the test binary for a person to look at or replay.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "game/puzzle/Puzzle.h"
#include "game/puzzle_editor/EditBlock.h"
#include "game/puzzle_editor/EditBoard.h"
#include "game/puzzle_editor/LevelEditor.h"
#include "game/puzzle_screen/BlockMovement.h"
#include "game/puzzle_screen/GameController.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/PuzzleScript.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

// Each test runs once per window size. The fixture opens a window of that size, and the test body
// builds its own session and engine, loads a scene and feeds pointer and key states to Input,
// stepping the engine after each change. Game state is read straight after the steps. Pictures
// need a fixed order: request the capture, step once, then read the last capture. The engine is
// local to the test body, so it is gone before TearDown closes the window.
struct Size {
    int w, h;
};

// Gives "1280x720" for {1280, 720}. It names both the output files and the test instances, so the
// two sizes do not overwrite each other's pictures. GoogleTest wants letters, digits and
// underscores in instance names, so keep the separator a letter.
std::string Suffix(const Size& s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

// Pixels of rect r in the capture that differ from the screen's background colour.
double DrawnShare(const ScreenCapture& cap, const UIRect& r, int h) {
    int changed = 0, total = 0;
    // Every second pixel in both directions is enough for a share: a 44 x 44 rectangle gives 22 x
    // 22 = 484 samples.
    for (int y = int(r.y); y < int(r.YMax()); y += 2)
        for (int x = int(r.x); x < int(r.XMax()); x += 2) {
            uint8_t p[4];
            // UI rectangles count y from the bottom, so at height 720 the rectangle row y = 0 is
            // read from capture row 719.
            cap.Pixel(x, h - 1 - y, p);  // capture rows run from the top
            // Counted before the colour test, so background pixels lower the share. A pixel counts
            // as drawn only when its three channel differences add up to more than 24; 8 off in
            // each channel is still background.
            ++total;
            // The background is (0.13, 0.15, 0.2): about (33, 38, 51).
            if (std::abs(p[0] - 33) + std::abs(p[1] - 38) + std::abs(p[2] - 51) > 24) ++changed;
        }
    // A rectangle without samples yields 0, which fails the caller's "greater than" check instead
    // of dividing by zero.
    return total ? double(changed) / total : 0;
}

// The object must carry a RectTransform, which is used without a check. `share` is the fraction of
// sampled pixels that has to be exceeded, so callers pass less for shapes that do not fill their
// rectangle.
void ExpectInsideAndDrawn(const ScreenCapture& cap, const Size& size, SceneObject* o, double share) {
    // A null object ends this helper only; the calling test carries on.
    ASSERT_TRUE(o);
    const UIRect r = o->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(r.x, 0) << o->name;
    EXPECT_GE(r.y, 0) << o->name;
    EXPECT_LE(r.XMax(), size.w) << o->name;
    EXPECT_LE(r.YMax(), size.h) << o->name;
    // The minimum width holds for whatever is passed in, so the board, the hint arrow and the
    // editor's cars must meet it as well as the buttons.
    EXPECT_GE(r.width, 44) << o->name << " is too small to press";
    EXPECT_GT(DrawnShare(cap, r, size.h), share) << o->name << " is not drawn";
}

class PuzzleWindowTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        size = GetParam();
        if (!Window::Open(size.w, size.h, "Puzzle test", false)) return test::SkipOrFailWithoutWindow();
        opened = true;
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp gave up early, so the flag keeps Close from
        // running for a window that did not open.
        if (opened) Window::Close();
    }
    // Holds the pointer down for one frame and up for the next, so the game sees both the press
    // and the release. The tests pass -1 for the mouse and 0 for a finger.
    void Press(Engine& engine, int pointer, Vector2 at) {
        Input::SetPointerState(pointer, at, true);
        engine.Step();
        Input::SetPointerState(pointer, at, false);
        engine.Step();
    }
    Size size;
    bool opened = false;
};

TEST_P(PuzzleWindowTest, TheBoardAndItsButtonsAnswerTheMouseAndAFingerAndAScriptClearsLevelSix) {
    if (!opened) return;
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    Engine engine;
    Renderer& renderer = test::LevelSession::InstallSystemsForPictures(engine);
    ASSERT_TRUE(test::LoadScene(engine, "Puzzle"));
    engine.StepFrames(3);
    GameController* gc = GameController::GameControllerObj.Get();
    ASSERT_TRUE(gc);
    ASSERT_EQ(gc->LevelNumber(), 6);
    // Capturing starts before the first move, because the cleared event is looked up among these
    // lines at the end.
    EventTrace::Capture();

    renderer.RequestCapture("puzzle-" + Suffix(size) + ".png");
    engine.Step();
    // Kept by value, so the later captures in this test leave it unchanged.
    const ScreenCapture start = renderer.LastCapture();
    ASSERT_EQ(start.width, size.w);
    ExpectInsideAndDrawn(start, size, gc->localSpace.Get(), 0.9);
    ExpectInsideAndDrawn(start, size, gc->undobtn->gameObject(), 0.5);
    ExpectInsideAndDrawn(start, size, gc->hintbtn->gameObject(), 0.5);

    // The mouse drags the first movable block one cell and the undo button takes it back.
    const std::vector<Board> path = Puzzle::FindSolutionBFS(GameController::GameBoard)->ToArray();
    // Rows and columns of all blocks as text: blocks at (0, 2) and (3, 1) give "02 31 ". The same
    // text is built after the undo and must match.
    const std::string before = [] {
        std::ostringstream o;
        for (const Block& b : GameController::GameBoard.Blocks()) o << b.Row() << b.Column() << ' ';
        return o.str();
    }();
    // path[0] is the starting board and path[1] the board after one move. The index taken from
    // path[1] is used on both boards, which relies on blocks keeping their place in the list when
    // they move.
    const int first = path[1].HighlightIndex();
    const Vector2 from =
        gc->LocalToScreen(GameController::GetBlockPosition(path[0].Blocks()[std::size_t(first)]));
    const Vector2 to =
        gc->LocalToScreen(GameController::GetBlockPosition(path[1].Blocks()[std::size_t(first)]));
    Input::SetPointerState(-1, from, true);
    engine.Step();
    // Moves the pointer in twentieths of the way, one per frame, so frame 10 is exactly halfway.
    // The last step lands on the target cell.
    for (int f = 1; f <= 20; ++f) {
        Input::SetPointerState(-1, from + (to - from) * (float(f) / 20), true);
        engine.Step();
    }
    // The pointer rests on the target for 30 frames before the release and 40 more pass after it,
    // so the board is not read while the block may still be travelling.
    engine.StepFrames(30);
    Input::SetPointerState(-1, to, false);
    engine.StepFrames(40);
    EXPECT_TRUE(GameController::GameBoard.Blocks()[std::size_t(first)] ==
                path[1].Blocks()[std::size_t(first)]);
    // The whole drag counts as one move, however many frames it took.
    EXPECT_EQ(GameController::TotalMove, 1);
    Press(engine, -1, gc->undobtn->gameObject()->GetComponent<RectTransform>()->ScreenRect().Center());
    EXPECT_EQ(GameController::TotalMove, 0);
    std::ostringstream after;
    for (const Block& b : GameController::GameBoard.Blocks()) after << b.Row() << b.Column() << ' ';
    EXPECT_EQ(after.str(), before);

    // A finger taps the hint button: the search runs, the marker and the arrow show.
    Press(engine, 0, gc->hintbtn->gameObject()->GetComponent<RectTransform>()->ScreenRect().Center());
    // AwaitSearch waits in real time, up to ten seconds, so a slow search does not use up the 60
    // frames allowed for the hint to appear.
    for (int f = 0; f < 60 && !GameController::HintMode; ++f) {
        ASSERT_TRUE(gc->AwaitSearch(std::chrono::seconds(10)));
        engine.Step();
    }
    ASSERT_TRUE(GameController::HintMode);
    ASSERT_TRUE(GameController::hintObj->ActiveSelf());
    ASSERT_TRUE(gc->HintArrow->ActiveInHierarchy());
    renderer.RequestCapture("puzzle-hint-" + Suffix(size) + ".png");
    engine.Step();
    ExpectInsideAndDrawn(renderer.LastCapture(), size, gc->HintArrow.Get(), 0.3);

    // The scripted drag, from the level's start: every hinted move, in the fewest moves.
    ASSERT_TRUE(gc->Open(6));
    engine.Step();
    // `path` was computed from the untouched board, so it fits again only because the level has
    // just been reopened.
    const std::string script = test::PuzzleScriptFor(path, *gc);
    // The temporary stream closes at the end of the statement, so the file is complete even if
    // loading the script fails next.
    std::ofstream("puzzle-level6-" + Suffix(size) + ".txt") << script;
    std::string err;
    ASSERT_TRUE(InputSystem::Get()->LoadScript(script, &err, "level 6")) << err;
    // Allows 120 frames for each board in the path and 120 over: 10 boards give 1320 frames. The
    // loop stops early once the level is cleared.
    for (int f = 0; f < int(path.size()) * 2 * 60 + 120 && !gc->IsCleared(); ++f) engine.Step();
    engine.StepFrames(60);
    EXPECT_TRUE(gc->IsCleared());
    // The path includes the starting board, so the number of moves is one less than its size.
    EXPECT_EQ(GameController::TotalMove, int32_t(path.size() - 1));
    // Each matching line adds 1, so a level reported as cleared twice fails as surely as one not
    // reported.
    int clearedLines = 0;
    for (const std::string& line : EventTrace::Captured())
        clearedLines += line.find("\"event\":\"puzzle_cleared\",\"level\":6,\"moves\":" +
                                  std::to_string(path.size() - 1)) != std::string::npos;
    EXPECT_EQ(clearedLines, 1);
    renderer.RequestCapture("puzzle-cleared-" + Suffix(size) + ".png");
    engine.Step();
    EventTrace::Close();
}

TEST_P(PuzzleWindowTest, TheEditorShowsTheCarsPlacedOnItsGrid) {
    if (!opened) return;
    test::LevelSession session;
    Engine engine;
    Renderer& renderer = test::LevelSession::InstallSystemsForPictures(engine);
    ASSERT_TRUE(test::LoadScene(engine, "PuzzleEditor"));
    engine.StepFrames(2);
    LevelEditor* editor = LevelEditor::Instance.Get();
    ASSERT_TRUE(editor);
    // Cars pressed out of the palette with the mouse and dropped on cells.
    struct Drop {
        const char* button;
        int column, row;
        bool upright;
    };
    for (const Drop& d :
         {Drop{"CarButton", 2, 0, false}, Drop{"TruckButton", 3, 1, true}, Drop{"CarButton", 5, 3, true},
          Drop{"TruckButton", 0, 5, false}, Drop{"CarButton", 1, 3, true}}) {
        const Vector2 from = engine.Find(d.button)->GetComponent<RectTransform>()->ScreenRect().Center();
        const Vector2 to = editor->EditorToScreen(editor->map->CellPosition(d.column, d.row));
        Input::SetPointerState(-1, from, true);
        engine.Step();
        for (int f = 1; f <= 10; ++f) {
            Input::SetPointerState(-1, from + (to - from) * (float(f) / 10), true);
            engine.Step();
        }
        Input::SetPointerState(-1, to, false);
        engine.StepFrames(2);
        // The key is pressed after the drop, so the car is already on its cell when it is turned.
        if (d.upright) {
            Input::SetKeyState(Key::R, true);
            engine.Step();
            Input::SetKeyState(Key::R, false);
            engine.Step();
        }
    }
    const LevelData level = editor->BuildLevel();
    // The first entry, column 0 and row 2, is not among the drops above. The other five follow in
    // drop order, starting with (2, 0) and (3, 1), so changing the order of the drops changes
    // these lists.
    EXPECT_EQ(level.Collums, (std::vector<int32_t>{0, 2, 3, 5, 0, 1}));
    EXPECT_EQ(level.Rows, (std::vector<int32_t>{2, 0, 1, 3, 5, 3}));
    std::string error;
    EXPECT_TRUE(level.Validate(error)) << error;
    renderer.RequestCapture("puzzle-editor-" + Suffix(size) + ".png");
    engine.Step();
    // Goes through the editor's own list of blocks rather than the drops, so the block that was
    // not dropped here is checked too.
    for (const Ref<EditBlock>& b : editor->editBlocks)
        ExpectInsideAndDrawn(renderer.LastCapture(), size, b->gameObject(), 0.8);
}

// The name function reuses Suffix, so a failing instance and its pictures carry the same size.
INSTANTIATE_TEST_SUITE_P(WindowSizes, PuzzleWindowTest, ::testing::Values(Size{1280, 720}, Size{800, 600}),
                         [](const auto& info) { return Suffix(info.param); });

}  // namespace
