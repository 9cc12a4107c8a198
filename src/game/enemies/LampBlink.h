#pragma once
// How an enemy's lamp tells its state without its colour: steady while all is calm, a
// slow blink on a warning (a camera's yellow), a fast one on an alarm. The colour stays
// what the state says; only the bulb's glow and its light go dark in the off beats.
#include "platform/core/Math.h"

namespace qm {

class Light;
class MeshRenderer;

enum class LampPattern { Steady, Warning, Alarm };

struct LampBlink {
    // Whether the lamp is lit `seconds` into a pattern.
    static bool Lit(LampPattern pattern, double seconds);
    // The bulb (either may be null) in `colour`, lit or dark.
    static void Show(MeshRenderer* bulb, Light* light, Color colour, float glow, bool lit);
};

}  // namespace qm
