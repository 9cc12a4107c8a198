#include "game/enemies/HitPopup.h"

#include <cstdio>
#include <string>

#include "game/foundation/Localization.h"
#include "game/hud/UIElementsController.h"

namespace qm {

void ShowHitPopup(const char* firstKey, float seconds) {
    UIElementsController* hud = UIElementsController::Instance.Get();
    if (!hud) return;
    char number[32];
    std::snprintf(number, sizeof number, "%g", seconds);
    hud->ShowPopup(Localization::Get(firstKey) + number + Localization::Get("HIT_ENEMY_P2"));
}

}  // namespace qm
