#include "platform/render/MeshRenderer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"

namespace qm {

REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Reflect(Fields& f) {
    f("mesh", mesh);
    f("color", color);
    f("texture", texture);
    f("emission", emission);
    f("outlineWidth", outlineWidth);
    f("tileSize", tileSize);
    f("castShadows", castShadows);
}

void MeshRenderer::Awake() {
    material_.reset();
    GetMaterial();
}

Material& MeshRenderer::GetMaterial() {
    if (!material_) {
        material_ = std::make_shared<Material>();
        material_->color = color;
        material_->emissionColor = emission;
        if (!texture.empty()) material_->SetMainTexture(texture);
        material_->SetFloat("_OutlineWidth", outlineWidth);
        if (tileSize > 0) material_->SetFloat("_TileSize", tileSize);
    }
    return *material_;
}

const std::shared_ptr<Mesh>& MeshRenderer::GetMesh() {
    if (!mesh_ || meshLoaded_ != mesh) {
        mesh_ = Mesh::Get(mesh);
        meshLoaded_ = mesh;
    }
    return mesh_;
}

void MeshRenderer::SetMesh(const std::string& name) {
    mesh = name;
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> made) {
    mesh_ = std::move(made);
    meshLoaded_ = mesh;
}

}  // namespace qm
