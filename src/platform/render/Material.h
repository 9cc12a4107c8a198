#pragma once
// How a surface looks: colour, main texture (swappable at run time), emission, and
// named floats such as "_OutlineWidth" (0 none, 1 the highlight outline) and "_TileSize"
// (metres one copy of the texture covers on the object's faces; 0 keeps the mesh's own
// texture coordinates). A sky material names its colours "_SkyTint" (overhead),
// "_HorizonColor" and "_SunColor" and its "_Stars" (0 none, 1 a clear night).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/graphics/Sprite.h"

namespace qm {

class Material {
public:
    Color color = Color::White();
    Color emissionColor = Color::Black();
    Color outlineColor{1.0f, 0.85f, 0.2f, 1};

    // "_MainTex" from a sprite resource path; empty clears it. A missing file warns and clears.
    void SetMainTexture(const std::string& resourcePath);
    void SetMainTexture(std::shared_ptr<Sprite> texture);
    const std::shared_ptr<Sprite>& MainTexture() const { return mainTexture_; }
    const std::string& MainTexturePath() const { return mainTexturePath_; }

    // Named properties: "_Color", "_EmissionColor", "_OutlineColor", any other colour by name
    // (black until set); floats such as "_OutlineWidth" (0 until set).
    void SetColor(std::string_view name, Color c);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    float OutlineWidth() const { return GetFloat("_OutlineWidth"); }
    float TileSize() const { return GetFloat("_TileSize"); }

private:
    std::shared_ptr<Sprite> mainTexture_;
    std::string mainTexturePath_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace qm
