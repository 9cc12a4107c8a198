#pragma once
// Something that can be broken once (a window pane). Lower modules ask it through this
// without knowing the world's components.
namespace qm {

class Breakable {
public:
    virtual ~Breakable() = default;
    virtual bool IsBroken() const = 0;
};

}  // namespace qm
