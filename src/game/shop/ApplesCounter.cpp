#include "game/shop/ApplesCounter.h"

#include "game/shop/SuperShop.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(ApplesCounter);

void ApplesCounter::OnEnable() {
    changed_ = SuperShop::GoldenApplesCountChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void ApplesCounter::OnDisable() {
    changed_.Reset();
}

void ApplesCounter::Refresh() {
    if (auto* t = gameObject()->GetComponent<Text>()) t->text = std::to_string(SuperShop::GoldenApples());
}

}  // namespace qm
