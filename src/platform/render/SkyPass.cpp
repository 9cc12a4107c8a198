#include "platform/render/SkyPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShaderProgram.h"

namespace qm {
namespace {

constexpr int kSkyCols = 24, kSkyRows = 14;

}  // namespace

void SkyPass::Init() {
    program_ = LinkProgramFiles("Sky");
    dotProgram_ = LinkProgramFiles("SkyDot");
    MakeGrid();
    MakeStars();
}

// The screen in 24 x 14 cells (kSkyCols x kSkyRows).
void SkyPass::MakeGrid() {
    std::vector<float> xy;
    for (int r = 0; r <= kSkyRows; ++r)
        for (int c = 0; c <= kSkyCols; ++c) {
            xy.push_back(-1 + 2.0f * c / kSkyCols);
            xy.push_back(-1 + 2.0f * r / kSkyRows);
        }
    grid_ = xy;
    glGenVertexArrays(1, &gridVao_);
    glGenBuffers(1, &gridVbo_);
    glGenBuffers(1, &gridIbo_);
    glBindVertexArray(gridVao_);
    glBindBuffer(GL_ARRAY_BUFFER, gridVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(xy.size() * 4), xy.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gridIbo_);
    glBindVertexArray(0);
}

// The same sky every night, most of the stars faint, none right at the horizon. The buffer's
// first dot is left for the sun (or moon), written each frame.
void SkyPass::MakeStars() {
    constexpr int kStars = 700;
    std::vector<float> dots(8);  // the sun's slot
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < kStars; ++i) {
        const float y = 0.08f + 0.92f * next(), a = next() * 2 * Mathf::PI, r = std::sqrt(1 - y * y);
        const float bright = 0.25f + 0.75f * next() * next();
        const float warm = next() * 0.15f;
        dots.insert(dots.end(), {r * std::cos(a), y, r * std::sin(a), 1.5f + 2.0f * bright, bright,
                                 bright * (1 - warm * 0.5f), bright * (1 - warm)});
        dots.push_back(0);  // padding to eight floats
    }
    starCount_ = kStars;
    glGenVertexArrays(1, &dotVao_);
    glGenBuffers(1, &dotVbo_);
    glBindVertexArray(dotVao_);
    glBindBuffer(GL_ARRAY_BUFFER, dotVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dots.size() * 4), dots.data(), GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
    glBindVertexArray(0);
}

bool SkyPass::Shows(const Camera* cam) {
    const std::shared_ptr<Material>& sky = RenderSettings::skybox;
    return cam->clearFlags == CameraClearFlags::Skybox && sky && sky->HasFloat("_Stars");
}

// The haze when there is fog, else a shade darker than the horizon.
Color SkyPass::BelowHorizon() {
    const Color h = RenderSettings::skybox->GetColor("_HorizonColor");
    return RenderSettings::fog ? RenderSettings::fogColor : Color{h.r * 0.8f, h.g * 0.8f, h.b * 0.8f, 1};
}

// Drawn first over the whole view in place of a clear (filling every pixel once costs less in
// software than testing each against the scene's depth afterwards).
void SkyPass::Draw(const RenderView& v, const FrameScene& scene, DrawCounts& counts) {
    if (!Shows(v.cam)) return;
    const std::shared_ptr<Material>& sky = RenderSettings::skybox;
    glUseProgram(program_);
    const Matrix4x4 inv = v.viewProj.Inverse();
    glUniformMatrix4fv(glGetUniformLocation(program_, "uInvViewProj"), 1, GL_FALSE, inv.m);
    auto set3 = [&](const char* name, Color c) {
        const float e = RenderSettings::exposure;
        glUniform3f(glGetUniformLocation(program_, name), c.r * e, c.g * e, c.b * e);
    };
    const Color sun = sky->GetColor("_SunColor");
    set3("uTop", sky->GetColor("_SkyTint"));
    set3("uHorizon", sky->GetColor("_HorizonColor"));
    set3("uSun", sun);
    set3("uFogColor", RenderSettings::fogColor);
    glUniform3f(glGetUniformLocation(program_, "uCamPos"), v.camPos.x, v.camPos.y, v.camPos.z);
    glUniform3f(glGetUniformLocation(program_, "uSunDir"), scene.lightDir.x, scene.lightDir.y,
                scene.lightDir.z);
    glUniform1f(glGetUniformLocation(program_, "uHaze"), RenderSettings::fog ? 1.0f : 0.0f);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    // Only the cells with a corner above the horizon: below it the clear colour is the sky's.
    above_.assign(grid_.size() / 2, 0);
    for (size_t i = 0; i < above_.size(); ++i) {
        const float x = grid_[i * 2], y = grid_[i * 2 + 1];
        float far[4];
        for (int r = 0; r < 4; ++r)
            far[r] = inv.At(r, 0) * x + inv.At(r, 1) * y + inv.At(r, 2) + inv.At(r, 3);
        const Vector3 dir = Vector3{far[0] / far[3], far[1] / far[3], far[2] / far[3]} - v.camPos;
        above_[i] = dir.y > -0.03f * dir.Magnitude();
    }
    cells_.clear();
    for (int r = 0; r < kSkyRows; ++r)
        for (int c = 0; c < kSkyCols; ++c) {
            const uint32_t a = static_cast<uint32_t>(r * (kSkyCols + 1) + c), b = a + 1, d = a + kSkyCols + 1,
                           e = d + 1;
            if (above_[a] || above_[b] || above_[d] || above_[e])
                cells_.insert(cells_.end(), {a, b, e, a, e, d});
        }
    glBindVertexArray(gridVao_);
    if (!cells_.empty()) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cells_.size() * 4), cells_.data(),
                     GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cells_.size()), GL_UNSIGNED_INT, nullptr);
        ++counts.drawCalls;
    }

    // The disc where the light comes from, about two and a half degrees wide.
    const float pixelScale = v.pixelsPerUnit / 540.0f;
    const float disc[8] = {
        -scene.lightDir.x, -scene.lightDir.y, -scene.lightDir.z, 40, sun.r, sun.g, sun.b, 0};
    glBindBuffer(GL_ARRAY_BUFFER, dotVbo_);
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof disc, disc);
    glUseProgram(dotProgram_);
    glUniformMatrix4fv(glGetUniformLocation(dotProgram_, "uViewProj"), 1, GL_FALSE, v.viewProj.m);
    glUniform1f(glGetUniformLocation(dotProgram_, "uPixelScale"), std::max(pixelScale, 0.25f));
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glBindVertexArray(dotVao_);
    const float stars = sky->GetFloat("_Stars");
    glDrawArrays(GL_POINTS, 0, stars > 0 ? 1 + static_cast<GLsizei>(starCount_ * std::min(stars, 1.0f)) : 1);
    ++counts.drawCalls;
    glDisable(GL_BLEND);
    glDisable(GL_PROGRAM_POINT_SIZE);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace qm
