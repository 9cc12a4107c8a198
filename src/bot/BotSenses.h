#pragma once
// What the bot knows of the game: only what the event trace and the HUD's snapshot say.
// Its place comes from its own footsteps (the trace's step noises), the quest from the
// quest events, what it looks at from `look_target`, the buttons from the snapshot.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace qm {

struct HudButton {
    std::string name;
    std::string face;  // the picture on it
    bool interactable = false;
    float x = 0, y = 0, width = 0, height = 0;  // screen pixels, origin bottom left
    Vector2 Center() const { return {x + width / 2, y + height / 2}; }
};

// The sliding-block puzzle as its screen draws it: the board's rectangle, the way out beside
// it and the pictures lying on the board (the blocks, the hint's mark).
struct HudPuzzle {
    bool shown = false;
    HudButton board, exit;
    std::vector<HudButton> pictures;
};

// A footstep the trace reported: where and when.
struct Step {
    Vector3 position;
    long long frame = 0;
    int level = 1;  // how loud: 0 a crouched walk, 1 a walk or a crouched run, 2 a run
};

class BotSenses {
public:
    // One trace line (a JSON object); lines it does not read are ignored.
    void ReadEvent(std::string_view line);
    // This frame's HUD snapshot (HudSnapshot's JSON line).
    void ReadHud(std::string_view json);

    int quest = -1;          // the running quest, -1 before the first
    int questStarts = 0;     // quest_start events: a quest begun again counts too
    int questsFinished = 0;  // distinct quests finished (one played again counts once)
    int chapter = 0;
    std::set<int> finished;
    std::string lookTarget;
    std::string task, hint;
    std::vector<HudButton> buttons;
    bool gameOver = false;   // the game-over panel opened (the trace says so, or the screen shows it)
    int gameOverFrames = 0;  // snapshots in a row showing the game-over panel
    static constexpr int kGameOverFrames = 30;
    HudPuzzle puzzle;
    bool leversRight = false;  // the levers stand as drawn: the barrier is down
    // The neighbour has come down to the basement (and the laboratory), until he goes again.
    bool neighbourDown = false;
    std::set<std::string> unlocked;    // as the trace told, in this level
    std::set<std::string> turretsOff;  // switched off at their buttons, in this level
    // The drone raising the alarm (it sees the bot), where its alarm was heard, and whether
    // it has been knocked out since.
    std::string droneAlarming;
    Vector3 droneHeard;
    double droneHeardAt = -1;
    bool droneKnockedOut = false;
    std::string inHand;  // the item a slot's tap put into the hand, empty once put back
    // Where looking down stops with nothing in the hand: lower at a level's start than once
    // something was put back or thrown.
    float emptyHandLowest = kFirstEmptyHandLowest;
    static constexpr float kFirstEmptyHandLowest = -80, kEmptyHandLowest = -60;
    bool revivalOpen = false;
    bool controlsFrozen = false;
    int catches = 0, revivals = 0, applesSpent = 0;
    double gameTime = 0;
    long long frame = 0;
    std::vector<Step> steps;  // every footstep, oldest first
    std::string scene;
    bool tapPanelShown = false;
    bool advertShown = false;     // an advert card covers the game
    bool advertRewarded = false;  // the card is a rewarded video: closed early, it pays nothing
    double advertShownAt = 0;
    int apples = 0;  // the golden-apple balance
    bool notePanel = false, codePanel = false;
    // The neighbour as he is heard: where his last sound came from, and whether he chases.
    Vector3 neighbourHeard;
    double neighbourHeardAt = -1;
    bool neighbourChasing = false;
    // The officer's steps: where the last one sounded, and whether he walks east (+x).
    Vector3 officerHeard;
    double officerHeardAt = -1;
    bool officerEastward = false;
    // The doors seen to swing, by name: open or shut.
    std::map<std::string, bool> doorOpen;
    int unlocks = 0;
    bool playerControl = true;  // the game lets him move and look (a catch takes that away)
    int neighbourHits = 0;      // shots and traps that froze or shocked the neighbour
    int levelLoads = 0;         // the level's scene loaded (a new start, a restart after a capture)
    std::vector<std::pair<std::string, std::string>>
        texts;  // the HUD's shown texts: name, text  // the loading screen asks for a tap

    const HudButton* Button(std::string_view name) const;
    // The first shown text of that object name, empty when none.
    std::string Text(std::string_view name) const;
};

}  // namespace qm
