#pragma once
// What a test that loads a real level needs around its engine: a fresh preference store,
// clean input, and the systems the game runs with, installed as the app installs them (on
// null devices: the renderer draws only when the test has opened a window).
#include <string>

#include "game/foundation/ConstNames.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/FrameRate.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/io/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SettingsFile.h"
#include "support/TempDir.h"

namespace qm::test {

struct LevelSession {
    TempDir dir;
    bool prefsOpen = PlayerPrefs::Open(dir.File("prefs.sqlite"));
    LevelSession() {
        Input::Reset();
        SettingsFile::Close();  // the settings in memory: never the player's file
        KeyBindings::ResetToDefaults();
        FrameRate::SetTarget(FrameRate::kUncapped);  // run-wide settings: each session starts as a run does
        SettingsFile::Close();
        DataFolder::SetPath(dir.Path());  // the levels write their inventory files here
    }
    ~LevelSession() {
        Input::Reset();
        SettingsFile::Close();
        KeyBindings::ResetToDefaults();
        PlayerPrefs::Close();
    }
    static void InstallSystems(Engine& engine) { InstallEngineSystems(engine, Devices::Null); }
    // For a window test that steps a scene to look at a few pictures: only the captured
    // frames are drawn.
    static Renderer& InstallSystemsForPictures(Engine& engine) {
        InstallSystems(engine);
        Renderer& renderer = *Renderer::Get();
        renderer.SetDrawOnlyCaptures(true);
        return renderer;
    }
};

}  // namespace qm::test
