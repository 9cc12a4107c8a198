#pragma once
// Pieces a game test builds its small scene from, as a level holds them.
#include <string>
#include <vector>

#include "game/foundation/Localization.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace qm::test {

// The scene's language table, read from these shipped files once it wakes.
inline Localization& AddLocalization(Engine& engine, std::vector<std::string> files = {"Languages/English"}) {
    SceneObject* o = engine.CreateDormant("Localization");
    auto* loc = o->AddComponent<Localization>();
    loc->languageFiles = std::move(files);
    engine.Activate(o);
    return *loc;
}

}  // namespace qm::test
