#pragma once
// Base of the physics shapes on a scene object. A collider is in the world while it
// is enabled and its object is active; it follows its node (moves and re-parenting).
// Solid colliders on an object with a Rigidbody form that body's shape.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qm {

class Rigidbody;
struct PhysicsProxy;

// The local axis a capsule lies along.
enum class CapsuleDirection : int { X = 0, Y = 1, Z = 2 };

// A collider's shape in its node's frame, before the node's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule, end to end
    CapsuleDirection direction = CapsuleDirection::Y;
    const std::vector<Vector3>* vertices = nullptr;  // mesh
    const std::vector<int>* triangles = nullptr;
    size_t vertexCount = 0, indexCount = 0;  // so a refilled mesh reads as changed
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
public:
    bool isTrigger = false;

    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    virtual ColliderShape Shape() const = 0;
    // The Rigidbody on this object when it is in the world, else null.
    Rigidbody* attachedRigidbody() const;
    // In the world now (enabled on an active object).
    bool InWorld() const { return proxy_ != nullptr; }
    // Applies changed fields (size, radius, isTrigger) at once rather than at the next step.
    void Refresh();

private:
    friend class PhysicsWorld;
    static uint64_t NextMade();
    PhysicsProxy* proxy_ = nullptr;
    // Its place in the order colliders were made: what the world orders by it (the pairs'
    // calls) is the same from run to run, as an order by address is not.
    uint64_t made_ = NextMade();
};

// A box, sphere or capsule: a shape of its own extent around `center`, in its node's frame.
class CenteredCollider : public Collider {
public:
    Vector3 center;

    void Reflect(Fields& f) override;

protected:
    // A shape of this kind around the center, for the collider to give its extent.
    ColliderShape CenteredShape(ColliderShape::Kind kind) const;
};

}  // namespace qm
