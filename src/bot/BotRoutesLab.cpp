// The laboratory's quests, 11 to 14: the alien key and its puzzle, the stairs to the gallery,
// the levers and the field, the portal.
#include "bot/BotRoutes.h"

namespace qm {
namespace {

using K = BotAction::Kind;

constexpr float kGallery = 3.0f;  // the gallery's floor above the laboratory's
// The view's eye stands 0.6 above a step's place, the steering reckons 0.85 (the routes of
// quests 0 to 10 are aimed with that): a point this much higher is looked at from the same
// angle. Small things near at hand (the card reader) are missed without it.
constexpr float kEyeReckonedHigh = 0.25f;
// Looking down stops this far with a thing in the hand (a card, a key, the cutters).
constexpr float kLowestWithItem = -50;
constexpr float kLowestWithGadget = -60;

// At a run: the neighbour is away most of the time these quests take (and when he comes down,
// the drone's alarm brings him whatever the bot's steps sound like).
BotAction Go(float x, float z, float stick = 1.0f) {
    return {K::Go, {x, 0, z}, "", stick, 0};
}
BotAction Straight(float x, float z, float stick = 0.5f) {
    return {K::Straight, {x, 0, z}, "", stick, 0};
}
BotAction Face(const char* name, float x, float y, float z) {
    return {K::Face, {x, y + kEyeReckonedHigh, z}, name, 0, 0};
}
BotAction Take(const char* name, float x, float y, float z) {
    return {K::Take, {x, y + kEyeReckonedHigh, z}, name, 0, 0};
}
BotAction Do(K kind, float seconds = 0) {
    return {kind, {}, "", 0.5f, seconds};
}
BotAction Named(K kind, const char* name) {
    return {kind, {}, name, 0, 0};
}
// The item into the hand, and the view's pitch learnt again (the hand changes how far down
// it goes).
std::vector<BotAction> InHand(const char* item) {
    return {Named(K::Hold, item), {K::LookDown, {0, kLowestWithItem, 0}, "", 0, 0}};
}
void Append(std::vector<BotAction>& route, const std::vector<BotAction>& more) {
    route.insert(route.end(), more.begin(), more.end());
}
BotAction Unless(const char* what, BotAction a) {
    a.unless = what;
    return a;
}
// Through the store room's door: the green card at its reader and the door opened, each
// passed over once the trace has told it done.
std::vector<BotAction> IntoTheStoreRoom() {
    std::vector<BotAction> route{Go(-4.9f, 10.1f)};
    Append(route, InHand("Card Green"));
    for (BotAction a : {Face("CardReaderGreen", -5.82f, 1.2f, 10.1f), Do(K::Interact), Do(K::Wait, 0.5f)})
        route.push_back(Unless("unlocked:CardReaderGreen", a));
    route.push_back(Go(-4.9f, 8.9f));
    for (BotAction a :
         {Face("LabStoreDoor|LabStoreDoorLeaf", -6.0f, 1, 8.5f), Do(K::Interact), Do(K::Wait, 1.5f)})
        route.push_back(Unless("open:LabStoreDoor", a));
    Append(route, {Go(-5.0f, 8.6f), Go(-8.0f, 8.6f)});
    return route;
}

}  // namespace

// The green card opens the store room, where the alien key lies; then to the laboratory's
// panel, the key held to it, and the puzzle it opens solved.
std::vector<BotAction> TheAlienKey() {
    // First the blaster from the basement's work table (it comes loaded): the drone over the
    // laboratory's west half sees into the store room, and its alarm brings the neighbour.
    std::vector<BotAction> route = InHand("Card Green");  // the pitch known again
    // The turret, on again after a capture reloaded the level: its button behind the pipe gate.
    for (int press = 0; press < 2; ++press)
        for (BotAction a :
             {Go(2.3f, 7.1f), Face("LabTurretButton", 1.66f, 1.3f, 7.0f), Do(K::Interact), Do(K::Wait, 0.5f)})
            route.push_back(Unless("off:LabTurret", a));
    for (BotAction a : {Go(4.2f, 3.0f), Take("Blaster", 4.9f, 0.81f, 3.0f)})
        route.push_back(Unless("have:Blaster", a));
    Append(route, IntoTheStoreRoom());
    for (BotAction a : {Go(-8.4f, 7.6f), Take("AlienKey", -9.4f, 0.62f, 6.6f)})
        route.push_back(Unless("have:AlienKey", a));
    Append(route, {Go(-8.0f, 8.6f), Go(-5.0f, 8.6f), Go(-4.0f, 13.0f), Go(9.0f, 13.0f)});
    Append(route, InHand("AlienKey"));
    Append(route, {Face("LabPanel", 9.85f, 1.3f, 13.0f), Do(K::Interact), Do(K::Puzzle, 240)});
    return route;
}

// The switch by the store room raises the stairs (which the navigation mesh does not know),
// and up them to the gallery.
std::vector<BotAction> TheStairsUp() {
    std::vector<BotAction> route = InHand("Nippers");
    Append(route,
           {Go(6.0f, 15.0f), Go(-4.8f, 12.3f), Face("StairsSwitch", -4.8f, 1.2f, 11.4f), Do(K::Interact),
            Do(K::Wait, 4), Go(-3.0f, 10.6f), Straight(-3.0f, 17.5f), Do(K::Forward, 3)});
    return route;
}

// The levers tried until the barrier goes (three of them, every setting in turn), then the
// cutters at the field's panel.
std::vector<BotAction> TheLeversAndTheField() {
    std::vector<BotAction> route = InHand("Nippers");
    route.push_back(Go(0, 21.0f));
    for (int lever : {1, 2, 1, 3, 1, 2, 1}) {
        static const char* const kNames[] = {"", "Lever1", "Lever2", "Lever3"};
        const float x = -2.0f + static_cast<float>(lever);
        // In front of it, the others off to the sides.
        route.push_back(Unless("levers", Go(x, 21.2f, 0.5f)));
        route.push_back(Unless("levers", Face(kNames[lever], x, kGallery + 1.1f, 21.85f)));
        route.push_back(Unless("levers", Do(K::Interact)));
        route.push_back(Unless("levers", Do(K::Wait, 1)));
    }
    Append(route, {Go(-6.0f, 21.0f), Face("FieldPanel", -6.6f, kGallery + 1.3f, 21.85f), Do(K::Interact),
                   Do(K::Wait, 1)});
    return route;
}

// The activated key in the hand powers the portal's switch; in through the portal.
std::vector<BotAction> IntoThePortal() {
    std::vector<BotAction> route = InHand("AlienKeyActivated");
    Append(route, {Go(-8.4f, 21.0f), Face("PortalSwitch", -8.5f, kGallery + 1.2f, 21.85f), Do(K::Interact),
                   Do(K::Wait, 1), Straight(-9.2f, 19.0f), Do(K::Forward, 5)});
    return route;
}

float LowestPitchHolding(const std::string& item, float emptyHand) {
    if (item.empty()) return emptyHand;
    return item == "Blaster" || item == "Shocker" ? kLowestWithGadget : kLowestWithItem;
}

// The blaster into the hand (looking down stops higher with a gadget) and the drone shot.
std::vector<BotAction> DroneShot(int quest) {
    if (quest < 10 || quest > 12) return {};
    return {
        Named(K::Hold, "Blaster"), {K::LookDown, {0, kLowestWithGadget, 0}, "", 0, 0}, Do(K::ShootDrone, 12)};
}

// The store room's far corner, crouched: its walls between him and the laboratory, and
// between the drone's beat and the bot. Until he has gone up again.
std::vector<BotAction> HidingPlace(int quest) {
    if (quest != 11) return {};
    std::vector<BotAction> route = IntoTheStoreRoom();
    Append(route, {Go(-9.3f, 10.3f, 0.5f), Do(K::Crouch), Do(K::WaitGone, 400), Do(K::Stand)});
    return route;
}

}  // namespace qm
