#include "game/puzzle/BoardSolution.h"

namespace qm {

std::vector<Board> BoardSolution::ToArray() const {
    std::stack<Board, std::vector<Board>> copy = Moves;
    std::vector<Board> out;
    out.reserve(copy.size());
    while (!copy.empty()) {
        out.push_back(copy.top());
        copy.pop();
    }
    return out;
}

}  // namespace qm
