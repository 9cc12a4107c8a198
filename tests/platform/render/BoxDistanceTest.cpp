#include <gtest/gtest.h>

#include "platform/render/BoxDistance.h"
#include "platform/render/Matrix4x4.h"

namespace qm::test {

// A unit cube's box (-0.5 to 0.5) placed as the level places its pieces: a long rail turned a
// quarter round, a mirrored one, a sheared one.
TEST(BoxDistanceTest, MeasuresToTheBoxWhereTheInstancePutsIt) {
    const Mesh::Box cube{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
    // 10 m long along x, 0.2 m thick, turned 90 degrees round y: it runs along z at x = 3.
    const Matrix4x4 rail = Matrix4x4::TRS({3, 0, 0}, Quaternion::Euler(0, 90, 0), {10, 0.2f, 0.2f});
    const Matrix4x4 mirrored = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 0), {-2, 1, 1});
    struct Case {
        const char* what;
        const Matrix4x4& m;
        Vector3 p;
        float expected;
    } cases[] = {
        {"inside", rail, {3, 0, 4}, 0},
        {"beside the rail's middle", rail, {5.1f, 0, 0}, 2 * 2},
        {"past its end", rail, {3, 0, 8}, 3 * 3},
        {"far from its middle though near its sphere's edge", rail, {7, 0, 0}, 3.9f * 3.9f},
        {"a mirrored box keeps its extent", mirrored, {2, 0, 0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SquaredDistanceToPlacedBox(c.m.m, cube, c.p), c.expected, 1e-3f) << c.what;

    Matrix4x4 sheared = rail;
    sheared.At(0, 1) += 0.5f;
    EXPECT_LT(SquaredDistanceToPlacedBox(sheared.m, cube, {0, 0, 0}), 0) << "a sheared box is no box";
    const Matrix4x4 flat = Matrix4x4::TRS({0, 0, 0}, Quaternion::Euler(0, 0, 0), {1, 0, 1});
    EXPECT_LT(SquaredDistanceToPlacedBox(flat.m, cube, {0, 0, 0}), 0) << "nor is a flattened one";
}

}  // namespace qm::test
