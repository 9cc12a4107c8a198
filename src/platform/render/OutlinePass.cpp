#include "platform/render/OutlinePass.h"

#include <epoxy/gl.h>

#include <cmath>
#include <numbers>

#include "platform/core/Time.h"

namespace qm {

float OutlinePass::Strength(float seconds) {
    const float wave = 0.5f + 0.5f * std::sin(2 * std::numbers::pi_v<float> * kBlinksPerSecond * seconds);
    return kLowest + (1 - kLowest) * wave;
}

float OutlinePass::Strength() {
    return Strength(Time::time);
}

void OutlinePass::Begin(Layer layer) {
    if (layer == Layer::Rim) {
        glCullFace(GL_FRONT);
        return;
    }
    glCullFace(GL_BACK);
    glDepthMask(GL_FALSE);
    // Lightened toward the outline colour (a screen blend): a mix would darken it to olive on a
    // dark object such as a wooden door, whose frame hides the rim.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
}

void OutlinePass::End() {
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace qm
