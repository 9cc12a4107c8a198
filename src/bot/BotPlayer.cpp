#include "bot/BotPlayer.h"

#include <cmath>
#include <cstdio>

#include "platform/input/Input.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshPath.h"

namespace qm {
namespace {

using K = BotAction::Kind;

// The buttons of the HUD's interaction slot, one of which shows at a time.
const char* const kInteractButtons[] = {"DoorInteract",   "InteractBtn", "FireBtn",
                                        "MyDoorButton",   "NoteBtn",     "ShopButton",
                                        "SecretQuestBtn", "GlobusBtn",   "BinocularsBtn"};

constexpr float kArrived = 0.45f;      // metres from a corner that count as there
constexpr float kStuckSeconds = 4;     // without getting nearer: plan again
constexpr int kReplans = 4;            // then the action is given up
constexpr float kFaceSeconds = 6;      // to find the thing looked for
constexpr float kInteractSeconds = 3;  // for its button to answer

const char* KindName(K k) {
    switch (k) {
        case K::Go:
            return "Go";
        case K::Straight:
            return "Straight";
        case K::Crouch:
            return "Crouch";
        case K::Face:
            return "Face";
        case K::Interact:
            return "Interact";
        case K::Forward:
            return "Forward";
        case K::Wait:
            return "Wait";
    }
    return "?";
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
    quest_ = quest;
    actions_ = RouteForQuest(quest);
    next_ = 0;
    actionSeconds_ = questSeconds_ = 0;
    corners_.clear();
    replans_ = 0;
    idleSeconds_ = 0;
    // The game may have turned him (a cut-scene, the start): the heading is learnt again.
    steering_.LoseHeading();
    // A player's pace differs from game to game.
    pause_ = std::uniform_real_distribution<float>(0.1f, 1.2f)(random_);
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
        Tap({"", true, 0, 0, 1280, 720});
    }
}

void BotPlayer::AnswerRevival() {
    // For apples when he has them; otherwise the countdown runs out and the quest starts again.
    for (const char* name : {"AppleButtonCenter", "AppleButton"})
        if (const HudButton* b = senses_.Button(name); b && b->interactable) {
            Tap(*b);
            return;
        }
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
    if (senses_.catches != lastCatches_) {
        lastCatches_ = senses_.catches;
        steering_.LoseHeading();
        corners_.clear();
    }
    if (senses_.quest != quest_) StartQuest(senses_.quest);
    questSeconds_ += dt;

    BotAxes axes;
    tapWait_ -= dt;
    if (senses_.advertShown) {
        if (tapWait_ <= 0 && TapIfShown("CloseButton")) tapWait_ = 0.5f;
        Apply(axes, dt);
        return;
    }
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
    if (pause_ > 0) {
        pause_ -= dt;
    } else if (next_ >= actions_.size()) {
        idleSeconds_ += dt;
    } else {
        actionSeconds_ += dt;
        if (Run(actions_[next_], dt, axes)) {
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
            Press("Crouch");
            return true;
        case K::Face:
            return RunFace(a, axes);
        case K::Interact: {
            for (const char* name : kInteractButtons)
                if (const HudButton* b = senses_.Button(name); b && b->interactable) {
                    Press("Interact");
                    return true;
                }
            return actionSeconds_ > kInteractSeconds;
        }
        case K::Forward:
            axes.forward = a.stick;
            return actionSeconds_ > a.seconds;
        case K::Wait:
            return actionSeconds_ > a.seconds;
    }
    return true;
}

bool BotPlayer::RunGo(const BotAction& a, float dt, BotAxes& axes) {
    if (!steering_.Located() || !steering_.HeadingKnown()) {
        // Steps ahead tell him where he is and which way he faces.
        axes.forward = 0.5f;
        return false;
    }
    const Vector3 here = steering_.Position();
    if (Flat(here, a.at) < kArrived) return true;
    if (corners_.empty()) {
        NavMeshPath path;
        if (a.kind == K::Go && NavMesh::CalculatePath(here, a.at, NavMesh::AllAreas, path) &&
            path.corners.size() >= 2)
            corners_.assign(path.corners.begin() + 1, path.corners.end());
        else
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
    } else if ((sinceProgress_ += dt) > kStuckSeconds) {
        // Stuck on something: plan again from where the steps say he is; in the end give up.
        corners_.clear();
        steering_.LoseHeading();
        return ++replans_ > kReplans;
    }
    axes = steering_.Toward(corners_[corner_], a.stick);
    return false;
}

bool BotPlayer::RunFace(const BotAction& a, BotAxes& axes) {
    if (senses_.lookTarget == a.name) return true;
    if (!steering_.HeadingKnown()) {
        // A step or two to learn which way he faces, then back to it.
        axes.forward = 0.5f;
        return actionSeconds_ > kFaceSeconds * 2;
    }
    // Around the place remembered, in widening looks, until the ray names the thing.
    static const float kSweep[][2] = {{0, 0},   {6, 0}, {-6, 0}, {0, -8}, {6, -8},
                                      {-6, -8}, {0, 8}, {12, 0}, {-12, 0}};
    const float* off = kSweep[sweep_ % std::size(kSweep)];
    const Vector3 eye = steering_.Position();
    const float r = (steering_.Yaw() + steering_.YawError(a.at) + off[0]) * Mathf::Deg2Rad;
    const float d = std::max(0.5f, Flat(eye, a.at));
    const Vector3 target{eye.x + std::sin(r) * d, a.at.y + off[1] * 0.02f * d, eye.z + std::cos(r) * d};
    axes = steering_.LookAt(target);
    if (std::fabs(axes.yaw) < 0.5f && std::fabs(axes.pitch) < 0.5f) {
        faceSeconds_ += 1.0f / 60;
        if (faceSeconds_ > 0.3f) {
            faceSeconds_ = 0;
            ++sweep_;
        }
    }
    return actionSeconds_ > kFaceSeconds;
}

void BotPlayer::Apply(const BotAxes& axes, float dt) {
    Input::SetScriptedAxis("Vertical", axes.forward);
    Input::SetScriptedAxis("Horizontal", axes.strafe);
    Input::SetScriptedAxis("Horizontal_M", axes.yaw / BotSteering::kDegreesPerLookUnit);
    Input::SetScriptedAxis("Vertical_M", axes.pitch / BotSteering::kDegreesPerLookUnit);
    steering_.Applied(axes, dt);
}

}  // namespace qm
