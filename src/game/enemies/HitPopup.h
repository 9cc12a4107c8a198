#pragma once
// The HUD's line when an enemy is hit: "The neighbour is dizzy for " + 5 + " seconds", the
// number in its shortest form (5, 2.5).
namespace qm {

void ShowHitPopup(const char* firstKey, float seconds);

}  // namespace qm
