#include <gtest/gtest.h>

#include "game/foundation/LocalizationTestSupport.h"
#include "game/foundation/MyConstants.h"

namespace qm {
namespace {

using test::LanguageSandbox;
using test::MakeLocalization;

const std::vector<std::string> kEnglishGerman = {"Languages/English", "Languages/German"};

TEST(MyConstants, QuestChainTexts) {
    LanguageSandbox box;
    Engine engine;
    Localization* loc = MakeLocalization(engine, kEnglishGerman);

    ASSERT_EQ(MyConstants::Quests.size(), 15u);
    struct Case {
        int quest;
        const char* key;
        const char* name;
        const char* hint;
    } cases[] = {
        {0, "CH0_QUEST1", "Open Gate", "Hint: Gate is closed by the bolt from inside. Find another way"},
        {1, "HINT_QUEST4", "Get inside the yard", "Hint: Cop shouldn't detect you"},
        {2, "CH0_QUEST3_1", "Where the neighbor is now",
         "Hint: Seems that it is something interesting on the second floar, let's try to find it"},
        {3, "CH0_QUEST3", "Escape through the gates", "Hint"},
        {4, "CH0_QUEST4", "To home", "Hint"},
        {5, "CH1_QUEST1", "Night", "Hint"},
        {6, "CH1_QUEST2", "MonitorsRoom", "Hint"},
        {7, "CH1_QUEST4", "Cellar", "Hint"},
        {8, "CH2_QUEST1", "Basement", "Hint"},
        {9, "CH2_QUEST1_1", "Basement", "Hint"},
        {10, "CH2_QUEST4", "Turrel", "Hint"},
        {11, "CH2_QUEST3", "Laxian Key", "Hint"},
        {12, "CH2_QUEST2", "Portal", "Hint"},
        {13, "CH2_QUEST5", "Barrier", "Hint"},
        {14, "CH2_QUEST6", "Portal", "Hint"},
    };
    for (int language : {0, 7}) {
        loc->SetLanguage(language);
        for (const Case& c : cases) {
            const QuestData& q = MyConstants::Quests.at(c.quest);
            EXPECT_EQ(q.Description, loc->GetText(c.key)) << c.quest;
            EXPECT_NE(q.Description, "Undefined") << c.quest;
            EXPECT_EQ(q.Name, c.name) << c.quest;
            EXPECT_EQ(q.Hint, c.hint) << c.quest;
            EXPECT_EQ(q.Objective, "Objective") << c.quest;
            EXPECT_STREQ(MyConstants::QuestDescriptionKey(c.quest), c.key);
        }
    }
    EXPECT_STREQ(MyConstants::QuestDescriptionKey(15), "");
}

TEST(MyConstants, HintsAndSellerTaskFollowTheLanguage) {
    LanguageSandbox box;
    Engine engine;
    Localization* loc = MakeLocalization(engine, kEnglishGerman);
    for (int language : {0, 7}) {
        loc->SetLanguage(language);
        ASSERT_EQ(MyConstants::TextHints.size(), 16u);
        for (int n = 0; n < 16; ++n)
            EXPECT_EQ(MyConstants::TextHints[n], loc->GetText("HINT_QUEST" + std::to_string(n))) << n;
        EXPECT_EQ(MyConstants::VendorTask, loc->GetText("CH0_QUEST2"));
    }
    loc->SetLanguage(0);
    std::string english = MyConstants::TextHints[3];
    loc->SetLanguage(7);
    EXPECT_NE(MyConstants::TextHints[3], english);
}

TEST(MyConstants, FixedNumbers) {
    EXPECT_EQ(MyConstants::BlasterMagazine, 4);
    EXPECT_EQ(MyConstants::ShockerMagazine, 1);
    EXPECT_EQ(MyConstants::InventoryLimit, 10);
}

}  // namespace
}  // namespace qm
