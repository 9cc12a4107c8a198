#pragma once
// Screen-space triangles drawn over every camera's view: the interface. The system that
// builds them implements this; the renderer finds it among the engine's systems and draws
// what it gets, so the renderer never needs to know the interface toolkit.
#include "platform/graphics/UIDrawList.h"

namespace qm {

class Overlay {
public:
    virtual ~Overlay() = default;
    virtual void BuildDrawList(UIDrawList& out) const = 0;
    // Whether an opaque panel covers the whole screen (an advert card, a curtain at its
    // darkest), so that the views under it need not be drawn.
    virtual bool HidesScreen() const { return false; }
};

}  // namespace qm
