#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace qm {
namespace {
uint64_t g_poseClock = 1;
}

Node::~Node() {
    KillHandles();
}

void Node::Touch() {
    version_ = ++g_poseClock;
}

uint64_t Node::PoseClock() {
    return g_poseClock;
}

uint64_t Node::PoseVersion() const {
    uint64_t v = version_;
    for (const Node* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

void Node::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Node::SetLocalRotation(Quaternion q) {
    localRotation_ = q.Normalized();
    Touch();
}
void Node::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Vector3 Node::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quaternion Node::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

Vector3 Node::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Node::TransformPoint(Vector3 local) const {
    Vector3 p = localRotation_ * Vector3::Scale(local, localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Node::InverseTransformPoint(Vector3 world) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Quaternion::Inverse(localRotation_) * (p - localPosition_);
    auto inv = [](float s) { return std::abs(s) > 1e-8f ? 1.0f / s : 0.0f; };
    return {p.x * inv(localScale_.x), p.y * inv(localScale_.y), p.z * inv(localScale_.z)};
}

void Node::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Node::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * q : q);
}

void Node::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Node::Translate(Vector3 d, bool worldSpace) {
    SetPosition(Position() + (worldSpace ? d : Rotation() * d));
}

void Node::Rotate(Vector3 e, bool worldSpace) {
    Quaternion r = Quaternion::Euler(e);
    if (worldSpace)
        SetRotation(r * Rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

void Node::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - Position();
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    QM_ASSERT(parent != this && !(parent && parent->IsChildOf(this)),
              "a node cannot be parented to itself or below itself: move the child out first");
    if (parent == this || (parent && parent->IsChildOf(this))) {
        Log::Error(owner_->Path() + " cannot be parented below itself; it stays where it is");
        return;
    }
    // Destroyed this frame: it goes with its old parent, and nothing is put below it.
    if (owner_->tornDown_ || (parent && parent->owner_->tornDown_)) return;
    Vector3 wp = Position();
    Quaternion wr = Rotation();
    Vector3 ws = LossyScale();
    if (parent_) {
        auto& c = parent_->children_;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent_ ? parent_->LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return std::abs(b) > 1e-8f ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    Touch();
    owner_->OnParentChanged();
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    auto& c = parent_->children_;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& c = parent_->children_;
    c.erase(std::find(c.begin(), c.end(), this));
    const int clamped = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + clamped, this);
}

Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Node* next = nullptr;
        for (Node* c : cur->children_)
            if (c->owner_->name == part && !c->owner_->tornDown_) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Node*>(cur);
}

bool Node::IsChildOf(const Node* ancestor) const {
    for (const Node* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

Node* Node::Root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

}  // namespace qm
