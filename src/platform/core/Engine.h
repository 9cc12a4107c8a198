#pragma once
// The engine: owns scene objects, runs the frame loop and routines.
//
// Frame order (Step):
//   time -> systems' BeginFrame (input) -> pending Starts
//   -> fixed steps of fixedDeltaTime as the scaled time asks, each:
//        FixedUpdate, systems' FixedStep (physics, trigger and contact calls),
//        WaitForFixedUpdate routines
//   -> pending Starts -> Update -> routines -> LateUpdate
//   -> systems' Animate (animation and IK) -> systems' Render
//   -> WaitForEndOfFrame routines -> deferred destroys
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/LevelContext.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"

namespace qm {

struct Scene {
    std::string name;
    std::string path;
    int buildIndex = -1;
    bool persistent = false;  // the holder of objects kept across scene loads
};

// A backend that joins the frame loop (input, physics, navigation, animation, render, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float /*dt*/) {}
    virtual void Animate(float /*dt*/) {}
    virtual void Render() {}
    virtual void EndFrame() {}
    // Before the objects of a scene are unloaded, and after a new scene is built.
    virtual void OnSceneUnloading() {}
    virtual void OnSceneLoaded(Scene&) {}
    // During a background load, once the next scene is built dormant below `roots` and before
    // it wakes: work its load would otherwise do on the frame it wakes (a bake), done early
    // without touching the running scene. OnSceneLoaded checks that what it prepared still holds.
    virtual void PrepareScene(const std::vector<SceneObject*>& /*roots*/) {}
    // Then once a frame while it returns true: preparing spread over the frames that follow.
    virtual bool PrepareSceneStep() { return false; }
    virtual void OnObjectDestroying(SceneObject&) {}
};

// How work on another thread (an HTTP answer) comes back to the game. The work's owner fixes
// the frame it is due; a run that must come out the same every time (headless, the bot, a
// replay, tests) waits for it there, while the player's window never waits and takes it on
// the first frame from then on that finds it ready.
enum class BackgroundResults { WaitAtDueFrame, TakeWhenReady };

class Engine {
public:
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (one at a time).
    static Engine* Current();

    // One frame of `unscaledDt` seconds.
    void Step(float unscaledDt = kDefaultFrameTime);
    void StepFrames(int frames, float unscaledDt = kDefaultFrameTime);
    // Runs frames until pred holds or maxFrames pass; true when it held.
    bool StepUntil(const std::function<bool()>& pred, int maxFrames, float unscaledDt = kDefaultFrameTime);

    // The program is ending (the player quit, or a run's frames are done): every enabled
    // component of an active object is told once (OnApplicationQuit), before anything is
    // torn down. A scene unloading is not a quit.
    void ApplicationQuit();

    void SetBackgroundResults(BackgroundResults how) { backgroundResults_ = how; }
    BackgroundResults GetBackgroundResults() const { return backgroundResults_; }

    // Objects. A created object is active and has had no life-cycle calls yet;
    // components added to it are awoken as they are added.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // Builds an object without life-cycle calls (scene and template loading);
    // call Activate on the root once the whole hierarchy and its fields are set.
    SceneObject* CreateDormant(std::string name, SceneObject* parent = nullptr);
    void Activate(SceneObject* root);

    // Deferred to the end of the frame (after `delay` scaled seconds when given).
    void Destroy(Object* target, float delay = 0);
    void DestroyImmediate(Object* target);
    void DontDestroyOnLoad(SceneObject* root);

    // Lookups: active objects only unless includeInactive.
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    // A '/' path from the roots ("/House/Door1"); sees inactive objects.
    SceneObject* FindByPath(std::string_view path) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
    std::vector<SceneObject*> Roots() const;
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (o->destroyPending_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }

    // Scenes.
    Scene& ActiveScene() { return *activeScene_; }
    Scene& PersistentScene() { return persistentScene_; }
    // Destroys every object not kept across loads (except the incoming roots, already built
    // dormant for the new scene) and makes a fresh active scene.
    Scene& BeginNewScene(std::string name, std::string path, int buildIndex,
                         const std::vector<SceneObject*>& incoming = {});
    // Tells systems the scene built by BeginNewScene is complete.
    void FinishSceneLoad();
    // Lets systems prepare for a scene built dormant below `roots`, not yet begun; then, once a
    // frame, PrepareSceneStep until it returns false (no system has more to do).
    void PrepareScene(const std::vector<SceneObject*>& roots);
    bool PrepareSceneStep();

    // Runs fn once after this frame's deferred destroys (scene switches wait for this).
    void RunAtFrameEnd(std::function<void()> fn) { frameEndJobs_.push_back(std::move(fn)); }
    // Whether something waits for this frame's end (a scene switch), so the frame is long already.
    bool WorkAtFrameEnd() const { return !frameEndJobs_.empty(); }

    // The level's answerers to calls that go up the module stack (LevelContext.h).
    LevelContext& Context() { return context_; }
    const LevelContext& Context() const { return context_; }

    // Systems.
    void AddSystem(std::unique_ptr<EngineSystem> system);
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Routines (components call these through StartRoutine and friends).
    RoutineHandle StartRoutine(Component* owner, Routine r);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines(Component* owner);
    bool IsRoutineRunning(RoutineHandle h) const;
    size_t RoutineCount() const;

    // Frame phases, for tests that check the order: each phase name once per frame.
    using PhaseObserver = std::function<void(const char* phase)>;
    void SetPhaseObserver(PhaseObserver obs) { phaseObserver_ = std::move(obs); }

    // Called by components (internal).
    void OnComponentAttached(Component* c);
    void OnComponentEnabledChanged(Component* c);
    void OnActiveChanged(SceneObject* o);

private:
    // Waits and delayed destroys due within this are due now (float time against double).
    static constexpr double kTimeEpsilon = 1e-5;
    // When a waiting routine may resume.
    enum class RoutinePhase : uint8_t { Update, EndOfFrame, FixedUpdate };
    struct RoutineSlot {
        Routine::Handle handle;
        Component* owner;
        RefBase ownerLife;  // reads empty once the owner is gone: such a routine must never resume
        uint64_t id;
        bool running = false;
        bool stop = false;
    };
    struct Delayed {
        RefBase target;
        float at;
    };

    void Phase(const char* name);
    void RunPendingStarts();
    void ResumeRoutines(RoutinePhase phase);
    bool Ready(Routine::promise_type& p, RoutinePhase phase) const;
    void ResumeSlot(size_t i);
    RoutineSlot* FindRoutine(uint64_t id);
    const RoutineSlot* FindRoutine(uint64_t id) const;
    void EndRoutine(RoutineSlot& s);
    // Takes a routine off its owner's list of running ones.
    static void Forget(Component* owner, uint64_t id);
    void CompactRoutines();
    void RefreshActive(SceneObject* o, bool parentActive);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void AwakeAndEnable(SceneObject* o);
    void ProcessDestroys();
    // Destroying an object is two steps, so that a frame's destroys cost time in proportion
    // to what is destroyed: TearDown runs the calls (OnDisable, OnDestroy), takes the subtree
    // out of the engine's lists and empties its handles; Bury then drops every torn-down
    // object from the object list and its parent's children in one pass each and frees them.
    // Until buried, a torn-down object is still listed, inactive and destroy-pending, like
    // one whose destruction has been asked for.
    void TearDown(SceneObject* root);
    void Bury();
    void DestroyNow(SceneObject* root);
    void DestroyComponentNow(Component* c);
    void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out);
    void RemoveFromLists(Component* c);

    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> updateList_;
    bool updateListDirty_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<RoutineSlot> routines_;  // by id, ascending
    bool routinesDirty_ = false;
    uint64_t nextRoutineId_ = 1;
    std::vector<RefBase> destroyQueue_;
    std::vector<Delayed> delayed_;
    std::vector<SceneObject*> graveyard_;  // torn down, children before parents
    std::vector<Node*> parentsToCompact_;  // parents of torn-down roots
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<Scene> activeScene_;
    Scene persistentScene_;
    double fixedAccumulator_ = 0;
    double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    PhaseObserver phaseObserver_;
    std::vector<std::function<void()>> frameEndJobs_;
    bool quitting_ = false;
    BackgroundResults backgroundResults_ = BackgroundResults::WaitAtDueFrame;
    LevelContext context_;
    Engine* previous_ = nullptr;
};

}  // namespace qm
