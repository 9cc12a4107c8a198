// The sliding-block puzzle as the bot reads it off the HUD's snapshot and solves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/BotPuzzle.h"
#include "bot/BotSenses.h"

namespace qm {
namespace {

// The key's puzzle as the snapshot showed it in a run (1280 x 720: cells of 93.3 pixels on a
// board with an 8-pixel rim).
const char* kBoard =
    R"({"frame":1,"buttons":[],"texts":[],"task":"","hint":"","minimap":[],"puzzle":{)"
    R"("board":[245.33331,72,576,576],"exit":[813.3333,370.00003,73.333336,73.333336],"pictures":[)"
    R"({"name":"0","face":"Sprites/Puzzle/Player","rect":[346.66666,360.00003,186.66667,93.333336]},)"
    R"({"name":"1","face":"Sprites/Puzzle/Car2H","rect":[626.6666,546.6667,186.66667,93.333336]},)"
    R"({"name":"2","face":"Sprites/Puzzle/Car2H","rect":[346.66666,266.6667,186.66667,93.333336]},)"
    R"({"name":"3","face":"Sprites/Puzzle/Car2H","rect":[253.3333,546.6667,186.66667,93.333336]},)"
    R"({"name":"4","face":"Sprites/Puzzle/Car3V","rect":[533.3333,266.6667,93.333336,280]},)"
    R"({"name":"5","face":"Sprites/Puzzle/Car2H","rect":[626.6666,453.33334,186.66667,93.333336]},)"
    R"({"name":"6","face":"Sprites/Puzzle/Car2V","rect":[253.3333,173.33334,93.333336,186.66667]},)"
    R"({"name":"7","face":"Sprites/Puzzle/Car2V","rect":[253.3333,360,93.333336,186.66667]},)"
    R"({"name":"8","face":"Sprites/Puzzle/Car3H","rect":[346.66666,79.999985,280,93.333336]},)"
    R"({"name":"9","face":"Sprites/Puzzle/Car2H","rect":[439.99997,173.33333,186.66667,93.333336]},)"
    R"({"name":"10","face":"Sprites/Puzzle/Car2V","rect":[626.6666,80,93.333336,186.66667]},)"
    R"({"name":"HintMarker","face":"Sprites/Puzzle/Hint","rect":[626.6666,80,93.333336,93.333336]},)"
    R"({"name":"11","face":"Sprites/Puzzle/Car2V","rect":[626.6666,266.6667,93.333336,186.66667]}]}})";

HudPuzzle Seen(const std::string& json) {
    BotSenses s;
    s.ReadHud(json);
    return s.puzzle;
}

// Plays the slides on the board, each along free cells only; false at the first that cannot
// be made.
bool Play(PuzzleView v, const std::vector<PuzzleSlide>& slides) {
    for (const PuzzleSlide& s : slides) {
        PuzzlePiece& p = v.pieces[static_cast<size_t>(s.piece)];
        if (p.horizontal ? s.row != p.row : s.column != p.column) return false;
        const int from = p.horizontal ? p.column : p.row, to = p.horizontal ? s.column : s.row;
        for (int at = std::min(from, to); at <= std::max(from, to) + p.length - 1; ++at)
            for (size_t j = 0; j < v.pieces.size(); ++j) {
                const PuzzlePiece& q = v.pieces[j];
                if (&q == &p) continue;
                const int c = p.horizontal ? at : p.column, r = p.horizontal ? p.row : at;
                const bool covers = q.horizontal ? (r == q.row && c >= q.column && c < q.column + q.length)
                                                 : (c == q.column && r >= q.row && r < q.row + q.length);
                if (covers) return false;
            }
        (p.horizontal ? p.column : p.row) = to;
    }
    return v.pieces[0].column + v.pieces[0].length == v.width;
}

TEST(BotPuzzle, ReadsTheBoardTheScreenDrawsAndSolvesIt) {
    const HudPuzzle seen = Seen(kBoard);
    ASSERT_TRUE(seen.shown);
    const std::optional<PuzzleView> v = ReadPuzzleView(seen);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->width, 6);
    EXPECT_EQ(v->height, 6);
    EXPECT_EQ(v->exitRow, 2);
    ASSERT_EQ(v->pieces.size(), 12u) << "the hint's mark is no piece";
    EXPECT_EQ(v->pieces[0].column, 1);
    EXPECT_EQ(v->pieces[0].row, 2);
    EXPECT_TRUE(v->pieces[0].horizontal);
    // The tall one in the middle: three cells down from row 1.
    EXPECT_FALSE(v->pieces[4].horizontal);
    EXPECT_EQ(v->pieces[4].length, 3);
    EXPECT_EQ(v->pieces[4].row, 1);
    // A cell's centre is where a finger goes down on it.
    EXPECT_NEAR(v->CellCenter(1, 2).x, 346.67f + 46.67f, 0.5f);
    EXPECT_NEAR(v->CellCenter(1, 2).y, 360 + 46.67f, 0.5f);

    const std::optional<std::vector<PuzzleSlide>> slides = SolvePuzzleView(*v);
    ASSERT_TRUE(slides);
    EXPECT_FALSE(slides->empty());
    EXPECT_EQ(slides->back().piece, 0) << "the car drives out last";
    EXPECT_TRUE(Play(*v, *slides));
}

TEST(BotPuzzle, MakesNoBoardOfWhatIsNoBoard) {
    // Shut: the snapshot's puzzle is null.
    EXPECT_FALSE(Seen(R"({"buttons":[],"texts":[],"puzzle":null})").shown);
    EXPECT_FALSE(ReadPuzzleView(HudPuzzle{}));
    std::string sliding = kBoard;  // block 1 half way between two cells
    sliding.replace(sliding.find("626.6666,546.6667"), 17, "580.0000,546.6667");
    EXPECT_FALSE(ReadPuzzleView(Seen(sliding)));
    std::string noCar = kBoard;
    noCar.replace(noCar.find("Puzzle/Player"), 13, "Puzzle/Car2H ");
    EXPECT_FALSE(ReadPuzzleView(Seen(noCar)));
}

TEST(BotPuzzle, SaysSoWhenNoSlidesFreeTheCar) {
    // A horizontal block on the car's row can never leave it.
    PuzzleView v;
    v.width = v.height = 6;
    v.exitRow = 2;
    v.cell = 100;
    v.pieces = {{0, 2, 2, true}, {3, 2, 2, true}};
    EXPECT_FALSE(SolvePuzzleView(v));
    // Already at the way out: nothing to do.
    v.pieces = {{4, 2, 2, true}};
    ASSERT_TRUE(SolvePuzzleView(v));
    EXPECT_TRUE(SolvePuzzleView(v)->empty());
}

}  // namespace
}  // namespace qm
