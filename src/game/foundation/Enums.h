#pragma once
// Enumerations shared across the game. Values are fixed: they are stored and compared as integers.
#include <cstdint>

namespace qm {

enum class EnemyState : int32_t {
    None = 0,
    Idle = 1,
    Patrol = 2,
    ChasePlayer = 3,
    MoveToPosition = 4,
    Paralyzed = 5,
    Stunned = 6,
    Jumping = 7
};
enum class EnemyAnim : int32_t {
    Idle = 0,
    Walk = 1,
    Run = 2,
    JumpForward = 3,
    Stun = 4,
    Shock = 5,
    Victory = 6
};
enum class ParalyzedType : int32_t { None = 0, Freezed = 1, Shocked = 2 };
enum class ProbeState : int32_t { Work = 0, Paralize = 1 };
enum class RewardedState : int32_t { Shop = 0, Hint = 1, SuperShop = 2 };
enum class GameState : int32_t { Menu = 0, Day = 1, Night = 2, HouseNight = 3, Basement = 4 };
enum class LockType : int32_t { Default = 0, GoldLock = 1, GateLock = 2 };
enum class Clips : int32_t {
    None = 0,
    DoorOpen = 1,
    DoorClose = 2,
    LockedDoor = 3,
    Lock = 4,
    BoltLock = 5,
    Gate = 6,
    Drawer = 7,
    BlasterCharge = 8,
    BlasterShot = 9,
    ShockerShot = 10,
    CameraRed = 11,
    CameraYellow = 12,
    Button = 13,
    AlienLock = 14,
    ElectricFieldOff = 15,
    OpenWater = 16,
    OpenPipeGate = 17,
    PortalStart = 18,
    Leverarm = 19
};
enum class WhoSetTheTrap : int32_t { player = 0, enemy = 1 };
enum class TrapStatus : int32_t { notActive = 0, active = 1 };
enum class TrapChargeStatus : int32_t { charged = 0, discharged = 1, doublePower = 2 };
enum class TrapType : int32_t { SoundTrap = 0, CryoTrap = 1, ElectroTrap = 2 };
enum class GraphicsQuality : int32_t { Low = 0, Mid = 1, High = 2 };
enum class CopWalkDirection : int32_t { Forward = 0, Back = 1 };

// Name of a value as written in scene files and logs ("ChasePlayer"); "?" when out of range.
const char* ClipName(Clips clip);
const char* EnemyStateName(EnemyState state);

}  // namespace qm
