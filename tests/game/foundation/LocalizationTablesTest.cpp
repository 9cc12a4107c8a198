// The language tables we ship: every table loads, sits at its place in the list, has
// every key the game looks up, and no table lacks a key another one has.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/foundation/LocalizationTestSupport.h"
#include "platform/core/Log.h"

namespace qm {
namespace {

// File, ID (its place in the drop-down).
const std::pair<const char*, int> kShipped[] = {
    {"Languages/English", 0}, {"Languages/Russian", 1},    {"Languages/Turkish", 2},
    {"Languages/Spanish", 3}, {"Languages/Portuguese", 4}, {"Languages/Italian", 5},
    {"Languages/French", 6},  {"Languages/German", 7},     {"Languages/Chinese", 8},
};

// Keys the code looks up.
const char* kKeysLookedUp[] = {
    "CH0_QUEST1",
    "CH0_QUEST2",
    "CH0_QUEST3_1",
    "CH0_QUEST3",
    "CH0_QUEST4",
    "CH1_QUEST1",
    "CH1_QUEST2",
    "CH1_QUEST4",
    "CH2_QUEST1",
    "CH2_QUEST1_1",
    "CH2_QUEST2",
    "CH2_QUEST3",
    "CH2_QUEST4",
    "CH2_QUEST5",
    "CH2_QUEST6",
    "HINT_QUEST0",
    "HINT_QUEST1",
    "HINT_QUEST2",
    "HINT_QUEST3",
    "HINT_QUEST4",
    "HINT_QUEST5",
    "HINT_QUEST6",
    "HINT_QUEST7",
    "HINT_QUEST8",
    "HINT_QUEST9",
    "HINT_QUEST10",
    "HINT_QUEST11",
    "HINT_QUEST12",
    "HINT_QUEST13",
    "HINT_QUEST14",
    "HINT_QUEST15",
    "USE_SHOCKER",
    "USE_VALVE",
    "HINT_BUTTON",
    "HINT_TIPS_TITLE",
    "HINT_TIPS_TEXT",
    "HINT_WATCH",
    "HINT_CELLAR",
    "HINT_FREE_TITLE",
    "HINT_FREE_TEXT",
    "TUTOR_OPEN_GATE",
    "TUTOR_TAKE_CRATE",
    "TUTOR_TO_FENCE",
    "TUTOR_JUMP_FENC",
    "TUTOR_TAKE_BOTTLE",
    "TUTOR_BREAK_WINDOW",
    "TUTOR_TAKE_KEY",
    "TUTOR_SELCET_KEY",
    "TUTOR_LOOK_ROOM",
    "TUTOR_GO_HOME",
    "SOMEONE_IN_BASEMENT",
    "GLOBUS_TEXT",
    "DRAGON_TEXT",
    "DRAGON_HAND_TEXT",
    "USE_LOCKED",
    "SELF_FROZEN",
    "SELF_SHOCKED",
    "HIT_ENEMY_P1",
    "HIT_ENEMY_P2",
    "HIT_ENEMY_STUN_P1",
    "HIT_ENEMY_FROZEN_P1",
    "HIT_POLICE_P1",
    "HIT_POLICE_STUN_P1",
    "HIT_POLICE_FROZEN_P1",
    "HIT_DRONE_P1",
    "NO_BATTERIES",
    "OUT_OF_BULLETS",
    "INVENTORY_FULL",
    "INVENTORY_SET_ASIDE",
    "NEED_VALVE",
    "ELECTRO_FIELD",
    "FIELD_SHUTDOWN",
    "ACCES_DENEID",
    "MAP_LIMIT",
    "KEY_ACTIVATED",
    "KEY_ACTIVATED_ALREADY",
    "NEED_KEY",
    "NEWSPAPER_HEADER_5",
    "SAVE_FAILED_DISK_FULL",
    "SAVE_FAILED_NOT_WRITABLE",
    "SAVE_FAILED_LOCKED",
    "SAVE_FAILED_DISK_ERROR",
    "SAVE_WORKS_AGAIN",
    "SAVE_STORE_SET_ASIDE",
};

class ShippedTables : public testing::Test {
protected:
    void SetUp() override {
        Log::ClearRecent();
        std::vector<std::string> files;
        for (const auto& [file, id] : kShipped) files.push_back(file);
        loc_ = test::MakeLocalization(engine_, files);
    }
    const Lang* Table(int id) const {
        for (const Lang& l : loc_->languages)
            if (l.languageID == id) return &l;
        return nullptr;
    }

    test::LanguageSandbox box_;
    Engine engine_;
    Localization* loc_ = nullptr;
};

TEST_F(ShippedTables, EveryFileLoadsAtItsPlaceInTheList) {
    ASSERT_EQ(loc_->languages.size(), std::size(kShipped));
    for (size_t i = 0; i < std::size(kShipped); ++i) {
        EXPECT_EQ(loc_->languages[i].languageID, kShipped[i].second) << kShipped[i].first;
        EXPECT_FALSE(loc_->languages[i].languageString.empty()) << kShipped[i].first;
    }
    // Loading said nothing: no bad entries, repeated keys or gaps.
    for (const std::string& line : Log::Recent())
        EXPECT_EQ(line.find("Localization"), std::string::npos) << line;
}

TEST_F(ShippedTables, NoTableLacksAKeyAnotherHas) {
    for (const Lang& table : loc_->languages)
        for (const Lang& other : loc_->languages)
            EXPECT_EQ(Localization::MissingKeys(table, other), std::vector<std::string>{})
                << "'" << table.languageString << "' lacks keys of '" << other.languageString << "'";
}

TEST_F(ShippedTables, EveryKeyTheGameLooksUpHasARealText) {
    for (const auto& [file, id] : kShipped) {
        loc_->SetLanguage(id);
        for (const char* key : kKeysLookedUp) {
            std::string text = loc_->GetText(key);
            EXPECT_NE(text, "Undefined") << file << " " << key;
            EXPECT_NE(text.find_first_not_of(' '), std::string::npos) << file << " " << key;
        }
    }
}

TEST_F(ShippedTables, TranslationsAreNotCopiesOfEnglish) {
    const Lang* english = Table(0);
    ASSERT_NE(english, nullptr);
    std::map<std::string, std::string> en;
    for (const TextKeyValue& e : english->textKeyValueList) en.emplace(e.key, e.value);
    for (const Lang& table : loc_->languages) {
        if (table.languageID == 0) continue;
        for (const TextKeyValue& e : table.textKeyValueList)
            EXPECT_NE(e.value, en[e.key]) << table.languageString << " " << e.key;
    }
}

// A pop-up is P1 + seconds + P2: the pieces must leave room for the number.
TEST_F(ShippedTables, HitPiecesFrameTheNumber) {
    const char* firstPieces[] = {"HIT_ENEMY_P1",  "HIT_ENEMY_STUN_P1",  "HIT_ENEMY_FROZEN_P1",
                                 "HIT_POLICE_P1", "HIT_POLICE_STUN_P1", "HIT_POLICE_FROZEN_P1",
                                 "HIT_DRONE_P1"};
    for (const auto& [file, id] : kShipped) {
        loc_->SetLanguage(id);
        std::string tail = loc_->GetText("HIT_ENEMY_P2");
        EXPECT_EQ(tail.front(), ' ') << file;
        for (const char* key : firstPieces) EXPECT_EQ(loc_->GetText(key).back(), ' ') << file << " " << key;
    }
    loc_->SetLanguage(0);
    EXPECT_EQ(loc_->GetText("HIT_ENEMY_P1") + "5" + loc_->GetText("HIT_ENEMY_P2"),
              "The neighbour is dizzy for 5 seconds");
}

}  // namespace
}  // namespace qm
