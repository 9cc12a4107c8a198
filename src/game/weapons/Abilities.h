#pragma once
// A projectile bonus. None is requested yet; the kinds exist so the factory can name them.
namespace qm {

class Abilities {
public:
    virtual ~Abilities() = default;
    virtual void Procces() = 0;
};

}  // namespace qm
