#pragma once
// Draws a mesh at its object's pose with its own material. The fields are the
// material's starting values as a level designer sets them.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace qm {

class MeshRenderer : public Component {
    QM_COMPONENT(MeshRenderer)
public:
    void Reflect(Fields& f) override;
    void Awake() override;

    std::string mesh = "Cube";
    Color color = Color::White();
    std::string texture;
    Color emission = Color::Black();
    float outlineWidth = 0;
    float tileSize = 0;       // metres one copy of the texture covers; 0: the mesh's own coordinates
    bool castShadows = true;  // false for the ground and glass, which shade nothing below them

    // This renderer's material (changes show on this renderer only).
    Material& GetMaterial();
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }
    const std::shared_ptr<Mesh>& GetMesh();
    void SetMesh(const std::string& name);
    // A mesh made in code, kept until `mesh` names another.
    void SetMesh(std::shared_ptr<Mesh> made);

private:
    std::shared_ptr<Material> material_;
    std::shared_ptr<Mesh> mesh_;
    std::string meshLoaded_;
};

}  // namespace qm
