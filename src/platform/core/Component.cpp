#include "platform/core/Component.h"

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qm {

Component::Component() = default;
Component::~Component() {
    KillHandles();
}

Node& Component::node() const {
    return owner_->node;
}
LevelContext& Component::Context() const {
    QM_ASSERT(owner_, "a component reaches the level's context once it is added to an object");
    return owner_->GetEngine().Context();
}
const std::string& Component::name() const {
    return owner_->name;
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->tag == tag;
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (owner_) owner_->GetEngine().OnComponentEnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine r) {
    if (!owner_ || !owner_->ActiveInHierarchy() || destroyPending_) {
        Log::Warn("routine not started: '" + (owner_ ? owner_->name : std::string("?")) + "' is inactive");
        return {};
    }
    return owner_->GetEngine().StartRoutine(this, std::move(r));
}

void Component::StopRoutine(RoutineHandle& h) {
    if (h && owner_) owner_->GetEngine().StopRoutine(h);
    h = {};
}

void Component::StopAllRoutines() {
    if (owner_) owner_->GetEngine().StopAllRoutines(this);
}

namespace {
Routine InvokeRoutine(std::function<void()> fn, float delay, float rate) {
    co_await WaitSeconds(delay);
    fn();
    while (rate > 0) {
        co_await WaitSeconds(rate);
        fn();
    }
}
}  // namespace

void Component::Invoke(std::function<void()> fn, float delay) {
    invokes_.push_back(StartRoutine(InvokeRoutine(std::move(fn), delay, 0)));
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
    invokes_.push_back(StartRoutine(InvokeRoutine(std::move(fn), delay, rate)));
}

void Component::CancelInvoke() {
    for (auto& h : invokes_) StopRoutine(h);
    invokes_.clear();
}

}  // namespace qm
