// Destruction: deferred destroys, tearing objects down and freeing them.
#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace qm {

void Engine::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0) {
        delayed_.push_back({RefBase(target), static_cast<float>(time_) + delay});
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        if (o->destroyPending_) return;
        o->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
    } else {
        return;  // nodes go with their object
    }
    destroyQueue_.emplace_back(target);
}

void Engine::DestroyImmediate(Object* target) {
    if (!target) return;
    SceneObject* owner = target->OwnerObject();
    QM_ASSERT(owner,
              "DestroyImmediate takes an object or a component on one: a loose component is just deleted");
    QM_ASSERT(!owner || &owner->GetEngine() == this,
              "an object is destroyed by its own engine: call DestroyImmediate on the engine that made it");
    if (!owner || &owner->GetEngine() != this) {
        Log::Error(owner ? owner->Path() + " belongs to another engine; not destroyed by this one"
                         : "DestroyImmediate was given a component on no object; ignored");
        return;
    }
    if (auto* o = dynamic_cast<SceneObject*>(target))
        DestroyNow(o);
    else if (auto* c = dynamic_cast<Component*>(target))
        DestroyComponentNow(c);
}

void Engine::ProcessDestroys() {
    // Due delayed destroys join the queue in the order they were asked for.
    std::vector<RefBase> due;
    size_t kept = 0;
    for (Delayed& d : delayed_) {
        if (d.at <= time_ + kTimeEpsilon)
            due.push_back(std::move(d.target));
        else
            delayed_[kept++] = std::move(d);
    }
    delayed_.resize(kept);
    for (RefBase& r : due) Destroy(r.GetObject());
    // A destroy handler may queue more; keep going until the queue is empty. What was
    // destroyed meanwhile reads empty here.
    while (!destroyQueue_.empty()) {
        std::vector<RefBase> batch;
        batch.swap(destroyQueue_);
        for (RefBase& r : batch) {
            Object* o = r.GetObject();
            if (!o) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o))
                TearDown(so);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
    Bury();
    if (updateListDirty_) {
        updateList_.erase(std::remove(updateList_.begin(), updateList_.end(), nullptr), updateList_.end());
        for (size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = static_cast<int>(i);
        updateListDirty_ = false;
    }
    CompactRoutines();
}

void Engine::RemoveFromLists(Component* c) {
    StopAllRoutines(c);
    if (c->updateIndex_ >= 0) {
        updateList_[static_cast<size_t>(c->updateIndex_)] = nullptr;
        c->updateIndex_ = -1;
        updateListDirty_ = true;
    }
    if (c->startIndex_ >= 0) {
        pendingStart_[static_cast<size_t>(c->startIndex_)] = nullptr;
        c->startIndex_ = -1;
    }
}

void Engine::DestroyComponentNow(Component* c) {
    SceneObject* o = c->owner_;
    if (o->tornDown_) return;  // goes with its object
    c->destroyPending_ = true;
    if (c->enabledState_) DisableComponent(c);
    if (c->awakened_) c->OnDestroy();
    RemoveFromLists(c);
    auto& v = o->components_;
    auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
    if (it != v.end()) {
        std::unique_ptr<Component> dying = std::move(*it);
        v.erase(it);
    }
}

void Engine::DestroyNow(SceneObject* root) {
    TearDown(root);
    Bury();
}

void Engine::TearDown(SceneObject* root) {
    if (root->tornDown_) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    // From here its handlers cannot destroy it again, nor hang anything below it.
    for (SceneObject* o : subtree) o->destroyPending_ = o->tornDown_ = true;
    for (SceneObject* o : subtree)
        for (auto& s : systems_) s->OnObjectDestroying(*o);
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c->enabledState_) DisableComponent(c);
        }
    for (SceneObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroyPending_ = true;
            if (c->awakened_) c->OnDestroy();
            RemoveFromLists(c);
        }
    // Gone from here on: handles read empty and nothing reaches it through the engine.
    for (SceneObject* o : subtree) {
        o->activeInHierarchy_ = false;
        o->KillHandles();
        o->node.KillHandles();
        for (auto& c : o->components_) c->KillHandles();
    }
    if (Node* p = root->node.parent_; p && !p->childrenToCompact_) {
        p->childrenToCompact_ = true;
        parentsToCompact_.push_back(p);
    }
    // Children before parents, so no node outlives the one it points to.
    graveyard_.insert(graveyard_.end(), subtree.rbegin(), subtree.rend());
}

void Engine::Bury() {
    if (graveyard_.empty()) return;
    std::vector<SceneObject*> dead;
    dead.swap(graveyard_);  // freeing may destroy more (a destructor's DestroyImmediate)
    std::vector<Node*> parents;
    parents.swap(parentsToCompact_);
    for (Node* p : parents) {
        auto& ch = p->children_;
        ch.erase(std::remove_if(ch.begin(), ch.end(), [](Node* k) { return k->Owner().tornDown_; }),
                 ch.end());
        p->childrenToCompact_ = false;
    }
    size_t kept = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (objects_[i]->tornDown_)
            objects_[i].release();  // freed below, in graveyard order
        else if (kept++ != i)
            objects_[kept - 1] = std::move(objects_[i]);
    }
    objects_.resize(kept);
    for (SceneObject* o : dead) {
        o->node.parent_ = nullptr;
        std::unique_ptr<SceneObject> dying(o);
    }
}

}  // namespace qm
