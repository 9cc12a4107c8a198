#pragma once
// Position, rotation and scale of a scene object within its parent.
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace qm {

class Node : public Object {
public:
    explicit Node(SceneObject* owner) : owner_(owner) {}
    ~Node() override;

    SceneObject* OwnerObject() override { return owner_; }
    SceneObject& Owner() const { return *owner_; }

    // Local pose.
    Vector3 LocalPosition() const { return localPosition_; }
    Quaternion LocalRotation() const { return localRotation_; }
    Vector3 LocalScale() const { return localScale_; }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World pose.
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDeg, bool worldSpace = false);
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    // Hierarchy.
    Node* Parent() const { return parent_; }
    void SetParent(Node* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* GetChild(int i) const { return children_[static_cast<size_t>(i)]; }
    const std::vector<Node*>& Children() const { return children_; }
    int SiblingIndex() const;
    // Moves this node among its siblings (clamped to their range); the order children draw in.
    void SetSiblingIndex(int index);
    // Finds a descendant by a '/' separated path of names ("Arm/Hand").
    Node* Find(std::string_view path) const;
    bool IsChildOf(const Node* ancestor) const;
    Node* Root();

    // Bumped whenever this node's world pose may have changed (own or an ancestor's),
    // so physics and rendering know when to resync.
    uint64_t PoseVersion() const;
    // Bumped by any pose change anywhere: lets physics skip a resync when nothing moved.
    static uint64_t PoseClock();

private:
    void Touch();
    SceneObject* owner_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    uint64_t version_ = 1;
    bool childrenToCompact_ = false;  // some children were destroyed; the engine drops them in one pass
    friend class SceneObject;
    friend class Engine;
};

}  // namespace qm
