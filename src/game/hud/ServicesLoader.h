#pragma once
// Makes sure the run's lasting services (music and effects, adverts, analytics) exist, so
// a scene works whether the run started in it or came to it from another one: the first
// scene builds them from the template "Services/GameServices", later ones find them.
#include <string>

#include "platform/core/Component.h"

namespace qm {

class ServicesLoader : public Component {
    QM_COMPONENT(ServicesLoader)
public:
    std::string servicesTemplate = "Services/GameServices";

    void Reflect(Fields& f) override;
    void Awake() override;
};

}  // namespace qm
