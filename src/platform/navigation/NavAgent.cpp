#include "platform/navigation/NavAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/OffMeshLink.h"

namespace qm {

REGISTER_COMPONENT(NavAgent);

namespace {
constexpr float kArrived = 0.01f;
float Flat(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}
}  // namespace

void NavAgent::Reflect(Fields& f) {
    f("speed", speed);
    f("angularSpeed", angularSpeed);
    f("acceleration", acceleration);
    f("stoppingDistance", stoppingDistance);
    f("autoBraking", autoBraking);
    f("isStopped", isStopped);
    f("updateRotation", updateRotation);
    f("baseOffset", baseOffset);
    f("height", height);
    f("radius", radius);
}

// Placed on the mesh lazily, at the first update or request: at enable time the
// scene may still be loading and the mesh not yet baked.
void NavAgent::OnEnable() {
    onMesh_ = false;
    velocity_ = {};
}

void NavAgent::OnDisable() {
    LeaveLink();
    velocity_ = {};
    onMesh_ = false;
}

void NavAgent::Snap(Vector3 position) {
    QM_ASSERT(radius >= 0 && height >= 0, "an agent's radius and height are 0 or more");
    NavMesh* nm = NavMesh::Get();
    onMesh_ = false;
    if (!nm) return;
    nm->EnsureBaked();
    meshVersion_ = nm->Version();
    Vector3 nearest;
    uint64_t poly = 0;
    if (!nm->FindNearest(position, {radius * 2 + 0.5f, height, radius * 2 + 0.5f}, &poly, &nearest)) return;
    position_ = nearest;
    polyRef_ = poly;
    onMesh_ = true;
    written_ = position_ + Vector3{0, baseOffset, 0};
    node().SetPosition(written_);
}

void NavAgent::Replan() {
    NavMesh* nm = NavMesh::Get();
    hasPath_ = false;
    path_.ClearCorners();
    cornerLinks_.clear();
    corner_ = 1;
    if (!nm || !onMesh_ || !wantsPath_) return;
    meshVersion_ = nm->Version();
    nm->PlanPath(position_, destination_, path_, &cornerLinks_);
    hasPath_ = path_.status != NavMeshPathStatus::PathInvalid;
    // Planned from a link's very start: the first corner is the link, not a place to skip.
    if (!cornerLinks_.empty() && cornerLinks_[0] >= 0) corner_ = 0;
}

bool NavAgent::SetDestination(Vector3 target) {
    QM_ASSERT(target.IsFinite(), "an agent's destination is finite: check what it was computed from");
    if (!target.IsFinite()) return false;
    destination_ = target;
    wantsPath_ = true;
    if (!IsActiveAndEnabled()) return false;
    if (!onMesh_) Snap(node().Position() - Vector3{0, baseOffset, 0});
    if (onLink_) return true;  // planned on from the link's end
    Replan();
    return hasPath_;
}

void NavAgent::ResetPath() {
    wantsPath_ = false;
    hasPath_ = false;
    path_.ClearCorners();
    cornerLinks_.clear();
}

bool NavAgent::CalculatePath(Vector3 target, NavMeshPath& path) const {
    QM_ASSERT(target.IsFinite(), "a path's target is finite: check what it was computed from");
    NavMesh* nm = NavMesh::Get();
    path.ClearCorners();
    if (!nm || !IsActiveAndEnabled()) return false;
    nm->EnsureBaked();
    Vector3 from = onMesh_ ? position_ : node().Position() - Vector3{0, baseOffset, 0};
    nm->PlanPath(from, target, path, nullptr);
    return path.status != NavMeshPathStatus::PathInvalid;
}

float NavAgent::RemainingDistance() const {
    if (!hasPath_ || path_.corners.empty()) return 0;
    float d = 0;
    Vector3 at = position_;
    for (size_t i = corner_; i < path_.corners.size(); ++i) {
        d += Vector3::Distance(at, path_.corners[i]);
        at = path_.corners[i];
    }
    return d;
}

void NavAgent::LeaveLink() {
    if (!onLink_) return;
    onLink_ = false;
    if (linkData_.offMeshLink) {
        Ref<OffMeshLink> l(linkData_.offMeshLink);
        if (l) l->occupants_ = std::max(0, l->occupants_ - 1);
    }
    linkData_ = OffMeshLinkData{};
}

void NavAgent::CompleteOffMeshLink() {
    if (!onLink_) return;
    Vector3 end = linkData_.endPos;
    LeaveLink();
    Snap(end);
    velocity_ = {};
    if (wantsPath_) Replan();
}

bool NavAgent::Warp(Vector3 position) {
    QM_ASSERT(position.IsFinite(), "an agent warps to a finite point: check what it was computed from");
    if (!position.IsFinite()) return false;
    LeaveLink();
    velocity_ = {};
    Snap(position);
    if (onMesh_ && wantsPath_) Replan();
    return onMesh_;
}

void NavAgent::Update() {
    NavMesh* nm = NavMesh::Get();
    if (!nm) return;
    const float dt = Time::deltaTime;
    if (onLink_) {
        velocity_ = {};  // the game moves us across; CompleteOffMeshLink lands us
        return;
    }
    Vector3 nodePos = node().Position();
    if (!onMesh_ || Vector3::Distance(nodePos, written_) > 1e-3f) {
        // First update, or someone moved the object: start again from where it is.
        Snap(nodePos - Vector3{0, baseOffset, 0});
        if (!onMesh_) return;
        if (wantsPath_) Replan();
    }
    if (nm->Version() != meshVersion_) {
        // The surface changed under us (carving, links): find our polygon again and replan.
        Vector3 keep = position_;
        Snap(keep);
        if (!onMesh_) return;
        if (wantsPath_) Replan();
    }
    if (dt <= 0) return;

    Vector3 desired{};
    bool moving = hasPath_ && !isStopped && corner_ < path_.corners.size();
    if (moving) {
        // Corners already reached.
        while (corner_ < path_.corners.size() && Flat(position_, path_.corners[corner_]) < 0.02f) {
            int link = corner_ < cornerLinks_.size() ? cornerLinks_[corner_] : -1;
            if (link >= 0) {
                // At a link's start: stop here until the crossing is completed.
                OffMeshLink* l = nm->LinkById(link);
                // Stand on the link's start itself, so a crossing measures from it.
                position_ = path_.corners[corner_];
                written_ = position_ + Vector3{0, baseOffset, 0};
                node().SetPosition(written_);
                onLink_ = true;
                velocity_ = {};
                linkData_.valid = true;
                linkData_.activated = l && l->Activated();
                linkData_.offMeshLink = l;
                linkData_.startPos = path_.corners[corner_];
                linkData_.endPos =
                    corner_ + 1 < path_.corners.size() ? path_.corners[corner_ + 1] : path_.corners[corner_];
                if (l) ++l->occupants_;
                return;
            }
            ++corner_;
        }
        if (corner_ >= path_.corners.size()) {
            velocity_ = {};  // arrived
            return;
        }
    }
    float remaining = moving ? RemainingDistance() : 0;
    bool linkAhead = false;
    for (size_t i = corner_; i < cornerLinks_.size(); ++i) linkAhead = linkAhead || cornerLinks_[i] >= 0;
    if (moving && !linkAhead && remaining <= std::max(stoppingDistance, kArrived)) {
        // Arrived: the states test for a velocity of zero.
        moving = false;
        velocity_ = {};
        corner_ = path_.corners.size();
        return;
    }
    if (moving) {
        Vector3 to = path_.corners[corner_] - position_;
        to.y = 0;
        float want = std::max(speed, 0.0f);
        if (autoBraking && !linkAhead) {
            float brake =
                std::sqrt(2 * std::max(acceleration, 0.01f) * std::max(remaining - stoppingDistance, 0.0f));
            want = std::min(want, brake);
        }
        desired = to.Magnitude() > 1e-5f ? to.Normalized() * want : Vector3{};
    }
    velocity_ = Vector3::MoveTowards(velocity_, desired, std::max(acceleration, 0.0f) * dt);
    if (!moving && velocity_.Magnitude() < 0.05f) velocity_ = {};
    Vector3 step = velocity_ * dt;
    if (moving) {
        float toCorner = Flat(position_, path_.corners[corner_]);
        if (step.Magnitude() >= toCorner) {
            // Land on the corner exactly; the next update turns toward the following one.
            step = path_.corners[corner_] - position_;
            if (corner_ + 1 == path_.corners.size() && !linkAhead) velocity_ = {};
        }
    }
    if (step.SqrMagnitude() > 0) {
        position_ = nm->MoveAlongSurface(polyRef_, position_, position_ + step);
        written_ = position_ + Vector3{0, baseOffset, 0};
        node().SetPosition(written_);
    }
    Vector3 flat{velocity_.x, 0, velocity_.z};
    if (updateRotation && flat.Magnitude() > 0.01f) {
        Quaternion target = Quaternion::LookRotation(flat.Normalized());
        node().SetRotation(Quaternion::RotateTowards(node().Rotation(), target, angularSpeed * dt));
    }
}

}  // namespace qm
