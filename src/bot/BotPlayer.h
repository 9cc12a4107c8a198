#pragma once
// The bot: a player who sees the game only through the event trace and the HUD's snapshot,
// remembers the house (its routes and the navigation mesh's paths) and acts only through
// input: the move and look axes, the buttons, touches on the screen.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bot/BotPuzzle.h"
#include "bot/BotRoutes.h"
#include "bot/BotSenses.h"
#include "bot/BotSteering.h"
#include "platform/input/Input.h"

namespace qm {

// What a run comes to, for its closing line.
struct BotSummary {
    int questsFinished = 0, lastQuest = -1;
    bool gameOver = false;
    double gameTime = 0;
    int catches = 0, revivals = 0, applesSpent = 0;
    std::string doing;  // what it was about when the run ended
};

class BotPlayer {
public:
    explicit BotPlayer(uint64_t seed);
    // One frame: takes in what the game reported since the last frame and what its HUD
    // shows, then sets the input for the next one.
    void Frame(const std::vector<std::string>& newEvents, const std::string& hudJson, float dt);
    const BotSenses& Senses() const { return senses_; }
    // What it is about, for its log: "quest 1: Go -11.25 -15.6".
    std::string Doing() const;
    BotSummary Summary() const;
    // Where it believes it is and faces: "x z yaw", for its log.
    std::string Belief() const;
    // Out of ideas: the running quest's route is done (or unknown) and kGiveUpSeconds went by
    // without the quest moving on.
    static constexpr float kGiveUpSeconds = 90;
    // A route played through without the quest moving on is played again, this often.
    static constexpr int kRouteTries = 6;
    bool GaveUp() const {
        return next_ >= actions_.size() && (idleSeconds_ > kGiveUpSeconds || tries_ >= kRouteTries);
    }
    // Seconds of game time it has spent on the running quest.
    float SecondsOnQuest() const { return questSeconds_; }

private:
    void StartQuest(int quest);
    // Runs the current action; true when it is done.
    bool Run(const BotAction& a, float dt, BotAxes& axes);
    bool RunGo(const BotAction& a, float dt, BotAxes& axes);
    bool RunFace(const BotAction& a, BotAxes& axes);
    bool RunFire(const BotAction& a, BotAxes& axes);
    bool RunReadNote();
    bool RunTypeCode();
    bool RunOpen(const BotAction& a, BotAxes& axes);
    // The trace showed `door` swing open, and not shut since.
    bool DoorSeenOpen(const std::string& door) const;
    // Runs (`stick` 1) or walks off from the neighbour, then hides, then takes the route up again.
    void Flee(float stick);
    // Revived with a gadget in the inventory: into the hand and fired at the catcher.
    void ShootTheCatcher();
    bool RunShoot();
    bool NeighbourHeardLately() const;
    // Chased, or his steps near in the house at night.
    bool Threatened() const;
    bool RunPuzzle(const BotAction& a, float dt);
    // Whether the trace says the action has nothing left to do (its `unless`).
    bool NotNeeded(const BotAction& a) const;
    // Whether an inventory slot shows the item.
    bool Has(const std::string& item) const;
    // The inventory slot whose picture is the item's, or none.
    const HudButton* SlotShowing(const std::string& item) const;
    // A tap on the slot showing the item; false when none does.
    bool TapSlot(const std::string& item);
    // Fewer slots show items than a pick-up may fill (the inventory's five).
    static constexpr int kSlots = 5;
    bool SlotFree() const;
    // The full inventory's least needed item, thrown out to make room.
    bool RunDrop();
    std::string dropping_;
    // A drone raising the alarm where the running quest's route goes: it is shot down, then
    // the route goes on from its start.
    void ShootIfWatched();
    bool RunShootDrone(const BotAction& a, BotAxes& axes);
    // The neighbour down where the running quest's route goes: to its hiding place until he
    // has gone, then the route again.
    void HideIfHunted();
    void React(std::vector<BotAction> actions);
    bool InteractShown() const;
    void Press(const char* button);
    void Tap(const HudButton& b);
    void AnswerRevival();
    // The scenes around the levels: the policy window, the menu, the loading screen.
    void PlayMenus();
    bool TapIfShown(const char* name);
    void Apply(const BotAxes& axes, float dt);

    BotSenses senses_;
    BotSteering steering_;
    std::mt19937_64 random_;  // its own: the game's random source stays the game's
    int quest_ = -1;
    int questStarts_ = 0;
    int tries_ = 0;  // times the running quest's route was played through
    std::vector<BotAction> actions_;
    size_t next_ = 0;
    float actionSeconds_ = 0, questSeconds_ = 0, pause_ = 0;
    std::vector<std::string> releaseNext_;
    bool tapDown_ = false;
    Vector2 tapAt_;
    // Go: the planned corners, progress and retries.
    std::vector<Vector3> corners_;
    size_t corner_ = 0;
    float bestDistance_ = 1e9f, sinceProgress_ = 0;
    int replans_ = 0;
    int sweep_ = 0;
    float faceSeconds_ = 0;
    int lastCatches_ = 0;
    float tapWait_ = 0;
    float advertSeconds_ = 0;
    int pitchReset_ = 0;
    float lowestPitch_ = BotSteering::kLowestPitch;  // where looking down stops, as last learnt
    int revivalsSeen_ = 0;
    double lastFlee_ = -100;
    bool pitchResetPending_ = false;
    int hitsAtShot_ = -1;
    float unsureSeconds_ = 0;
    bool crouched_ = false;  // as its steps sound
    float lastStick_ = 0;
    size_t stepsHeard_ =
        0;  // walking on to learn the heading  // seconds left of running from the neighbour after a revival
            // // frames left of looking down to learn the view's pitch again
    float idleSeconds_ = 0;
    int levelLoadsAtQuest_ = 0;
    int unlocksAtStart_ = -1;  // Fire: the unlocks before it
    int presses_ = 0;
    float lastPress_ = 0;
    std::string code_;  // read off a note
    size_t typed_ = 0;
    bool keyDown_ = false;
    Key keyHeld_ = Key::None;  // with nothing left to do in this quest  // between taps on the menus
    PuzzleHand puzzleHand_;
    bool puzzleSeen_ = false;
    // Playing a reaction instead of the route: the drone's shot, the hiding place.
    bool shooting_ = false, hiding_ = false;
};

}  // namespace qm
