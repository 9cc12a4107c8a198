// The solver on the known 51-move 6 x 6 puzzle, every packaged level, short boards of a wide
// reachable set and a walled 16 x 16 level: time per solve, per generated board, and the search's memory,
// counted by a global allocator hook (peak bytes live during one solve). Also the level
// reader on a record of 87,000 strings and many references (resolved through a table).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "game/puzzle/BoardText.h"
#include "game/puzzle/LevelData.h"
#include "game/puzzle/LevelSaver.h"
#include "game/puzzle/Puzzle.h"

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t n) {
    void* p = std::malloc(n + kHeader);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = n;
    std::size_t live = g_live.fetch_add(n) + n;
    std::size_t peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
    return static_cast<char*>(p) + kHeader;
}

void Release(void* q) {
    if (!q) return;
    void* p = static_cast<char*>(q) - kHeader;
    g_live.fetch_sub(*static_cast<std::size_t*>(p));
    std::free(p);
}

qm::Board Hardest() {
    std::string error;
    return *qm::BoardText::Parse("BCDDE./BCF.EG/B.FAAG/HHHI.G/..JIKK/LLJMM.", error);
}

// One solve of `board`: time per solve, and beside it the answer, the search's size, the
// time per board generated and the peak heap in use during one solve.
void Measure(benchmark::State& state, const qm::Board& board) {
    int moves = 0;
    for (auto _ : state) {
        auto sln = qm::Puzzle::FindSolutionBFS(board);
        moves = sln ? sln->MoveCount : -1;
        benchmark::DoNotOptimize(sln);
    }
    qm::Puzzle::SearchStats stats;
    const std::size_t before = g_live.load();
    g_peak.store(before);
    {
        auto sln = qm::Puzzle::FindSolutionBFS(board, &stats);
        benchmark::DoNotOptimize(sln);
    }
    state.counters["moves"] = moves;
    state.counters["nodes"] = double(stats.nodes);
    state.counters["generated"] = double(stats.generated);
    // Seconds per generated board, shown in ns by the reporter's suffix (n).
    state.counters["per_board"] = benchmark::Counter(
        double(stats.generated), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_bytes"] = double(g_peak.load() - before);
}

void BM_Solve51(benchmark::State& state) {
    Measure(state, Hardest());
}
BENCHMARK(BM_Solve51)->Unit(benchmark::kMicrosecond);

// The same search on Board values, node by node: what the fast path is measured against.
void BM_Solve51Reference(benchmark::State& state) {
    const qm::Board board = Hardest();
    qm::Puzzle::SearchResult r;
    for (auto _ : state) {
        r = qm::Puzzle::SolveReference(board, qm::Puzzle::kMaxNodes);
        benchmark::DoNotOptimize(r);
    }
    state.counters["moves"] = r.solution ? r.solution->MoveCount : -1;
    state.counters["generated"] = double(r.stats.generated);
    state.counters["per_board"] =
        benchmark::Counter(double(r.stats.generated),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Solve51Reference)->Unit(benchmark::kMicrosecond);

// Every packaged level, by number.
void BM_PackagedLevel(benchmark::State& state) {
    auto level = qm::LevelSaver::LoadFromResources(int(state.range(0)));
    if (!level) {
        state.SkipWithError("no such packaged level");
        return;
    }
    Measure(state, level->CreateBoard());
}
BENCHMARK(BM_PackagedLevel)->DenseRange(1, 45)->Unit(benchmark::kMicrosecond);

// Short boards with wide reachable sets: the 51-move board's own solution, N moves from
// the exit. Everything the 51-move board reaches is reachable from them too.
void BM_ShortWide(benchmark::State& state) {
    const auto sln = qm::Puzzle::FindSolutionBFS(Hardest());
    const std::vector<qm::Board> path = sln->ToArray();
    const std::size_t left = std::size_t(state.range(0));
    // Deep copy: a solution's boards share block arrays.
    const qm::Board& at = path[path.size() - 1 - left];
    Measure(state, qm::Board(at.Width(), at.Height(), at.Blocks()));
}
BENCHMARK(BM_ShortWide)->Arg(6)->Arg(9)->Arg(12)->Arg(20)->Unit(benchmark::kMicrosecond);

// A 6-move board whose blocks wander far before the exit opens: the breadth-first search
// sees about 9,000 positions before the answer.
void BM_SixMovesFarReach(benchmark::State& state) {
    std::string error;
    Measure(state, *qm::BoardText::Parse("FF..HD/....HD/..AAHD/...E../.G.E../.GCCBB", error));
}
BENCHMARK(BM_SixMovesFarReach)->Unit(benchmark::kMicrosecond);

// A valid 16 x 16 level whose exit a column of trucks walls off: "too large", within its
// memory (peak_bytes; it once took 491 MB).
void BM_WalledLevel(benchmark::State& state) {
    std::ifstream f(std::string(QM_SOURCE_ASSETS) + "/../tests/fixtures/hostile/lv_16x16_walled.bytes",
                    std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    qm::LevelData level;
    std::string error;
    if (qm::LevelData::Deserialize(bytes, level, error) != qm::LevelData::ReadResult::Ok) {
        state.SkipWithError("tests/fixtures/hostile/lv_16x16_walled.bytes missing or unreadable");
        return;
    }
    Measure(state, level.CreateBoard());
}
BENCHMARK(BM_WalledLevel)->Unit(benchmark::kMillisecond);

void BM_LegalMoves(benchmark::State& state) {
    const qm::Board board = Hardest();
    for (auto _ : state) benchmark::DoNotOptimize(board.GetLegalMoves());
}
BENCHMARK(BM_LegalMoves);

void BM_DecodeManyReferences(benchmark::State& state) {
    std::ifstream f(std::string(QM_SOURCE_ASSETS) + "/../tests/fixtures/hostile/nrbf_find_256k.bytes",
                    std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    if (bytes.empty()) {
        state.SkipWithError("tests/fixtures/hostile/nrbf_find_256k.bytes missing");
        return;
    }
    for (auto _ : state) {
        qm::LevelData level;
        std::string error;
        benchmark::DoNotOptimize(qm::LevelData::Deserialize(bytes, level, error));
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_DecodeManyReferences)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}

BENCHMARK_MAIN();
