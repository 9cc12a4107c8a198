#pragma once
// The level editor: cars and trucks placed on a 5 x 5 or 6 x 6 grid with the mouse (or a
// finger) and the keyboard, saved and loaded by level number through LevelSaver.
//
// Keys: R turns the car in hand (or the last one touched), D deletes it, S saves, L loads,
// 5 and 6 pick the grid, the up and down arrows pick the level number. The buttons do the
// same; pressing the car or truck button makes a car that follows the pointer.
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/BlockOrientation.h"
#include "game/puzzle/LevelData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Button;
class Camera;
class EditBlock;
class EditBoard;
class Text;

class LevelEditor : public Component {
    QM_COMPONENT(LevelEditor)
public:
    // Canvas units per editor unit; a cell is map->blockSize / 100 editor units.
    static constexpr float kCanvasPerUnit = 150;
    static Ref<LevelEditor> Instance;

    int levelID = 1;
    std::vector<Ref<EditBlock>> editBlocks;
    // Per car, built when saving.
    std::vector<BlockOrientation::Orientation> orientations;
    std::vector<Vector3> positions;
    std::vector<int32_t> carTypes, X, Y;
    // Faces of the three kinds of car, lying down; the upright ones end in V instead of H.
    std::string car = "Sprites/Puzzle/Car2H", truck = "Sprites/Puzzle/Car3H",
                playerCar = "Sprites/Puzzle/Player";
    Ref<SceneObject> truckBtn, carBtn;
    int blockIndex = 0;
    Ref<EditBoard> map;
    std::optional<LevelData> levelData;
    Ref<SceneObject> grid5x5, grid6x6;
    Vector2 size{6, 6};
    Ref<Camera> mainCamera;
    // Where the cars live (the grid's parent), the status line and the buttons.
    Ref<SceneObject> cars;
    Ref<Text> status;
    Ref<Button> saveBtn, loadBtn, turnBtn, deleteBtn, grid5Btn, grid6Btn, prevBtn, nextBtn;
    // Folder of the level files; LevelSaver's own when empty.
    std::string levelFolder;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetupEditor();
    // A new car of length carType at the pointer, following it until it is let go.
    EditBlock* AddBlock(int carType, int pointerId, Vector2 screen);
    void SetGrid5x5();
    void SetGrid6x6();
    // Refused (with the reason on the status line) when the cars do not make a level the
    // game can play: overlapping, off the grid, or the player's car off the exit row.
    bool SaveLevel();
    bool LoadLevel();
    void Turn(EditBlock* block);
    void Delete(EditBlock* block);

    // The car in hand, else the one touched last.
    EditBlock* Current() const;
    void Touched(EditBlock& block);
    Vector3 ScreenToEditor(Vector2 screen) const;
    Vector2 EditorToScreen(Vector3 p) const;
    float CellCanvasUnits() const;
    std::string SpriteFor(const EditBlock& block) const;
    // The placed cars as a level record, in creation order (deleted ones left out).
    LevelData BuildLevel();

private:
    EditBlock* MakeCar(int carType, BlockOrientation::Orientation o, Vector3 at, bool player);
    void ClearCars();
    void Show(const std::string& line);
    std::string LevelPath() const;

    Ref<EditBlock> touched_;
    std::vector<Subscription> subs_;
};

}  // namespace qm
