#pragma once
// The revival pop-up, above the enemies: the neighbour's catch hands over to it, and while
// it shows (and a moment after a revival) it holds his next catch back. It provides itself
// in the level's context while enabled; without it his catch restarts the level, as the
// officer's does.
namespace qm {

class RevivalOffer {
public:
    virtual ~RevivalOffer() = default;
    virtual void OfferRevival() = 0;
    virtual bool HoldsCatchesBack() const = 0;
};

}  // namespace qm
