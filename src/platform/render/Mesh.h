#pragma once
// Triangles on the CPU: the primitives (box, sphere, cylinder, capsule, plane, quad, and the
// wedge under a gabled roof)
// and simple OBJ files from resources ("Meshes/Bottle").
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace qm {

class Mesh {
public:
    struct Vertex {
        Vector3 position;
        Vector3 normal;
        Vector2 uv;
    };
    // "Cube", "Sphere", "Cylinder", "Capsule", "Wedge", "Plane", "Quad", or a resource path of an OBJ
    // file. Cached; the cube (with a logged warning) when a file is missing or malformed.
    static std::shared_ptr<Mesh> Get(std::string_view name);
    static std::shared_ptr<Mesh> FromObj(const std::string& name, std::string_view text, std::string* error);

    const std::string& Name() const { return name_; }
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    float radius = 0;  // of the bounding sphere around the origin
    // The box round the vertices in the mesh's own axes, worked out on first use (the vertices
    // are not changed once the mesh is drawn).
    struct Box {
        Vector3 min, max;
    };
    const Box& Bounds() const;
    // Solid, every triangle counter-clockwise on the screen seen from outside: its back faces
    // can be skipped. False for planes, quads and files, which may be seen from either side.
    bool closed = false;
    // A version with fewer triangles for when the mesh covers only a few pixels on the screen
    // (the round primitives); null when there is none.
    std::shared_ptr<Mesh> coarse;
    // The renderer's buffers, made on first draw.
    uint32_t glVao = 0, glVbo = 0, glIbo = 0;
    uint32_t glContext = 0;  // the GL context the buffers above belong to

private:
    std::string name_;
    mutable Box bounds_;
    mutable bool boundsKnown_ = false;
};

}  // namespace qm
