#include "bot/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bot/BotHiding.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshPath.h"

namespace qm {
namespace {

using K = BotAction::Kind;

constexpr const char* kItemFace = "InventorySprites/";  // a slot's picture: this and the item

// The buttons of the HUD's interaction slot, one of which shows at a time.
const char* const kInteractButtons[] = {"DoorInteract",   "InteractBtn", "FireBtn",
                                        "MyDoorButton",   "NoteBtn",     "ShopButton",
                                        "SecretQuestBtn", "GlobusBtn",   "BinocularsBtn"};

constexpr float kArrived = 0.45f;      // metres from a corner that count as there
constexpr float kStuckSeconds = 4;     // without getting nearer: plan again
constexpr int kReplans = 4;            // then the action is given up
constexpr float kFaceSeconds = 8;      // to find the thing looked for
constexpr float kInteractSeconds = 3;  // for its button to answer
// Still after a press: a key's click comes as it is let go, on what the view is on then.
constexpr float kAfterPress = 0.25f;
constexpr float kRewardedSeconds = 6;
constexpr float kHideSeconds = 90;   // after running from him, at most this long in hiding
constexpr double kCatcherHeard = 3;  // seconds: the catcher's last sound still says where he stands
constexpr double kFleeAgainSeconds = 1;
constexpr float kShootSeconds = 3.5f;    // the dizzy neighbour's five seconds, and a margin
constexpr float kNearMetres = 8;         // his steps this near on his floor: time to go
const char* const kFleeing = "fleeing";  // names the actions a flight put into the route
constexpr float kRetryAfterSeconds = 10;
constexpr float kGoSeconds = 60;    // for one leg of a route
constexpr float kFireSeconds = 15;  // to shoot a lock open
constexpr int kPitchResetFrames =
    30;  // 180 degrees of looking down: more than the view's range  // a rewarded video's length and a little

const char* KindName(K k) {
    switch (k) {
        case K::Go:
            return "Go";
        case K::Straight:
            return "Straight";
        case K::Crouch:
            return "Crouch";
        case K::Stand:
            return "Stand";
        case K::Face:
            return "Face";
        case K::Interact:
            return "Interact";
        case K::Forward:
            return "Forward";
        case K::Wait:
            return "Wait";
        case K::Take:
            return "Take";
        case K::Slot:
            return "Slot";
        case K::Fire:
            return "Fire";
        case K::ReadNote:
            return "ReadNote";
        case K::TypeCode:
            return "TypeCode";
        case K::WaitAway:
            return "WaitAway";
        case K::WaitOfficer:
            return "WaitOfficer";
        case K::Open:
            return "Open";
        case K::Shoot:
            return "Shoot";
        case K::Puzzle:
            return "Puzzle";
        case K::LookDown:
            return "LookDown";
        case K::Hold:
            return "Hold";
        case K::ShootDrone:
            return "ShootDrone";
        case K::WaitGone:
            return "WaitGone";
        case K::Drop:
            return "Drop";
    }
    return "?";
}

// Whether the look ray's target is one the action names ("MonitorLock|MonitorRoomDoor": a
// part is reported as the thing it belongs to).
bool Names(std::string_view pattern, std::string_view target) {
    if (target.empty()) return false;
    while (!pattern.empty()) {
        const size_t bar = pattern.find('|');
        if (pattern.substr(0, bar) == target) return true;
        if (bar == std::string_view::npos) break;
        pattern.remove_prefix(bar + 1);
    }
    return false;
}

float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

BotPlayer::BotPlayer(uint64_t seed) : random_(seed) {}

std::string BotPlayer::Doing() const {
    if (next_ >= actions_.size()) return "quest " + std::to_string(quest_) + ": waiting";
    const BotAction& a = actions_[next_];
    char buf[200];
    std::snprintf(buf, sizeof buf, "quest %d: %s %s %.2f %.2f", quest_, KindName(a.kind), a.name.c_str(),
                  a.at.x, a.at.z);
    return buf;
}

std::string BotPlayer::Belief() const {
    char buf[96];
    const Vector3 p = steering_.Position();
    std::snprintf(buf, sizeof buf, "at %.2f %.2f facing %.0f%s", p.x, p.z, steering_.Yaw(),
                  steering_.HeadingKnown() ? "" : " (unsure)");
    return buf;
}

BotSummary BotPlayer::Summary() const {
    BotSummary s;
    s.questsFinished = senses_.questsFinished;
    s.lastQuest = senses_.quest;
    s.gameOver = senses_.gameOver;
    s.gameTime = senses_.gameTime;
    s.catches = senses_.catches;
    s.revivals = senses_.revivals;
    s.applesSpent = senses_.applesSpent;
    s.doing = Doing();
    return s;
}

void BotPlayer::StartQuest(int quest) {
    tries_ = 0;
    quest_ = quest;
    actions_ = RouteForQuest(quest);
    // Begun again after a capture, he is back in his house at night.
    if ((quest == 6 || quest == 7) && senses_.levelLoads != levelLoadsAtQuest_) {
        std::vector<BotAction> way = IntoTheHouse();
        actions_.insert(actions_.begin(), way.begin(), way.end());
    } else if (quest == 7 && InTheMonitorRoom(steering_.Position())) {
        std::vector<BotAction> way = OutOfTheMonitorRoom();
        actions_.insert(actions_.begin(), way.begin(), way.end());
    }
    levelLoadsAtQuest_ = senses_.levelLoads;
    // Whatever was under way is dropped: a key let go, the keypad's count from the start.
    if (keyDown_) Input::SetKeyState(keyHeld_, false);
    keyDown_ = false;
    typed_ = 0;
    unlocksAtStart_ = -1;
    puzzleSeen_ = false;
    shooting_ = hiding_ = false;
    next_ = 0;
    actionSeconds_ = questSeconds_ = 0;
    corners_.clear();
    replans_ = 0;
    idleSeconds_ = 0;
    // The game may have turned him (a cut-scene, the start): the heading is learnt again.
    steering_.LoseHeading();
    pitchReset_ = kPitchResetFrames;
    // In the laboratory a drone's shot leaves the blaster in the hand, which stops the view
    // higher (the night's routes are aimed as the view stops with nothing held).
    lowestPitch_ = quest >= 10 ? LowestPitchHolding(senses_.inHand, BotSteering::kLowestPitch)
                               : BotSteering::kLowestPitch;
    // A player's pace differs from game to game.
    pause_ = std::uniform_real_distribution<float>(0.1f, 1.2f)(random_);
}

void BotPlayer::Flee(float stick) {
    // Away from him to a place he knows, hidden there in the house's night until the neighbour
    // is heard far off, then back to where the route was.
    corners_.clear();
    lastFlee_ = senses_.gameTime;
    // Only places he can walk to from here (the mesh's way may end at a wall).
    std::vector<Vector3> places;
    for (const Vector3& p : FleePlaces(senses_.scene)) {
        NavMeshPath path;
        if (NavMesh::CalculatePath(steering_.Position(), p, NavMesh::WalkableArea, path) &&
            path.status == NavMeshPathStatus::PathComplete)
            places.push_back(p);
    }
    if (!NeighbourHeardLately() || places.empty() || !steering_.Located()) return;
    // A flight under way gives way to this one.
    std::vector<BotAction> kept;
    size_t next = 0;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].name == kFleeing) continue;
        if (i < next_) ++next;
        kept.push_back(actions_[i]);
    }
    actions_ = std::move(kept);
    // Back to the last place the route walked to, once it is safe.
    size_t resume = std::min(next, actions_.size());
    while (resume > 0 && (resume == actions_.size() || actions_[resume].kind != K::Go)) --resume;
    const Vector3 to = FleeTarget(places, steering_.Position(), senses_.neighbourHeard);
    std::vector<BotAction> run{{K::Go, to, kFleeing, stick, 0}};
    if (senses_.scene == "SimpleGameLevel" && quest_ >= 5)
        run.push_back({K::WaitAway, {}, kFleeing, 0, kHideSeconds});
    actions_.insert(actions_.begin() + static_cast<std::ptrdiff_t>(resume), run.begin(), run.end());
    next_ = resume;
    actionSeconds_ = 0;
    replans_ = 0;
    pause_ = 0;
    Log::Info("bot: runs from him to " + std::to_string(to.x) + " " + std::to_string(to.z) +
              (stick > 0.6f ? " at a run" : " walking") + (senses_.neighbourChasing ? ", chased" : ""));
}

bool BotPlayer::NeighbourHeardLately() const {
    return senses_.neighbourHeardAt >= 0 && senses_.gameTime - senses_.neighbourHeardAt < kCatcherHeard;
}

bool BotPlayer::Threatened() const {
    // Running already, or out of ideas for a moment: nothing new to decide.
    if (senses_.gameTime - lastFlee_ < kFleeAgainSeconds) return false;
    if (next_ < actions_.size() && actions_[next_].name == kFleeing && actions_[next_].kind == K::Go)
        return false;
    // At night round his house: chased, or steps coming near on his floor. (In the basement
    // there is nowhere far enough to run: the route goes on.)
    if (senses_.scene != "SimpleGameLevel" || quest_ < 5) return false;
    if (senses_.neighbourChasing) return true;
    // The monitor room is off his beat, and its one way out leads past him.
    const Vector3 here = steering_.Position();
    if (InTheMonitorRoom(here)) return false;
    const bool hiding = next_ < actions_.size() && actions_[next_].kind == K::WaitAway;
    return (InTheHouse(here) || hiding) && NeighbourNear(senses_, here, kNearMetres);
}

void BotPlayer::ShootTheCatcher() {
    // His view is on the neighbour's face, the neighbour dizzy: a shot from a gadget he holds
    // freezes or shocks him, and from dizzy he comes round no longer chasing.
    for (const char* gadget : {"Blaster", "Shocker"}) {
        if (!Has(gadget)) continue;
        std::vector<BotAction> shot{{K::Shoot, {}, kFleeing, 0, 0}};
        if (senses_.inHand != gadget) shot.insert(shot.begin(), {K::Slot, {}, gadget, 0, 0});
        actions_.insert(actions_.begin() + static_cast<std::ptrdiff_t>(next_), shot.begin(), shot.end());
        actionSeconds_ = 0;
        return;
    }
}

bool BotPlayer::RunShoot() {
    if (hitsAtShot_ < 0) {
        hitsAtShot_ = senses_.neighbourHits;
        lastPress_ = -10;
    }
    if (senses_.neighbourHits > hitsAtShot_ || actionSeconds_ > kShootSeconds) {
        hitsAtShot_ = -1;
        return true;
    }
    // An empty magazine loads on the first press (a second), the next fires.
    if (actionSeconds_ - lastPress_ > 1.1f) {
        Press("Fire");
        lastPress_ = actionSeconds_;
    }
    return false;
}

void BotPlayer::Press(const char* button) {
    Input::SetScriptedButton(button, true);
    releaseNext_.push_back(button);
}

void BotPlayer::Tap(const HudButton& b) {
    tapAt_ = b.Center();
    Input::SetPointerState(0, tapAt_, true);
    tapDown_ = true;
}

bool BotPlayer::TapIfShown(const char* name) {
    const HudButton* b = senses_.Button(name);
    if (!b || !b->interactable) return false;
    Tap(*b);
    return true;
}

void BotPlayer::PlayMenus() {
    if (tapWait_ > 0) return;
    tapWait_ = 0.5f;
    if (senses_.scene == "Policy") {
        if (!TapIfShown("StartButton")) TapIfShown("Accept");
    } else if (senses_.scene == "MainMenu") {
        // The first start's gift of apples pays for revivals later.
        if (!TapIfShown("TakeApples") && !TapIfShown("LaterBtn") && !TapIfShown("CloseBtn") &&
            !TapIfShown("PlayButton"))
            TapIfShown("NewGameButton");
    } else if (senses_.scene == "LoadScene" && senses_.tapPanelShown) {
        Tap({"", "", true, 0, 0, 1280, 720});
    }
}

void BotPlayer::AnswerRevival() {
    // For apples when he has them; otherwise the countdown runs out and the quest starts again.
    if (tapWait_ > 0) return;
    tapWait_ = 0.5f;
    const std::string price = senses_.Text("Price");
    const std::string balance = senses_.Text("GoldenApplesCount");
    const bool affordable =
        !price.empty() && !balance.empty() && std::atoi(balance.c_str()) >= std::atoi(price.c_str());
    if (affordable && (TapIfShown("AppleButtonCenter") || TapIfShown("AppleButton"))) return;
    TapIfShown("AdsButton");
}

void BotPlayer::Frame(const std::vector<std::string>& newEvents, const std::string& hudJson, float dt) {
    // Last frame's presses and taps come up again.
    for (const std::string& b : releaseNext_) Input::SetScriptedButton(b, false);
    releaseNext_.clear();
    if (tapDown_) {
        Input::SetPointerState(0, tapAt_, false);
        tapDown_ = false;
    }
    for (const std::string& e : newEvents) senses_.ReadEvent(e);
    senses_.ReadHud(hudJson);
    steering_.Observe(senses_, dt);
    // A step's loudness says how he stands: a walk is quiet (1), crouched silent (0); a run
    // loud (2), crouched quiet (1).
    for (; stepsHeard_ < senses_.steps.size(); ++stepsHeard_) {
        const int level = senses_.steps[stepsHeard_].level;
        if (lastStick_ > 0.05f && lastStick_ <= 0.55f) crouched_ = level == 0;
        if (lastStick_ > 0.9f) crouched_ = level <= 1;
    }
    if (senses_.steps.size() < stepsHeard_) stepsHeard_ = senses_.steps.size();
    if (senses_.catches != lastCatches_) {
        lastCatches_ = senses_.catches;
        steering_.LoseHeading();
        // The view is the game's until he is revived: its pitch is learnt again after.
        pitchResetPending_ = true;
        corners_.clear();
    }
    if (senses_.questStarts != questStarts_) {
        questStarts_ = senses_.questStarts;
        StartQuest(senses_.quest);
    }
    questSeconds_ += dt;

    BotAxes axes;
    tapWait_ -= dt;
    if (senses_.advertShown) {
        // A rewarded video pays only once it has run (some five seconds); the game's clock
        // stands still under the card, so the bot counts its own.
        advertSeconds_ += dt;
        const bool watched = !senses_.advertRewarded || advertSeconds_ > kRewardedSeconds;
        if (watched && tapWait_ <= 0 && TapIfShown("CloseButton")) tapWait_ = 0.5f;
        Apply(axes, dt);
        return;
    }
    advertSeconds_ = 0;
    // The shop opened by mistake, the free hint's offer over the paused game: closed.
    for (const char* close : {"TabClose", "CloseFreeHint"})
        if (tapWait_ <= 0 && TapIfShown(close)) tapWait_ = 0.5f;
    if (senses_.scene == "Policy" || senses_.scene == "MainMenu" || senses_.scene == "LoadScene") {
        PlayMenus();
        Apply(axes, dt);
        return;
    }
    if (senses_.gameOver) {
        Apply(axes, dt);
        return;
    }
    if (senses_.revivalOpen) {
        AnswerRevival();
        Apply(axes, dt);
        return;
    }
    if (senses_.revivals != revivalsSeen_) {
        revivalsSeen_ = senses_.revivals;
        // The catch turned his view onto the catcher's face.
        if (NeighbourHeardLately()) steering_.FaceToward(senses_.neighbourHeard);
        lastFlee_ = -100;
        Flee(1.0f);
        ShootTheCatcher();
    }
    ShootIfWatched();
    HideIfHunted();
    if (pitchResetPending_ && senses_.playerControl &&
        !(next_ < actions_.size() && (actions_[next_].kind == K::Shoot || actions_[next_].kind == K::Slot))) {
        pitchResetPending_ = false;
        pitchReset_ = kPitchResetFrames;
    } else if (steering_.Located() && Threatened()) {
        Flee(senses_.neighbourChasing ? 1.0f : 0.5f);
    }
    if (pause_ > 0) {
        pause_ -= dt;
    } else if (next_ >= actions_.size() && (shooting_ || hiding_)) {
        // A reaction played out (the drone shot, the neighbour gone): the quest's route again
        // from its start, what is done passed over on the trace's word.
        const int tries = tries_;
        StartQuest(quest_);
        tries_ = tries;
    } else if (next_ >= actions_.size()) {
        idleSeconds_ += dt;
        // Done and the quest still runs (a catch in the middle, a door that stayed shut): again,
        // unless the route ends in waiting for the game.
        if (!actions_.empty() && idleSeconds_ > kRetryAfterSeconds && tries_ + 1 < kRouteTries) {
            const int tries = tries_ + 1;
            StartQuest(quest_);
            tries_ = tries;
        }
    } else {
        actionSeconds_ += dt;
        const BotAction& a = actions_[next_];
        if (NotNeeded(a) || Run(a, dt, axes)) {
            ++next_;
            actionSeconds_ = 0;
            corners_.clear();
            replans_ = 0;
            sweep_ = 0;
            faceSeconds_ = 0;
        }
    }
    Apply(axes, dt);
}

bool BotPlayer::Run(const BotAction& a, float dt, BotAxes& axes) {
    switch (a.kind) {
        case K::Go:
        case K::Straight:
            return RunGo(a, dt, axes);
        case K::Crouch:
        case K::Stand:
            if (crouched_ != (a.kind == K::Crouch)) {
                Press("Crouch");
                crouched_ = !crouched_;
                pause_ = kAfterPress;
            }
            return true;
        case K::Face:
            return RunFace(a, axes);
        case K::Interact:
            if (InteractShown()) {
                Press("Interact");
                pause_ = kAfterPress;
                return true;
            }
            return actionSeconds_ > kInteractSeconds;
        case K::Take:
            // On the thing itself, or the view goes onto it first.
            if (Names(a.name, senses_.lookTarget)) {
                Press("Take");
                pause_ = kAfterPress;
                return true;
            }
            return RunFace(a, axes);
        case K::Slot: {
            // The inventory slot whose picture is the item's, tapped.
            if (TapSlot(a.name)) {
                pause_ = kAfterPress;
                return true;
            }
            return actionSeconds_ > kInteractSeconds;
        }
        case K::Fire:
            return RunFire(a, axes);
        case K::ReadNote:
            return RunReadNote();
        case K::TypeCode:
            return RunTypeCode();
        case K::WaitAway:
            return NeighbourAway(senses_) || actionSeconds_ > a.seconds;
        case K::WaitOfficer:
            return OfficerClear(senses_, a.at) || actionSeconds_ > a.seconds;
        case K::Open:
            return RunOpen(a, axes);
        case K::Shoot:
            return RunShoot();
        case K::Puzzle:
            return RunPuzzle(a, dt);
        case K::LookDown:
            // A thing in the hand stops the view higher than an empty one (a look down still
            // under way learns the new stop too).
            if (actionSeconds_ <= dt * 1.5f) {
                pitchReset_ = kPitchResetFrames;
                lowestPitch_ = a.at.y;
                return false;
            }
            return pitchReset_ == 0;
        case K::Hold:
            // A tap on the slot of what is already held would put it back.
            if (senses_.inHand == a.name) return true;
            if (tapWait_ <= 0 && TapSlot(a.name)) tapWait_ = 0.5f;
            return actionSeconds_ > kInteractSeconds;
        case K::ShootDrone:
            return RunShootDrone(a, axes);
        case K::WaitGone:
            return !senses_.neighbourDown || actionSeconds_ > a.seconds;
        case K::Drop:
            return RunDrop();
        case K::Forward:
            axes.forward = a.stick;
            return actionSeconds_ > a.seconds;
        case K::Wait:
            return actionSeconds_ > a.seconds;
    }
    return true;
}

bool BotPlayer::RunGo(const BotAction& a, float dt, BotAxes& axes) {
    if (actionSeconds_ > kGoSeconds) return true;  // not getting there: the route goes on
    if (!steering_.Located() || !steering_.HeadingKnown()) {
        // Steps ahead tell him where he is and which way he faces; facing a wall, he turns.
        unsureSeconds_ += dt;
        axes.forward = 0.5f;
        if (std::fmod(unsureSeconds_, 3.0f) > 2.5f) {
            axes.forward = 0;
            axes.yaw = 2;
        }
        return false;
    }
    unsureSeconds_ = 0;
    const Vector3 here = steering_.Position();
    if (Flat(here, a.at) < kArrived) return true;
    if (corners_.empty() && a.kind == K::Go && InTheMonitorRoom(here) && !InTheMonitorRoom(a.at)) {
        // Its one way out is the door, which the mesh does not know shut.
        std::vector<BotAction> way = OutOfTheMonitorRoom();
        actions_.insert(actions_.begin() + static_cast<std::ptrdiff_t>(next_), way.begin(), way.end());
        actionSeconds_ = 0;
        return false;
    }
    if (corners_.empty()) {
        NavMeshPath path;
        // His own ways: the neighbour's jumps over a sill or a fence are not his.
        if (a.kind == K::Go && NavMesh::CalculatePath(here, a.at, NavMesh::WalkableArea, path) &&
            path.corners.size() >= 2) {
            corners_.assign(path.corners.begin() + 1, path.corners.end());
            if (std::getenv("QM_BOT_DEBUG")) {
                std::string line = "bot: path";
                for (const Vector3& c : corners_)
                    line += " (" + std::to_string(c.x).substr(0, 6) + " " + std::to_string(c.z).substr(0, 6) +
                            ")";
                Log::Info(line);
            }
        } else
            corners_ = {a.at};  // off the mesh: straight at it
        corner_ = 0;
        bestDistance_ = Flat(here, a.at);
        sinceProgress_ = 0;
    }
    while (corner_ + 1 < corners_.size() && Flat(here, corners_[corner_]) < kArrived) ++corner_;
    const float left = Flat(here, a.at);
    if (left < bestDistance_ - 0.2f) {
        bestDistance_ = left;
        sinceProgress_ = 0;
    } else if (a.kind == K::Straight && (sinceProgress_ += dt) > 1.5f && sinceProgress_ < 2.2f) {
        // Held up on the way through: a sidestep, one way and then the other.
        axes.strafe = (replans_ % 2 ? 0.5f : -0.5f);
        axes.forward = 0.2f;
        return false;
    } else if (a.kind == K::Straight && sinceProgress_ >= 2.2f) {
        sinceProgress_ = 0;
        bestDistance_ = left;
        return ++replans_ > kReplans * 2;
    } else if (sinceProgress_ > 1.5f && tapWait_ <= 0 &&
               senses_.lookTarget.find("Door") != std::string::npos && !DoorSeenOpen(senses_.lookTarget) &&
               InteractShown()) {
        // Held up at a shut door on the way: open it, as a player would.
        Press("Interact");
        tapWait_ = 2;
        pause_ = kAfterPress;
        sinceProgress_ += dt;
        return false;
    } else if (a.kind == K::Go && (sinceProgress_ += dt) > kStuckSeconds) {
        // Stuck on something: plan again from where the steps say he is; in the end give up.
        corners_.clear();
        steering_.LoseHeading();
        return ++replans_ > kReplans;
    }
    // Down in the laboratory the neighbour hears a run from afar: a walk there while he is down.
    const bool hushed = senses_.neighbourDown && quest_ >= 11;
    axes = steering_.Toward(corners_[corner_], hushed ? std::min(a.stick, 0.5f) : a.stick);
    return false;
}

bool BotPlayer::RunFace(const BotAction& a, BotAxes& axes) {
    if (Names(a.name, senses_.lookTarget)) return true;
    if (a.byButton && InteractShown()) return true;
    if (!steering_.HeadingKnown()) {
        // A step or two to learn which way he faces, then back to it.
        axes.forward = 0.5f;
        return actionSeconds_ > kFaceSeconds * 2;
    }
    // Around the place remembered, in widening looks, until the ray names the thing.
    // Offsets in degrees (right, up), widening.
    static const float kSweep[][2] = {{0, 0},  {3, 0},   {-3, 0}, {0, 3},  {0, -3}, {3, 3},  {-3, 3},
                                      {3, -3}, {-3, -3}, {6, 0},  {-6, 0}, {0, 6},  {0, -6}, {9, 0},
                                      {-9, 0}, {6, 6},   {-6, 6}, {6, -6}, {-6, -6}};
    const float* off = kSweep[sweep_ % std::size(kSweep)];
    const Vector3 eye = steering_.Position();
    const float d = std::max(0.5f, Flat(eye, a.at));
    // Near things are off by more degrees for the same error in where he stands.
    const float widen = std::clamp(1.8f / d, 1.0f, 3.0f);
    const float r = (steering_.Yaw() + steering_.YawError(a.at) + off[0] * widen) * Mathf::Deg2Rad;
    const Vector3 target{eye.x + std::sin(r) * d, a.at.y + std::tan(off[1] * widen * Mathf::Deg2Rad) * d,
                         eye.z + std::cos(r) * d};
    // Slowly once near it: the look ray answers a frame late, and a fast sweep is past the
    // thing by then.
    const bool near = std::fabs(steering_.YawError(a.at)) < 15;
    axes = steering_.LookAt(target, near ? 0.75f : BotSteering::kMaxTurnPerFrame);
    if (std::fabs(axes.yaw) < 0.5f && std::fabs(axes.pitch) < 0.5f) {
        faceSeconds_ += 1.0f / 60;
        if (faceSeconds_ > 0.15f) {
            faceSeconds_ = 0;
            ++sweep_;
        }
    }
    return actionSeconds_ > kFaceSeconds;
}

bool BotPlayer::InteractShown() const {
    for (const char* name : kInteractButtons)
        if (const HudButton* b = senses_.Button(name); b && b->interactable) return true;
    return false;
}

bool BotPlayer::RunFire(const BotAction& a, BotAxes& axes) {
    if (unlocksAtStart_ < 0) {
        unlocksAtStart_ = senses_.unlocks;
        presses_ = 0;
        lastPress_ = -10;
    }
    if (senses_.unlocks > unlocksAtStart_ || actionSeconds_ > kFireSeconds) {
        unlocksAtStart_ = -1;
        return true;
    }
    // The fire button shows while the view is off the door: on the lock beside its leaf. On
    // the leaf, the view edges the way the action says (`stick`: +1 right) until it is off.
    const HudButton* fire = senses_.Button("FireBtn");
    if (!fire || !fire->interactable) {
        axes.yaw = 0.3f * (a.stick < 0 ? -1.0f : 1.0f);
        return false;
    }
    // A press a second and a quarter, the view still: an empty magazine loads on the first;
    // after two that did not open it, a little further on.
    if (actionSeconds_ - lastPress_ > 1.25f) {
        if (presses_ >= 2 && (presses_ % 2) == 0) axes.yaw = 0.6f * (a.stick < 0 ? -1.0f : 1.0f);
        Press("Fire");
        ++presses_;
        lastPress_ = actionSeconds_;
    }
    return false;
}

bool BotPlayer::RunReadNote() {
    if (actionSeconds_ <= 1.5f / 60) code_.clear();  // a new note: the last one's code is gone
    if (!senses_.notePanel) {
        if (code_.size() == 4 || actionSeconds_ > kInteractSeconds) return true;
        if (InteractShown() && releaseNext_.empty() && tapWait_ <= 0) {
            Press("Interact");
            tapWait_ = 0.5f;
        }
        return false;
    }
    // The note's four digits, read off its text.
    if (code_.size() == 4 && tapWait_ > 0) return false;
    const std::string text = senses_.Text("NoteText");
    code_.clear();
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            code_ += c;
        } else if (code_.size() < 4) {
            code_.clear();
        }
        if (code_.size() == 4) break;
    }
    if (tapWait_ <= 0 && TapIfShown("CloseNotePanel")) tapWait_ = 0.5f;
    return false;
}

bool BotPlayer::RunTypeCode() {
    if (!senses_.codePanel) {
        if (typed_ > 0 || actionSeconds_ > kInteractSeconds) {
            typed_ = 0;
            return true;
        }
        if (InteractShown() && tapWait_ <= 0) {
            Press("Interact");
            tapWait_ = 0.5f;
        }
        return false;
    }
    // A key a frame, each let go the frame after: the digits, then Return.
    if (keyDown_) {
        Input::SetKeyState(keyHeld_, false);
        keyDown_ = false;
        return false;
    }
    if (typed_ > code_.size()) return actionSeconds_ > kInteractSeconds * 3;
    keyHeld_ = typed_ < code_.size() ? static_cast<Key>(static_cast<int>(Key::Alpha0) + (code_[typed_] - '0'))
                                     : Key::Return;
    Input::SetKeyState(keyHeld_, true);
    keyDown_ = true;
    ++typed_;
    return false;
}

bool BotPlayer::DoorSeenOpen(const std::string& door) const {
    const auto it = senses_.doorOpen.find(door);
    return it != senses_.doorOpen.end() && it->second;
}

bool BotPlayer::RunOpen(const BotAction& a, BotAxes& axes) {
    // A door seen standing open is left so: the interaction button would shut it.
    if (DoorSeenOpen(a.name)) return true;
    if (actionSeconds_ > kFaceSeconds + kInteractSeconds) return true;
    if (Names(a.name, senses_.lookTarget) && InteractShown()) {
        if (tapWait_ <= 0) {
            Press("Interact");
            tapWait_ = kInteractSeconds;
            pause_ = kAfterPress;
        }
        return false;
    }
    RunFace(a, axes);
    return false;
}

bool BotPlayer::NotNeeded(const BotAction& a) const {
    if (a.unless.empty()) return false;
    if (a.unless == "levers") return senses_.leversRight;
    if (a.unless == "room") return SlotFree();
    if (a.unless == "valve") return Has("Water Valve") || DoorSeenOpen("PipeGate");
    const size_t colon = a.unless.find(':');
    const std::string what = a.unless.substr(0, colon), name = a.unless.substr(colon + 1);
    if (what == "open") return DoorSeenOpen(name);
    if (what == "unlocked") return senses_.unlocked.count(name) > 0;
    if (what == "off") return senses_.turretsOff.count(name) > 0;
    if (what == "have") return Has(name);
    return false;
}

bool BotPlayer::RunDrop() {
    if (actionSeconds_ <= 1.5f / 60) {
        std::vector<std::string> items;
        for (const HudButton& b : senses_.buttons)
            if (b.name.rfind("Slot", 0) == 0 && b.face.rfind(kItemFace, 0) == 0)
                items.push_back(b.face.substr(std::string_view(kItemFace).size()));
        dropping_ = ItemToDrop(items);
    }
    if (dropping_.empty() || actionSeconds_ > kInteractSeconds * 2) return true;
    if (!Has(dropping_)) {
        // The hand's change stopped the view higher: its pitch learnt again.
        pitchReset_ = kPitchResetFrames;
        lowestPitch_ = senses_.emptyHandLowest;
        return true;
    }
    if (tapWait_ > 0) return false;
    if (senses_.inHand == dropping_) {
        Press("Throw");
        tapWait_ = 1;
    } else if (TapSlot(dropping_)) {
        tapWait_ = 0.5f;
    }
    return false;
}

const HudButton* BotPlayer::SlotShowing(const std::string& item) const {
    const std::string face = kItemFace + item;
    for (const HudButton& b : senses_.buttons)
        if (b.name.rfind("Slot", 0) == 0 && b.face == face) return &b;
    return nullptr;
}

bool BotPlayer::TapSlot(const std::string& item) {
    const HudButton* slot = SlotShowing(item);
    if (!slot || !slot->interactable) return false;
    Tap(*slot);
    return true;
}

bool BotPlayer::SlotFree() const {
    int shown = 0;
    for (const HudButton& b : senses_.buttons) shown += b.name.rfind("Slot", 0) == 0 && !b.face.empty();
    return shown < kSlots;
}

bool BotPlayer::Has(const std::string& item) const {
    return SlotShowing(item) != nullptr;
}

void BotPlayer::ShootIfWatched() {
    if (shooting_ || senses_.droneAlarming.empty() || senses_.droneHeardAt < 0) return;
    if (senses_.puzzle.shown || senses_.gameTime - senses_.droneHeardAt > 5) return;
    std::vector<BotAction> shot = DroneShot(quest_);
    if (shot.empty() || !Has(shot.front().name)) return;  // the gadget first of all
    React(std::move(shot));
    shooting_ = true;
}

void BotPlayer::HideIfHunted() {
    if (shooting_ || hiding_ || !senses_.neighbourDown || senses_.puzzle.shown) return;
    std::vector<BotAction> place = HidingPlace(quest_);
    if (place.empty()) return;
    React(std::move(place));
    hiding_ = true;
}

void BotPlayer::React(std::vector<BotAction> actions) {
    shooting_ = hiding_ = false;
    actions_ = std::move(actions);
    next_ = 0;
    actionSeconds_ = 0;
    corners_.clear();
    replans_ = 0;
    sweep_ = 0;
    faceSeconds_ = 0;
}

bool BotPlayer::RunShootDrone(const BotAction& a, BotAxes& axes) {
    if (senses_.droneKnockedOut || senses_.droneAlarming.empty() || actionSeconds_ > a.seconds) return true;
    if (actionSeconds_ < lastPress_) lastPress_ = -10;  // a new shot: the last one's press is old
    // It hangs still while it watches him: the view onto where its alarm sounded, a press once
    // it is there (the first loads the gadget).
    axes = steering_.LookAt(senses_.droneHeard, 2);
    const bool onIt = std::fabs(axes.yaw) < 0.5f && std::fabs(axes.pitch) < 0.5f;
    if (onIt && actionSeconds_ - lastPress_ > 1.3f) {
        Press("Fire");
        lastPress_ = actionSeconds_;
    }
    return false;
}

bool BotPlayer::RunPuzzle(const BotAction& a, float dt) {
    if (puzzleHand_.Busy()) {
        const PuzzleHand::Touch t = puzzleHand_.Frame(dt);
        Input::SetPointerState(0, t.at, t.down);
        return false;
    }
    // Shut again: cleared (the quest moves on), or it never opened.
    if (!senses_.puzzle.shown) return puzzleSeen_ || actionSeconds_ > kInteractSeconds * 2;
    puzzleSeen_ = true;
    // The board as drawn now (a piece still sliding makes none): its next slide, by a finger.
    const std::optional<PuzzleView> view = ReadPuzzleView(senses_.puzzle);
    if (!view) return actionSeconds_ > a.seconds;
    const std::optional<std::vector<PuzzleSlide>> slides = SolvePuzzleView(*view);
    if (!slides || slides->empty()) return actionSeconds_ > a.seconds;
    puzzleHand_.Start(*view, slides->front());
    return false;
}

void BotPlayer::Apply(const BotAxes& given, float dt) {
    BotAxes axes = given;
    lastStick_ = axes.forward;
    if (pitchReset_ > 0) {
        // Down as far as the view goes: from there its pitch is known.
        axes.pitch = -BotSteering::kMaxTurnPerFrame;
        if (--pitchReset_ == 0) steering_.PitchAtLowest(lowestPitch_);
    }
    if (std::getenv("QM_BOT_AXES") && next_ < actions_.size() &&
        (actions_[next_].kind == K::Take || actions_[next_].kind == K::Face))
        std::fprintf(stderr, "%lld %s yaw %.2f pitch %.2f fwd %.2f look '%s'\n", senses_.frame,
                     Belief().c_str(), axes.yaw, axes.pitch, axes.forward, senses_.lookTarget.c_str());
    Input::SetScriptedAxis("Vertical", axes.forward);
    Input::SetScriptedAxis("Horizontal", axes.strafe);
    Input::SetScriptedAxis("Horizontal_M", axes.yaw / BotSteering::kDegreesPerLookUnit);
    Input::SetScriptedAxis("Vertical_M", axes.pitch / BotSteering::kDegreesPerLookUnit);
    steering_.Applied(axes, dt);
}

}  // namespace qm
