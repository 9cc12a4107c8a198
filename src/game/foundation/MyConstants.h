#pragma once
// Quest and hint texts that follow the language, and a few fixed numbers.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/Enums.h"
#include "game/foundation/QuestData.h"

namespace qm {

class AudioClip;

class MyConstants {
public:
    static constexpr int QuestCount = 15;
    static constexpr int HintCount = 16;

    static constexpr int BlasterMagazine = 4;  // shots per blaster charge
    static constexpr int ShockerMagazine = 1;  // shots per shocker charge
    static constexpr int InventoryLimit = 10;  // items per stack picked up in the world

    // Quest number 0..14 -> its texts.
    static std::map<int, QuestData> Quests;
    // "HINT_QUEST0" .. "HINT_QUEST15" in the current language, by hint index.
    static std::vector<std::string> TextHints;
    // The seller's task.
    static std::string VendorTask;
    // Sound effects by name, filled by the audio controller at its first start.
    static std::map<Clips, std::shared_ptr<AudioClip>> AudioClips;

    static void InitQuests();
    // Builds a fresh map and list in the current language.
    static void UpdateQuestLocalization();
    // The description key of quest `number` ("CH0_QUEST1"); empty outside 0..14.
    static const char* QuestDescriptionKey(int number);
};

}  // namespace qm
