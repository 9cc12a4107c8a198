#pragma once
// Coloured, textured triangles drawn with one program: the interface, particles and 3D text.
// A pass fills `vertices`, uploads them once and draws runs of them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qm {

struct Matrix4x4;

struct FlatVertex {
    float x, y, z, u, v;
    float r, g, b, a;
};

class FlatDrawing {
public:
    void Init();
    bool Ready() const { return program_ != 0; }
    std::vector<FlatVertex> vertices;
    void Upload();
    // Vertices `first` to `first + count` of those uploaded, through `proj`, with texture `tex`.
    void Draw(const Matrix4x4& proj, uint32_t tex, size_t first, size_t count);

private:
    uint32_t program_ = 0, vao_ = 0, vbo_ = 0;
    size_t uploaded_ = 0;
};

}  // namespace qm
