#pragma once
// A light: the sun (directional, shining along its object's forward direction, with a shadow
// map around the camera when it casts shadows) or a lamp (a point light that fades out at its
// range). Street and room lamps marked `onlyWhenDark` shine only while the sun is dim, so the
// change to night switches them on with the sun's colour.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace qm {

enum class LightType { Directional, Point };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
    QM_COMPONENT(Light)
public:
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    LightType lightType = LightType::Directional;  // "lightType" in scene files ("type" names the component)
    Color color = Color::White();
    float intensity = 1;
    float range = 8;  // point lights: metres to where the light has faded out
    LightShadows shadows = LightShadows::None;
    bool onlyWhenDark = false;

    // The sun's light at a surface facing it: colour times intensity, as a grey level.
    float Brightness() const;
    // The first enabled directional light, or null.
    static Light* Main();
    // Every enabled point light.
    static std::vector<Light*> Points();
};

}  // namespace qm
