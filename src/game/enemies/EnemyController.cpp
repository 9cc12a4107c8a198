/*
 * Runs the neighbour as one state object at a time, whose routine ManageStates starts once from
 * Update. Sight tests, noises, hits and link jumps all act by installing a new state through
 * SetState, while PlayerCaught and ToExit stop the routines directly. CurrentState holds the
 * object that does the work, and `_state`, set through WriteState, is what the guards here read;
 * the two can differ, for example after a catch. Awake has to claim the level's single slot first,
 * since Start and Update return at once without it.
 */
#include "game/enemies/EnemyController.h"

#include "game/enemies/CopController.h"
#include "game/enemies/NeighbourStates.h"
#include "game/enemies/OnYardDetection.h"
#include "game/foundation/ConstNames.h"
#include "game/foundation/Enums.h"
#include "game/foundation/PlayerBody.h"
#include "game/foundation/PlayerData.h"
#include "game/foundation/PreferenceFlags.h"
#include "game/foundation/SceneController.h"
#include "game/foundation/SceneSingleton.h"
#include "game/foundation/WorldSound.h"
#include "game/quests/QuestController.h"
#include "game/services/Analitics.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Fields.h"
#include "platform/core/LevelContext.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/io/SceneFile.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CharacterFigure.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/PlayerPrefs.h"

namespace qm {

REGISTER_COMPONENT(EnemyController);

EnemyController* EnemyController::Instance = nullptr;
Event EnemyController::OnStartChasing;
Event EnemyController::OnFinishChasing;

namespace {

// Compared with the number of the active scene, not with the stored chapter.
constexpr int kChapterThreeIndex = 4;
constexpr float kOfficerCover = 10;  // the neighbour leaves a player near the officer to him
constexpr float kSideProbe = 1.5f;   // how far the sight test feels beside a hidden player
constexpr float kSampleRadius = 2;
constexpr float kHitSpeed = 1;  // a loose object faster than this stuns him
constexpr float kExitReach = 3;
// Speed change for each frame, not each second, so braking and speeding up take longer at a low
// frame rate.
constexpr float kBrakeStep = 0.5f;
constexpr float kCrawlSpeed = 0.1f;
constexpr float kCardOffset = 1;

// A stun counts as well, so the guards that ask here hold him after a thrown object just as after
// a trap.
bool Paralysed(EnemyState s) {
    return s == EnemyState::Paralyzed || s == EnemyState::Stunned;
}

// The audible range of a noise level as a walking distance; 0 for silence.
float AudibleRange(int level) {
    // A level outside 1 to 3 gets range 0, which only a path of length 0 can satisfy.
    switch (level) {
        case 1:
            return 5;
        case 2:
            return 20;
        case 3:
            return 100;
        default:
            return 0;
    }
}

}  // namespace

// Runtime values such as `_state`, isJumping and offMeshesEnabled are left out, and so is
// copTransform, which Start finds by tag.
void EnemyController::Reflect(Fields& f) {
    f("_transform", _transform);
    f("charTransform", charTransform);
    f("NavAgent", NavAgent);
    f("fieldOfView", fieldOfView);
    f("distToDetect", distToDetect);
    f("_animator", _animator);
    f("WalkSpeed", WalkSpeed);
    f("RunSpeed", RunSpeed);
    f("_dizzyTime", _dizzyTime);
    f("_shockedTime", _shockedTime);
    f("_frozenTime", _frozenTime);
    f("freezeTexture", freezeTexture);
    f("mainTexture", mainTexture);
    f("skinnedMeshRenderer", skinnedMeshRenderer);
    f("playerMask", playerMask);
    f("enemyMask", enemyMask);
    f("_disableAI", _disableAI);
    f("exitPoint", exitPoint);
    f("voice", voice);
    f("chaseClip", chaseClip);
    f("caughtClip", caughtClip);
    f("brakeClip", brakeClip);
}

void EnemyController::Awake() {
    // A failed claim returns before anything is provided, so a second copy can't replace the first
    // one's services, and its registered_ stays false.
    if (!SceneSingleton::Claim(
            Instance, *this, SecondCopy::RemovesItsObject,
            "EnemyController: a second neighbour in one scene destroys itself; keep one per level"))
        return;
    registered_ = true;
    Context().Provide<PlayerChase>(*this);
    Context().Provide<NoiseHearing>(*this);
}

void EnemyController::OnDestroy() {
    StopAllRoutines();
    // The services are withdrawn only when Release succeeds, so that a duplicate going away
    // doesn't take them from the neighbour who stays.
    if (!SceneSingleton::Release(Instance, *this)) return;
    Context().Withdraw<PlayerChase>(*this);
    Context().Withdraw<NoiseHearing>(*this);
}

bool EnemyController::PlayerChased() const {
    const CopController* cop = CopController::copController;
    return _state == EnemyState::ChasePlayer || (cop && cop->currentState == EnemyState::ChasePlayer);
}

Vector3 EnemyController::PlayerPosition() const {
    if (PlayerBody* body = Context().GetOrNull<PlayerBody>())
        if (Node* n = body->BodyNode()) return n->Position();
    return PlayerData::_playerPosition;
}

void EnemyController::Start() {
    if (!registered_) return;
    if (!_transform) _transform = &node();
    if (charTransform) _startLocalPos = charTransform->LocalPosition();
    // With no officer in the level copTransform stays null, and SightTest then leaves out the
    // cover rule.
    if (SceneObject* cop = Engine::Current()->FindWithTag(ConstNames::COP_TAG)) copTransform = &cop->node;
    ShowTexture(false);
    if (!NavAgent) NavAgent = gameObject()->GetComponent<qm::NavAgent>();
    if (!_animator) _animator = gameObject()->GetComponentInChildren<Animator>();
    // The figure is looked for on the model's own object first and among this object's children
    // second; if both fail, LateUpdate does nothing.
    Node* model = charTransform ? charTransform.Get() : &node();
    figure_ = model->Owner().GetComponent<CharacterFigure>();
    if (!figure_) figure_ = gameObject()->GetComponentInChildren<CharacterFigure>();
    // A new game or chapter 1 starts him in NoneState, and the flag is cleared so that it counts
    // for one start only. Otherwise he begins idle, unless his AI is disabled or an idle state was
    // installed before Start ran, which is then kept rather than restarted.
    if (PreferenceFlags::GetBool("NewGameStarted") || PlayerPrefs::GetInt(ConstNames::CURRENT_CHAPTER) == 1) {
        SetState(std::make_shared<NoneState>(this));
        PreferenceFlags::SetBool("NewGameStarted", false);
    } else if (!_disableAI && !(CurrentState && CurrentState->Kind() == EnemyState::Idle)) {
        SetState(std::make_shared<IdleWaitingState>(this));
    }
    // Keeps the configured cone readable through InitialFieldOfView() even if fieldOfView is
    // changed later.
    _initialFieldOfView = fieldOfView;
}

void EnemyController::SetState(std::shared_ptr<BaseState> newState) {
    if (newState)
        EventTrace::Emit("enemy_state_set", {{"enemy", "neighbor"}, {"state", newState->StateName}});
    // The trace has to read StateName before this move, which leaves newState empty. A null state
    // is passed on without a trace event.
    StateMashine::SetState(std::move(newState));
}

void EnemyController::WriteState(EnemyState state) {
    // Writing the same value again does nothing, so callers may repeat it without flooding the
    // trace.
    if (state == _state) return;
    _state = state;
    EventTrace::Emit("enemy_state", {{"enemy", "neighbor"}, {"state", EnemyStateName(state)}});
}

void EnemyController::Update() {
    if (!registered_ || _disableAI) return;
    // Checked before ManageStates so that the jump's routine can start in the same frame.
    // isJumping keeps a new JumpState from being installed on each further frame he spends on the
    // link.
    if (NavAgent && NavAgent->IsOnOffMeshLink() && !isJumping) {
        SetState(std::make_shared<JumpState>(this));
        isJumping = true;
    }
    ManageStates();
    // In mid-jump neither the end of a chase nor a new sighting is handled; both wait until
    // isJumping is cleared.
    if (isJumping) return;
    // offMeshesEnabled works as a latch: clearing it before raising the event makes a finished
    // chase report once, until the flag is set again.
    if (_state != EnemyState::ChasePlayer && offMeshesEnabled) {
        offMeshesEnabled = false;
        EventTrace::Emit("chase_end", {{"enemy", "neighbor"}});
        OnFinishChasing.Raise();
    }
    // The distance check is cheap and spares the quest, cone and ray tests when the player is far
    // off.
    if (Vector3::Distance(node().Position(), PlayerPosition()) < distToDetect) SightTest();
}

// The old routines must stop before the new one starts, or it would be stopped with them. This
// also ends a brake, a speed-up or an exit walk in progress. isOnProcess tells ManageStates not to
// start the same state again next frame.
void EnemyController::Dispatch(BaseState& state, Routine routine) {
    StopAllRoutines();
    state.isOnProcess = true;
    StartRoutine(std::move(routine));
}

void EnemyController::ManageStates() {
    std::shared_ptr<BaseState> state = CurrentState;  // a routine may replace it
    if (!state) return;
    // NoneState has no routine: its None() runs once, guarded by isEntryDone, and on later frames
    // nothing is dispatched for it.
    if (state->Kind() == EnemyState::None && !state->isEntryDone) {
        state->None();
        state->isEntryDone = true;
        return;
    }
    if (state->isOnProcess) return;
    switch (state->Kind()) {
        case EnemyState::Idle:
            Dispatch(*state, state->IdleWaiting());
            break;
        case EnemyState::Patrol:
            Dispatch(*state, state->Patroling());
            break;
        case EnemyState::MoveToPosition:
            // _noiseLocation is read at dispatch, which can come after the state was installed, so
            // it must be stored before SetState.
            Dispatch(*state, state->WalkToDestination(_noiseLocation));
            break;
        case EnemyState::ChasePlayer:
            Dispatch(*state, state->ChasePlayer(OnStartChasing));
            break;
        case EnemyState::Jumping:
            Dispatch(*state, state->Jump());
            break;
        case EnemyState::Stunned:
            // HitByObject saves the state to return to, but that is null if he had none; the stun
            // state then stands in for itself so the routine gets a non-null state.
            if (!_savedState) _savedState = state;
            Dispatch(*state, state->Stunned(_savedState));
            break;
        default:
            break;  // paralysis is started by whoever installs it
    }
}

// Gates both chasing on sight and walking to a noise. In the chapter three scene the yard flag
// makes no difference.
bool EnemyController::IsInYardOrChapterThree() const {
    return OnYardDetection::onYard || SceneController::GetActiveSceneInt() == kChapterThreeIndex;
}

// Every test must pass in turn: quest number 3 or higher, inside the cone, a clear ray, and no
// officer near the player.
void EnemyController::SightTest() {
    QuestController* quests = QuestController::Instance.Get();
    if (!quests || !quests->_activeQuest) {
        Log::Info("Quest NULL");
        return;
    }
    if (quests->_activeQuest->questNumber < 3) return;
    // The eye sits one agent height above his position along his own up axis, or 2 units up when
    // he has no agent.
    const float agentHeight = NavAgent ? NavAgent->height : 2;
    const Vector3 eye = node().Position() + node().Up() * agentHeight;
    const Vector3 dir = PlayerData::_playerPosition - eye;
    // The cone is split evenly about his forward axis: 160 means less than 80 degrees to either
    // side, and exactly 80 is unseen. The angle is taken in three dimensions, so a player far
    // above or below can fall outside it.
    if (!(Vector3::Angle(dir, node().Forward()) < fieldOfView / 2)) return;
    RaycastHit hit;
    if (!Physics::Raycast(eye, dir, hit, distToDetect, enemyMask)) return;
    // The ray reports what it met first, so a wall or a prop in front of the player ends the test
    // here.
    if (!hit.collider || !hit.collider->CompareTag(ConstNames::PLAYER_TAG)) return;
    // Exactly kOfficerCover units away still counts as near the officer.
    if (copTransform && Vector3::Distance(PlayerPosition(), copTransform->Position()) <= kOfficerCover)
        return;
    FollowSighting();
}

void EnemyController::FollowSighting() {
    // Stored before any other check, so the sighting is remembered even when he has no agent or
    // may not chase.
    PlayerData::_lastSightPosition = PlayerData::_playerPosition;
    if (!NavAgent) return;
    const bool reachable = IsInYardOrChapterThree();
    if (reachable) {
        NavMeshPath path;
        NavAgent->CalculatePath(PlayerData::_lastSightPosition, path);
        // Only a complete path is followed straight to the player; a partial one would leave him
        // stopping short.
        if (path.status == NavMeshPathStatus::PathComplete) {
            NavAgent->SetDestination(PlayerData::_lastSightPosition);
        } else {
            // He cannot walk to where the player stands (a ledge, a table): aim beside him,
            // on the side the player has room.
            const Vector3 player = PlayerPosition();
            const Vector3 right =
                Context().GetOrNull<PlayerBody>() && Context().GetOrNull<PlayerBody>()->BodyNode()
                    ? Context().GetOrNull<PlayerBody>()->BodyNode()->Right()
                    : Vector3::Right();
            const bool wallOnRight = Physics::Raycast(player, right, kSideProbe, playerMask);
            const Vector3 candidate = player + Vector3{0, -1, 0} + right * (wallOnRight ? 2.0f : -2.0f);
            NavMeshHit near;
            // On success the remembered position moves to the sampled point too, so it matches
            // where he is heading. On failure the agent keeps whatever destination it had.
            if (NavMesh::SamplePosition(candidate, near, kSampleRadius, NavMesh::AllAreas)) {
                PlayerData::_lastSightPosition = near.position;
                NavAgent->SetDestination(near.position);
            } else {
                Log::Info("NoneSamplePoint");
            }
        }
    }
    // Leaving out a running chase stops each new sighting from restarting it, and a held neighbour
    // can't break free by seeing the player.
    const bool free = _state != EnemyState::ChasePlayer && !Paralysed(_state);
    // With no PlayerBody to ask, the chapter counts as still being played.
    const bool playing =
        !(Context().GetOrNull<PlayerBody>() && Context().GetOrNull<PlayerBody>()->ChapterComplete());
    // HasPath is needed as well, so that he doesn't begin a chase with nowhere to walk.
    if (free && playing && reachable && NavAgent->HasPath()) {
        SetState(std::make_shared<ChasePlayerState>(this));
        Analitics::EnemyActionEvent("neighbor");
    }
}

// Adds up the legs from him through the path's corners and then on to the target. From (0, 0, 0)
// by a corner at (3, 0, 0) to (3, 0, 4) it gives 3 + 4 = 7. With no usable agent there are no
// corners, and the result is the straight-line distance. The last leg also covers a path that ends
// short of the target.
float EnemyController::CalcPathLength(Vector3 targetPosition) const {
    NavMeshPath path;
    if (NavAgent && NavAgent->IsActiveAndEnabled() && gameObject()->ActiveInHierarchy())
        NavAgent->CalculatePath(targetPosition, path);
    float length = 0;
    Vector3 previous = node().Position();
    for (const Vector3& corner : path.corners) {
        length += Vector3::Distance(previous, corner);
        previous = corner;
    }
    return length + Vector3::Distance(previous, targetPosition);
}

void EnemyController::StartWalkToNoise(Vector3 noiseLocation, int noiseLevel) {
    // A chase, a stun, a paralysis or a jump outranks any noise.
    if (_disableAI || !gameObject()->ActiveInHierarchy() || _state == EnemyState::ChasePlayer ||
        Paralysed(_state) || noiseLevel == 0 || isJumping)
        return;
    const float length = CalcPathLength(noiseLocation);
    // Walking distance decides, not the straight line: a level 2 noise just behind a wall is
    // missed if the way round is 25 units, since its range is 20.
    const bool audible = length <= AudibleRange(noiseLevel);
    // Sent before the audible check, so the trace shows the noises he missed as well.
    EventTrace::Emit("noise_heard",
                     {{"enemy", "neighbor"}, {"level", noiseLevel}, {"path", length}, {"audible", audible}});
    if (!audible) return;
    // Already on his way to a noise, he is only given a new destination; a new state would restart
    // his routine.
    if (_state == EnemyState::MoveToPosition) {
        if (NavAgent) NavAgent->SetDestination(noiseLocation);
        return;
    }
    if (QuestController::ActiveQuestNumber() >= 3 && IsInYardOrChapterThree())
        WalkToDestination(noiseLocation);
}

void EnemyController::WalkToDestination(Vector3 targetPosition) {
    // Must come before SetState, because ManageStates hands this value to the routine.
    _noiseLocation = targetPosition;
    SetState(std::make_shared<WalkToDestinationState>(this));
}

// Leaves the agent's speed at 0, so he stays put until something sets it again.
void EnemyController::StartWaitOnPoint() {
    ShowTexture(false);
    if (NavAgent) NavAgent->speed = 0;
    if (CurrentState) CurrentState->isOnProcess = true;
    SetState(std::make_shared<IdleWaitingState>(this));
}

void EnemyController::PlayerCaught() {
    const Vector3 to = PlayerPosition() - node().Position();
    // Height is dropped so that he turns only about the vertical axis. The threshold is a squared
    // length, about 0.0001 units, and avoids building a rotation from a zero direction when he
    // stands right at the player.
    if (Vector3{to.x, 0, to.z}.SqrMagnitude() > 1e-8f)
        node().SetRotation(Quaternion::LookRotation({to.x, 0, to.z}));
    StopAllRoutines();
    if (NavAgent) NavAgent->speed = 0;
    // CurrentState stays as it was and only `_state` changes; with the latch still set, the next
    // Update outside a jump then reports the end of the chase.
    WriteState(EnemyState::Idle);
    SetAnimation(EnemyAnim::Victory);
}

// Does the work of Dispatch itself, because ManageStates has no case for paralysis. The state to
// return to is taken before SetState replaces it, and the old routines are stopped so they can't
// go on moving him.
void EnemyController::ParalyzedFromTrap(ParalyzedType stateType, float time) {
    _savedState = CurrentState;
    auto state = std::make_shared<ParalyzedState>(this);
    SetState(state);
    StopAllRoutines();
    state->isOnProcess = true;
    StartRoutine(state->Paralyzed(stateType, time, _savedState));
}

void EnemyController::HitByProjectile(bool shock, Vector3 projectilePosition) {
    ParalyzedFromTrap(shock ? ParalyzedType::Shocked : ParalyzedType::Freezed,
                      shock ? _shockedTime : _frozenTime);
    if (!shock || PlayerPrefs::HasKey(ConstNames::SILVER_KEY_DROPPED)) return;
    // The silver card comes out once in a whole game, with the first shock he takes.
    SceneObject* card =
        InstantiateResource("InventoryItems/Card Silver", projectilePosition, Quaternion::Identity());
    // Returning here leaves the key unset, so a later shock tries to drop the card again.
    if (!card) {
        Log::Warn("EnemyController: no template InventoryItems/Card Silver; the silver card is not dropped");
        return;
    }
    // The offset runs along the world axes whichever way he faces: at (4, 0, 2) the card lands at
    // (5, 1, 3).
    card->node.SetPosition(node().Position() + Vector3{kCardOffset, kCardOffset, kCardOffset});
    Log::Info("CARD DROPPED");
    PlayerPrefs::SetInt(ConstNames::SILVER_KEY_DROPPED, 1);
    EventTrace::Emit("card_dropped", {{"item", "Card Silver"}});
}

// Only saves and installs; the stun routine starts in the next ManageStates, which passes it
// `_savedState`.
void EnemyController::HitByObject() {
    _savedState = CurrentState;
    SetState(std::make_shared<StunnedState>(this));
    Analitics::EffectHitEvent("neighbor");
}

void EnemyController::OnCollisionEnter(Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag(ConstNames::MAP_OBJECT_TAG)) return;
    // An object without a rigidbody, or one moving at kHitSpeed or slower, doesn't stun him, so
    // brushing against resting things is harmless.
    if (!collision.rigidbody || collision.otherVelocity.Magnitude() <= kHitSpeed) return;
    HitByObject();
}

void EnemyController::OnTriggerEnter(Collider& other) {
    // Applies in whatever state he is, not just during a chase.
    if (other.CompareTag("StopChasing")) SetState(std::make_shared<IdleWaitingState>(this));
}

void EnemyController::Say(const std::string& clip) {
    WorldSound::PlayOneShot(voice ? *voice : WorldSound::SourceOf(*gameObject()), clip);
}

// Started beside the state's routine instead of through Dispatch, so his walk or chase goes on
// while he slows. A state dispatched meanwhile cancels the brake and leaves the speed where it
// was.
void EnemyController::BreakCorStart() {
    StartRoutine(Braking());
}

Routine EnemyController::Braking() {
    qm::NavAgent* agent = NavAgent.Get();
    if (!agent) co_return;
    // In a chase, a noise walk or a patrol the configured speed is used, because the current one
    // may already be lowered by an earlier brake.
    float resume = agent->speed;
    if (_state == EnemyState::ChasePlayer || _state == EnemyState::MoveToPosition)
        resume = RunSpeed;
    else if (_state == EnemyState::Patrol)
        resume = WalkSpeed;
    EventTrace::Emit("enemy_brake", {{"enemy", "neighbor"}, {"resume", resume}});
    WorldSound::PlayOneShot(WorldSound::SourceOf(*gameObject()), brakeClip);
    // From 4 he drops by 0.5 a frame to 1, and the next step, reaching 0.5, is set to the crawl of
    // 0.1, which ends the loop after seven frames. The speed never reaches 0 here, so he keeps
    // creeping forward.
    while (agent->speed > kCrawlSpeed) {
        agent->speed -= kBrakeStep;
        if (agent->speed <= kBrakeStep) agent->speed = kCrawlSpeed;
        co_await NextFrame();
    }
    co_await WaitSeconds(1);
    // If he is held at this point he stays at 0, and the recovery waits until he is free.
    while (Paralysed(_state)) {
        agent->speed = 0;
        co_await NextFrame();
    }
    StartRoutine(Accelerate(resume));
}

// Climbs by 0.5 a frame and jumps to the target once the next step would come within 0.5 of it, so
// it can't overshoot. From 0.1 to 4 it passes 3.1, where 3.6 is above 3.5, and lands on 4. A speed
// already at or above the target is left alone.
Routine EnemyController::Accelerate(float target) {
    qm::NavAgent* agent = NavAgent.Get();
    while (agent && agent->speed < target) {
        if (Paralysed(_state))
            agent->speed = 0;
        else
            agent->speed =
                agent->speed + kBrakeStep > target - kBrakeStep ? target : agent->speed + kBrakeStep;
        co_await NextFrame();
    }
}

void EnemyController::ToExit() {
    // Cleared first so that a caller waiting on it doesn't see the result of an earlier walk.
    // Stopping the routines keeps the old state from sending him elsewhere.
    exited = false;
    StopAllRoutines();
    StartRoutine(ExitWalk());
}

Routine EnemyController::ExitWalk() {
    // Without an exit point or an agent he never sets out, and exited stays false.
    if (!exitPoint || !NavAgent) co_return;
    NavAgent->SetDestination(exitPoint->Position());
    while (CalcPathLength(exitPoint->Position()) > kExitReach) co_await NextFrame();
    exited = true;
    EventTrace::Emit("enemy_exited", {{"enemy", "neighbor"}});
}

void EnemyController::DisableNeighborAI(bool status) {
    // Stops new decisions in Update and new reactions to noise; a routine already running is not
    // stopped here.
    _disableAI = status;
    EventTrace::Emit("enemy_ai", {{"enemy", "neighbor"}, {"disabled", status}});
}

void EnemyController::ShowTexture(bool frozen) {
    // Recorded even when there is no renderer or texture, because LateUpdate takes the frozen pose
    // from it.
    frozenLook_ = frozen;
    const std::string& texture = frozen ? freezeTexture : mainTexture;
    if (skinnedMeshRenderer && !texture.empty()) skinnedMeshRenderer->GetMaterial().SetMainTexture(texture);
}

void EnemyController::SetAnimation(EnemyAnim anim) {
    Animator* a = _animator.Get();
    if (!a) return;
    // A disabled animator means he was held in a frozen pose, so asking for any animation thaws
    // him and brings back the main texture.
    if (!a->Enabled()) {
        a->SetEnabled(true);
        ShowTexture(false);
    }
    a->speed = 1;
    struct Pose {
        float speed;
        bool walk, run, stunned, shock;
    };
    // Writes each of these flags every time, so none is left over from the pose before.
    auto apply = [a](const Pose& p) {
        a->speed = p.speed;
        a->SetBool("Walk Forward", p.walk);
        a->SetBool("Walk Backward", false);
        a->SetBool("Run", p.run);
        a->SetBool("Stunned", p.stunned);
        a->SetBool("Shock", p.shock);
    };
    // A trigger that is still set would carry into the next pose. LateUpdate reads Victory1Trigger
    // for the figure, so clearing it is also what ends the victory pose.
    auto resetTriggers = [a](bool victory) {
        a->ResetTrigger("JumpTrigger");
        a->ResetTrigger("PunchTrigger");
        if (victory)
            a->SetTrigger("Victory1Trigger");
        else
            a->ResetTrigger("Victory1Trigger");
    };
    switch (anim) {
        case EnemyAnim::Idle:
            apply({1, false, false, false, false});
            a->SetBool("Jump", false);
            resetTriggers(false);
            break;
        case EnemyAnim::Walk:
            apply({0.6f, true, false, false, false});
            a->SetBool("Jump", false);
            resetTriggers(false);
            break;
        case EnemyAnim::Run:
            apply({1.1f, false, true, false, false});
            a->SetBool("Jump", false);
            resetTriggers(false);
            break;
        case EnemyAnim::JumpForward:
            apply({1, false, false, false, false});
            a->SetBool("Jump", true);
            // Set by hand here, since resetTriggers would clear the very trigger the jump needs.
            a->SetTrigger("JumpTrigger");
            a->ResetTrigger("PunchTrigger");
            a->ResetTrigger("Victory1Trigger");
            break;
        case EnemyAnim::Stun:
            apply({1, false, false, true, false});
            resetTriggers(false);
            break;
        case EnemyAnim::Shock:
            apply({2, false, false, false, true});
            resetTriggers(false);
            break;
        case EnemyAnim::Victory:
            apply({1, false, false, false, false});
            resetTriggers(true);
            break;
    }
}

void EnemyController::LateUpdate() {
    // The figure shows what the animation parameters say.
    CharacterFigure* figure = figure_.Get();
    Animator* a = _animator.Get();
    if (!figure || !a) return;
    const bool run = a->GetBool("Run"), walk = a->GetBool("Walk Forward");
    // Run wins if both flags are set, and with neither the figure stands still.
    figure->SetFloat("Speed", run ? 2.2f : walk ? 1.0f : 0.0f);
    figure->SetBool("Stunned", a->GetBool("Stunned"));
    figure->SetBool("Shocked", a->GetBool("Shock"));
    figure->SetBool("Victory", a->IsTriggerSet("Victory1Trigger"));
    figure->SetBool("Frozen", frozenLook_ || !a->Enabled());  // a frozen neighbour holds his pose
}

}  // namespace qm
