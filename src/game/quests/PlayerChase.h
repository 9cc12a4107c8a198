#pragma once
// Whether an enemy chases the player now: the quest timer's tips wait for it. The enemies,
// above the quest chain, provide it in the level's context; without them nobody chases.
namespace qm {

class PlayerChase {
public:
    virtual ~PlayerChase() = default;
    virtual bool PlayerChased() const = 0;
};

}  // namespace qm
