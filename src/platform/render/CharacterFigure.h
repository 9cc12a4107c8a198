#pragma once
// A person built of primitives (head with face and hair, neck, chest, hips, upper and lower
// arms and legs, hands, shoes) posed from animation parameters, so walking, running, stunned,
// shocked, frozen and victory read at a glance. The outfit tells the people apart: the
// neighbour in a vest with a moustache, the officer in uniform and peaked cap, the seller in an
// apron and a hat. Height 1.8 with the feet at the object's origin.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Matrix4x4.h"

namespace qm {

enum class FigureOutfit { Plain, Neighbour, Officer, Seller };
// What a part of the figure is (the limbs come in pairs; clothing covers the outfit's extras).
enum class FigurePart {
    Hips,
    Chest,
    Neck,
    Head,
    Hair,
    Face,
    UpperArm,
    Forearm,
    Hand,
    Thigh,
    Shin,
    Foot,
    Clothing,
    Effect
};

class CharacterFigure : public Component {
    QM_COMPONENT(CharacterFigure)
public:
    void Reflect(Fields& f) override;
    void Update() override;

    void Awake() override;

    // Plain wears the colours below; the others wear their own (set on waking).
    FigureOutfit outfit = FigureOutfit::Plain;
    Color bodyColor{0.25f, 0.35f, 0.6f, 1};  // shirt or jacket
    Color skinColor{0.93f, 0.76f, 0.62f, 1};
    Color legColor{0.2f, 0.2f, 0.25f, 1};  // trousers
    // Parameters: "Speed" (0 idle, 1 walk, 2 and more run), "Stunned", "Shocked", "Frozen", "Victory".
    float speed = 0;
    bool stunned = false, shocked = false, frozen = false, victory = false;

    void SetFloat(std::string_view name, float v);
    void SetBool(std::string_view name, bool v);

    struct Part {
        const char* mesh;
        Matrix4x4 local;  // relative to the object
        Color color;
        Color emission = Color::Black();
        FigurePart what = FigurePart::Clothing;
    };
    // Every piece at the current pose.
    std::vector<Part> Pose() const;

private:
    float phase_ = 0, clock_ = 0;
};

}  // namespace qm
