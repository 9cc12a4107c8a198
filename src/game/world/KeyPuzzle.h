#pragma once
// The alien key's sliding-block puzzle, whose cleared board activates the key: the puzzle
// screen of the level (a module above the mechanisms) provides it in the level's context.
// Without one the laboratory panel activates the key at once.
namespace qm {

class KeyPuzzle {
public:
    virtual ~KeyPuzzle() = default;
    // Opens the puzzle; false when it could not open.
    virtual bool OpenKeyPuzzle() = 0;
};

}  // namespace qm
