#pragma once
// What the screen shows a player this frame, as one JSON line, for a program that plays
// the game from what it sees (the bot): the shown buttons, toggles and sliders (name, whether
// they answer, where on the screen, the picture on them), the shown texts, the task line, the hint line and
// the minimap's marks (where each shows on the minimap, -1..1 from its centre, up ahead).
//   {"frame":12,"buttons":[{"name":"Jump","interactable":true,"face":"Sprites/Jump","rect":[x,y,w,h]},...],
//    "texts":[{"name":"PopupText","text":"..."}],"task":"...","hint":"...",
//    "minimap":[{"name":"GateLockQuestMark","x":0.1,"y":0.6}]}
#include <string>

namespace qm {

class Engine;

class HudSnapshot {
public:
    static std::string Json(const Engine& engine);
};

}  // namespace qm
