#pragma once
// A person built of primitives (body, head, arms, legs) posed from animation parameters,
// so walking, running, stunned, shocked and victory read at a glance. Height 1.8 with
// the feet at the object's origin.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Matrix4x4.h"

namespace qm {

class CharacterFigure : public Component {
    QM_COMPONENT(CharacterFigure)
public:
    void Reflect(Fields& f) override;
    void Update() override;

    Color bodyColor{0.25f, 0.35f, 0.6f, 1};
    Color skinColor{0.93f, 0.76f, 0.62f, 1};
    Color legColor{0.2f, 0.2f, 0.25f, 1};
    // Parameters: "Speed" (0 idle, 1 walk, 2 and more run), "Stunned", "Shocked", "Victory".
    float speed = 0;
    bool stunned = false, shocked = false, victory = false;

    void SetFloat(std::string_view name, float v);
    void SetBool(std::string_view name, bool v);

    struct Part {
        const char* mesh;
        Matrix4x4 local;  // relative to the object
        Color color;
        Color emission = Color::Black();
    };
    // The limbs at the current pose.
    std::vector<Part> Pose() const;

private:
    float phase_ = 0, clock_ = 0;
};

}  // namespace qm
