#pragma once
// Registers the game for the publisher's push notifications for the whole run; what
// arrives is only logged.
#include <string>

#include "platform/core/Component.h"

namespace qm {

class PushRegistration : public Component {
    QM_COMPONENT(PushRegistration)
public:
    std::string appID;  // the push service's application id, a setting of the services template

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
};

}  // namespace qm
