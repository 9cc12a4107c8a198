// The same scene gives the same motion wherever the allocator put its objects: nothing the
// physics walks may follow their addresses.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/SceneObject.h"

namespace qm {
namespace {

using testing::MakeBody;
using testing::MakeBox;
using testing::MakeFloor;

// A pile of boxes dropped onto one another beside doors that start to swing after a few
// frames, its final poses written exactly. `padding` puts blocks of that many bytes between
// the objects as they are made, so each lies at another address.
std::string Pile(size_t padding) {
    std::vector<std::unique_ptr<char[]>> gaps;
    auto gap = [&] {
        if (padding) gaps.push_back(std::make_unique<char[]>(padding * (gaps.size() % 7 + 1)));
    };
    Engine e;
    InstallEngineSystems(e);
    MakeFloor(e);
    std::vector<Rigidbody*> boxes;
    std::vector<SceneObject*> doors;  // placed colliders that move later: the world takes them anew
    for (int i = 0; i < 10; ++i) {
        gap();
        doors.push_back(MakeBox(e, "Door", {-0.9f + 0.2f * i, 0.25f, 0.45f}, {0.18f, 0.5f, 0.05f}));
    }
    for (int i = 0; i < 12; ++i) {
        gap();
        const float x = 0.13f * (i % 3) - 0.1f, z = 0.11f * (i % 4) - 0.15f;
        boxes.push_back(MakeBody(e, "Box", {x, 0.3f + 0.55f * i, z}, {0.5f, 0.5f, 0.5f}));
    }
    std::string out;
    for (int frame = 0; frame < 180; ++frame) {
        if (frame >= 5)
            for (size_t d = 0; d < doors.size(); ++d)
                doors[d]->node.SetRotation(Quaternion::Euler(0, 1.5f * (frame - 5) * (d % 2 ? 1 : -1), 0));
        e.Step();
    }
    char buf[96];
    for (Rigidbody* b : boxes) {
        const Vector3 p = b->node().Position();
        std::snprintf(buf, sizeof buf, "%a %a %a\n", p.x, p.y, p.z);
        out += buf;
    }
    return out;
}

TEST(PhysicsOrderTest, TheSamePileMovesTheSameWhereverItsObjectsLie) {
    const std::string first = Pile(0);
    for (size_t padding : {24u, 200u, 1000u, 4096u, 40000u}) EXPECT_EQ(Pile(padding), first) << padding;
}

}  // namespace
}  // namespace qm
