#pragma once
// What a new game starts with: the bought items, or nothing.
namespace qm {

class NewGameInventory {
public:
    // Before a new game's first level: the game inventory becomes the bought items, or empty.
    // The bought file is kept for the new games after this one.
    static void PrepareNewGame();
};

}  // namespace qm
