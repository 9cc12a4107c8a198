/*
 * Turns a pattern and the time spent in it into a lit or dark beat, and paints a lamp's bulb and
 * light to match; neither step keeps state, so the caller supplies the time and the full colour on
 * each call.
 */
#include "game/enemies/LampBlink.h"

#include <cmath>

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace qm {

namespace {

struct Beat {
    double period;
    double lit;  // the lit share of each period
};
constexpr Beat kWarning{1.0, 0.6};
constexpr Beat kAlarm{0.3, 0.5};
constexpr float kDarkShare = 0.2f;  // an unlit bulb still shows its colour, dimly

}  // namespace

bool LampBlink::Lit(LampPattern pattern, double seconds) {
    if (pattern == LampPattern::Steady) return true;
    const Beat beat = pattern == LampPattern::Warning ? kWarning : kAlarm;
    // An alarm at 0.4 s is 0.1 s into its second beat, a phase of 0.33, so lit; a negative time
    // counts as zero.
    const double phase = std::fmod(std::max(seconds, 0.0), beat.period) / beat.period;
    return phase < beat.lit;
}

void LampBlink::Show(MeshRenderer* bulb, Light* light, Color colour, float glow, bool lit) {
    if (bulb) {
        Material& m = bulb->GetMaterial();
        const float k = lit ? 1.0f : kDarkShare;
        m.color = Color{colour.r * k, colour.g * k, colour.b * k, colour.a};
        m.emissionColor = lit ? Color{colour.r * glow, colour.g * glow, colour.b * glow, 1} : Color::Black();
    }
    if (light && light->Enabled() != lit) light->SetEnabled(lit);
}

}  // namespace qm
