#include "game/foundation/Enums.h"

#include "platform/core/Fields.h"

namespace qm {

// Scene files may name enumeration values instead of giving numbers.
QM_ENUM_NAMES(EnemyState, {{"None", 0},
                           {"Idle", 1},
                           {"Patrol", 2},
                           {"ChasePlayer", 3},
                           {"MoveToPosition", 4},
                           {"Paralyzed", 5},
                           {"Stunned", 6},
                           {"Jumping", 7}});
QM_ENUM_NAMES(
    EnemyAnim,
    {{"Idle", 0}, {"Walk", 1}, {"Run", 2}, {"JumpForward", 3}, {"Stun", 4}, {"Shock", 5}, {"Victory", 6}});
QM_ENUM_NAMES(ParalyzedType, {{"None", 0}, {"Freezed", 1}, {"Shocked", 2}});
QM_ENUM_NAMES(ProbeState, {{"Work", 0}, {"Paralize", 1}});
QM_ENUM_NAMES(RewardedState, {{"Shop", 0}, {"Hint", 1}, {"SuperShop", 2}});
QM_ENUM_NAMES(GameState, {{"Menu", 0}, {"Day", 1}, {"Night", 2}, {"HouseNight", 3}, {"Basement", 4}});
QM_ENUM_NAMES(LockType, {{"Default", 0}, {"GoldLock", 1}, {"GateLock", 2}});
QM_ENUM_NAMES(Clips,
              {{"None", 0},          {"DoorOpen", 1},      {"DoorClose", 2},    {"LockedDoor", 3},
               {"Lock", 4},          {"BoltLock", 5},      {"Gate", 6},         {"Drawer", 7},
               {"BlasterCharge", 8}, {"BlasterShot", 9},   {"ShockerShot", 10}, {"CameraRed", 11},
               {"CameraYellow", 12}, {"Button", 13},       {"AlienLock", 14},   {"ElectricFieldOff", 15},
               {"OpenWater", 16},    {"OpenPipeGate", 17}, {"PortalStart", 18}, {"Leverarm", 19}});
QM_ENUM_NAMES(WhoSetTheTrap, {{"player", 0}, {"enemy", 1}});
QM_ENUM_NAMES(TrapStatus, {{"notActive", 0}, {"active", 1}});
QM_ENUM_NAMES(TrapChargeStatus, {{"charged", 0}, {"discharged", 1}, {"doublePower", 2}});
QM_ENUM_NAMES(TrapType, {{"SoundTrap", 0}, {"CryoTrap", 1}, {"ElectroTrap", 2}});
QM_ENUM_NAMES(GraphicsQuality, {{"Low", 0}, {"Mid", 1}, {"High", 2}});
QM_ENUM_NAMES(CopWalkDirection, {{"Forward", 0}, {"Back", 1}});

namespace {
template <class E>
const char* NameOf(E value) {
    const EnumInfo* info = EnumRegistry::Find(typeid(E));
    const char* n = info ? info->NameOf(static_cast<int>(value)) : nullptr;
    return n ? n : "?";
}
}  // namespace

const char* ClipName(Clips clip) {
    return NameOf(clip);
}

const char* EnemyStateName(EnemyState state) {
    return NameOf(state);
}

}  // namespace qm
