#pragma once
// The globe: in view it offers the globe button, whose click reveals the secret quest.
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace qm {

class GlobusHelper : public Component {
    QM_COMPONENT(GlobusHelper)
public:
    static constexpr const char* kSecretQuest = "SecretQuest";

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // The look ray has a globe in view (the player passes its event on).
    static void GlobusInView();
    void OnGlobus();
    void GlobusClick();

private:
    Subscription click_;
    static int enabledCount_;
};

}  // namespace qm
