/*
 * Runs one puzzle from opening to win. Open loads and checks a level, SetPuzzle builds its
 * objects, and BlockMovement writes moves to GameBoard and reports each settled one to
 * OnBlockMoved, which counts it, records it for Undo and tests for the win. The board, move count,
 * hint mode and solution are static, so they outlive the controller until Open resets them. A hint
 * is searched by job_ while GetSolution waits as a routine; SetHint then picks the next step from
 * TotalMove, so the count doubles as the place in the solution.
 */
#include "game/puzzle_screen/GameController.h"

#include <cmath>
#include <memory>

#include "game/foundation/SceneSingleton.h"
#include "game/puzzle/LevelSaver.h"
#include "game/puzzle/Puzzle.h"
#include "game/puzzle/PuzzleState.h"
#include "game/puzzle_screen/BlockMovement.h"
#include "game/quests/QuestController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace qm {

REGISTER_COMPONENT(GameController);

Ref<GameController> GameController::GameControllerObj;
GameController::Difficulty GameController::currDifficulty = GameController::Difficulty::Easy;
int32_t GameController::TotalMove = 0;
bool GameController::HintMode = false;
std::vector<GameController::blockdata> GameController::blockpositionList;
Vector2 GameController::LeftTopPositon;
float GameController::BoxSize = 76;
std::optional<BoardSolution> GameController::sln;
Board GameController::GameBoard;
std::vector<Ref<SceneObject>> GameController::gameObjs;
Ref<SceneObject> GameController::hintObj;

namespace {

// Canvas units per board-local unit.
constexpr float kCanvasPerUnit = 100;

// Lighter and darker cars, so that neighbours can be told apart.
const Color kBlockTints[] = {
    {0.36f, 0.62f, 0.95f, 1}, {0.98f, 0.78f, 0.25f, 1}, {0.45f, 0.8f, 0.45f, 1},  {0.75f, 0.55f, 0.9f, 1},
    {0.95f, 0.55f, 0.3f, 1},  {0.4f, 0.8f, 0.8f, 1},    {0.85f, 0.85f, 0.85f, 1}, {0.9f, 0.5f, 0.65f, 1},
};

RectTransform* RectOf(SceneObject* o) {
    auto* rt = o->GetComponent<RectTransform>();
    return rt ? rt : o->AddComponent<RectTransform>();
}

void PlaceAt(SceneObject* o, Vector3 local) {
    RectOf(o)->anchoredPosition = Vector2(local.x, local.y) * kCanvasPerUnit;
}

}  // namespace

void GameController::Reflect(Fields& f) {
    f("localSpace", localSpace);
    f("PlayerSprite", PlayerSprite);
    f("Hori3Sprite", Hori3Sprite);
    f("Vert3Sprite", Vert3Sprite);
    f("Hori2Sprite", Hori2Sprite);
    f("Vert2Sprite", Vert2Sprite);
    f("HintSprite", HintSprite);
    f("boxSize", boxSize);
    f("HintArrow", HintArrow);
    f("hintbtn", hintbtn);
    f("undobtn", undobtn);
    f("Homebtn", Homebtn);
    f("Solvingobj", Solvingobj);
    f("LevelClearobj", LevelClearobj);
    f("noHintobj", noHintobj);
    f("currLevel", currLevel);
    f("LeftTopPos", LeftTopPos);
}

void GameController::Awake() {
    if (!SceneSingleton::Claim(
            GameControllerObj, *this, SecondCopy::RemovesItsObject,
            "GameController: a second play screen in the scene; keep one (this one is removed)",
            LogLevel::Error))
        return;
    if (hintbtn) hintSub_ = hintbtn->onClick.Subscribe([this] { RequestHint(); });
    if (undobtn) undoSub_ = undobtn->onClick.Subscribe([this] { Undo(); });
    if (Solvingobj) Solvingobj->SetActive(false);
    if (HintArrow) HintArrow->SetActive(false);
    if (LevelClearobj) LevelClearobj->SetActive(false);
    if (noHintobj) noHintobj->SetActive(false);
}

void GameController::Update() {
    // Keys for the desktop: Z undoes, H asks for the hint.
    if (Input::GetKeyDown(Key::Z)) Undo();
    if (Input::GetKeyDown(Key::H)) RequestHint();
}

void GameController::OnDestroy() {
    SceneSingleton::Release(GameControllerObj, *this);
}

void GameController::Init() {
    Open(kKeyLevel);
}

bool GameController::Open(int levelNo, std::function<void()> onCleared) {
    // Loaded before anything is reset, so a failed open leaves the present board and its routines
    // as they were.
    std::optional<Board> board = GetMap(levelNo);
    if (!board) {
        Log::Error("GameController: level " + std::to_string(levelNo) +
                   " cannot be shown; package Levels/Level_" + std::to_string(levelNo));
        return false;
    }
    // SetPuzzle and the blocks derive the cell size from this static, so it is set first.
    BoxSize = boxSize;
    // A win or a search still under way belongs to the board being replaced.
    StopAllRoutines();
    // A board from an earlier level must not be undone into this one, nor hinted from.
    blockpositionList.clear();
    TotalMove = 0;
    HintMode = false;
    sln.reset();
    hintTarget_.reset();
    // A stopped GetSolution cannot lower this flag itself, and while it is up no block answers.
    // The job may still be running, which is why RequestHint checks job_ separately.
    solving_ = false;
    cleared_ = false;
    level_ = levelNo;
    currLevel = levelNo;
    onCleared_ = std::move(onCleared);
    ShowBusy(false);
    if (LevelClearobj) LevelClearobj->SetActive(false);
    SetPuzzle(*board);
    EventTrace::Emit("puzzle_opened", {{"level", levelNo},
                                       {"width", board->Width()},
                                       {"height", board->Height()},
                                       {"blocks", int(board->Blocks().size())}});
    return true;
}

// Empty both when the level is missing and when Validate refuses it; only the refusal is logged
// here.
std::optional<Board> GameController::GetMap(int levelNo) {
    std::optional<LevelData> level = LevelSaver::LoadFromResources(levelNo);
    if (!level) return std::nullopt;
    std::string error;
    if (!level->Validate(error)) {
        Log::Error("GameController: level " + std::to_string(levelNo) + " is not a playable board: " + error);
        return std::nullopt;
    }
    return level->CreateBoard();
}

// Rebuilds the whole play area. Old objects go first, then the board and LeftTopPositon are set,
// because GetBlockPosition reads the latter for each object placed below.
void GameController::SetPuzzle(const Board& b) {
    Engine* engine = Engine::Current();
    if (!localSpace) {
        Log::Error("GameController: no localSpace set; the blocks need a panel to sit on");
        return;
    }
    for (Ref<SceneObject>& o : gameObjs)
        if (o) engine->Destroy(o.Get());
    gameObjs.clear();
    if (hintObj) engine->Destroy(hintObj.Get());
    ClearHint();

    GameBoard = b;
    PuzzleState::SetCurrentBoard(GameBoard);
    // For 6 x 6 cells of 76, cell is 0.76 and the top-left centre is (-5 * 0.76 / 2, 5 * 0.76 / 2)
    // = (-1.9, 1.9). A LeftTopPos of (0, 0) counts as not set.
    const float cell = BoxSize / 100;
    // The board sits centred on the panel unless the scene fixes its top-left cell.
    LeftTopPositon = LeftTopPos == Vector2()
                         ? Vector2(-(b.Width() - 1) * cell / 2, (b.Height() - 1) * cell / 2)
                         : LeftTopPos;
    // The panel holds the cells and a rim; square boards of 5 and 6 have their own grid.
    RectOf(localSpace.Get())->sizeDelta =
        Vector2(float(b.Width()), float(b.Height())) * BoxSize + Vector2(24, 24);
    if (auto* panel = localSpace->GetComponent<Image>()) {
        const std::string grid = "Sprites/Puzzle/Grid" + std::to_string(b.Width());
        // A grid picture is used only when the board is square and the picture exists; otherwise
        // the panel shows a plain dark colour.
        const bool drawn = b.Width() == b.Height() && !Resources::ResolvePath(grid).empty();
        if (drawn)
            panel->SetSprite(grid);
        else
            panel->SetSprite(std::shared_ptr<Sprite>());
        panel->color = drawn ? Color::White() : Color{0.18f, 0.2f, 0.25f, 1};
    }
    // The way out: beside the board's right edge, on the exit row (outside the board, which
    // clips the car that drives out).
    for (Node* ch : gameObject()->node.Children())
        if (ch->Owner().name == "Exit") {
            // Column b.Width() is one past the last column, so the spot lies just outside the
            // board. The panel's own anchoredPosition is added because Exit is a child of this
            // object, not of the panel.
            const Vector3 at = GetBlockPosition(
                Block(BlockOrientation::Orientation::Horizontal, Board::HoleRow, b.Width(), 1));
            RectOf(&ch->Owner())->anchoredPosition =
                RectOf(localSpace.Get())->anchoredPosition + Vector2(at.x - 0.15f, at.y) * kCanvasPerUnit;
        }
    // The hint marker first, so that it lies under the blocks.
    Block none(BlockOrientation::Orientation::Horizontal, 0, 0, 1);
    hintObj = InstantiateBlock(HintSprite, none, false, nullptr);
    hintObj->name = "HintMarker";
    if (auto* img = hintObj->GetComponent<Image>()) img->raycastTarget = false;
    hintObj->SetActive(false);

    const std::vector<Block>& blocks = b.Blocks();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        if (block.Length() == 0) {
            // The null entry keeps later indexes equal to thisblockId, which Undo uses to find the
            // object.
            gameObjs.emplace_back();  // an empty entry of the level has no object
            continue;
        }
        const std::string& sprite = i == 0 ? PlayerSprite
                                    : !block.IsHorizontal()
                                        ? (block.Length() == 2 ? Vert2Sprite : Vert3Sprite)
                                        : (block.Length() == 2 ? Hori2Sprite : Hori3Sprite);
        SceneObject* o = InstantiateBlock(sprite, block, false, nullptr);
        // The player's car keeps its own colours; block 1 takes tint 0 and block 9 wraps round to
        // it.
        if (i > 0)
            if (auto* img = o->GetComponent<Image>())
                img->color = kBlockTints[(i - 1) % std::size(kBlockTints)];
        auto* move = o->AddComponent<BlockMovement>();
        move->thisBlock = block;
        move->previousBlock = block;
        move->thisblockId = int32_t(i);
        move->startPos = LeftTopPositon;
        move->x = block.Column();
        move->y = block.Row();
        o->name = std::to_string(i);
        o->tag = "Game";
        gameObjs.emplace_back(o);
    }
}

// Makes a block's object or, with Changeobj, reshapes an existing one, which is how the hint
// marker moves from target to target.
SceneObject* GameController::InstantiateBlock(const std::string& _Sprite, const Block& block, bool Changeobj,
                                              SceneObject* ObjtoChange) {
    SceneObject* o =
        Changeobj && ObjtoChange ? ObjtoChange : Engine::Current()->CreateObject(_Sprite, localSpace.Get());
    RectTransform* rt = RectOf(o);
    // An empty block counts as one cell, which keeps the pivot's division off zero.
    const float len = float(std::max(1, block.Length()));
    // The anchored point is the centre of the block's first cell, as GetBlockPosition gives it.
    if (block.IsHorizontal()) {
        // A length of 3 gives 0.5 / 3 = 0.167, the middle of the leftmost cell, so the position
        // needs no correction for the block's length.
        rt->pivot = {0.5f / len, 0.5f};
        rt->sizeDelta = {BoxSize * len, BoxSize};
    } else {
        // The first cell is the top one and y grows upwards: length 3 gives 1 - 0.167 = 0.833.
        rt->pivot = {0.5f, 1 - 0.5f / len};
        rt->sizeDelta = {BoxSize, BoxSize * len};
    }
    auto* img = o->GetComponent<Image>();
    if (!img) img = o->AddComponent<Image>();
    if (!_Sprite.empty()) img->SetSprite(_Sprite);
    PlaceAt(o, GetBlockPosition(block));
    return o;
}

// Rows count downwards while y grows upwards, hence the minus. With the top-left at (-1.9, 1.9)
// and a cell of 0.76, column 2 and row 1 give (-0.38, 1.14).
Vector3 GameController::GetBlockPosition(const Block& _block) {
    const float cell = BoxSize / 100;
    return {LeftTopPositon.x + cell * float(_block.Column()), LeftTopPositon.y - cell * float(_block.Row()),
            0};
}

Vector3 GameController::GetBlockFinishPos(const Block& _block) {
    return GetBlockPosition(Block(_block.Orientation(), _block.Row(), kFinishColumn, _block.Length()));
}

void GameController::SetCurrMove() {
    ++TotalMove;
}

bool GameController::AnySnapRunning() const {
    for (const Ref<SceneObject>& o : gameObjs)
        if (o)
            if (auto* m = o->GetComponent<BlockMovement>(); m && m->LerpStart) return true;
    return false;
}

void GameController::OnBlockMoved(BlockMovement& block) {
    // In hint mode a move counts only when it completes the hinted step, since SetHint reads its
    // step from TotalMove.
    if (!HintMode) SetCurrMove();
    // In hint mode the record holds the count before the hinted step is added, and Undo restores
    // that number directly: recorded at 5, raised to 6, undone to 5.
    blockpositionList.push_back({block.thisblockId, block.previousBlock, TotalMove});
    block.x = block.thisBlock.Column();
    EventTrace::Emit("puzzle_move", {{"block", block.thisblockId},
                                     {"column", block.thisBlock.Column()},
                                     {"row", block.thisBlock.Row()},
                                     {"moves", TotalMove}});
    // Worked out before ClearHint below drops the target.
    const bool onHint = HintMode && block.isthiscurrHintObj && IsHintTarget(block.thisBlock);
    if (GameBoard.Blocks()[0].Column() >= kClearColumn) {
        Log::Info("LevelClear");
        if (onHint) SetCurrMove();  // the hinted way out counts like every hinted step
        cleared_ = true;
        ClearHint();
        if (LevelClearobj) LevelClearobj->SetActive(true);
        StartRoutine(WinRoutine(Ref<SceneObject>(gameObjs[0].Get())));
        return;
    }
    if (HintMode && block.isthiscurrHintObj) {
        if (onHint) {
            block.isthiscurrHintObj = false;
            SetCurrMove();
        }
        // A hinted block left short of its target stays hinted and is shown the same step again.
        SetHint();
    }
}

// Slides the car from where it stands to its finish over kSnapSeconds, then reports the win after
// a further kSnapSettle. The Ref is tested at each step since the object can be destroyed between
// frames. Open stops this routine, so a board replaced during the slide reports no win.
Routine GameController::WinRoutine(Ref<SceneObject> player) {
    if (!player) co_return;
    const Vector3 from = player->GetComponent<BlockMovement>()->LocalPosition();
    const Vector3 to = GetBlockFinishPos(GameBoard.Blocks()[0]);
    const float start = Time::time;
    while (player && Time::time - start < kSnapSeconds) {
        const float t = (Time::time - start) / kSnapSeconds;
        PlaceAt(player.Get(), from + (to - from) * t);
        co_await NextFrame();
    }
    if (player) PlaceAt(player.Get(), to);
    co_await WaitSeconds(kSnapSettle);
    LevelClear();
}

void GameController::Undo() {
    if (blockpositionList.empty()) return;
    // A cleared board stays cleared; a board being searched or settling stays still.
    if (cleared_ || solving_ || AnySnapRunning()) return;
    const blockdata rec = blockpositionList.back();
    blockpositionList.pop_back();
    if (rec.index < 0 || std::size_t(rec.index) >= gameObjs.size() || !gameObjs[std::size_t(rec.index)])
        return;
    SceneObject* o = gameObjs[std::size_t(rec.index)].Get();
    // The object goes back without a glide. The board, thisBlock and previousBlock are all brought
    // into line with it, so that the next drag starts from matching places.
    PlaceAt(o, GetBlockPosition(rec.block));
    GameBoard.AddNewValueEdit(rec.index, rec.block.Column(), rec.block.Row());
    if (auto* m = o->GetComponent<BlockMovement>()) {
        m->thisBlock = rec.block;
        m->previousBlock = rec.block;
        m->x = rec.block.Column();
        m->y = rec.block.Row();
    }
    if (HintMode) {
        TotalMove = rec.SolutionBoardNo;
    } else if (TotalMove > 0) {
        --TotalMove;
    }
    EventTrace::Emit("puzzle_undo", {{"block", rec.index},
                                     {"column", rec.block.Column()},
                                     {"row", rec.block.Row()},
                                     {"moves", TotalMove}});
    // Either the step has changed with TotalMove or the board has left the solution; SetHint sorts
    // out which.
    if (HintMode) SetHint();
}

void GameController::LevelClear() {
    Log::Info("LEVEL CLEAR");
    EventTrace::Emit("puzzle_cleared", {{"level", level_}, {"moves", TotalMove}});
    // Taken out before the call: the callback may open another level, which stores a new
    // onCleared_, and clearing the member afterwards would lose that one. It also means a callback
    // runs at most once per Open.
    std::function<void()> cleared = std::move(onCleared_);
    onCleared_ = {};
    if (cleared) cleared();
    if (QuestController* quests = QuestController::Instance.Get()) quests->FinishQuest(false);
}

void GameController::RequestHint() {
    if (cleared_ || GameBoard.Blocks().empty()) return;
    // One search at a time: a second press waits for the first one's answer.
    if (solving_ || job_.IsRunning()) {
        Log::Info("GameController: the hint is still being worked out");
        return;
    }
    if (HintMode && sln) {
        SetHint();
        return;
    }
    StartRoutine(GetSolution());
}

// solving_ stays up for the whole wait, so that drags and Undo cannot change the board while it is
// being searched.
Routine GameController::GetSolution() {
    solving_ = true;
    ShowBusy(true);
    co_await NextFrame();
    // A settling block has its new place on the board but not yet its move counted.
    co_await WaitWhile([this] { return AnySnapRunning(); });
    const Board start(GameBoard.Width(), GameBoard.Height(), GameBoard.Blocks());  // its own blocks
    auto result = std::make_shared<Puzzle::SearchResult>();
    EventTrace::Emit("puzzle_search", {{"state", "started"}, {"moves", nullptr}});
    // The job works on its own data: start is captured by value and result is shared, so both
    // outlive this routine if Open stops it during the search.
    job_.Start([start, result] { *result = Puzzle::Solve(start); });
    co_await WaitUntil([this] { return job_.IsDone(); });
    solving_ = false;
    ShowBusy(false);
    if (result->outcome != Puzzle::SearchOutcome::Solved) {
        const bool tooLarge = result->outcome == Puzzle::SearchOutcome::TooLarge;
        EventTrace::Emit("puzzle_search",
                         {{"state", tooLarge ? "too_large" : "unsolvable"}, {"moves", nullptr}});
        Log::Warn(std::string("GameController: no hint, the board ") +
                  (tooLarge ? "is too large to search" : "cannot be solved"));
        // Ends an earlier notice's timer, which would otherwise hide the new notice too soon.
        StopRoutine(noHint_);
        noHint_ = StartRoutine(ShowNoHint());
        co_return;
    }
    EventTrace::Emit("puzzle_search", {{"state", "solved"}, {"moves", result->solution->MoveCount}});
    sln = std::move(result->solution);
    // Steps are counted from here: with hintBase_ 4 and TotalMove 4 the step is 1, and after two
    // counted hints it is 6 - 4 + 1 = 3.
    hintBase_ = TotalMove;
    SetHint();
    HintMode = true;
}

// True when no search is running or it ends within the timeout. The answer itself is still picked
// up by GetSolution when that routine resumes, not by this call.
bool GameController::AwaitSearch(std::chrono::milliseconds timeout) {
    return !job_.IsRunning() || job_.WaitFor(timeout);
}

// Finds the one block that differs between the board and the next board of the solution, and marks
// it. Past the last step it does nothing.
void GameController::SetHint() {
    if (!sln) return;
    const std::vector<Board> path = sln->ToArray();
    const int32_t step = TotalMove - hintBase_ + 1;
    if (step >= int32_t(path.size())) return;
    const std::vector<Block>& cur = GameBoard.Blocks();
    // A step below 1 means undoing went back beyond the start of the search; next stays null,
    // differing stays 0 and a new search follows.
    const std::vector<Block>* next = step >= 1 ? &path[std::size_t(step)].Blocks() : nullptr;
    int differing = 0;
    if (next && next->size() == cur.size())
        for (std::size_t i = 0; i < cur.size(); ++i) differing += cur[i] == (*next)[i] ? 0 : 1;
    // The hinted block may stand anywhere on its lane; anything else (an undo from before
    // the search) leaves the solution behind, and a new search starts from here.
    if (differing != 1) {
        Log::Info("GameController: the board left the hinted solution; searching again");
        sln.reset();
        ClearHint();
        StartRoutine(GetSolution());
        return;
    }
    auto notIn = [](const std::vector<Block>& from, const std::vector<Block>& other) -> std::optional<Block> {
        for (const Block& b : from) {
            bool found = false;
            for (const Block& o : other) found = found || o == b;
            if (!found) return b;
        }
        return std::nullopt;
    };
    // The block missing from the current board is the target place; the one missing from the next
    // board is where it stands now.
    std::optional<Block> newBlock = notIn(*next, cur);
    if (!newBlock) return;
    std::optional<Block> oldBlock = notIn(cur, *next);
    if (!oldBlock) return;
    SetHintObjArrows(*newBlock, *oldBlock);
}

void GameController::SetHintObjArrows(const Block& _newBlock, const Block& _oldBlock) {
    BlockMovement* target = nullptr;
    for (const Ref<SceneObject>& o : gameObjs)
        if (o)
            if (auto* m = o->GetComponent<BlockMovement>(); m && m->thisBlock == _oldBlock && !target)
                target = m;
    if (!target) return;
    // Every flag is cleared first, so that just one block answers in hint mode.
    for (const Ref<SceneObject>& o : gameObjs)
        if (o)
            if (auto* m = o->GetComponent<BlockMovement>()) m->isthiscurrHintObj = false;
    target->isthiscurrHintObj = true;
    hintTarget_ = _newBlock;
    if (hintObj) {
        InstantiateBlock(HintSprite, _newBlock, true, hintObj.Get());
        hintObj->SetActive(true);
    }
    if (HintArrow) {
        // Points the way the block should go, from the middle of the block.
        const bool forward = _oldBlock.IsHorizontal() ? _newBlock.Column() > _oldBlock.Column()
                                                      : _newBlock.Row() > _oldBlock.Row();
        // Rows grow downwards, so a higher row points Down; going from column 1 to 3 gives Right.
        const char* dir = _oldBlock.IsHorizontal() ? (forward ? "Right" : "Left") : (forward ? "Down" : "Up");
        // As a child of the block the arrow moves with it, and anchors at 0.5 centre it whatever
        // the block's pivot.
        HintArrow->node.SetParent(&target->gameObject()->node, false);
        RectTransform* rt = RectOf(HintArrow.Get());
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {};
        if (auto* img = HintArrow->GetComponent<Image>()) {
            img->raycastTarget = false;
            img->SetSprite(std::string("Sprites/Puzzle/Arrow") + dir);
        }
        HintArrow->SetActive(true);
    }
    EventTrace::Emit(
        "puzzle_hint",
        {{"block", target->thisblockId}, {"column", _newBlock.Column()}, {"row", _newBlock.Row()}});
}

// Hides the marks and forgets the target; sln and HintMode are left for the caller.
void GameController::ClearHint() {
    hintTarget_.reset();
    if (hintObj) hintObj->SetActive(false);
    if (HintArrow) {
        // Back to the screen, so that it is not destroyed with a block.
        HintArrow->node.SetParent(&gameObject()->node, false);
        HintArrow->SetActive(false);
    }
}

// The player asked and is told there is none, rather than left looking at the button.
Routine GameController::ShowNoHint() {
    if (!noHintobj) co_return;
    noHintobj->SetActive(true);
    co_await WaitSecondsRealtime(kNoHintSeconds);
    noHintobj->SetActive(false);
}

// Only the button is disabled; the H key still reaches RequestHint, which tests solving_ itself.
void GameController::ShowBusy(bool busy) {
    if (Solvingobj) Solvingobj->SetActive(busy);
    if (hintbtn) hintbtn->SetInteractable(!busy);
}

// Board-local units start at the panel's centre. At a scale factor of 2 a unit is 200 pixels, so
// 152 pixels to the right is 0.76, one cell when BoxSize is 76.
Vector2 GameController::ScreenToLocal(Vector2 screen) const {
    if (!localSpace) return {};
    RectTransform* rt = localSpace->GetComponent<RectTransform>();
    if (!rt) return {};
    const UIRect r = rt->ScreenRect();
    const float perUnit = rt->ScaleFactor() * kCanvasPerUnit;
    if (perUnit <= 0) return {};
    const Vector2 c = r.Center();
    return {(screen.x - c.x) / perUnit, (screen.y - c.y) / perUnit};
}

// The inverse of ScreenToLocal, with the same centre and scale; change the two together.
Vector2 GameController::LocalToScreen(Vector3 local) const {
    if (!localSpace) return {};
    RectTransform* rt = localSpace->GetComponent<RectTransform>();
    if (!rt) return {};
    const float perUnit = rt->ScaleFactor() * kCanvasPerUnit;
    const Vector2 c = rt->ScreenRect().Center();
    return {c.x + local.x * perUnit, c.y + local.y * perUnit};
}

}  // namespace qm
