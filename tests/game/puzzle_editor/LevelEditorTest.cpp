/*
 * Runs the level editor headless: most tests send pointer and key states into the loaded scene,
 * step the engine, and then compare the level read back from disk or the status text. The fixture
 * points both sides of a round trip at one temporary folder, the editor through its own folder
 * field and the reader through the level saver's static setting. Input only takes effect when
 * frames are stepped, so the helpers pair each state change with steps. The snapping rule is
 * checked on its own, with plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "game/puzzle/LevelSaver.h"
#include "game/puzzle_editor/EditBlock.h"
#include "game/puzzle_editor/EditBoard.h"
#include "game/puzzle_editor/LevelEditor.h"
#include "game/puzzle_editor/SnapToGrid.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/SceneObject.h"
#include "platform/graphics/Screen.h"
#include "platform/input/Input.h"
#include "platform/io/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace qm {
namespace {

using O = BlockOrientation::Orientation;

// Ties go to the even multiple: 2.5 gives 2 but 3.5 gives 4. Otherwise the nearest wins: -1.4 /
// 0.9 is about -1.56, which rounds to -2 and gives -1.8. A step of 0 turns snapping off and leaves
// z at 5, while a positive step flattens z to 0.
TEST(SnapToGridTest, HalvesGoToTheEvenMultiple) {
    struct Case {
        float x, step, snapped;
    };
    for (const Case& c : {Case{2.5f, 1, 2}, Case{3.5f, 1, 4}, Case{-2.5f, 1, -2}, Case{0.4f, 1, 0},
                          Case{1.3f, 0.9f, 0.9f}, Case{-1.4f, 0.9f, -1.8f}, Case{7.25f, 0, 7.25f}}) {
        SCOPED_TRACE(c.x);
        const Vector3 s = SnapToGrid::Snap({c.x, c.x, 5}, c.step);
        EXPECT_NEAR(s.x, c.snapped, 1e-5f);
        EXPECT_NEAR(s.y, c.snapped, 1e-5f);
        EXPECT_EQ(s.z, c.step > 0 ? 0 : 5);
    }
}

class LevelEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Input::Reset();
        InstallEngineSystems(engine);
        // Remembered before anything can change it, because the folder is static and outlives the
        // fixture; TearDown puts it back for the tests that follow.
        savedFolder = LevelSaver::LevelFolder();
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, "PuzzleEditor", &error)) << error;
        engine.StepFrames(2);
        editor = LevelEditor::Instance.Get();
        ASSERT_TRUE(editor);
        editor->levelFolder = dir.Path();
    }
    void TearDown() override {
        LevelSaver::SetLevelFolder(savedFolder);
        Input::Reset();
    }

    Vector2 Centre(const char* name) {
        SceneObject* o = engine.Find(name);
        EXPECT_TRUE(o) << name;
        return o ? o->GetComponent<RectTransform>()->ScreenRect().Center() : Vector2();
    }
    // Goes through the editor's own mapping, so a test names a column and row, both counted from
    // 0, and stays independent of pixel sizes.
    Vector2 Cell(int column, int row) {
        return editor->EditorToScreen(editor->map->CellPosition(column, row));
    }
    // Presses at `from`, moves to `to` over a few frames and lets go.
    void Drag(Vector2 from, Vector2 to) {
        Input::SetPointerState(-1, from, true);
        engine.Step();
        // Eight equal steps, so the editor sees a moving pointer and not a jump: a 160 pixel drag
        // advances 20 pixels a frame.
        for (int f = 1; f <= 8; ++f) {
            Input::SetPointerState(-1, from + (to - from) * (float(f) / 8), true);
            engine.Step();
        }
        Input::SetPointerState(-1, to, false);
        engine.StepFrames(2);
    }
    // The key is down for one frame and up for the next, so a later press of the same key starts
    // from a released state.
    void Press(Key k) {
        Input::SetKeyState(k, true);
        engine.Step();
        Input::SetKeyState(k, false);
        engine.Step();
    }
    std::string Status() const { return editor->status ? editor->status->text : ""; }

    test::TempDir dir;
    Engine engine;
    LevelEditor* editor = nullptr;
    std::string savedFolder;
};

TEST_F(LevelEditorTest, CarsDraggedOntoTheGridAreSavedInPlacingOrder) {
    Drag(Centre("CarButton"), Cell(3, 0));
    Drag(Centre("TruckButton"), Cell(1, 3));
    Press(Key::R);  // the truck, touched last, stands up: rows 3 to 5 of column 1
    Drag(Centre("CarButton"), Cell(4, 4));
    Press(Key::D);  // and this car goes again
    // A placed car moves when pressed and dragged: the first car one cell right.
    Drag(Cell(3, 0), Cell(4, 0));
    Press(Key::S);
    EXPECT_NE(Status().find("Saved level 1"), std::string::npos) << Status();

    // LoadLevel takes only a number and looks in the static folder, so that must name the folder
    // the editor saved into.
    LevelSaver::SetLevelFolder(dir.Path());
    auto level = LevelSaver::LoadLevel(1);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->Width, 6);
    EXPECT_EQ(level->Height, 6);
    // The first entry is the car the scene starts with, at column 0 of row 2. The dragged car
    // comes before the truck although it was moved last, so moving a block keeps its place in the
    // order. The deleted car leaves no entry.
    EXPECT_EQ(level->CarTypes, (std::vector<int32_t>{2, 2, 3}));
    EXPECT_EQ(level->Orientations, (std::vector<O>{O::Horizontal, O::Horizontal, O::Vertical}));
    EXPECT_EQ(level->Collums, (std::vector<int32_t>{0, 4, 1}));
    EXPECT_EQ(level->Rows, (std::vector<int32_t>{2, 0, 3}));
}

TEST_F(LevelEditorTest, ABoardTheGameCannotPlayIsNotSaved) {
    struct Case {
        const char* name;
        int column, row;
    };
    for (const Case& c : {Case{"OnThePlayersCar", 1, 2}, Case{"OffTheGrid", 5, 1}}) {
        SCOPED_TRACE(c.name);
        EditBlock* car = editor->AddBlock(3, -1, Cell(c.column, c.row));
        // No drag places this block, so the test clears the selection itself before stepping.
        car->selected = false;
        engine.StepFrames(1);
        Press(Key::S);
        EXPECT_NE(Status().find("Not saved"), std::string::npos) << Status();
        EXPECT_FALSE(std::filesystem::exists(dir.File("level_1.txt")));
        // Removed before the next case, so that each refusal has a single cause.
        editor->Delete(car);
        engine.StepFrames(1);
    }
    // The 5 x 5 grid: a truck in its last column is off it.
    Press(Key::Alpha5);
    EditBlock* car = editor->AddBlock(2, -1, Cell(5, 0));
    car->selected = false;
    engine.StepFrames(1);
    EXPECT_FALSE(editor->SaveLevel());
    editor->Delete(car);
    engine.StepFrames(1);
    // With the block gone the same board saves, which shows the block alone caused the refusal
    // above.
    EXPECT_TRUE(editor->SaveLevel());
    EXPECT_TRUE(std::filesystem::exists(dir.File("level_1.txt")));
}

TEST_F(LevelEditorTest, ALoadedLevelSavesBackTheSame) {
    LevelSaver::SetLevelFolder(dir.Path());
    const LevelData six = *LevelSaver::LoadFromResources(6);
    ASSERT_TRUE(LevelSaver::SaveLevel(six, 3));
    editor->levelID = 3;
    Press(Key::L);
    EXPECT_NE(Status().find("Loaded level 3"), std::string::npos) << Status();
    // Loading replaces the blocks on the board: the count equals the file's, with nothing left
    // over from the starting scene.
    EXPECT_EQ(editor->editBlocks.size(), six.CarTypes.size());
    // Only the number changes here. The blocks of level 3 stay on the board, and the save below
    // writes them as level 4.
    Press(Key::UpArrow);  // level 4
    EXPECT_EQ(editor->levelID, 4);
    Press(Key::S);
    auto back = LevelSaver::LoadLevel(4);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->CreateBoard().Blocks(), six.CreateBoard().Blocks());
    // And a level number with no file is said so.
    editor->levelID = 9;
    EXPECT_FALSE(editor->LoadLevel());
    EXPECT_NE(Status().find("No level 9"), std::string::npos) << Status();
    // A failed load leaves the board as it was, still holding the blocks loaded earlier.
    EXPECT_EQ(editor->editBlocks.size(), six.CarTypes.size());
}

}  // namespace
}  // namespace qm
