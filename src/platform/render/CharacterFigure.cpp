#include "platform/render/CharacterFigure.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Time.h"

namespace qm {

REGISTER_COMPONENT(CharacterFigure);

void CharacterFigure::Reflect(Fields& f) {
    f("bodyColor", bodyColor);
    f("skinColor", skinColor);
    f("legColor", legColor);
    f("speed", speed);
    f("stunned", stunned);
    f("shocked", shocked);
    f("victory", victory);
}

void CharacterFigure::SetFloat(std::string_view n, float v) {
    if (n == "Speed") speed = v;
}

void CharacterFigure::SetBool(std::string_view n, bool v) {
    if (n == "Stunned")
        stunned = v;
    else if (n == "Shocked")
        shocked = v;
    else if (n == "Victory")
        victory = v;
    else if (n == "Frozen")
        frozen = v;
}

void CharacterFigure::Update() {
    if (frozen) return;
    clock_ += Time::deltaTime;
    phase_ += Time::deltaTime * (2.5f + 2.0f * std::min(speed, 3.0f)) * (speed > 0.05f ? 1.0f : 0.0f);
}

std::vector<CharacterFigure::Part> CharacterFigure::Pose() const {
    const float swingAmp = stunned || shocked || victory ? 0 : std::min(speed, 2.5f) * 22;
    const float swing = std::sin(phase_) * swingAmp;
    const float lean = stunned || shocked || victory ? 0 : std::min(speed, 3.0f) * 5;
    float bob = speed > 0.05f ? std::fabs(std::sin(phase_)) * 0.04f * std::min(speed, 2.0f) : 0;
    float torsoTilt = lean, torsoRoll = 0, armL = -swing, armR = swing, armSpread = 6, legL = swing,
          legR = -swing;
    float jitter = 0;
    if (stunned) {  // slumped, swaying
        torsoRoll = std::sin(clock_ * 3) * 12;
        torsoTilt = 15;
        armSpread = 4;
    }
    if (shocked) {  // rigid, shaking, arms out
        jitter = std::sin(clock_ * 60) * 0.03f;
        armSpread = 70;
    }
    if (victory) {  // arms raised, hopping
        armL = armR = 170;
        armSpread = 15;
        bob = std::fabs(std::sin(clock_ * 6)) * 0.15f;
    }
    const Vector3 one{1, 1, 1};
    const Matrix4x4 hips =
        Matrix4x4::TRS({jitter, 0.9f + bob, 0}, Quaternion::Euler(torsoTilt, 0, torsoRoll), one);
    auto limb = [one](const Matrix4x4& parent, Vector3 joint, float pitch, float roll, Vector3 size) {
        // A limb hangs from its joint: rotate at the joint, then move half its length down.
        return parent * Matrix4x4::TRS(joint, Quaternion::Euler(pitch, 0, roll), one) *
               Matrix4x4::TRS({0, -size.y / 2, 0}, Quaternion::Identity(), size);
    };
    const Matrix4x4 legBase = Matrix4x4::TRS({jitter, 0.9f + bob, 0}, Quaternion::Identity(), one);
    const Color ice{0.7f, 0.88f, 1.0f, 1};
    auto look = [&](Color c) { return frozen ? Color::Lerp(c, ice, 0.7f) : c; };
    std::vector<Part> parts;
    parts.push_back({"Cube",
                     hips * Matrix4x4::TRS({0, 0.3f, 0}, Quaternion::Identity(), {0.45f, 0.6f, 0.25f}),
                     look(bodyColor)});
    parts.push_back({"Sphere",
                     hips * Matrix4x4::TRS({0, 0.78f, 0}, Quaternion::Identity(), {0.3f, 0.32f, 0.3f}),
                     look(skinColor)});
    parts.push_back(
        {"Cube", limb(hips, {-0.3f, 0.57f, 0}, armL, -armSpread, {0.12f, 0.6f, 0.12f}), look(skinColor)});
    parts.push_back(
        {"Cube", limb(hips, {0.3f, 0.57f, 0}, armR, armSpread, {0.12f, 0.6f, 0.12f}), look(skinColor)});
    parts.push_back({"Cube", limb(legBase, {-0.12f, 0, 0}, legL, 0, {0.16f, 0.9f, 0.16f}), look(legColor)});
    parts.push_back({"Cube", limb(legBase, {0.12f, 0, 0}, legR, 0, {0.16f, 0.9f, 0.16f}), look(legColor)});
    return parts;
}

}  // namespace qm
