#pragma once
// Loading a shipped scene in a test: the systems the game runs with, then the scene at once,
// failing with the scene's name and the reason. A continued game first writes where it
// stands into the preference store, as the menu's Continue finds it.
#include <gtest/gtest.h>

#include <string>

#include "game/foundation/ConstNames.h"
#include "game/world/BoltController.h"
#include "game/world/Doors.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/io/SceneManager.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/LevelSession.h"

namespace qm::test {

// Where a saved game stands; `adverts` false keeps the opening advert card from pausing it.
struct SavedGame {
    int chapter = 1;
    int quest = 0;
    bool adverts = true;
};

inline void Save(const SavedGame& saved) {
    PlayerPrefs::SetInt(ConstNames::CURRENT_CHAPTER, saved.chapter);
    PlayerPrefs::SetInt(ConstNames::CURRENT_QUEST, saved.quest);
    if (!saved.adverts) PlayerPrefs::SetInt(ConstNames::ADVERTS, 0);
}

// A second install adds nothing, so a test that installed the systems for pictures keeps them.
inline ::testing::AssertionResult LoadScene(Engine& engine, const std::string& scene) {
    LevelSession::InstallSystems(engine);
    std::string err;
    if (SceneManager::LoadSceneNow(engine, scene, &err)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << scene << " does not load: " << err;
}

inline ::testing::AssertionResult LoadSavedGame(Engine& engine, const std::string& scene,
                                                const SavedGame& saved) {
    Save(saved);
    return LoadScene(engine, scene);
}

// The `T` on the object of that name (inactive ones too), or null when either is missing.
template <class T>
T* FindComponent(Engine& engine, const char* name) {
    SceneObject* o = engine.Find(name, true);
    return o ? o->GetComponent<T>() : nullptr;
}

// The first level's gate unbolted from the yard side and swung open (70 frames).
inline void OpenTheYardGate(Engine& engine) {
    FindComponent<BoltController>(engine, "FirstGateLock")->BoltLocked(false);
    FindComponent<Doors>(engine, "Gate")->OpenDoor(false);
    engine.StepFrames(70);
}

}  // namespace qm::test
