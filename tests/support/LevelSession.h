#pragma once
// What a test that loads a real level needs around its engine: a fresh preference store,
// clean input, and the systems the game runs with (UI and input, audio on the null backend).
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UISystem.h"
#include "support/TempDir.h"

namespace qm::test {

struct LevelSession {
    TempDir dir;
    bool prefsOpen = PlayerPrefs::Open(dir.File("prefs.sqlite"));
    LevelSession() { Input::Reset(); }
    ~LevelSession() {
        Input::Reset();
        PlayerPrefs::Close();
    }
    static void InstallSystems(Engine& engine) {
        UISystem::Install(engine);
        AudioSystem::Install(engine, false);
    }
};

}  // namespace qm::test
