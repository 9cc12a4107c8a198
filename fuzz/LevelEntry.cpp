#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "game/puzzle/BoardText.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/Puzzle.h"
#include "game/puzzle/PuzzleState.h"
#include "platform/io/Nrbf.h"

namespace qm::fuzz {

int ReadLevel(const uint8_t* data, std::size_t size) {
    std::string error;
    // The graph reader on its own: whatever it accepts it can write back and read again.
    if (auto doc = Nrbf::Read(data, size, error)) {
        std::string again;
        Expect(bool(Nrbf::Read(Nrbf::Write(*doc), again)),
               "a graph that was read can be written and read back");
    } else {
        Expect(!error.empty(), "a refused graph says why");
    }

    const std::vector<uint8_t> bytes(data, data + size);
    LevelData level;
    if (LevelData::Deserialize(bytes, level, error) != LevelData::ReadResult::Ok) {
        Expect(!error.empty(), "a refused level says why");
        return 0;
    }
    // A level that loads is a board the play screen can draw and the solver can search.
    PuzzleState::ClearCurrentBoard();
    const Board board = level.CreateBoard();
    std::string drawError;
    Expect(bool(BoardText::Format(board, drawError)), "a level that loads can be drawn");
    LevelData back;
    Expect(LevelData::Deserialize(level.Serialize(), back, error) == LevelData::ReadResult::Ok,
           "a level that loads survives being written again");
    const Puzzle::SearchResult r = Puzzle::Solve(board, kSolveNodes);
    Expect(r.stats.nodes <= kSolveNodes, "the solver keeps to its node budget");
    // The hint's own budget keeps any accepted board's search within its bytes, and a search
    // costs no more a node than that budget assumes (its first tables aside).
    Expect(Puzzle::NodeBudget(board) * Puzzle::NodeBytes(board) <= Puzzle::kSearchBytes,
           "a hint's search on any accepted board stays within its bytes");
    Expect(r.stats.peakBytes <= r.stats.nodes * Puzzle::NodeBytes(board) + (std::size_t(1) << 20),
           "a search costs no more a node than its budget assumes");
    Expect((r.outcome == Puzzle::SearchOutcome::Solved) == r.solution.has_value(),
           "a solution comes exactly with a solved outcome");
    return 0;
}

}  // namespace qm::fuzz
