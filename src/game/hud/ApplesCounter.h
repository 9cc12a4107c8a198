#pragma once
// A label that shows the golden-apple balance ("GoldenApples") and follows its changes.
// The change event lives here, below the shop that raises it as
// SuperShop::GoldenApplesCountChanged, so the HUD can follow it.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace qm {

class ApplesCounter : public Component {
    QM_COMPONENT(ApplesCounter)
public:
    static Event BalanceChanged;

    void OnEnable() override;
    void OnDisable() override;

    void Refresh();

private:
    Subscription changed_;
};

}  // namespace qm
