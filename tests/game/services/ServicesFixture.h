#pragma once
// The run's lasting services as the game builds them (Services/GameServices), on a fresh
// preference store and data folder, stepped headless at 1/60 s.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/foundation/ConstNames.h"
#include "game/services/AdsManagerNew.h"
#include "game/services/Analitics.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystems.h"
#include "platform/core/EventTrace.h"
#include "platform/core/Time.h"
#include "platform/io/SceneFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"
#include "support/TempDir.h"

namespace qm::test {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataFolder::SetPath(dir.Path());
        ASSERT_TRUE(PlayerPrefs::Open(dir.File("prefs.sqlite")));
        InstallEngineSystems(engine);
        EventTrace::Capture();
        AdsManagerNew::rewardedState = RewardedState::Shop;
        Analitics::ConsentChanged();  // nothing held over from another test
    }
    void TearDown() override {
        Analitics::Flush();
        EventTrace::Close();
        PlayerPrefs::Close();
    }
    void BuildServices() {
        ASSERT_NE(InstantiateResource("Services/GameServices"), nullptr);
        ads = AdsManagerNew::Instance.Get();
        ASSERT_NE(ads, nullptr);
        engine.StepFrames(40);  // the local service has its adverts ready after half a second
    }
    std::vector<std::string> FileLines() {
        Analitics::Flush();
        std::vector<std::string> lines;
        std::ifstream in(DataFolder::FilePath(Analitics::kFileName));
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // The trace's lines for one event.
    std::vector<std::string> Traced(const std::string& event) const {
        std::vector<std::string> out;
        for (const std::string& l : EventTrace::Captured())
            if (l.find("\"event\":\"" + event + "\"") != std::string::npos) out.push_back(l);
        return out;
    }
    static bool Contains(const std::vector<std::string>& lines, const std::string& needle) {
        for (const std::string& l : lines)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }

    TempDir dir;
    Engine engine;
    AdsManagerNew* ads = nullptr;
};

}  // namespace qm::test
