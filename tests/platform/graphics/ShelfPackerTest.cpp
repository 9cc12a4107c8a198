#include <gtest/gtest.h>

#include <vector>

#include "platform/graphics/ShelfPacker.h"

namespace qm {
namespace {

bool Overlap(PackedRect a, int aw, int ah, PackedRect b, int bw, int bh) {
    return a.x < b.x + bw && b.x < a.x + aw && a.y < b.y + bh && b.y < a.y + ah;
}

TEST(ShelfPackerTest, PlacedRectanglesStayInsideAndNeverOverlap) {
    ShelfPacker packer(64, 64);
    struct Placed {
        PackedRect at;
        int w, h;
    };
    std::vector<Placed> placed;
    const int sizes[][2] = {{20, 10}, {30, 8}, {14, 10}, {40, 20}, {24, 16}, {64, 5}, {10, 30}};
    for (const auto& s : sizes) {
        PackedRect at;
        if (!packer.Place(s[0], s[1], at)) continue;
        EXPECT_GE(at.x, 0);
        EXPECT_GE(at.y, 0);
        EXPECT_LE(at.x + s[0], 64);
        EXPECT_LE(at.y + s[1], 64);
        for (const Placed& p : placed) EXPECT_FALSE(Overlap(at, s[0], s[1], p.at, p.w, p.h));
        placed.push_back({at, s[0], s[1]});
    }
    EXPECT_GE(placed.size(), 6u);
}

TEST(ShelfPackerTest, WhatDoesNotFitIsRefusedUntilItStartsOver) {
    ShelfPacker packer(32, 32);
    PackedRect at;
    EXPECT_FALSE(packer.Place(33, 1, at));
    EXPECT_FALSE(packer.Place(0, 4, at));
    EXPECT_TRUE(packer.Place(32, 20, at));
    EXPECT_FALSE(packer.Place(16, 16, at)) << "12 rows left";
    EXPECT_TRUE(packer.Place(16, 12, at));
    EXPECT_EQ(at.y, 20);
    packer.Reset();
    EXPECT_TRUE(packer.Place(16, 16, at));
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 0);
}

}  // namespace
}  // namespace qm
