#pragma once
// The bot's memory of the house: for each quest, what a player who has played it before
// does. Places are where things stand in the level; the bot finds its own way there over
// the navigation mesh and reads the game's answers on the trace.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace qm {

struct BotAction {
    enum class Kind {
        Go,           // walk to `at` over the navigation mesh (`stick`: 0.5 walks quietly, 1 runs)
        Straight,     // walk straight at `at` (through what the mesh does not know: a hole)
        Crouch,       // crouched (the crouch button, unless he is already)
        Stand,        // standing up (the crouch button, unless he already stands)
        Face,         // turn the view onto `at` until the look ray names `name`
        Interact,     // the shown interaction button, once it answers
        Forward,      // straight on at `stick` until the quest changes or `seconds` pass
        Wait,         // `seconds`
        Take,         // the take button on what the view is on (after a Face)
        Slot,         // the inventory slot holding the item `name`, into the hand
        Fire,         // the fire button until something unlocks (a shocker at a lock)
        ReadNote,     // the note button, the code on the note remembered, the panel closed
        TypeCode,     // the lock's keypad opened with the interaction button, the code typed
        WaitAway,     // hidden, until the neighbour is heard far off (upstairs, at the back)
        WaitOfficer,  // off the street's watched strip, until the officer walks off past `at`
        Open,         // the door `name` (the view onto `at`), unless it is seen standing open
        Shoot,        // the fire button, the view held, until a shot freezes or shocks the neighbour
        Puzzle,       // the puzzle screen, once it shows, solved from what it draws (`seconds` at most)
        LookDown,     // down as far as the view goes, which is `at.y` degrees with what is in the hand
        Hold,         // the item `name` in the hand: its slot tapped until the trace says it is there
        ShootDrone,   // the view on the alarming drone where its alarm was heard, the fire button
                      // until it is knocked out (`seconds` at most)
        WaitGone,     // hidden, until the neighbour has gone up out of the basement (`seconds` at most)
        Drop,         // the least needed item (ItemToDrop) into the hand and thrown out
    };
    Kind kind = Kind::Wait;
    Vector3 at;
    std::string name;
    float stick = 0.5f;
    float seconds = 0;
    // Face: done too once the interaction button answers (a thing the look ray does not name,
    // as a card reader on a wall).
    bool byButton = false;
    // Left out when the trace has told so: "open:NAME" (that door stands open),
    // "unlocked:NAME" (that lock was opened), "off:NAME" (that turret was switched off), "have:ITEM" (a slot
    // shows it), "room" (a slot is free), "valve" (the water valve is had or fitted), "levers" (the levers
    // stand right, the barrier they hold is down).
    std::string unless{};
};

// Where looking down stops holding `item` (a gadget, any other thing), `emptyHand` for none.
float LowestPitchHolding(const std::string& item, float emptyHand);

// Of the items a full inventory holds, the one the rest of the game needs least (the spent
// shocker, the green card once the alien key is had, spare batteries); empty when all are
// needed.
std::string ItemToDrop(const std::vector<std::string>& items);

// What to do in quest `quest`, in order; empty for a quest the bot does not know.
const std::vector<BotAction>& RouteForQuest(int quest);
// The night's way from his house into the neighbour's, which a quest begun again after a
// capture (inside the house) needs first.
std::vector<BotAction> IntoTheHouse();
// Back into the hall from the monitor room (where the monitor room's quest ends).
std::vector<BotAction> OutOfTheMonitorRoom();
bool InTheMonitorRoom(Vector3 at);
// Inside the neighbour's house (either floor).
bool InTheHouse(Vector3 at);
// The laboratory's quests (BotRoutesLab.cpp): 11, 12, 13 and 14.
std::vector<BotAction> TheAlienKey();
std::vector<BotAction> TheStairsUp();
std::vector<BotAction> TheLeversAndTheField();
std::vector<BotAction> IntoThePortal();
// A drone's alarm heard in quest `quest`: the gadget into the hand and the drone shot down;
// empty where the bot lets it be.
std::vector<BotAction> DroneShot(int quest);
// Where to hide in quest `quest` while the neighbour is down in the basement and the
// laboratory; empty where the bot does not hide from him.
std::vector<BotAction> HidingPlace(int quest);

}  // namespace qm
