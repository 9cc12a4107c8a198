#include "game/hud/ApplesCounter.h"

#include "game/foundation/ConstNames.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace qm {

REGISTER_COMPONENT(ApplesCounter);

Event ApplesCounter::BalanceChanged;

void ApplesCounter::OnEnable() {
    changed_ = BalanceChanged.Subscribe([this] { Refresh(); });
    Refresh();
}

void ApplesCounter::OnDisable() {
    changed_.Reset();
}

void ApplesCounter::Refresh() {
    if (auto* t = gameObject()->GetComponent<Text>())
        t->text = std::to_string(PlayerPrefs::GetInt(ConstNames::GOLDEN_APPLES, 0));
}

}  // namespace qm
