#include "platform/render/CharacterFigure.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Time.h"

namespace qm {

REGISTER_COMPONENT(CharacterFigure);
QM_ENUM_NAMES(FigureOutfit, {{"Plain", 0}, {"Neighbour", 1}, {"Officer", 2}, {"Seller", 3}});

namespace {

const Vector3 kOne{1, 1, 1};

Matrix4x4 At(Vector3 p, Vector3 euler = {}, Vector3 s = kOne) {
    return Matrix4x4::TRS(p, Quaternion::Euler(euler), s);
}

struct Look {
    Color body, legs, skin, hair, shoes;
};

Look LookOf(FigureOutfit o, Color body, Color legs, Color skin) {
    switch (o) {
        case FigureOutfit::Neighbour:  // a grey-haired man in a checked shirt's red and a green vest
            return {{0.62f, 0.20f, 0.18f, 1},
                    {0.36f, 0.28f, 0.20f, 1},
                    {0.90f, 0.72f, 0.60f, 1},
                    {0.55f, 0.55f, 0.55f, 1},
                    {0.18f, 0.12f, 0.08f, 1}};
        case FigureOutfit::Officer:  // dark blue uniform
            return {{0.12f, 0.18f, 0.36f, 1},
                    {0.10f, 0.13f, 0.25f, 1},
                    {0.85f, 0.66f, 0.52f, 1},
                    {0.20f, 0.14f, 0.10f, 1},
                    {0.05f, 0.05f, 0.06f, 1}};
        case FigureOutfit::Seller:  // a light shirt, an apron, a straw hat
            return {{0.85f, 0.80f, 0.62f, 1},
                    {0.30f, 0.32f, 0.40f, 1},
                    {0.80f, 0.60f, 0.45f, 1},
                    {0.35f, 0.22f, 0.12f, 1},
                    {0.30f, 0.20f, 0.12f, 1}};
        default:
            return {body, legs, skin, {0.25f, 0.18f, 0.12f, 1}, {0.12f, 0.10f, 0.09f, 1}};
    }
}

}  // namespace

void CharacterFigure::Reflect(Fields& f) {
    f("outfit", outfit);
    f("bodyColor", bodyColor);
    f("skinColor", skinColor);
    f("legColor", legColor);
    f("speed", speed);
    f("stunned", stunned);
    f("shocked", shocked);
    f("frozen", frozen);
    f("victory", victory);
}

void CharacterFigure::Awake() {
    const Look l = LookOf(outfit, bodyColor, legColor, skinColor);
    bodyColor = l.body;
    legColor = l.legs;
    skinColor = l.skin;
}

void CharacterFigure::SetFloat(std::string_view n, float v) {
    if (n == "Speed") speed = v;
}

void CharacterFigure::SetBool(std::string_view n, bool v) {
    if (n == "Stunned")
        stunned = v;
    else if (n == "Shocked")
        shocked = v;
    else if (n == "Frozen")
        frozen = v;
    else if (n == "Victory")
        victory = v;
}

void CharacterFigure::Update() {
    if (frozen) return;  // ice holds him mid-step
    clock_ += Time::deltaTime;
    const float cadence = 2.5f + 2.2f * std::min(speed, 3.0f);
    phase_ += Time::deltaTime * cadence * (speed > 0.05f && !stunned && !shocked && !victory ? 1.0f : 0.0f);
}

std::vector<CharacterFigure::Part> CharacterFigure::Pose() const {
    const bool still = stunned || shocked || victory;
    const float run = still ? 0 : Mathf::Clamp01((speed - 1) / 1.5f);  // 0 walking, 1 running
    const float moving = still ? 0 : Mathf::Clamp01(speed / 0.6f);
    const float s = std::sin(phase_), c = std::cos(phase_);
    // Limbs swing wider and bend more when running; the body leans into it.
    const float swing = s * moving * (24 + 22 * run);
    float lean = moving * (3 + 12 * run), roll = 0, headPitch = 0;
    float bob = moving * std::fabs(c) * (0.03f + 0.04f * run);
    float armL = -swing, armR = swing, spread = 6, elbowL = 10 + moving * (10 + 70 * run), elbowR = elbowL;
    float legL = swing, legR = -swing;
    // The knee of the leg swinging forward bends; the planted one stays nearly straight.
    float kneeL = moving * std::max(0.0f, -c) * (30 + 50 * run) + 4,
          kneeR = moving * std::max(0.0f, c) * (30 + 50 * run) + 4;
    float jitter = 0, crouch = 0;
    Color glow = Color::Black();
    if (stunned) {  // slumped and swaying, head hanging, arms limp, knees giving way
        roll = std::sin(clock_ * 2.5f) * 10;
        lean = 18;
        headPitch = 30;
        armL = armR = 8;
        spread = 4;
        elbowL = elbowR = 5;
        legL = legR = 10;
        kneeL = kneeR = 25;
        crouch = 0.08f;
    }
    if (shocked) {  // rigid, shaking, arms flung out, lit by the current
        jitter = std::sin(clock_ * 60) * 0.025f;
        roll = std::sin(clock_ * 47) * 4;
        armL = armR = 0;
        spread = 75;
        elbowL = elbowR = 0;
        legL = legR = 0;
        kneeL = kneeR = 0;
        headPitch = -15;
        const float flash = 0.35f + 0.35f * std::fabs(std::sin(clock_ * 23));
        glow = {0.2f * flash, 0.45f * flash, flash, 1};
    }
    if (victory) {  // arms up, hopping
        armL = armR = 165;
        spread = 20;
        elbowL = elbowR = 15;
        headPitch = -20;
        bob = std::fabs(std::sin(clock_ * 6)) * 0.15f;
    }
    if (frozen) glow = {0.25f, 0.45f, 0.6f, 1};

    const Look look = LookOf(outfit, bodyColor, legColor, skinColor);
    std::vector<Part> parts;
    parts.reserve(32);
    auto add = [&](const char* mesh, const Matrix4x4& m, Color col, FigurePart what = FigurePart::Clothing) {
        parts.push_back({mesh, m, col, glow, what});
    };
    // Hips at 0.9: the legs hang from them, the chest sits on them; the head's top is at 1.8.
    const float hipY = 0.9f - crouch + bob;
    const Matrix4x4 hips = At({jitter, hipY, 0}, {lean * 0.3f, 0, roll * 0.5f});
    const Matrix4x4 chest = hips * At({0, 0.06f, 0}, {lean * 0.7f, 0, roll * 0.5f});
    add("Cube", hips * At({0, 0.02f, 0}, {}, {0.36f, 0.18f, 0.22f}), look.legs, FigurePart::Hips);
    add("Capsule", chest * At({0, 0.28f, 0}, {}, {0.42f, 0.26f, 0.25f}), look.body, FigurePart::Chest);
    // The head on its neck.
    const Matrix4x4 neck = chest * At({0, 0.52f, 0}, {headPitch, 0, 0});
    add("Cylinder", neck * At({0, 0.03f, 0}, {}, {0.11f, 0.05f, 0.11f}), look.skin, FigurePart::Neck);
    const Matrix4x4 head = neck * At({0, 0.16f, 0});
    add("Sphere", head * At({}, {}, {0.23f, 0.27f, 0.25f}), look.skin, FigurePart::Head);
    add("Sphere", head * At({0, 0.06f, -0.02f}, {}, {0.245f, 0.19f, 0.26f}), look.hair, FigurePart::Hair);
    const Color eye{0.05f, 0.05f, 0.06f, 1};
    add("Sphere", head * At({-0.05f, 0.02f, 0.115f}, {}, {0.035f, 0.035f, 0.02f}), eye, FigurePart::Face);
    add("Sphere", head * At({0.05f, 0.02f, 0.115f}, {}, {0.035f, 0.035f, 0.02f}), eye, FigurePart::Face);
    add("Cube", head * At({0, -0.02f, 0.13f}, {}, {0.035f, 0.06f, 0.04f}), look.skin,
        FigurePart::Face);  // nose
    // Arms: upper arm from the shoulder, forearm from the elbow, a hand at the end.
    auto arm = [&](float side, float pitch, float elbow) {
        const Matrix4x4 shoulder = chest * At({side * 0.26f, 0.44f, 0}, {-pitch, 0, side * spread});
        add("Capsule", shoulder * At({0, -0.14f, 0}, {}, {0.11f, 0.15f, 0.11f}), look.body,
            FigurePart::UpperArm);
        const Matrix4x4 el = shoulder * At({0, -0.29f, 0}, {-elbow, 0, 0});
        add("Capsule", el * At({0, -0.13f, 0}, {}, {0.09f, 0.14f, 0.09f}),
            outfit == FigureOutfit::Plain ? look.skin : look.body, FigurePart::Forearm);
        add("Sphere", el * At({0, -0.29f, 0}, {}, {0.09f, 0.1f, 0.07f}), look.skin, FigurePart::Hand);
    };
    arm(-1, armL, elbowL);
    arm(1, armR, elbowR);
    // Legs: thigh from the hip, shin from the knee (bending back), a shoe.
    auto leg = [&](float side, float pitch, float knee) {
        const Matrix4x4 hip = hips * At({side * 0.1f, -0.02f, 0}, {-pitch, 0, 0});
        add("Capsule", hip * At({0, -0.22f, 0}, {}, {0.15f, 0.23f, 0.15f}), look.legs, FigurePart::Thigh);
        const Matrix4x4 kn = hip * At({0, -0.44f, 0}, {knee, 0, 0});
        add("Capsule", kn * At({0, -0.21f, 0}, {}, {0.12f, 0.22f, 0.12f}), look.legs, FigurePart::Shin);
        add("Cube", kn * At({0, -0.41f, 0.05f}, {}, {0.12f, 0.08f, 0.26f}), look.shoes, FigurePart::Foot);
    };
    leg(-1, legL, kneeL);
    leg(1, legR, kneeR);

    switch (outfit) {
        case FigureOutfit::Neighbour:
            add("Cube", chest * At({0, 0.3f, 0}, {}, {0.43f, 0.44f, 0.21f}),
                {0.22f, 0.36f, 0.22f, 1});  // vest, open in front
            add("Cube", head * At({0, -0.06f, 0.12f}, {}, {0.1f, 0.025f, 0.03f}),
                {0.45f, 0.42f, 0.40f, 1});  // moustache
            add("Cube", head * At({0, 0.025f, 0.125f}, {}, {0.17f, 0.02f, 0.01f}),
                {0.1f, 0.1f, 0.1f, 1});  // glasses
            break;
        case FigureOutfit::Officer:
            add("Cylinder", head * At({0, 0.12f, 0}, {}, {0.26f, 0.05f, 0.27f}), look.body);  // cap
            add("Cube", head * At({0, 0.09f, 0.13f}, {-10, 0, 0}, {0.2f, 0.015f, 0.1f}),
                {0.05f, 0.05f, 0.06f, 1});
            {
                Part badge{"Cube",
                           head * At({0, 0.13f, 0.135f}, {}, {0.05f, 0.05f, 0.01f}),
                           {0.9f, 0.75f, 0.2f, 1},
                           {0.35f, 0.28f, 0.05f, 1}};
                parts.push_back(badge);
                Part star{"Cube",
                          chest * At({-0.12f, 0.42f, 0.125f}, {}, {0.05f, 0.06f, 0.01f}),
                          {0.9f, 0.75f, 0.2f, 1},
                          {0.35f, 0.28f, 0.05f, 1}};
                parts.push_back(star);
            }
            add("Cube", hips * At({0, 0.1f, 0}, {}, {0.40f, 0.06f, 0.26f}),
                {0.05f, 0.05f, 0.05f, 1});  // belt
            break;
        case FigureOutfit::Seller:
            add("Cube", chest * At({0, 0.1f, 0.12f}, {}, {0.36f, 0.62f, 0.03f}),
                {0.92f, 0.92f, 0.88f, 1});  // apron
            add("Cylinder", head * At({0, 0.1f, 0}, {}, {0.42f, 0.012f, 0.42f}),
                {0.85f, 0.75f, 0.45f, 1});  // brim
            add("Cylinder", head * At({0, 0.15f, 0}, {}, {0.24f, 0.05f, 0.24f}), {0.85f, 0.75f, 0.45f, 1});
            add("Cylinder", head * At({0, 0.125f, 0}, {}, {0.245f, 0.012f, 0.245f}),
                {0.6f, 0.15f, 0.12f, 1});  // band
            break;
        default:
            break;
    }
    if (stunned) {  // stars circling the head
        for (int i = 0; i < 3; ++i) {
            const float a = clock_ * 3 + static_cast<float>(i) * 2.094f;
            Part star{"Sphere",
                      head * At({std::cos(a) * 0.22f, 0.22f, std::sin(a) * 0.22f}, {}, {0.06f, 0.06f, 0.06f}),
                      {0.2f, 0.2f, 0, 1},
                      {1, 0.9f, 0.2f, 1},
                      FigurePart::Effect};
            parts.push_back(star);
        }
    }
    return parts;
}

}  // namespace qm
