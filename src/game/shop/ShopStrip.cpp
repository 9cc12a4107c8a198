#include "game/shop/ShopStrip.h"

#include "game/shop/SuperShop.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace qm {

REGISTER_COMPONENT(ShopStrip);

void ShopStrip::OnPointerDown(const PointerEventData&) {
    if (auto* shop = gameObject()->GetComponentInParent<SuperShop>()) shop->Scrolling(true);
}

void ShopStrip::OnPointerUp(const PointerEventData&) {
    if (auto* shop = gameObject()->GetComponentInParent<SuperShop>()) shop->Scrolling(false);
}

}  // namespace qm
