/*
 * Turns the puzzle's on-screen pictures into a grid, searches that grid for the shortest run of
 * slides, and plays a slide as timed touches. The reader puts the car at index 0, which the solver
 * relies on for its start check and its goal test. Lines and columns stay fixed during the search,
 * so a board is just one moving coordinate per piece. The touch player takes each piece's starting
 * cell from the view it is given, so that view must show the board as it stands before the slide.
 */
#include "bot/BotPuzzle.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qm {
namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// How far off its cell a piece may be drawn and still count as standing on it (a piece still
// sliding is not).
constexpr float kOffCell = 0.15f;

// Rounds to the nearest cell and tells whether the value was close enough: 2.1 gives 2 and true,
// 2.4 gives 2 and false. `out` is written either way, so it counts only when the result is true.
bool OnCell(float cells, int& out) {
    out = static_cast<int>(std::lround(cells));
    return std::fabs(cells - static_cast<float>(out)) < kOffCell;
}

// A board position: the moving coordinate of each piece (a horizontal one's column, a
// vertical one's row), one byte each.
using Places = std::string;

int Moving(const PuzzlePiece& p) {
    return p.horizontal ? p.column : p.row;
}

// Cells are stored row by row, so (c, r) sits at r * width + c. There are no bounds checks here:
// places must come from a checked view or from slides over free cells.
std::vector<bool> Occupied(const PuzzleView& v, const Places& at) {
    std::vector<bool> full(static_cast<size_t>(v.width * v.height), false);
    for (size_t i = 0; i < v.pieces.size(); ++i) {
        const PuzzlePiece& p = v.pieces[i];
        for (int k = 0; k < p.length; ++k) {
            const int c = p.horizontal ? at[i] + k : p.column;
            const int r = p.horizontal ? p.row : at[i] + k;
            full[static_cast<size_t>(r * v.width + c)] = true;
        }
    }
    return full;
}

PuzzleSlide SlideOf(const PuzzleView& v, size_t piece, int to) {
    const PuzzlePiece& p = v.pieces[piece];
    return {static_cast<int>(piece), p.horizontal ? to : p.column, p.horizontal ? p.row : to};
}

}  // namespace

Vector2 PuzzleView::CellCenter(float column, float row) const {
    return {topLeft.x + (column + 0.5f) * cell, topLeft.y - (row + 0.5f) * cell};
}

std::optional<PuzzleView> ReadPuzzleView(const HudPuzzle& screen) {
    if (!screen.shown || screen.board.width <= 0 || screen.board.height <= 0) return std::nullopt;
    std::vector<const HudButton*> blocks;
    const HudButton* car = nullptr;
    for (const HudButton& p : screen.pictures) {
        // Skipped before the cell size is taken, since a small or empty picture would shrink it.
        if (EndsWith(p.face, "/Hint") || p.width <= 0 || p.height <= 0) continue;  // the hint's mark
        if (EndsWith(p.face, "/Player")) car = &p;
        blocks.push_back(&p);
    }
    if (!car) return std::nullopt;
    PuzzleView v;
    v.cell = 1e9f;
    // The narrowest side of any piece is taken as one cell.
    for (const HudButton* b : blocks) v.cell = std::min({v.cell, b->width, b->height});
    // The board is its cells and a rim narrower than a cell.
    v.width = static_cast<int>(std::floor(screen.board.width / v.cell + 0.01f));
    // The small addition keeps a rounding error from losing a row: 5.995 cells still count as 6,
    // while a rim of 0.2 cells is floored away.
    v.height = static_cast<int>(std::floor(screen.board.height / v.cell + 0.01f));
    if (v.width < 2 || v.height < 2) return std::nullopt;
    // The rim is split evenly between opposite sides. Screen y grows upwards and rows grow
    // downwards, hence the subtractions from the top edge.
    v.topLeft = {screen.board.x + (screen.board.width - static_cast<float>(v.width) * v.cell) / 2,
                 screen.board.y + screen.board.height -
                     (screen.board.height - static_cast<float>(v.height) * v.cell) / 2};
    const float exitY = screen.exit.y + screen.exit.height / 2;
    // With cells of 100, a top edge at 700 and the exit's middle at 450, this is 2.5 - 0.5, so row
    // 2.
    if (!OnCell((v.topLeft.y - exitY) / v.cell - 0.5f, v.exitRow)) return std::nullopt;
    // The car first: it is piece 0.
    std::stable_partition(blocks.begin(), blocks.end(), [&](const HudButton* b) { return b == car; });
    std::vector<bool> full(static_cast<size_t>(v.width * v.height), false);
    for (const HudButton* b : blocks) {
        PuzzlePiece p;
        p.horizontal = b->width > b->height;
        if (!OnCell(std::max(b->width, b->height) / v.cell, p.length) || p.length < 1) return std::nullopt;
        if (!OnCell((b->x - v.topLeft.x) / v.cell, p.column) ||
            !OnCell((v.topLeft.y - b->y - b->height) / v.cell, p.row))
            return std::nullopt;
        for (int k = 0; k < p.length; ++k) {
            const int c = p.column + (p.horizontal ? k : 0), r = p.row + (p.horizontal ? 0 : k);
            if (c < 0 || r < 0 || c >= v.width || r >= v.height) return std::nullopt;
            if (full[static_cast<size_t>(r * v.width + c)]) return std::nullopt;
            full[static_cast<size_t>(r * v.width + c)] = true;
        }
        v.pieces.push_back(p);
    }
    return v;
}

std::optional<std::vector<PuzzleSlide>> SolvePuzzleView(const PuzzleView& view, size_t maxBoards) {
    if (view.pieces.empty()) return std::nullopt;
    const PuzzlePiece& car = view.pieces[0];
    if (!car.horizontal || car.row != view.exitRow) return std::nullopt;
    // On a board 6 wide a car of length 2 is out at column 4, covering columns 4 and 5.
    const int goal = view.width - car.length;
    Places start;
    for (const PuzzlePiece& p : view.pieces) start += static_cast<char>(Moving(p));
    // Each board reached, with the board it came from and the slide between them.
    std::unordered_map<Places, std::pair<Places, PuzzleSlide>> from;
    from.emplace(start, std::pair{Places(), PuzzleSlide{}});
    std::deque<Places> queue{start};
    // Boards are counted when first reached, so hitting the limit ends the search even with some
    // still queued.
    while (!queue.empty() && from.size() < maxBoards) {
        const Places at = queue.front();
        queue.pop_front();
        if (at[0] == goal) {
            std::vector<PuzzleSlide> slides;
            // Walks back from the solved board to the start, so the slides come out last first. A
            // car already at the goal gives an empty list, not none.
            for (Places b = at; b != start; b = from.at(b).first) slides.push_back(from.at(b).second);
            std::reverse(slides.begin(), slides.end());
            return slides;
        }
        const std::vector<bool> full = Occupied(view, at);
        auto freeCell = [&](int c, int r) {
            return c >= 0 && r >= 0 && c < view.width && r < view.height &&
                   !full[static_cast<size_t>(r * view.width + c)];
        };
        for (size_t i = 0; i < view.pieces.size(); ++i) {
            const PuzzlePiece& p = view.pieces[i];
            for (int dir : {-1, 1}) {
                // A slide of several cells counts as one move, and stopping at the first blocked
                // cell keeps a piece from jumping over another. The piece's own old cells are
                // still marked full, but the leading end only moves away from them.
                for (int to = at[i] + dir;; to += dir) {
                    // The cell the piece's leading end moves onto.
                    const int lead = dir > 0 ? to + p.length - 1 : to;
                    if (p.horizontal ? !freeCell(lead, p.row) : !freeCell(p.column, lead)) break;
                    Places next = at;
                    next[i] = static_cast<char>(to);
                    // Breadth-first order means the first way to a board is a shortest one, so
                    // later ways are dropped.
                    if (from.emplace(next, std::pair{at, SlideOf(view, i, to)}).second) queue.push_back(next);
                }
            }
        }
    }
    return std::nullopt;
}

void PuzzleHand::Start(const PuzzleView& view, const PuzzleSlide& slide) {
    const PuzzlePiece& p = view.pieces[static_cast<size_t>(slide.piece)];
    from_ = view.CellCenter(static_cast<float>(p.column), static_cast<float>(p.row));
    to_ = view.CellCenter(static_cast<float>(slide.column), static_cast<float>(slide.row));
    t_ = 0;
    busy_ = true;
}

PuzzleHand::Touch PuzzleHand::Frame(float dt) {
    constexpr float kAlong = 0.5f, kStill = 1.2f, kSettled = 2.0f;
    // The time before this frame is used, so the first touch lands exactly on the piece's starting
    // cell, however long the frame. At 0.25 seconds the finger is halfway.
    const float t = t_;
    t_ += dt;
    if (t >= kSettled) busy_ = false;
    if (t < kAlong) return {true, from_ + (to_ - from_) * (t / kAlong)};
    if (t < kStill) return {true, to_};
    return {false, to_};
}

}  // namespace qm
