/*
 * Finds its toggle and the neighbour at start, then on a change of the toggle recolours an image
 * and passes the setting on.
 */
#include "game/enemies/DisableNeighbour.h"

#include "game/enemies/EnemyController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace qm {

REGISTER_COMPONENT(DisableNeighbour);

void DisableNeighbour::Reflect(Fields& f) {
    f("_toggle", _toggle);
    f("_neighbour", _neighbour);
}

void DisableNeighbour::Start() {
    if (!_toggle) _toggle = gameObject()->GetComponent<Toggle>();
    if (!_neighbour) _neighbour = Engine::Current()->FindObjectOfType<EnemyController>();
    // The subscription is kept in a member; the handler runs on changes, so the toggle's initial
    // value is not applied here.
    if (_toggle) changed_ = _toggle->onValueChanged.Subscribe([this] { OnChangedBool(); });
}

void DisableNeighbour::OnChangedBool() {
    if (!_toggle || !_neighbour) return;
    const bool on = _toggle->isOn;
    if (Image* image = gameObject()->GetComponentInChildren<Image>())
        image->color = on ? Color::Red() : Color::Green();
    // Inverted: toggle on gives status false, which lets him decide.
    _neighbour->DisableNeighborAI(!on);
}

}  // namespace qm
