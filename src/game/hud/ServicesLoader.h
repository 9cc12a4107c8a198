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
    // The interface's lasting pieces beside them (the frame-rate label, the screenshot tool,
    // the interface switch), kept apart so the services' own tests need none of the HUD.
    static constexpr const char* kRunToolsTemplate = "Services/RunTools";
    std::string toolsTemplate = kRunToolsTemplate;

    void Reflect(Fields& f) override;
    void Awake() override;
};

}  // namespace qm
