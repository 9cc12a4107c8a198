#pragma once
// A label that shows the golden-apple balance and follows GoldenApplesCountChanged.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace qm {

class ApplesCounter : public Component {
    QM_COMPONENT(ApplesCounter)
public:
    void OnEnable() override;
    void OnDisable() override;

    void Refresh();

private:
    Subscription changed_;
};

}  // namespace qm
