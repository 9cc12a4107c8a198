#pragma once
// The sliding-block play screen: builds a board from a level file as block images on the
// board panel, keeps the current board and the move history, undoes moves, shows the
// solver's next move as a hint and reports the cleared board.
//
// Board-local units: a cell is boxSize / 100 units wide; the panel `localSpace` draws one
// unit as 100 canvas units, y up, from its centre. LeftTopPos is the top-left cell's centre.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/Board.h"
#include "game/puzzle/BoardSolution.h"
#include "platform/core/BackgroundJob.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Button;
class BlockMovement;

class GameController : public Component {
    QM_COMPONENT(GameController)
public:
    enum class Difficulty { Easy = 0, Medium = 1, Hard = 2 };

    // One undo step: the block as it was before the move, and TotalMove stored with it.
    struct blockdata {
        int32_t index = 0;
        Block block;
        int32_t SolutionBoardNo = 0;
    };

    static constexpr int MaxLevel = 100;
    // The level the alien key's puzzle opens.
    static constexpr int kKeyLevel = 6;
    // Block 0 at this column or further right has cleared the board: flush with the exit
    // on a 6-wide board, through it on a 5-wide one.
    static constexpr int32_t kClearColumn = 4;
    // Where the cleared player's car slides to, well past the board's right edge.
    static constexpr int32_t kFinishColumn = 7;
    // A snap slides in this long; the move counts once kSnapSettle has passed.
    static constexpr float kSnapSeconds = 0.05f;
    static constexpr float kSnapSettle = 0.5f;
    static constexpr float kNoHintSeconds = 3;

    // Scene fields.
    Ref<SceneObject> localSpace;
    std::string PlayerSprite, Hori3Sprite, Vert3Sprite, Hori2Sprite, Vert2Sprite, HintSprite;
    float boxSize = 76;
    Ref<SceneObject> HintArrow;
    Ref<Button> hintbtn, undobtn, Homebtn;
    Ref<SceneObject> Solvingobj;
    // Shown once the board is cleared.
    Ref<SceneObject> LevelClearobj;
    // Shown for kNoHintSeconds when the search has no hint to give ("No hint for this board").
    Ref<SceneObject> noHintobj;
    int currLevel = 1;
    Vector2 LeftTopPos;

    // Shared with the blocks (and the move generator, through PuzzleState).
    static Ref<GameController> GameControllerObj;
    static Difficulty currDifficulty;
    static int32_t TotalMove;
    static bool HintMode;
    static std::vector<blockdata> blockpositionList;
    static Vector2 LeftTopPositon;
    static float BoxSize;
    static std::optional<BoardSolution> sln;
    static Board GameBoard;
    static std::vector<Ref<SceneObject>> gameObjs;
    static Ref<SceneObject> hintObj;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Opens the key's level (kKeyLevel).
    void Init();
    // Opens level `levelNo` afresh: history, move count and hint mode start over.
    // onCleared runs once when this board is cleared, before the running quest finishes.
    // False (logged) when the level cannot be read; the screen keeps what it showed.
    bool Open(int levelNo, std::function<void()> onCleared = {});
    // The board of a packaged level; none (logged) when it is missing or damaged.
    static std::optional<Board> GetMap(int levelNo);
    // Replaces the block objects with those of b, which becomes the current board.
    void SetPuzzle(const Board& b);
    SceneObject* InstantiateBlock(const std::string& _Sprite, const Block& block, bool Changeobj,
                                  SceneObject* ObjtoChange);
    static Vector3 GetBlockPosition(const Block& _block);
    static Vector3 GetBlockFinishPos(const Block& _block);
    void SetCurrMove();
    void Undo();
    void LevelClear();

    // The hint button: starts the search unless one runs or the board is cleared.
    void RequestHint();
    Routine GetSolution();
    void SetHint();
    void SetHintObjArrows(const Block& _newBlock, const Block& _oldBlock);

    // Blocks until a running hint search has answered, at most `timeout` (tests, tools);
    // the screen takes the answer at its next frame. False when it is still running.
    bool AwaitSearch(std::chrono::milliseconds timeout);

    // What the blocks ask before they move.
    bool IsSolving() const { return solving_; }
    bool IsCleared() const { return cleared_; }
    bool AnySnapRunning() const;
    // The block the hint points at lands on its place: counts the step.
    bool IsHintTarget(const Block& b) const { return hintTarget_ && *hintTarget_ == b; }

    // Called by a block once its move has settled (it really moved).
    void OnBlockMoved(BlockMovement& block);

    // Board-local position of a screen point, for the blocks' touches.
    Vector2 ScreenToLocal(Vector2 screen) const;
    Vector2 LocalToScreen(Vector3 local) const;
    int LevelNumber() const { return level_; }

private:
    Routine WinRoutine(Ref<SceneObject> player);
    void ClearHint();
    void ShowBusy(bool busy);
    Routine ShowNoHint();

    BackgroundJob job_;
    bool solving_ = false;
    bool cleared_ = false;
    int level_ = 0;
    // TotalMove when the shown solution was searched: its step k is TotalMove - hintBase_.
    int32_t hintBase_ = 0;
    std::optional<Block> hintTarget_;
    std::function<void()> onCleared_;
    Subscription hintSub_, undoSub_;
    RoutineHandle noHint_;
};

}  // namespace qm
