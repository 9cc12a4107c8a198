#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzEntries.h"
#include "game/puzzle/BoardText.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/Puzzle.h"
#include "game/puzzle/PuzzleState.h"

namespace qm::fuzz {

int ReadBoardText(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error, labels;
    auto board = BoardText::Parse(text, error, &labels);
    if (!board) {
        Expect(!error.empty(), "a refused board says why");
        return 0;
    }
    // What parses draws again, and the drawing parses to the same board.
    auto drawn = BoardText::Format(*board, error, &labels);
    Expect(bool(drawn), "a parsed board can be drawn");
    auto again = BoardText::Parse(*drawn, error);
    Expect(again && again->Equals(*board), "a drawn board parses to the same blocks");
    PuzzleState::ClearCurrentBoard();
    const Puzzle::SearchResult r = Puzzle::Solve(*board, kSolveNodes);
    Expect(r.stats.nodes <= kSolveNodes, "the solver keeps to its node budget");
    // The hint's own budget keeps any accepted board's search within its bytes, and a search
    // costs no more a node than that budget assumes (its first tables aside).
    Expect(Puzzle::NodeBudget(*board) * Puzzle::NodeBytes(*board) <= Puzzle::kSearchBytes,
           "a hint's search on any accepted board stays within its bytes");
    Expect(r.stats.peakBytes <= r.stats.nodes * Puzzle::NodeBytes(*board) + (std::size_t(1) << 20),
           "a search costs no more a node than its budget assumes");
    // The fast path answers as the reference does whenever the reference answers at all.
    const Puzzle::SearchResult ref = Puzzle::SolveReference(*board, kSolveNodes);
    if (ref.outcome != Puzzle::SearchOutcome::TooLarge) {
        Expect(r.outcome == ref.outcome, "the fast search and the reference agree on the outcome");
        if (ref.solution) {
            const std::vector<Board> a = r.solution->ToArray(), b = ref.solution->ToArray();
            bool same = a.size() == b.size();
            for (std::size_t k = 0; same && k < a.size(); ++k)
                same = a[k].Equals(b[k]) && a[k].HighlightIndex() == b[k].HighlightIndex();
            Expect(same, "the fast search returns the reference's solution");
        }
    }
    // A board a level can hold comes back from the level file as it went in.
    const LevelData level = LevelData::FromBoard(*board);
    if (level.Validate(error)) {
        LevelData back;
        Expect(LevelData::Deserialize(level.Serialize(), back, error) == LevelData::ReadResult::Ok &&
                   back.CreateBoard().Equals(*board),
               "an encoded board decodes to itself");
    }
    return 0;
}

}  // namespace qm::fuzz
