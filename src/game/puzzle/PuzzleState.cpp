#include "game/puzzle/PuzzleState.h"

#include <atomic>
#include <mutex>

namespace qm {
namespace {

struct Shared {
    std::mutex mutex;
    std::optional<Board> board;
    // -1 while unset; kept apart from the board so the solver thread reads it without the lock.
    std::atomic<int32_t> width{-1};
    std::atomic<int32_t> height{-1};
};

Shared& State() {
    static Shared s;
    return s;
}

}  // namespace

void PuzzleState::SetCurrentBoard(const Board& board) {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    s.board = board;
    s.width = board.Width();
    s.height = board.Height();
}

void PuzzleState::ClearCurrentBoard() {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    s.board.reset();
    s.width = -1;
    s.height = -1;
}

std::optional<Board> PuzzleState::CurrentBoard() {
    Shared& s = State();
    std::lock_guard lock(s.mutex);
    return s.board;
}

int32_t PuzzleState::EdgeWidth(const Board& self) {
    int32_t w = State().width.load(std::memory_order_relaxed);
    return w < 0 ? self.Width() : w;
}

int32_t PuzzleState::EdgeHeight(const Board& self) {
    int32_t h = State().height.load(std::memory_order_relaxed);
    return h < 0 ? self.Height() : h;
}

}  // namespace qm
