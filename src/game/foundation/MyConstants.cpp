#include "game/foundation/MyConstants.h"

#include "game/foundation/Localization.h"
#include "platform/audio/AudioClip.h"

namespace qm {

std::map<int, QuestData> MyConstants::Quests;
std::vector<std::string> MyConstants::TextHints;
std::string MyConstants::VendorTask;
std::map<Clips, std::shared_ptr<AudioClip>> MyConstants::AudioClips;

namespace {

struct QuestText {
    const char* descriptionKey;
    const char* name;
    const char* hint;
};

// The chain's texts. Quest 9 (take the valve) has a task of its own, so that finishing quest 8
// shows a new one; quest 1 borrows a hint's text.
constexpr QuestText kQuests[MyConstants::QuestCount] = {
    {"CH0_QUEST1", "Open Gate", "Hint: Gate is closed by the bolt from inside. Find another way"},
    {"HINT_QUEST4", "Get inside the yard", "Hint: Cop shouldn't detect you"},
    {"CH0_QUEST3_1", "Where the neighbor is now",
     "Hint: Seems that it is something interesting on the second floar, let's try to find it"},
    {"CH0_QUEST3", "Escape through the gates", "Hint"},
    {"CH0_QUEST4", "To home", "Hint"},
    {"CH1_QUEST1", "Night", "Hint"},
    {"CH1_QUEST2", "MonitorsRoom", "Hint"},
    {"CH1_QUEST4", "Cellar", "Hint"},
    {"CH2_QUEST1", "Basement", "Hint"},
    {"CH2_QUEST1_1", "Basement", "Hint"},
    {"CH2_QUEST4", "Turrel", "Hint"},
    {"CH2_QUEST3", "Laxian Key", "Hint"},
    {"CH2_QUEST2", "Portal", "Hint"},
    {"CH2_QUEST5", "Barrier", "Hint"},
    {"CH2_QUEST6", "Portal", "Hint"},
};

constexpr const char* kVendorTaskKey = "CH0_QUEST2";
constexpr const char* kObjective = "Objective";

}  // namespace

void MyConstants::InitQuests() {
    UpdateQuestLocalization();
}

void MyConstants::UpdateQuestLocalization() {
    // New containers each time: nobody keeps a half-updated table while the language changes.
    std::map<int, QuestData> quests;
    for (int n = 0; n < QuestCount; ++n)
        quests[n] = QuestData{kQuests[n].name, Localization::Get(kQuests[n].descriptionKey), kQuests[n].hint,
                              kObjective};
    std::vector<std::string> hints;
    hints.reserve(HintCount);
    for (int n = 0; n < HintCount; ++n) hints.push_back(Localization::Get("HINT_QUEST" + std::to_string(n)));

    Quests = std::move(quests);
    TextHints = std::move(hints);
    VendorTask = Localization::Get(kVendorTaskKey);
}

const char* MyConstants::QuestDescriptionKey(int number) {
    if (number < 0 || number >= QuestCount) return "";
    return kQuests[number].descriptionKey;
}

}  // namespace qm
