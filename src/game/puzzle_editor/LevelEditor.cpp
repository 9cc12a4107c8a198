/*
 * Lets a designer lay out a puzzle level as scene objects and converts them to and from the record
 * that LevelSaver stores. Buttons and keys end in the same methods, and those that act on a car
 * take it from Current. Cars are built by MakeCar and listed in editBlocks, where the player's car
 * has to stay first because saving and loading treat entry 0 as the player. Saving works out
 * columns and rows afresh from where the cars stand.
 */
#include "game/puzzle_editor/LevelEditor.h"

#include <filesystem>

#include "game/puzzle/Board.h"
#include "game/puzzle/LevelSaver.h"
#include "game/puzzle_editor/EditBlock.h"
#include "game/puzzle_editor/EditBoard.h"
#include "game/puzzle_editor/SnapToGrid.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(LevelEditor);

Ref<LevelEditor> LevelEditor::Instance;

namespace {

using O = BlockOrientation::Orientation;

constexpr int kLastLevel = 999;

const Color kTints[] = {{0.36f, 0.62f, 0.95f, 1}, {0.98f, 0.78f, 0.25f, 1}, {0.45f, 0.8f, 0.45f, 1},
                        {0.75f, 0.55f, 0.9f, 1},  {0.95f, 0.55f, 0.3f, 1},  {0.4f, 0.8f, 0.8f, 1}};

}  // namespace

void LevelEditor::Reflect(Fields& f) {
    f("levelID", levelID);
    f("car", car);
    f("truck", truck);
    f("playerCar", playerCar);
    f("truckBtn", truckBtn);
    f("carBtn", carBtn);
    f("map", map);
    f("grid5x5", grid5x5);
    f("grid6x6", grid6x6);
    f("size", size);
    f("mainCamera", mainCamera);
    f("cars", cars);
    f("status", status);
    f("saveBtn", saveBtn);
    f("loadBtn", loadBtn);
    f("turnBtn", turnBtn);
    f("deleteBtn", deleteBtn);
    f("grid5Btn", grid5Btn);
    f("grid6Btn", grid6Btn);
    f("prevBtn", prevBtn);
    f("nextBtn", nextBtn);
    f("levelFolder", levelFolder);
}

void LevelEditor::Awake() {
    if (Instance && Instance.Get() != this) {
        Log::Error("LevelEditor: a second editor in the scene; keep one (this one is removed)");
        Engine::Current()->Destroy(gameObject());
        return;
    }
    Instance = this;
}

void LevelEditor::OnDestroy() {
    // Only the registered editor clears Instance; a second copy removed by Awake passes through
    // here too and must leave it alone.
    if (Instance.Get() == this) Instance = nullptr;
}

void LevelEditor::Start() {
    if (!map || !cars) {
        Log::Error("LevelEditor: set map (the EditBoard) and cars (the grid's panel) in the scene");
        return;
    }
    SetupEditor();
}

void LevelEditor::SetupEditor() {
    ClearCars();
    // Made first so that it is entry 0 of editBlocks, which SaveLevel tests against the exit row.
    MakeCar(2, O::Horizontal, map->CellPosition(0, Board::HoleRow), true);
    // Listens for the press rather than the click, so that AddBlock gets the id and position of a
    // pointer still held down and the new car can follow it.
    auto press = [this](const Ref<SceneObject>& button, int carType) {
        if (!button) return;
        auto* events = button->GetComponent<PointerEvents>();
        if (!events) events = button->AddComponent<PointerEvents>();
        subs_.push_back(events->onPointerDown.Subscribe([this, events, carType] {
            AddBlock(carType, events->Last().pointerId, events->Last().position);
        }));
    };
    press(truckBtn, 3);
    press(carBtn, 2);
    auto click = [this](const Ref<Button>& b, auto fn) {
        if (b) subs_.push_back(b->onClick.Subscribe(fn));
    };
    click(saveBtn, [this] { SaveLevel(); });
    click(loadBtn, [this] { LoadLevel(); });
    click(turnBtn, [this] { Turn(Current()); });
    click(deleteBtn, [this] { Delete(Current()); });
    click(grid5Btn, [this] { SetGrid5x5(); });
    click(grid6Btn, [this] { SetGrid6x6(); });
    click(prevBtn, [this] {
        levelID = std::max(1, levelID - 1);
        Show("");
    });
    click(nextBtn, [this] {
        levelID = std::min(kLastLevel, levelID + 1);
        Show("");
    });
    if (size.x == 5)
        SetGrid5x5();
    else
        SetGrid6x6();
}

EditBlock* LevelEditor::MakeCar(int carType, BlockOrientation::Orientation o, Vector3 at, bool player) {
    SceneObject* obj = Engine::Current()->CreateObject(player         ? "PlayerCar"
                                                       : carType == 3 ? "Truck"
                                                                      : "Car",
                                                       cars.Get());
    obj->AddComponent<RectTransform>();
    auto* img = obj->AddComponent<Image>();
    // The player's car uses up index 0 untinted, so the first car after it gets entry 1 and the
    // sixth wraps round: 6 % 6 = 0.
    if (!player) img->color = kTints[std::size_t(blockIndex) % std::size(kTints)];
    auto* block = obj->AddComponent<EditBlock>();
    block->orientation = o;
    block->carType = carType;
    block->isPlayer = player;
    obj->AddComponent<SnapToGrid>()->grid = map->blockSize / 100;
    block->Refresh();
    // Snap uses multiples of the cell size counted from the origin. They match CellPosition as
    // long as leftTopPosition holds whole numbers: column 0 at the defaults is -2 * 0.9 = -1.8.
    block->SetPosition(SnapToGrid::Snap(at, map->blockSize / 100));
    editBlocks.emplace_back(block);
    ++blockIndex;
    return block;
}

// The new car starts lying down at the pointer. Touched makes it the fallback for Current, so R
// and D still reach it after it is let go.
EditBlock* LevelEditor::AddBlock(int carType, int pointerId, Vector2 screen) {
    if (!map || !cars) return nullptr;
    EditBlock* block = MakeCar(carType, O::Horizontal, ScreenToEditor(screen), false);
    block->Follow(pointerId, {});
    Touched(*block);
    return block;
}

void LevelEditor::ClearCars() {
    for (Ref<EditBlock>& b : editBlocks)
        if (b) Engine::Current()->Destroy(b->gameObject());
    editBlocks.clear();
    touched_ = nullptr;
    blockIndex = 0;
}

// Changes the size that will be saved and the visible grid. Cars stay where they are, and whether
// they still fit is left to Validate on saving.
void LevelEditor::SetGrid5x5() {
    size = {5, 5};
    if (grid5x5) grid5x5->SetActive(true);
    if (grid6x6) grid6x6->SetActive(false);
    Show("");
}

void LevelEditor::SetGrid6x6() {
    size = {6, 6};
    if (grid5x5) grid5x5->SetActive(false);
    if (grid6x6) grid6x6->SetActive(true);
    Show("");
}

void LevelEditor::Touched(EditBlock& block) {
    touched_ = &block;
}

// A selected car wins over the last touched one. A car already marked for destruction can still be
// referenced, so touched_ is tested for that; the result is null when neither is left.
EditBlock* LevelEditor::Current() const {
    for (const Ref<EditBlock>& b : editBlocks)
        if (b && b->selected) return b.Get();
    return touched_ && !touched_->IsDestroyPending() ? touched_.Get() : nullptr;
}

void LevelEditor::Turn(EditBlock* block) {
    if (!block) return;
    if (block->isPlayer) {
        Show("The player's car lies on the exit row; it does not turn");
        return;
    }
    block->orientation = block->orientation == O::Horizontal ? O::Vertical : O::Horizontal;
    block->Refresh();
}

void LevelEditor::Delete(EditBlock* block) {
    if (!block) return;
    if (block->isPlayer) {
        Show("Every level needs the player's car; it stays");
        return;
    }
    Engine::Current()->Destroy(block->gameObject());
    if (touched_.Get() == block) touched_ = nullptr;
}

LevelData LevelEditor::BuildLevel() {
    // Sweeps out cars deleted since the last build, which would otherwise be saved. Erasing keeps
    // the order, so the player's car, which Delete refuses, stays at entry 0.
    std::erase_if(editBlocks, [](const Ref<EditBlock>& b) { return !b || b->IsDestroyPending(); });
    orientations.clear();
    positions.clear();
    carTypes.clear();
    X.clear();
    Y.clear();
    for (const Ref<EditBlock>& b : editBlocks) {
        const Vector3 p = b->Position();
        const auto [column, row] = map->CheckPosition(p.x, p.y);
        b->X = column;
        b->Y = row;
        positions.push_back(p);
        carTypes.push_back(b->carType == 3 ? 3 : 2);
        orientations.push_back(b->orientation);
        X.push_back(column);
        Y.push_back(row);
    }
    // Rows go before columns in this constructor, so Y precedes X; entry i of each list describes
    // the same car.
    return LevelData(int32_t(size.x), int32_t(size.y), orientations, Y, X, carTypes);
}

std::string LevelEditor::LevelPath() const {
    return LevelSaver::LevelPath(levelID);
}

bool LevelEditor::SaveLevel() {
    if (!map) return false;
    levelData = BuildLevel();
    std::string error;
    if (!levelData->Validate(error)) {
        Show("Not saved: " + error);
        Log::Warn("LevelEditor: level " + std::to_string(levelID) + " not saved: " + error);
        return false;
    }
    // Entry 0 is the player's car, which has to lie flat on HoleRow. The message adds 1 because
    // rows count from 0, so index 2 would read as row 3.
    if (levelData->Rows.empty() || levelData->Rows[0] != Board::HoleRow ||
        levelData->Orientations[0] != O::Horizontal) {
        Show("Not saved: the player's car must lie on the exit row (row " +
             std::to_string(Board::HoleRow + 1) + ")");
        return false;
    }
    if (!levelFolder.empty()) LevelSaver::SetLevelFolder(levelFolder);
    // The error code keeps create_directories from throwing; a folder that could not be made shows
    // up as a failed write below.
    std::error_code ec;
    std::filesystem::create_directories(LevelSaver::LevelFolder(), ec);
    if (!LevelSaver::SaveLevel(*levelData, levelID)) {
        Show("Not saved: " + LevelPath() + " cannot be written");
        return false;
    }
    Log::Info("Saved");
    EventTrace::Emit("level_saved", {{"level", levelID}, {"cars", int(levelData->CarTypes.size())}});
    Show("Saved level " + std::to_string(levelID));
    return true;
}

bool LevelEditor::LoadLevel() {
    if (!map) return false;
    if (!levelFolder.empty()) LevelSaver::SetLevelFolder(levelFolder);
    // Read before ClearCars, so a missing level leaves the cars on the grid untouched.
    std::optional<LevelData> level = LevelSaver::LoadLevel(levelID);
    if (!level) {
        Show("No level " + std::to_string(levelID) + " in " + LevelSaver::LevelFolder());
        return false;
    }
    ClearCars();
    if (level->Width == 5 || level->Width == 0)
        SetGrid5x5();
    else
        SetGrid6x6();
    for (std::size_t i = 0; i < level->CarTypes.size(); ++i) {
        // Car type 0 marks an empty entry. The player flag goes by the record's index, not by how
        // many cars were made.
        if (level->CarTypes[i] == 0) continue;
        MakeCar(level->CarTypes[i], level->Orientations[i],
                map->CellPosition(level->Collums[i], level->Rows[i]), i == 0);
    }
    if (level->Orientations.size() > 1)
        Log::Info(std::string("LevelEditor: second car ") +
                  (level->Orientations[1] == O::Horizontal ? "Horizontal" : "Vertical"));
    levelData = std::move(level);
    Show("Loaded level " + std::to_string(levelID));
    return true;
}

void LevelEditor::Update() {
    if (Input::GetKeyDown(Key::R)) Turn(Current());
    if (Input::GetKeyDown(Key::D)) Delete(Current());
    if (Input::GetKeyDown(Key::S)) SaveLevel();
    if (Input::GetKeyDown(Key::L)) LoadLevel();
    if (Input::GetKeyDown(Key::Alpha5)) SetGrid5x5();
    if (Input::GetKeyDown(Key::Alpha6)) SetGrid6x6();
    if (Input::GetKeyDown(Key::UpArrow)) {
        levelID = std::min(kLastLevel, levelID + 1);
        Show("");
    }
    if (Input::GetKeyDown(Key::DownArrow)) {
        levelID = std::max(1, levelID - 1);
        Show("");
    }
}

// Rewrites the whole status line, so an empty argument clears an earlier message and leaves just
// the level number and grid size.
void LevelEditor::Show(const std::string& line) {
    if (!status) return;
    const std::string head = "Level " + std::to_string(levelID) + "   " + std::to_string(int(size.x)) +
                             " x " + std::to_string(int(size.y));
    status->text = line.empty() ? head : head + "   " + line;
}

// Measures from the centre of the cars panel. At a scale factor of 2 a unit is 2 * 150 = 300
// pixels, so a pointer 270 pixels right of centre gives x = 0.9, one default cell. Without a
// usable panel the result is the origin.
Vector3 LevelEditor::ScreenToEditor(Vector2 screen) const {
    if (!cars) return {};
    auto* rt = cars->GetComponent<RectTransform>();
    if (!rt) return {};
    const float perUnit = rt->ScaleFactor() * kCanvasPerUnit;
    if (perUnit <= 0) return {};
    const Vector2 c = rt->ScreenRect().Center();
    return {(screen.x - c.x) / perUnit, (screen.y - c.y) / perUnit, 0};
}

Vector2 LevelEditor::EditorToScreen(Vector3 p) const {
    if (!cars) return {};
    auto* rt = cars->GetComponent<RectTransform>();
    if (!rt) return {};
    const float perUnit = rt->ScaleFactor() * kCanvasPerUnit;
    const Vector2 c = rt->ScreenRect().Center();
    return {c.x + p.x * perUnit, c.y + p.y * perUnit};
}

float LevelEditor::CellCanvasUnits() const {
    return (map ? map->blockSize : 90) / 100 * kCanvasPerUnit;
}

// Upright faces are found by swapping the last letter: Car2H becomes Car2V. A name not ending in H
// serves both directions, and the player's face does not depend on orientation.
std::string LevelEditor::SpriteFor(const EditBlock& block) const {
    if (block.isPlayer) return playerCar;
    std::string s = block.carType == 3 ? truck : car;
    if (block.orientation == O::Vertical && !s.empty() && s.back() == 'H') s.back() = 'V';
    return s;
}

}  // namespace qm
