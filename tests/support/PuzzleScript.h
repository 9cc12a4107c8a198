#pragma once
// An input script that plays a solution on the puzzle screen with one finger: each move a
// drag from the block to its place in half a second, a still hold (so the release flings
// nowhere), up, and time to settle.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "game/puzzle/Board.h"
#include "game/puzzle_screen/GameController.h"

namespace qm::test {

inline std::string PuzzleScriptFor(const std::vector<Board>& path, const GameController& gc) {
    std::ostringstream s;
    s << "# cleared in " << path.size() - 1 << " moves, one finger\n";
    double t = 0.5;
    for (std::size_t k = 1; k < path.size(); ++k) {
        const std::size_t i = std::size_t(path[k].HighlightIndex());
        const Vector2 from = gc.LocalToScreen(GameController::GetBlockPosition(path[k - 1].Blocks()[i]));
        const Vector2 to = gc.LocalToScreen(GameController::GetBlockPosition(path[k].Blocks()[i]));
        auto line = [&](double at, const char* phase, Vector2 p) {
            s << at << " pointer 0 " << phase << " " << std::lround(p.x) << " " << std::lround(p.y) << "\n";
        };
        line(t, "down", from);
        for (int f = 1; f <= 10; ++f) line(t + 0.05 * f, "move", from + (to - from) * (float(f) / 10));
        line(t + 1.2, "up", to);
        t += 2;
    }
    return s.str();
}

}  // namespace qm::test
