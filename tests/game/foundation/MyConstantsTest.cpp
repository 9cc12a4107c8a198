#include <gtest/gtest.h>

#include "game/foundation/LocalizationTestSupport.h"
#include "game/foundation/MyConstants.h"

namespace qm {
namespace {

using test::LanguageSandbox;
using test::MakeLocalization;

const std::vector<std::string> kEnglishGerman = {"Languages/English", "Languages/German"};

// Each quest's task is its description key's text in the player's language, a text of its
// own beside the quest before it (finishing a quest shows a new task). That the table follows
// a change of language is LocalizationTest's.
TEST(MyConstants, EachQuestsTaskIsItsOwnTextInThePlayersLanguage) {
    LanguageSandbox box;
    Engine engine;
    Localization* loc = MakeLocalization(engine, kEnglishGerman);

    ASSERT_EQ(MyConstants::Quests.size(), size_t(MyConstants::QuestCount));
    for (int language : {0, 7}) {
        loc->SetLanguage(language);
        std::string before;
        for (int q = 0; q < MyConstants::QuestCount; ++q) {
            const std::string& task = MyConstants::Quests.at(q).Description;
            EXPECT_EQ(task, loc->GetText(MyConstants::QuestDescriptionKey(q))) << q;
            EXPECT_NE(task, "Undefined") << "quest " << q << " has no text in language " << language;
            EXPECT_NE(task, before) << "quest " << q << " repeats the task before it";
            before = task;
        }
    }
    for (int outside : {-1, MyConstants::QuestCount})
        EXPECT_STREQ(MyConstants::QuestDescriptionKey(outside), "");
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

}  // namespace
}  // namespace qm
