#include "bot/BotSteering.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

float Wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

// The eye stands this far above a step's reported place (the body's middle).
constexpr float kEyeAboveStep = 0.85f;

}  // namespace

void BotSteering::Observe(const BotSenses& senses, float dt) {
    (void)dt;
    while (stepsSeen_ < senses.steps.size()) {
        const Step& s = senses.steps[stepsSeen_];
        if (stepsSeen_ > 0 && located_) {
            const Step& prev = senses.steps[stepsSeen_ - 1];
            const Vector3 d{s.position.x - prev.position.x, 0, s.position.z - prev.position.z};
            const float length = d.Magnitude();
            const long long frames = std::max<long long>(1, s.frame - prev.frame);
            // Straight ahead since the last step: the way between them is the heading.
            if (length > 0.3f && turnSinceStep_ < 4 && !strafedSinceStep_ && stick_ > 0) {
                const float measured = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
                if (headingKnown_ && std::fabs(Wrap(measured - yaw_)) > 120) {
                    // Pushed aside or back (a door, the neighbour): that way is not his heading.
                    headingKnown_ = false;
                } else {
                    yaw_ = headingKnown_ ? yaw_ + 0.6f * Wrap(measured - yaw_) : measured;
                    headingKnown_ = true;
                }
                speed_ = std::clamp(length / (frames / 60.0f), 0.3f, 8.0f);
                speedStick_ = stick_;
            }
        }
        position_ = s.position;
        fix_ = s.position;
        located_ = true;
        turnSinceStep_ = 0;
        strafedSinceStep_ = false;
        ++stepsSeen_;
    }
    if (senses.steps.size() < stepsSeen_) stepsSeen_ = senses.steps.size();  // a new scene
}

void BotSteering::Applied(const BotAxes& axes, float dt) {
    yaw_ = Wrap(yaw_ + axes.yaw);
    pitch_ = std::clamp(pitch_ + axes.pitch, -89.0f, 89.0f);
    turnSinceStep_ += std::fabs(axes.yaw);
    strafedSinceStep_ = strafedSinceStep_ || axes.strafe != 0;
    stick_ = axes.forward;
    if (headingKnown_ && axes.forward > 0) {
        const float r = yaw_ * Mathf::Deg2Rad;
        const float metres = speed_ * dt * std::min(2.0f, axes.forward / std::max(0.1f, speedStick_));
        const Vector3 next = position_ + Vector3(std::sin(r), 0, std::cos(r)) * metres;
        // No step for a while: he is held up (a wall, a fence), so the count stops.
        if (Vector3::Distance({next.x, 0, next.z}, {fix_.x, 0, fix_.z}) < kMaxAheadOfStep) position_ = next;
    }
}

void BotSteering::FaceToward(Vector3 point) {
    if (std::hypot(point.x - position_.x, point.z - position_.z) < 0.1f) return;
    yaw_ = std::atan2(point.x - position_.x, point.z - position_.z) * Mathf::Rad2Deg;
    headingKnown_ = true;
}

float BotSteering::YawError(Vector3 point) const {
    const float want = std::atan2(point.x - position_.x, point.z - position_.z) * Mathf::Rad2Deg;
    return Wrap(want - yaw_);
}

BotAxes BotSteering::Toward(Vector3 point, float stick) const {
    BotAxes a;
    if (!headingKnown_) {
        a.forward = stick;
        return a;
    }
    const float err = YawError(point);
    a.yaw = std::clamp(err, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    // Walks while roughly on course; turns on the spot when far off it.
    if (std::fabs(err) < 35) a.forward = stick;
    // Keeps the view level while walking.
    a.pitch = std::clamp(-pitch_, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    return a;
}

BotAxes BotSteering::LookAt(Vector3 point, float maxTurn) const {
    BotAxes a;
    if (!headingKnown_) return a;
    // Slowing as it comes onto the point, so the view stops on it rather than past it.
    a.yaw = std::clamp(0.35f * YawError(point), -maxTurn, maxTurn);
    const float flat = std::hypot(point.x - position_.x, point.z - position_.z);
    const float want =
        std::atan2(point.y - (position_.y + kEyeAboveStep), std::max(0.1f, flat)) * Mathf::Rad2Deg;
    a.pitch = std::clamp(0.35f * (want - pitch_), -maxTurn, maxTurn);
    return a;
}

}  // namespace qm
