/*
 * Carries the game from the portal's event to the main menu. EnablePanel closes the last quest and
 * starts EndSequence, which halts the level's actors, waits out the curtain, runs Film to its end
 * and only then shows the panel. The sequence runs on this component, which StopTheLevel leaves
 * alone, so it outlives what it stops. The ended flag lets all this happen once.
 */
#include "game/story/GameOverHelper.h"

#include <algorithm>

#include "game/enemies/AlienProbe.h"
#include "game/enemies/CatchUp.h"
#include "game/enemies/CatchUpNeighbor.h"
#include "game/enemies/CopController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/ProbeAI.h"
#include "game/enemies/SecurityCameraController.h"
#include "game/enemies/Turrel.h"
#include "game/foundation/AudioController.h"
#include "game/foundation/Localization.h"
#include "game/foundation/SceneController.h"
#include "game/hud/UIElementsController.h"
#include "game/player/PlayerController.h"
#include "game/quests/QuestController.h"
#include "game/services/AdsManagerNew.h"
#include "game/services/Analitics.h"
#include "game/story/EndGame.h"
#include "game/story/InitBasementQuest.h"
#include "game/story/QuestKinds.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavAgent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(GameOverHelper);

namespace {

// Stops every T where it stands: its routines and timers end, its frame step no longer runs,
// and a body it flies or walks stays put (its figure and lamp stay in the film's picture).
template <class T>
void Halt(Engine& engine) {
    for (T* c : engine.FindObjectsOfType<T>()) {
        // Routines and timers are ended explicitly as well as the component being disabled, so
        // that nothing already scheduled can act later.
        c->StopAllRoutines();
        c->CancelInvoke();
        c->SetEnabled(false);
        SceneObject* o = c->gameObject();
        // The agent is a separate component and would go on carrying the body along its path after
        // the controller is disabled.
        if (auto* agent = o->GetComponent<NavAgent>()) agent->SetEnabled(false);
        if (auto* sound = o->GetComponent<AudioSource>()) sound->Stop();
    }
}

}  // namespace

void GameOverHelper::Reflect(Fields& f) {
    f("GameOverPanel", GameOverPanel);
    f("portal", portal);
    f("ToMenu", ToMenu);
    f("filmCamera", filmCamera);
    f("filmPath", filmPath);
    f("filmLookAt", filmLookAt);
    f("filmSeconds", filmSeconds);
    f("filmFrame", filmFrame);
    f("filmTitle", filmTitle);
    f("filmTitles", filmTitles);
}

void GameOverHelper::Start() {
    if (GameOverPanel) GameOverPanel->SetActive(false);
    if (filmCamera) filmCamera->SetActive(false);
    if (filmFrame) filmFrame->SetActive(false);
    // Made once here and not dropped in OnDisable, unlike the portal's subscription, which follows
    // enabling and disabling.
    if (ToMenu) toMenu_ = ToMenu->onClick.Subscribe([this] { ToMenuClick(); });
}

void GameOverHelper::OnEnable() {
    if (portal) entered_ = portal->EnterPortalEvent.Subscribe([this] { EnablePanel(); });
}

void GameOverHelper::OnDisable() {
    entered_.Reset();
}

void GameOverHelper::EnablePanel() {
    if (ended) return;
    // Set before the calls below, so a second portal event cannot finish the quest twice or start
    // a second film.
    ended = true;
    if (PlayerController* player = PlayerController::_playerController) player->chapterComplete = true;
    if (UIElementsController* hud = UIElementsController::Instance.Get())
        hud->EnableChapterChangePanel(false, false);
    if (QuestController* quests = QuestController::Instance.Get()) quests->FinishLastQuest();
    Analitics::ChapterEndEvent();
    EventTrace::Emit("game_over", {{"stage", "curtain"}, {"key", nullptr}});
    StartRoutine(EndSequence());
}

// The easing spans the whole path, not each leg. With three points, u = 0.25 gives along = 0.3125,
// so 31% of the first leg; u = 0.75 gives 1.6875, so 69% of the second. Legs take equal shares of
// the eased range whatever their length, so a longer leg is flown faster.
Vector3 GameOverHelper::PathAt(const std::vector<Vector3>& path, float u) {
    // The leg arithmetic below needs at least two points: with fewer, size() - 2 would wrap round.
    if (path.empty()) return {};
    if (path.size() == 1) return path[0];
    u = std::clamp(u, 0.0f, 1.0f);
    const float along = u * u * (3 - 2 * u) * static_cast<float>(path.size() - 1);
    // At u = 1 with three points along is 2, which is no leg's start; the cap keeps leg 1, and the
    // blend of 1 lands exactly on the last point.
    const size_t leg = std::min(static_cast<size_t>(along), path.size() - 2);
    return Vector3::Lerp(path[leg], path[leg + 1], along - static_cast<float>(leg));
}

void GameOverHelper::StopTheLevel() {
    Engine& engine = gameObject()->GetEngine();
    Halt<EnemyController>(engine);
    Halt<CatchUpNeighbor>(engine);
    Halt<CopController>(engine);
    Halt<CatchUp>(engine);
    Halt<ProbeAI>(engine);
    Halt<AlienProbe>(engine);
    Halt<Turrel>(engine);
    Halt<SecurityCameraController>(engine);
    // Its cycle switches the neighbour's object on and off and sends him walking, so it has to
    // stop along with him.
    Halt<InitBasementQuest>(engine);
    Halt<QuestController>(engine);  // its timer would open the tips
}

Routine GameOverHelper::EndSequence() {
    // Called before StopTheLevel, which then ends whatever routines this has started on the
    // neighbour.
    if (EnemyController* neighbour = EnemyController::Instance) neighbour->PlayerCaught();
    // The game is over: nothing in the level runs on behind the curtain.
    StopTheLevel();
    co_await WaitSeconds(kCurtainWait);
    // Waits for the whole film. When there is no film camera, Film returns at once and the panel
    // follows the curtain wait directly.
    co_await StartRoutine(Film());
    if (GameOverPanel) GameOverPanel->SetActive(true);
    if (AudioController* audio = AudioController::Instance.Get()) audio->SetMusic(GameState::Menu);
    EventTrace::Emit("game_over", {{"stage", "panel"}, {"key", nullptr}});
}

Routine GameOverHelper::Film() {
    if (!filmCamera) co_return;
    // The film is drawn in the world, on the closing camera; the game is over, so the HUD
    // (its controls, the curtain) goes for good.
    if (UIElementsController* hud = UIElementsController::Instance.Get()) hud->gameObject()->SetActive(false);
    filmCamera->SetActive(true);
    if (filmFrame) filmFrame->SetActive(true);
    EventTrace::Emit("game_over", {{"stage", "film"}, {"key", nullptr}});
    Node& cam = filmCamera->node;
    // Keeps the division below away from zero when filmSeconds is zero or negative.
    const float seconds = std::max(filmSeconds, 0.1f);
    // No title has index -1, so the first pass always counts as a change.
    int shownTitle = -1;
    for (float t = 0;;) {
        const float u = t / seconds;
        const Vector3 at = PathAt(filmPath, u);
        cam.SetPosition(at);
        // At the target itself there is no direction to look along, so within 0.01 the camera
        // keeps its last rotation.
        if ((filmLookAt - at).Magnitude() > 0.01f) cam.SetRotation(Quaternion::LookRotation(filmLookAt - at));
        if (!filmTitles.empty()) {
            // Each title gets an equal share: with three, u = 0.5 gives 1.5 and so title 1. At u =
            // 1 the product is 3, past the end, and the cap holds title 2.
            const int title =
                std::min(static_cast<int>(u * filmTitles.size()), static_cast<int>(filmTitles.size()) - 1);
            // The text is looked up and traced only when the index changes, not on every frame.
            if (title != shownTitle && filmTitle) {
                shownTitle = title;
                filmTitle->text = Localization::Get(filmTitles[title]);
                EventTrace::Emit("game_over", {{"stage", "title"}, {"key", filmTitles[title]}});
            }
        }
        // Tested after drawing, while t is capped at seconds, so the last pass shows the path's
        // exact end before the loop stops.
        if (t >= seconds) break;
        co_await NextFrame();
        t = std::min(seconds, t + Time::deltaTime);
    }
    filmCamera->SetActive(false);
    if (filmFrame) filmFrame->SetActive(false);
}

void GameOverHelper::ToMenuClick() {
    Analitics::ShowIntersitialEvent("ad_pause_mainmenu");
    if (AdsManagerNew* ads = AdsManagerNew::Instance.Get()) ads->ShowInterstitial();
    // Set before the load is asked for, so the menu can already see it.
    SceneController::fromGame = true;
    SceneController::LoadMainMenu();
}

}  // namespace qm
