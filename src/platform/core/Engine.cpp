#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace qm {
namespace {
Engine* g_current = nullptr;
}  // namespace

Engine::Engine() : activeScene_(std::make_unique<Scene>()) {
    persistentScene_.name = "DontDestroyOnLoad";
    persistentScene_.persistent = true;
    activeScene_->name = "Untitled";
    previous_ = g_current;
    g_current = this;
    Time::Reset();
}

Engine::~Engine() {
    // Torn down as the current engine, so that what its objects' OnDisable and OnDestroy look
    // up (the physics world, the audio) is this engine's even while a newer one runs.
    Engine* const running = g_current;
    g_current = this;
    // Objects first: their OnDestroy may still talk to systems.
    std::vector<SceneObject*> roots;
    for (auto& o : objects_)
        if (!o->node.Parent()) roots.push_back(o.get());
    for (SceneObject* r : roots) TearDown(r);
    Bury();
    objects_.clear();
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    systems_.clear();
    g_current = running == this ? previous_ : running;
    // An engine started after this one now falls back to this one's predecessor.
    for (Engine* e = g_current; e; e = e->previous_)
        if (e->previous_ == this) {
            e->previous_ = previous_;
            break;
        }
}

Engine* Engine::Current() {
    return g_current;
}

void Engine::Phase(const char* name) {
    if (phaseObserver_) phaseObserver_(name);
}

void Engine::Step(float dt) {
    if (!(dt >= 0)) dt = 0;
    ++Time::frameCount;
    unscaledTime_ += dt;
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime = static_cast<float>(unscaledTime_);
    Time::realtimeSinceStartup = unscaledTime_;
    const float scale = std::max(0.0f, Time::timeScale);
    const float scaled = std::min(dt, kMaximumDeltaTime) * scale;
    time_ += scaled;
    Time::time = static_cast<float>(time_);
    Time::deltaTime = scaled;

    Phase("input");
    for (auto& s : systems_) s->BeginFrame();
    RunPendingStarts();

    const double fixedDt = Time::fixedDeltaTime;
    fixedAccumulator_ += scaled;
    while (fixedDt > 0 && fixedAccumulator_ + 1e-7 >= fixedDt) {
        fixedAccumulator_ -= fixedDt;
        fixedTime_ += fixedDt;
        Time::fixedTime = static_cast<float>(fixedTime_);
        Time::deltaTime = static_cast<float>(fixedDt);
        Phase("fixed");
        const size_t n = updateList_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = updateList_[i];
            if (c && c->enabledState_ && c->started_) c->FixedUpdate();
        }
        Phase("physics");
        for (auto& s : systems_) s->FixedStep(static_cast<float>(fixedDt));
        ResumeRoutines(RoutinePhase::FixedUpdate);
    }
    Time::deltaTime = scaled;

    RunPendingStarts();
    Phase("update");
    {
        const size_t n = updateList_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = updateList_[i];
            if (c && c->enabledState_ && c->started_) c->Update();
        }
    }
    Phase("routines");
    ResumeRoutines(RoutinePhase::Update);
    Phase("lateupdate");
    {
        const size_t n = updateList_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = updateList_[i];
            if (c && c->enabledState_ && c->started_) c->LateUpdate();
        }
    }
    Phase("animate");
    for (auto& s : systems_) s->Animate(scaled);
    Phase("render");
    for (auto& s : systems_) s->Render();
    Phase("endofframe");
    ResumeRoutines(RoutinePhase::EndOfFrame);
    for (auto& s : systems_) s->EndFrame();
    Phase("destroy");
    ProcessDestroys();
    if (!frameEndJobs_.empty()) {
        std::vector<std::function<void()>> jobs;
        jobs.swap(frameEndJobs_);
        for (auto& j : jobs) j();
    }
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

bool Engine::StepUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (pred()) return true;
        Step(dt);
    }
    return pred();
}

// ---- objects and life cycle -------------------------------------------------

SceneObject* Engine::CreateDormant(std::string name, SceneObject* parent) {
    QM_ASSERT(!parent || &parent->GetEngine() == this,
              "an object's parent belongs to the same engine: create it through the parent's engine");
    if (parent && &parent->GetEngine() != this) {
        Log::Error("'" + name + "' not put below " + parent->Path() +
                   ", which belongs to another engine; made a root");
        parent = nullptr;
    }
    if (parent && parent->tornDown_) {
        Log::Error("'" + name + "' not put below " + parent->Path() +
                   ", which is being destroyed; made a root");
        parent = nullptr;
    }
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = obj.get();
    raw->scene_ = parent ? parent->scene_ : activeScene_.get();
    objects_.push_back(std::move(obj));
    if (parent) {
        raw->node.parent_ = &parent->node;
        parent->node.children_.push_back(&raw->node);
    }
    return raw;
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
    SceneObject* o = CreateDormant(std::move(name), parent);
    o->live_ = true;
    o->activeInHierarchy_ = o->activeSelf_ && (!parent || parent->activeInHierarchy_);
    return o;
}

void Engine::Activate(SceneObject* root) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // The whole hierarchy is active before the first Awake, so Awake can find any of it.
    for (SceneObject* o : subtree) {
        o->live_ = true;
        SceneObject* p = o->Parent();
        o->activeInHierarchy_ = o->activeSelf_ && (!p || p->activeInHierarchy_);
    }
    // Parents before children, each object's components in order: Awake then OnEnable.
    // An Awake may hide objects further down; those wait until they are shown.
    for (SceneObject* o : subtree)
        if (o->activeInHierarchy_) AwakeAndEnable(o);
}

void Engine::AwakeAndEnable(SceneObject* o) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->destroyPending_) continue;
        if (!c->awakened_) {
            c->awakened_ = true;
            if (c->updateIndex_ < 0) {
                c->updateIndex_ = static_cast<int>(updateList_.size());
                updateList_.push_back(c);
            }
            c->Awake();
            // Awake may deactivate the object or destroy the component.
            if (!o->activeInHierarchy_ || c->destroyPending_) continue;
        }
        if (c->enabled_ && !c->enabledState_) EnableComponent(c);
        if (!o->activeInHierarchy_) return;
    }
}

void Engine::OnComponentAttached(Component* c) {
    SceneObject* o = c->owner_;
    if (!o->live_ || !o->activeInHierarchy_) return;
    c->awakened_ = true;
    c->updateIndex_ = static_cast<int>(updateList_.size());
    updateList_.push_back(c);
    c->Awake();
    if (o->activeInHierarchy_ && c->enabled_ && !c->enabledState_ && !c->destroyPending_) EnableComponent(c);
}

void Engine::EnableComponent(Component* c) {
    c->enabledState_ = true;
    if (!c->started_ && c->startIndex_ < 0) {
        c->startIndex_ = static_cast<int>(pendingStart_.size());
        pendingStart_.push_back(c);
    }
    c->OnEnable();
}

void Engine::DisableComponent(Component* c) {
    c->enabledState_ = false;
    c->OnDisable();
}

void Engine::OnComponentEnabledChanged(Component* c) {
    SceneObject* o = c->owner_;
    if (!o->live_ || !o->activeInHierarchy_ || c->destroyPending_ || !c->awakened_) return;
    if (c->enabled_ && !c->enabledState_)
        EnableComponent(c);
    else if (!c->enabled_ && c->enabledState_)
        DisableComponent(c);
}

void Engine::OnActiveChanged(SceneObject* o) {
    if (!o->live_) return;
    SceneObject* p = o->Parent();
    RefreshActive(o, !p || p->activeInHierarchy_);
}

void Engine::RefreshActive(SceneObject* o, bool parentActive) {
    bool now = parentActive && o->activeSelf_;
    if (now != o->activeInHierarchy_) {
        o->activeInHierarchy_ = now;
        if (now) {
            AwakeAndEnable(o);
        } else {
            for (size_t i = 0; i < o->components_.size(); ++i) {
                Component* c = o->components_[i].get();
                if (c->enabledState_) DisableComponent(c);
                // Routines die with their object's activity.
                StopAllRoutines(c);
            }
        }
    }
    // Copy: handlers above may reparent.
    std::vector<Node*> kids = o->node.children_;
    for (Node* k : kids)
        if (!k->Owner().tornDown_) RefreshActive(&k->Owner(), o->activeInHierarchy_);
}

void Engine::RunPendingStarts() {
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        pendingStart_[i] = nullptr;
        c->startIndex_ = -1;
        if (c->started_ || c->destroyPending_) continue;
        if (c->enabledState_) {
            c->started_ = true;
            c->Start();
        }
    }
    pendingStart_.clear();
}

void Engine::CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (Node* k : o->node.children_)
        if (!k->Owner().tornDown_) CollectSubtree(&k->Owner(), out);
}

void Engine::DontDestroyOnLoad(SceneObject* root) {
    if (!root) return;
    if (root->node.parent_) {
        Log::Warn("DontDestroyOnLoad works on root objects only: '" + root->name + "'");
        return;
    }
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    for (SceneObject* o : subtree) o->scene_ = &persistentScene_;
}

// ---- lookups ---------------------------------------------------------------

SceneObject* Engine::Find(std::string_view name, bool includeInactive) const {
    if (name.find('/') != std::string_view::npos) {
        SceneObject* o = FindByPath(name);
        return o && (includeInactive || o->activeInHierarchy_) ? o : nullptr;
    }
    for (auto& o : objects_)
        if (!o->destroyPending_ && (includeInactive || o->activeInHierarchy_) && o->name == name)
            return o.get();
    return nullptr;
}

SceneObject* Engine::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& o : objects_) {
        if (o->destroyPending_ || o->node.parent_ || o->name != first) continue;
        if (rest.empty()) return o.get();
        if (Node* n = o->node.Find(rest)) return &n->Owner();
    }
    return nullptr;
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->destroyPending_ && o->activeInHierarchy_ && o->tag == tag) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->destroyPending_ && !o->node.parent_) out.push_back(o.get());
    return out;
}

// ---- scenes and systems -----------------------------------------------------

Scene& Engine::BeginNewScene(std::string name, std::string path, int buildIndex,
                             const std::vector<SceneObject*>& incoming) {
    for (auto& s : systems_) s->OnSceneUnloading();
    std::vector<SceneObject*> doomed;
    for (auto& o : objects_)
        if (!o->node.parent_ && o->scene_ != &persistentScene_ &&
            std::find(incoming.begin(), incoming.end(), o.get()) == incoming.end())
            doomed.push_back(o.get());
    for (SceneObject* o : doomed) TearDown(o);
    Bury();
    activeScene_ = std::make_unique<Scene>();
    activeScene_->name = std::move(name);
    activeScene_->path = std::move(path);
    activeScene_->buildIndex = buildIndex;
    for (SceneObject* r : incoming) {
        std::vector<SceneObject*> sub;
        CollectSubtree(r, sub);
        for (SceneObject* o : sub) o->scene_ = activeScene_.get();
    }
    return *activeScene_;
}

void Engine::ApplicationQuit() {
    if (quitting_) return;
    quitting_ = true;
    // A copy: what a component does on quitting may create or destroy objects.
    std::vector<Ref<Component>> told;
    for (auto& o : objects_)
        for (auto& c : o->Components())
            if (c->IsActiveAndEnabled()) told.emplace_back(c.get());
    for (const Ref<Component>& c : told)
        if (c && c->IsActiveAndEnabled()) c->OnApplicationQuit();
}

void Engine::FinishSceneLoad() {
    for (auto& s : systems_) s->OnSceneLoaded(*activeScene_);
}

void Engine::PrepareScene(const std::vector<SceneObject*>& roots) {
    for (auto& s : systems_) s->PrepareScene(roots);
}

bool Engine::PrepareSceneStep() {
    bool more = false;
    for (auto& s : systems_) more = s->PrepareSceneStep() || more;
    return more;
}

void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    QM_ASSERT(system, "AddSystem needs a system: create one with std::make_unique");
    if (!system) {  // every frame phase calls each listed system
        Log::Error("AddSystem was given no system; ignored");
        return;
    }
    systems_.push_back(std::move(system));
}

}  // namespace qm
