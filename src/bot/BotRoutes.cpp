#include "bot/BotRoutes.h"

#include <algorithm>
#include <map>

namespace qm {
namespace {

using K = BotAction::Kind;

BotAction Go(float x, float z, float stick = 0.5f) {
    return {K::Go, {x, 0, z}, "", stick, 0};
}
BotAction Straight(float x, float z, float stick = 0.5f) {
    return {K::Straight, {x, 0, z}, "", stick, 0};
}
BotAction Face(const char* name, float x, float y, float z) {
    return {K::Face, {x, y, z}, name, 0, 0};
}
BotAction Take(const char* name, float x, float y, float z) {
    return {K::Take, {x, y, z}, name, 0, 0};
}
BotAction Do(K kind, float seconds = 0, float stick = 0.5f) {
    return {kind, {}, "", stick, seconds};
}
BotAction Named(K kind, const char* name) {
    return {kind, {}, name, 0, 0};
}
BotAction Open(const char* door, float x, float y, float z) {
    return {K::Open, {x, y, z}, door, 0, 0};
}

// Night, from his house into the neighbour's: the porch's battery, under the fence, up the
// yard beside the bushes, a wait there until the neighbour is heard upstairs or at the back,
// and in by the front door.
BotAction Unless(const char* what, BotAction a) {
    a.unless = what;
    return a;
}
void AppendUnless(std::vector<BotAction>& route, const char* what, std::initializer_list<BotAction> more) {
    for (BotAction a : more) route.push_back(Unless(what, a));
}

// The basement: first the loaded blaster from the work table (the drone's alarm brings the
// neighbour down, and a shot ends it), the pipe gate's valve from the shelf fitted and
// turned, the turret's button behind it (pressed again until the trace says the turret is
// off), through the keypad door (open when he comes down the stairs) and across the
// laboratory past the switched-off turret, the cutters and the green card from its table.
// Played again after a shot or a catch, what the trace says is done is passed over.
std::vector<BotAction> TheTurretsButton() {
    std::vector<BotAction> route;
    // The valve refused by a full inventory (a slot the HUD does not show may hold a spent
    // stack; quest 9 ends on the try): room made, and taken again.
    AppendUnless(route, "valve", {Do(K::Drop), Go(4.3f, 0), Take("Water Valve", 5.4f, 1.12f, 0)});
    AppendUnless(route, "have:Blaster", {Go(4.2f, 3.0f), Take("Blaster", 4.9f, 0.81f, 3.0f)});
    AppendUnless(
        route, "open:PipeGate",
        {Go(3.0f, 4.7f), Named(K::Hold, "Water Valve"), Face("PipeGate", 3.0f, 1.2f, 6.0f), Do(K::Interact),
         Do(K::Wait, 0.5f), Face("PipeGate", 3.0f, 1.2f, 6.0f), Do(K::Interact), Do(K::Wait, 3)});
    route.push_back(Unless("off:LabTurret", Go(3.0f, 6.6f)));
    for (int press = 0; press < 3; ++press)
        AppendUnless(
            route, "off:LabTurret",
            {Go(2.3f, 7.1f), Face("LabTurretButton", 1.66f, 1.3f, 7.0f), Do(K::Interact), Do(K::Wait, 0.5f)});
    route.push_back(Unless("off:LabTurret", Go(3.0f, 5.2f)));
    // The keypad door's code is on the crate's note (come down the stairs he finds its lock
    // open, and these find nothing to do).
    AppendUnless(route, "open:BasementCodeDoor",
                 {Go(-3.6f, 0.4f), Face("BasementCodeNote", -4.5f, 0.81f, 1.5f), Do(K::ReadNote),
                  Go(-2.5f, 4.8f), Face("BasementCodeLock", -2.5f, 1.15f, 5.9f), Do(K::TypeCode),
                  Face("BasementCodeDoor", -3.0f, 1, 6.0f), Do(K::Interact), Do(K::Wait, 1.5f)});
    // Through the door into the laboratory (where the cutters lie: had, he is through).
    AppendUnless(route, "have:Nippers", {Go(-3.0f, 5.2f), Go(-3.0f, 7.4f)});
    AppendUnless(route, "have:Nippers", {Go(-1.2f, 9.9f), Take("Nippers", -0.6f, 0.87f, 11.1f)});
    AppendUnless(route, "have:Card Green", {Go(0.9f, 10.0f), Take("Card Green", 0.6f, 0.86f, 11.0f)});
    route.insert(route.end(), {Go(-1.6f, 10.0f), Go(-1.6f, 14.5f)});
    return route;
}
}  // namespace

std::vector<BotAction> IntoTheHouse() {
    return {Do(K::Wait, 9),
            Go(-1.8f, -32.4f),
            Take("Battery", -1.8f, 0.05f, -33.5f),
            // The present on his porch step: a blaster, which freezes the neighbour, and a
            // battery for it.
            Go(0, -34.3f),
            Take("Blaster", 0.5f, 0.21f, -35.3f),
            Take("Battery", -0.5f, 0.2f, -35.3f),
            // The strip along the fence is the officer's to watch: across it behind his back.
            Go(-11.25f, -21.0f),
            {K::WaitOfficer, {-11.25f, 0, -16.2f}, "", 0, 90},
            Go(-11.25f, -16.2f, 1),
            Straight(-11.25f, -15.3f, 0.3f),
            Do(K::Crouch),
            Straight(-11.25f, -12.3f),
            Do(K::Stand),
            // The front yard lies in view of the hall's windows: crossed while he is heard far
            // off, from out of his sight by the fence.
            Go(-11.25f, -10.5f),
            Do(K::WaitAway, 120),
            Go(-5, 15),
            Go(-3.9f, 21.0f),
            Go(-3.9f, 22.8f),
            Do(K::WaitAway, 240),
            Go(-1.8f, 22.4f),
            Go(0, 22.6f),
            Open("Door1", 0, 1, 24),
            Do(K::Wait, 1.5f),
            Go(0.3f, 26.6f)};
}
// The shocker from the hall table; its first press loads the battery, the next fires at the
// monitor room's lock; in through its door.
std::vector<BotAction> TheMonitorRoom() {
    return {Go(2.2f, 26.6f),
            Take("Shocker", 2.45f, 0.87f, 25.8f),
            Named(K::Slot, "Shocker"),
            Go(-1.5f, 33.4f),
            Face("MonitorRoomDoor", -2.95f, 1.1f, 33.2f),
            Do(K::Fire, 0, 1),
            Do(K::Wait, 1),
            Go(-1.6f, 33.4f),
            Open("MonitorRoomDoor", -3.0f, 1, 33.0f),
            Do(K::Wait, 1.5f),
            Straight(-2.2f, 33.0f),
            Straight(-5.0f, 33.0f)};
}
std::vector<BotAction> OutOfTheMonitorRoom() {
    return {Straight(-5.0f, 33.0f), Open("MonitorRoomDoor", -3.0f, 1, 33.0f), Do(K::Wait, 1.5f),
            Straight(-2.0f, 33.0f), Straight(-1.2f, 33.2f)};
}
bool InTheMonitorRoom(Vector3 at) {
    return at.x < -3.0f && at.x > -8.0f && at.z > 28.5f && at.z < 36.0f && at.y < 2.0f;
}
bool InTheHouse(Vector3 at) {
    return at.x > -8.0f && at.x < 8.0f && at.z > 24.0f && at.z < 36.0f;
}
// The hall table's note gives the keypad's code; through the keypad's door, the cellar room
// and down its door.
std::vector<BotAction> DownTheCellar() {
    return {Do(K::WaitAway, 60),
            Go(2.5f, 26.6f),
            Face("CodeNote", 2.75f, 0.81f, 25.6f),
            Do(K::ReadNote),
            Go(-1.9f, 25.9f),
            Face("CodeLock", -2.9f, 1.15f, 25.7f),
            Do(K::TypeCode),
            Open("CodeLockDoor", -3.0f, 1, 26.25f),
            Do(K::Wait, 1.5f),
            Straight(-2.0f, 26.25f),
            Straight(-6.6f, 26.25f),
            Face("CellarDoor", -7.88f, 1, 26.25f),
            Do(K::Interact),
            Do(K::Wait, 5)};
}

namespace {

// The first chapter: the street, the yard, the cut-scene, the escape and home.
const std::map<int, std::vector<BotAction>>& Routes() {
    static const std::map<int, std::vector<BotAction>> routes{
        // The gate's padlock, tried from the street.
        {0, {Go(2.0f, -15.0f), Face("GateLock", 0.0f, 1.2f, -14.1f), Do(K::Interact)}},
        // The hole under the fence by the loose boards: crouched he fits through.
        {1,
         {Go(-11.25f, -16.2f), Straight(-11.25f, -15.3f, 0.3f), Do(K::Crouch), Straight(-11.25f, -12.3f),
          Do(K::Forward, 3)}},
        // Up the yard into the cut-scene, which ends on its own.
        {2, {Do(K::Stand), Go(-6, -6), Go(0, -2.5f), Do(K::Forward, 40)}},
        // Back to the gate at a run, the bolt slid from the yard side.
        {3,
         {Do(K::Wait, 1), Go(1.4f, -12.4f, 1), Face("FirstGateLock", 0.1f, 1.2f, -13.9f), Do(K::Interact)}},
        // The gate open, then home to the home door's button.
        {4,
         {Face("Gate", 0.0f, 1.0f, -14.0f), Do(K::Interact), Do(K::Wait, 1.5f), Go(0, -16.5f, 1),
          Go(0, -34.6f, 1), Face("MyDoor", 0, 1.1f, -36), Do(K::Interact), Do(K::Wait, 2)}},
        {5, IntoTheHouse()},
        {6, TheMonitorRoom()},
        {7, DownTheCellar()},
        // The basement's pipe gate, kept shut, then the valve its quest shows on the shelf.
        {8, {Do(K::Wait, 2), Go(2.6f, 2.0f), Go(3.0f, 4.3f), Do(K::Wait, 1)}},
        // A capture keeps what was picked up, and with the cutters and the card the five slots
        // are full: the least needed thing makes room for the valve.
        {9, {Unless("room", Do(K::Drop)), Go(4.3f, 0), Take("Water Valve", 5.4f, 1.12f, 0)}},
        {10, TheTurretsButton()},
        {11, TheAlienKey()},
        {12, TheStairsUp()},
        {13, TheLeversAndTheField()},
        {14, IntoThePortal()},
    };
    return routes;
}

}  // namespace

std::string ItemToDrop(const std::vector<std::string>& items) {
    auto has = [&](const char* item) { return std::find(items.begin(), items.end(), item) != items.end(); };
    if (has("Shocker")) return "Shocker";
    // The card opens the store room, where the key lies.
    if (has("Card Green") && (has("AlienKey") || has("AlienKeyActivated"))) return "Card Green";
    if (has("Battery")) return "Battery";
    return {};
}

const std::vector<BotAction>& RouteForQuest(int quest) {
    static const std::vector<BotAction> none;
    auto it = Routes().find(quest);
    return it == Routes().end() ? none : it->second;
}

}  // namespace qm
