#include "bot/BotHiding.h"

#include <cmath>

#include "platform/core/Assert.h"

namespace qm {
namespace {

constexpr double kHeardLately = 3;  // seconds: older sounds say nothing of where he is now
constexpr double kOfficerLately = 1.5;
constexpr float kOfficerPast = 4;  // metres east of the crossing

float Flat(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

bool NeighbourAway(const BotSenses& s) {
    const Vector3 n = s.neighbourHeard;
    const bool heard = s.neighbourHeardAt >= 0 && s.gameTime - s.neighbourHeardAt < kHeardLately;
    // Upstairs west of the stairs, or out behind the house.
    return heard && !s.neighbourChasing && ((n.y > 2.9f && n.x < 4.2f) || n.z > 36.5f);
}

bool OfficerClear(const BotSenses& s, Vector3 crossing) {
    const bool heard = s.officerHeardAt >= 0 && s.gameTime - s.officerHeardAt < kOfficerLately;
    return heard && s.officerEastward && s.officerHeard.x > crossing.x + kOfficerPast;
}

Vector3 FleeTarget(const std::vector<Vector3>& places, Vector3 here, Vector3 neighbour) {
    QM_ASSERT(!places.empty(), "FleeTarget needs places to choose from: check FleePlaces first");
    Vector3 best = places.front();
    float bestScore = -1e9f;
    for (const Vector3& p : places) {
        const float score = Flat(p, neighbour) - Flat(p, here);
        if (score > bestScore) {
            bestScore = score;
            best = p;
        }
    }
    return best;
}

const std::vector<Vector3>& FleePlaces(std::string_view scene) {
    // The yard round the neighbour's house; the basement's corners and the laboratory's ends.
    // The yard's west half: its east side offers the free hint, and the neighbour's traps lie
    // at (-13, 1.5) and (6, 16).
    static const std::vector<Vector3> yard{{-10, 0, 15}, {-6, 0, 6}, {2, 0, 6}, {-12, 0, 22}};
    static const std::vector<Vector3> basement{{-5, 0, -5}, {5, 0, -5}, {-5, 0, 4.5f}, {0, 0, 0}};
    static const std::vector<Vector3> none;
    if (scene == "SimpleGameLevel") return yard;
    if (scene == "Level_2") return basement;
    return none;
}

}  // namespace qm
