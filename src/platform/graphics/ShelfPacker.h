#pragma once
// Places rectangles in a square picture row by row ("shelves"): each goes on the lowest shelf
// with room left for it, or on a new shelf above; nothing is ever moved or freed, short of
// starting over.
#include <vector>

namespace qm {

struct PackedRect {
    int x = 0, y = 0;
};

class ShelfPacker {
public:
    ShelfPacker(int width, int height);
    // False, and nothing placed, when no shelf has room and none fits above.
    bool Place(int w, int h, PackedRect& at);
    void Reset();

private:
    struct Shelf {
        int y, height, used;
    };
    int width_, height_;
    std::vector<Shelf> shelves_;
};

}  // namespace qm
