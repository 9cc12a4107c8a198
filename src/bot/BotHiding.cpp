#include "bot/BotHiding.h"

#include <cmath>

#include "platform/core/Assert.h"

namespace qm {
namespace {

constexpr double kHeardLately = 3;  // seconds: older sounds say nothing of where he is now
constexpr double kOfficerLately = 1.5;
constexpr float kOfficerPast = 4;  // metres east of the crossing
constexpr double kNearLately = 2;
constexpr float kChaseGivesUp = 22;  // metres: he gives a chase up at 20

// Heights of a sound or a step: the ground floor up to 1.2, the upper floor from 3.0 (his
// steps sound at his feet, the player's a little above), the stairs between.
enum class Floor { Down, Stairs, Up };
Floor FloorAt(float y) {
    return y >= 3.0f ? Floor::Up : y > 1.2f ? Floor::Stairs : Floor::Down;
}

float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

bool NeighbourAway(const BotSenses& s) {
    const Vector3 n = s.neighbourHeard;
    const bool heard = s.neighbourHeardAt >= 0 && s.gameTime - s.neighbourHeardAt < kHeardLately;
    // Upstairs west of the stairs, or out behind the house east of the monitor room (from the
    // west of his back garden he sees through its windows and door into the hall).
    return heard && !s.neighbourChasing && ((n.y > 2.9f && n.x < 4.2f) || (n.z > 36.5f && n.x > -2.0f));
}

bool OfficerClear(const BotSenses& s, Vector3 crossing) {
    const bool heard = s.officerHeardAt >= 0 && s.gameTime - s.officerHeardAt < kOfficerLately;
    return heard && s.officerEastward && s.officerHeard.x > crossing.x + kOfficerPast;
}

bool NeighbourNear(const BotSenses& s, Vector3 here, float metres) {
    if (s.neighbourHeardAt < 0 || s.gameTime - s.neighbourHeardAt >= kNearLately) return false;
    // On his floor, or one of them on the stairs between the floors.
    const Floor his = FloorAt(s.neighbourHeard.y), mine = FloorAt(here.y);
    const bool reachable = his == mine || his == Floor::Stairs || mine == Floor::Stairs;
    return reachable && Flat(s.neighbourHeard, here) < metres;
}

Vector3 FleeTarget(const std::vector<Vector3>& places, Vector3 here, Vector3 neighbour) {
    QM_ASSERT(!places.empty(), "FleeTarget needs places to choose from: check FleePlaces first");
    const Vector3* best = nullptr;
    for (const Vector3& p : places)
        if (Flat(p, neighbour) >= kChaseGivesUp && Flat(p, here) + 2 < Flat(p, neighbour) &&
            (!best || Flat(p, here) < Flat(*best, here)))
            best = &p;
    if (best) return *best;
    best = &places.front();
    for (const Vector3& p : places)
        if (Flat(p, neighbour) > Flat(*best, neighbour)) best = &p;
    return *best;
}

const std::vector<Vector3>& FleePlaces(std::string_view scene) {
    // The yard's west half (its east side offers the free hint, the neighbour's traps lie at
    // (-13, 1.5) and (6, 16), and the way behind the house passes the window he jumps); the
    // basement's corners.
    static const std::vector<Vector3> yard{{-10, 0, 15}, {-6, 0, 6}, {2, 0, 6}, {-12, 0, 22}};
    static const std::vector<Vector3> basement{{-5, 0, -5}, {5, 0, -5}, {-5, 0, 4.5f}, {4.5f, 0, 4.5f}};
    static const std::vector<Vector3> none;
    if (scene == "SimpleGameLevel") return yard;
    if (scene == "Level_2") return basement;
    return none;
}

}  // namespace qm
