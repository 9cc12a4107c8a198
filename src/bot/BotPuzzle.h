#pragma once
// The sliding-block puzzle as the bot plays it: the board read off the screen's pictures,
// solved with a breadth-first search of its own, each move made as a finger's drag.
#include <optional>
#include <vector>

#include "bot/BotSenses.h"
#include "platform/core/Math.h"

namespace qm {

struct PuzzlePiece {
    int column = 0, row = 0;  // its top-left cell, rows from the top
    int length = 1;
    bool horizontal = true;
};

// A board as the screen shows it. Piece 0 is the player's car; it leaves by the way out on
// `exitRow`, at the right edge.
struct PuzzleView {
    int width = 0, height = 0, exitRow = 0;
    float cell = 0;   // pixels
    Vector2 topLeft;  // the top-left cell's top-left corner, in screen pixels (origin bottom left)
    std::vector<PuzzlePiece> pieces;
    // The centre of a cell on the screen.
    Vector2 CellCenter(float column, float row) const;
};

// One slide: piece `piece` ends with its top-left cell at (column, row).
struct PuzzleSlide {
    int piece = 0, column = 0, row = 0;
};

// The board the screen draws; none while the puzzle is shut or its pictures make no board (no
// player's car, a piece off the grid, two on one cell).
std::optional<PuzzleView> ReadPuzzleView(const HudPuzzle& screen);

// The fewest slides that bring the player's car to the way out (flush with the right edge on
// its row), the last one included; none when no slides do. Searches at most `maxBoards`.
std::optional<std::vector<PuzzleSlide>> SolvePuzzleView(const PuzzleView& view, size_t maxBoards = 2000000);

// A finger on the puzzle screen, a slide at a time: down on the piece, along to its place in
// half a second, still a moment so the release flings nowhere, up, and time to settle.
class PuzzleHand {
public:
    // What the finger does this frame.
    struct Touch {
        bool down = false;
        Vector2 at;
    };
    void Start(const PuzzleView& view, const PuzzleSlide& slide);
    bool Busy() const { return busy_; }
    Touch Frame(float dt);

private:
    Vector2 from_, to_;
    float t_ = 0;
    bool busy_ = false;
};

}  // namespace qm
