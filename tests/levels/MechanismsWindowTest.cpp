// The way from the street to the neighbour's cellar in a real window, as a player sees it:
// the gate's bolt reached over the top, the note with the code, the keypad with its digits.
// Writes the screenshots beside the test binary (mechanisms-*.png) for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/ConstNames.h"
#include "game/foundation/PreferenceFlags.h"
#include "game/hud/CodeLockButton.h"
#include "game/hud/UIElementsController.h"
#include "game/player/FirstPersonController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerRaycaster.h"
#include "game/world/BoltController.h"
#include "game/world/CodeLock.h"
#include "game/world/Doors.h"
#include "game/world/TheNote.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/Keypad.h"
#include "support/LevelLoad.h"
#include "support/LevelSession.h"
#include "support/TestWindow.h"

using namespace qm;

namespace {

constexpr int kW = 1280, kH = 720;

struct MechanismsWindow : ::testing::Test {
    static void SetUpTestSuite() { opened_ = Window::Open(kW, kH, "Mechanisms test", false); }
    static void TearDownTestSuite() {
        if (opened_) Window::Close();
    }
    static inline bool opened_ = false;

    Engine* engine = nullptr;
    void LookAt(Vector3 p) {
        PlayerController::fpsController->TurnToward(p);
        engine->StepFrames(3);
    }
    ScreenCapture Shot(const std::string& name) {
        Renderer::Get()->RequestCapture("mechanisms-" + name + ".png");
        engine->Step();
        return Renderer::Get()->LastCapture();
    }
    static UIRect Rect(SceneObject* o) { return o->GetComponent<RectTransform>()->ScreenRect(); }
    // Pixels of `r` (screen rect, y from the bottom) that stand out from the rect's own colour.
    static int Marked(const ScreenCapture& cap, const UIRect& r, const uint8_t base[3]) {
        int n = 0;
        for (int y = static_cast<int>(r.y) + 4; y < static_cast<int>(r.YMax()) - 4; ++y)
            for (int x = static_cast<int>(r.x) + 4; x < static_cast<int>(r.XMax()) - 4; ++x) {
                uint8_t p[4];
                cap.Pixel(x, kH - 1 - y, p);
                if (std::abs(p[0] - base[0]) + std::abs(p[1] - base[1]) + std::abs(p[2] - base[2]) > 150) ++n;
            }
        return n;
    }
    static void CentreColour(const ScreenCapture& cap, const UIRect& r, float fx, float fy, uint8_t out[3]) {
        uint8_t p[4];
        cap.Pixel(static_cast<int>(r.x + r.width * fx), kH - 1 - static_cast<int>(r.y + r.height * fy), p);
        out[0] = p[0], out[1] = p[1], out[2] = p[2];
    }
};

TEST_F(MechanismsWindow, FromTheGateToTheCodeLockDoorWithALegibleKeypad) {
    if (!opened_) return test::SkipOrFailWithoutWindow();
    test::LevelSession session;
    ASSERT_TRUE(session.prefsOpen);
    // Long done by the time he reaches the keypad: its line would lie over the panels.
    PreferenceFlags::SetBool(ConstNames::MAIN_TUTORIAL, true);
    Engine e;
    engine = &e;
    test::LevelSession::InstallSystemsForPictures(e);
    ASSERT_TRUE(test::LoadScene(e, ConstNames::LEVEL_1));
    e.StepFrames(6 * 60);  // the opening curtain has cleared
    UIElementsController* hud = UIElementsController::Instance.Get();
    Node* player = PlayerController::_playerTransform.Get();

    // At the gate, on its yard side: the bolt, the door button with the key face.
    auto* bolt = e.Find("FirstGateLock")->GetComponent<BoltController>();
    player->SetPosition({1.4f, 0.8f, -12.4f});
    LookAt(bolt->node().Position());
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), bolt->gameObject());
    Shot("gate-bolt");
    hud->_doorInteract->onClick.Raise();
    e.StepFrames(70);
    Doors* gate = e.Find("Gate")->GetComponent<Doors>();
    LookAt(gate->node().Position() + Vector3(1.5f, 0.8f, 0));
    hud->_doorInteract->onClick.Raise();
    e.StepFrames(70);
    ASSERT_TRUE(gate->opened);
    LookAt({0, 1.4f, 20});
    Shot("gate-open");

    // In the hall: the note on the table gives the code.
    auto* note = e.Find("CodeNote")->GetComponent<TheNote>();
    CodeLock* lock = e.Find("CodeLock")->GetComponent<CodeLock>();
    player->SetPosition(note->node().Position() + Vector3(-1.1f, 0.1f, 0.1f));  // from the hall's side
    LookAt(note->node().Position());
    Shot("note-on-table");
    hud->_noteButton->onClick.Raise();
    e.StepFrames(2);
    Shot("note-panel");
    EXPECT_EQ(hud->notePanelText->text, lock->CodeString());
    hud->closeNotePanel->onClick.Raise();

    // At the code-lock door: the keypad, two digits typed.
    player->SetPosition(lock->node().Position() + Vector3(1.2f, -0.4f, 0.3f));
    LookAt(lock->node().Position());
    ASSERT_EQ(PlayerRaycaster::_findedItem.Get(), lock->gameObject());
    hud->_doorInteract->onClick.Raise();
    ASSERT_TRUE(hud->codeLockPanel->ActiveSelf());
    e.StepFrames(2);
    const ScreenCapture empty = Shot("keypad-empty");
    const std::string code = lock->CodeString();
    test::TypeOnKeypad(std::string_view(code).substr(0, 2), false);
    e.StepFrames(2);
    const ScreenCapture typed = Shot("keypad-1280x720");

    // Every key is on screen, big enough to press, and its face shows a digit or a word.
    SceneObject* panel = hud->codeLockPanel.Get();
    int keys = 0;
    for (CodeLockButton* key : panel->GetComponentsInChildren<CodeLockButton>()) {
        ++keys;
        UIRect r = Rect(key->gameObject());
        EXPECT_GE(r.x, 0);
        EXPECT_LE(r.XMax(), kW);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.YMax(), kH);
        EXPECT_GE(r.height, 48) << key->name() << " is too small to press";
        uint8_t base[3];
        CentreColour(typed, r, 0.08f, 0.5f, base);  // the key's own colour, beside its face
        const int glyph = Marked(typed, r, base);
        EXPECT_GT(glyph, 40) << key->name() << ": no legible face";
    }
    EXPECT_EQ(keys, 12);
    // The display shows the typed digits: its pixels change once they are there.
    SceneObject* display = &panel->node.Find("Display")->Owner();
    UIRect d = Rect(display);
    uint8_t screen[3];
    CentreColour(empty, d, 0.5f, 0.5f, screen);
    EXPECT_LT(Marked(empty, d, screen), 10) << "nothing typed yet";
    EXPECT_GT(Marked(typed, d, screen), 100) << "the digits typed are not legible on the display";

    // The rest of the code, enter: the keypad closes and the door can be opened.
    test::TypeOnKeypad(std::string_view(code).substr(2));
    EXPECT_FALSE(hud->codeLockPanel->ActiveSelf());
    e.StepFrames(100);
    Doors* door = e.Find("CodeLockDoor")->GetComponent<Doors>();
    LookAt(door->node().Position() + door->node().TransformDirection({0.7f, 1.0f, 0}));
    hud->_doorInteract->onClick.Raise();
    e.StepFrames(70);
    EXPECT_TRUE(door->opened);
    LookAt(door->node().Position() + Vector3(-2.5f, 1.0f, -0.7f));
    Shot("cellar-room");
}

}  // namespace
