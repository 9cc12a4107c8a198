#pragma once
// What the quest kinds share: the running quest, the finish, the highlight of a quest
// object, telling the player's own body apart, and their line on the event trace.
#include <string_view>

namespace qm {

class Collider;
class SceneObject;

struct QuestKinds {
    // The running quest's number, or -1.
    static int Running();
    static void Finish(bool startNextQuest);
    static void Start(int quest, bool startNextQuest);
    // The first existing quest object of quest n, or null.
    static SceneObject* FirstQuestObject(int quest);
    // Shows the object and switches its outline and its "Blinked" flag on, or both off.
    static void Highlight(SceneObject* object, bool on);
    static bool IsPlayerBody(const Collider& other);
    // `name`: the object concerned, when the kind has several in a level.
    static void Report(std::string_view kind, std::string_view state, std::string_view name = {});
};

}  // namespace qm
