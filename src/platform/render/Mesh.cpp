#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace qm {
namespace {

using V = Mesh::Vertex;

// A quad facing n, with u to the right and v up as seen from the front (u x v = -n: the world is
// left-handed, so its triangles run counter-clockwise on the screen when seen from the front).
void AddFace(Mesh& m, Vector3 n, Vector3 u, Vector3 v, Vector3 centre, float hu, float hv) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    const Vector3 c[4] = {centre - u * hu - v * hv, centre + u * hu - v * hv, centre + u * hu + v * hv,
                          centre - u * hu + v * hv};
    const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) m.vertices.push_back({c[i], n, uv[i]});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

void Cube(Mesh& m) {
    const Vector3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
    AddFace(m, X, Z, Y, X * 0.5f, 0.5f, 0.5f);
    AddFace(m, X * -1, Z * -1, Y, X * -0.5f, 0.5f, 0.5f);
    AddFace(m, Y, X * -1, Z * -1, Y * 0.5f, 0.5f, 0.5f);
    AddFace(m, Y * -1, X * -1, Z, Y * -0.5f, 0.5f, 0.5f);
    AddFace(m, Z, X * -1, Y, Z * 0.5f, 0.5f, 0.5f);
    AddFace(m, Z * -1, X, Y, Z * -0.5f, 0.5f, 0.5f);
}

// A lathe around y: rings of (radius, y, normal) profile points, going up the outside.
void Lathe(Mesh& m, const std::vector<std::pair<Vector2, Vector2>>& profile, int segments) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (size_t r = 0; r < profile.size(); ++r) {
        const auto [p, n] = profile[r];
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * Mathf::PI * static_cast<float>(s) / segments;
            const float ca = std::cos(a), sa = std::sin(a);
            m.vertices.push_back(
                {{p.x * ca, p.y, p.x * sa},
                 Vector3{n.x * ca, n.y, n.x * sa}.Normalized(),
                 {static_cast<float>(s) / segments, static_cast<float>(r) / (profile.size() - 1)}});
        }
    }
    const auto ring = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < profile.size(); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = base + r * ring + s, b = a + 1, c = a + ring, d = c + 1;
            // A ring of radius 0 (a pole, a cap's centre) makes one of the two triangles empty.
            if (profile[r].first.x > 1e-4f)
                for (uint32_t i : {a, b, c}) m.indices.push_back(i);
            if (profile[r + 1].first.x > 1e-4f)
                for (uint32_t i : {b, d, c}) m.indices.push_back(i);
        }
}

// A roof's volume: a prism with its ridge along x at the top (y 0.5), its base the cube's
// bottom face, its two sloping sides and the triangular gable ends.
void Wedge(Mesh& m) {
    const Vector3 X{1, 0, 0}, Y{0, 1, 0};
    AddFace(m, Y * -1, X * -1, {0, 0, 1}, Y * -0.5f, 0.5f, 0.5f);
    const float half = std::sqrt(1.25f) / 2;  // half a slope's length
    const Vector3 upSouth = Vector3{0, 1, 0.5f}.Normalized(), upNorth = Vector3{0, 1, -0.5f}.Normalized();
    AddFace(m, Vector3{0, 0.5f, -1}.Normalized(), X, upSouth, {0, 0, -0.25f}, 0.5f, half);
    AddFace(m, Vector3{0, 0.5f, 1}.Normalized(), X * -1, upNorth, {0, 0, 0.25f}, 0.5f, half);
    for (float x : {0.5f, -0.5f}) {
        const auto base = static_cast<uint32_t>(m.vertices.size());
        const Vector3 n{x * 2, 0, 0};
        m.vertices.push_back({{x, -0.5f, -0.5f}, n, {0, 0}});
        m.vertices.push_back({{x, -0.5f, 0.5f}, n, {1, 0}});
        m.vertices.push_back({{x, 0.5f, 0}, n, {0.5f, 1}});
        // Counter-clockwise seen from outside: the +x end one way round, the -x end the other.
        if (x > 0)
            for (uint32_t i : {0u, 1u, 2u}) m.indices.push_back(base + i);
        else
            for (uint32_t i : {0u, 2u, 1u}) m.indices.push_back(base + i);
    }
}

// Twelve segments around: round enough for greybox props, light enough for a few thousand of them
// under a software renderer. The coarse versions, for props a few pixels wide, have eight.
constexpr int kSegments = 12, kCoarseSegments = 8;

void Sphere(Mesh& m, float radius, float yOffsetTop, float yOffsetBottom, int rings, int segments) {
    std::vector<std::pair<Vector2, Vector2>> prof;
    for (int i = 0; i <= rings; ++i) {
        const float phi = -Mathf::PI / 2 + Mathf::PI * static_cast<float>(i) / rings;
        const float c = std::cos(phi), s = std::sin(phi);
        const float off = s < 0 ? yOffsetBottom : yOffsetTop;
        prof.push_back({{radius * c, radius * s + off}, {c, s}});
    }
    Lathe(m, prof, segments);
}

void Cylinder(Mesh& m, int segments) {
    Lathe(m, {{{0.5f, -1}, {1, 0}}, {{0.5f, 1}, {1, 0}}}, segments);
    Lathe(m, {{{0.5f, 1}, {0, 1}}, {{0, 1}, {0, 1}}}, segments);      // top cap, rim inward
    Lathe(m, {{{0, -1}, {0, -1}}, {{0.5f, -1}, {0, -1}}}, segments);  // bottom cap, centre outward
}

std::shared_ptr<Mesh> Primitive(std::string_view name, bool coarse = false) {
    auto m = std::make_shared<Mesh>();
    const int segments = coarse ? kCoarseSegments : kSegments;
    if (name == "Cube")
        Cube(*m);
    else if (name == "Sphere")
        Sphere(*m, 0.5f, 0, 0, coarse ? 4 : 6, segments);
    else if (name == "Capsule")
        Sphere(*m, 0.5f, 0.5f, -0.5f, coarse ? 6 : 8, segments);
    else if (name == "Cylinder")
        Cylinder(*m, segments);
    else if (name == "Wedge")
        Wedge(*m);
    else if (name == "Plane")
        AddFace(*m, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {}, 5, 5);
    else if (name == "Quad")
        AddFace(*m, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {}, 0.5f, 0.5f);
    else
        return nullptr;
    m->closed = name != "Plane" && name != "Quad";
    if (!coarse && (name == "Sphere" || name == "Capsule" || name == "Cylinder"))
        m->coarse = Primitive(name, true);
    return m;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::FromObj(const std::string& name, std::string_view text, std::string* error) {
    std::vector<Vector3> pos, nrm;
    std::vector<Vector2> uvs;
    auto m = std::make_shared<Mesh>();
    m->name_ = name;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            Vector3 p;
            ls >> p.x >> p.y >> p.z;
            pos.push_back(p);
        } else if (tag == "vn") {
            Vector3 n;
            ls >> n.x >> n.y >> n.z;
            nrm.push_back(n);
        } else if (tag == "vt") {
            Vector2 t;
            ls >> t.x >> t.y;
            uvs.push_back(t);
        } else if (tag == "f") {
            std::vector<uint32_t> face;
            std::string tok;
            while (ls >> tok) {
                int vi = 0, ti = 0, ni = 0;
                if (std::sscanf(tok.c_str(), "%d/%d/%d", &vi, &ti, &ni) < 1 &&
                    std::sscanf(tok.c_str(), "%d//%d", &vi, &ni) < 1) {
                    if (error) *error = "bad face " + tok;
                    return nullptr;
                }
                if (tok.find("//") != std::string::npos) std::sscanf(tok.c_str(), "%d//%d", &vi, &ni), ti = 0;
                if (vi < 1 || vi > static_cast<int>(pos.size())) {
                    if (error) *error = "face index out of range";
                    return nullptr;
                }
                V v{pos[vi - 1], {0, 1, 0}, {}};
                if (ni >= 1 && ni <= static_cast<int>(nrm.size())) v.normal = nrm[ni - 1];
                if (ti >= 1 && ti <= static_cast<int>(uvs.size())) v.uv = uvs[ti - 1];
                face.push_back(static_cast<uint32_t>(m->vertices.size()));
                m->vertices.push_back(v);
            }
            for (size_t i = 1; i + 1 < face.size(); ++i)
                for (uint32_t k : {face[0], face[i], face[i + 1]}) m->indices.push_back(k);
        }
    }
    if (m->indices.empty()) {
        if (error) *error = "no faces";
        return nullptr;
    }
    return m;
}

std::shared_ptr<Mesh> Mesh::Get(std::string_view name) {
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<Mesh> m = Primitive(name);
    if (m) {
        m->name_ = std::string(name);
    } else {
        std::string err = "not found";
        if (auto text = Resources::LoadText(std::string(name) + ".obj"))
            m = FromObj(std::string(name), *text, &err);
        else if (auto t2 = Resources::LoadText(name))
            m = FromObj(std::string(name), *t2, &err);
        if (!m) {
            Log::Warn("mesh " + std::string(name) + ": " + err + "; drawing a cube instead");
            m = Get("Cube");
        }
    }
    if (m->radius == 0)
        for (const Vertex& v : m->vertices) m->radius = std::max(m->radius, v.position.Magnitude());
    cache.emplace(std::string(name), m);
    return m;
}

const Mesh::Box& Mesh::Bounds() const {
    if (boundsKnown_) return bounds_;
    boundsKnown_ = true;
    if (vertices.empty()) return bounds_;
    bounds_.min = bounds_.max = vertices.front().position;
    for (const Vertex& v : vertices) {
        bounds_.min = {std::min(bounds_.min.x, v.position.x), std::min(bounds_.min.y, v.position.y),
                       std::min(bounds_.min.z, v.position.z)};
        bounds_.max = {std::max(bounds_.max.x, v.position.x), std::max(bounds_.max.y, v.position.y),
                       std::max(bounds_.max.z, v.position.z)};
    }
    return bounds_;
}

}  // namespace qm
