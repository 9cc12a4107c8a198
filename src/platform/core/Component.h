#pragma once
// Behaviour attached to a scene object. The engine calls the life-cycle methods
// in this order: Awake (at creation), OnEnable, Start (before its first frame),
// FixedUpdate (each physics step), Update, LateUpdate, OnDisable, OnDestroy; and
// OnApplicationQuit once when the program ends (Engine::ApplicationQuit), not on unloads.
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace qm {

class Fields;
class LevelContext;
class Node;
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
public:
    Component();
    ~Component() override;

    virtual const char* TypeName() const = 0;
    // Designer-set fields, listed once: serves scene files, cloning and inspection.
    virtual void Reflect(Fields&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionStay(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    virtual void OnCharacterHit(ControllerColliderHit&) {}

    SceneObject* OwnerObject() override { return owner_; }
    SceneObject* gameObject() const { return owner_; }
    Node& node() const;
    // The level's answerers (its engine's context): how a component reaches a module above it.
    LevelContext& Context() const;
    const std::string& name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled and on an object active in the hierarchy (OnEnable has run).
    bool IsActiveAndEnabled() const { return enabledState_; }
    bool CompareTag(std::string_view tag) const;
    bool IsDestroyPending() const { return destroyPending_; }

    // Runs the routine at once up to its first wait; it lives until it ends, is
    // stopped, or its object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle& h);
    void StopAllRoutines();

    // Calls fn after `delay` scaled seconds; repeating every `rate` seconds when rate > 0.
    void Invoke(std::function<void()> fn, float delay);
    void InvokeRepeating(std::function<void()> fn, float delay, float rate);
    void CancelInvoke();

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool enabledState_ = false;
    bool destroyPending_ = false;
    int updateIndex_ = -1;
    int startIndex_ = -1;
    std::vector<RoutineHandle> invokes_;
    std::vector<uint64_t> routineIds_;  // of its routines still running, so stopping them needs no search
};

// Inside a component class: declares its type name for scene files and lookups.
#define QM_COMPONENT(Type)                          \
public:                                             \
    static constexpr const char* kTypeName = #Type; \
    const char* TypeName() const override {         \
        return kTypeName;                           \
    }

}  // namespace qm
