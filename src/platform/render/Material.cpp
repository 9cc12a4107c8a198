#include "platform/render/Material.h"

namespace qm {

void Material::SetMainTexture(const std::string& path) {
    mainTexturePath_ = path;
    mainTexture_ = path.empty() ? nullptr : Sprite::Load(path);
}

void Material::SetMainTexture(std::shared_ptr<Sprite> t) {
    mainTexture_ = std::move(t);
    mainTexturePath_ = mainTexture_ ? mainTexture_->Name() : std::string();
}

void Material::SetColor(std::string_view name, Color c) {
    if (name == "_Color")
        color = c;
    else if (name == "_EmissionColor")
        emissionColor = c;
    else if (name == "_OutlineColor")
        outlineColor = c;
    else
        colors_[std::string(name)] = c;
}

Color Material::GetColor(std::string_view name) const {
    if (name == "_EmissionColor") return emissionColor;
    if (name == "_OutlineColor") return outlineColor;
    if (name == "_Color") return color;
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::Black() : it->second;
}

void Material::SetFloat(std::string_view name, float v) {
    floats_[std::string(name)] = v;
}

float Material::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasFloat(std::string_view name) const {
    return floats_.count(name) != 0;
}

}  // namespace qm
