#include "bot/BotRoutes.h"

#include <map>

namespace qm {
namespace {

using K = BotAction::Kind;

BotAction Go(float x, float z, float stick = 0.5f) {
    return {K::Go, {x, 0, z}, "", stick, 0};
}
BotAction Straight(float x, float z, float stick = 0.5f) {
    return {K::Straight, {x, 0, z}, "", stick, 0};
}
BotAction Face(const char* name, float x, float y, float z) {
    return {K::Face, {x, y, z}, name, 0, 0};
}
BotAction Do(K kind, float seconds = 0, float stick = 0.5f) {
    return {kind, {}, "", stick, seconds};
}

// The first chapter: the street, the yard, the cut-scene, the escape and home.
const std::map<int, std::vector<BotAction>>& Routes() {
    static const std::map<int, std::vector<BotAction>> routes{
        // The gate's padlock, tried from the street.
        {0, {Go(2.0f, -15.0f), Face("GateLock", 0.0f, 1.2f, -14.1f), Do(K::Interact)}},
        // The hole under the fence by the loose boards: crouched he fits through.
        {1,
         {Go(-11.25f, -16.2f), Straight(-11.25f, -15.3f, 0.3f), Do(K::Crouch), Straight(-11.25f, -12.3f),
          Do(K::Forward, 3)}},
        // Up the yard into the cut-scene, which ends on its own.
        {2, {Do(K::Crouch), Go(-6, -6), Go(0, -2.5f), Do(K::Forward, 40)}},
        // Back to the gate at a run, the bolt slid from the yard side.
        {3,
         {Do(K::Wait, 1), Go(1.4f, -12.4f, 1), Face("FirstGateLock", 0.1f, 1.2f, -13.9f), Do(K::Interact)}},
        // The gate open, then home to the home door's button.
        {4,
         {Face("Gate", 0.0f, 1.0f, -14.0f), Do(K::Interact), Do(K::Wait, 1.5f), Go(0, -16.5f, 1),
          Go(0, -34.6f, 1), Face("MyDoor", 0, 1.1f, -36), Do(K::Interact), Do(K::Wait, 2)}},
    };
    return routes;
}

}  // namespace

const std::vector<BotAction>& RouteForQuest(int quest) {
    static const std::vector<BotAction> none;
    auto it = Routes().find(quest);
    return it == Routes().end() ? none : it->second;
}

}  // namespace qm
