#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Fields.h"
#include "platform/core/Node.h"

namespace qm {

REGISTER_COMPONENT(Image);
QM_ENUM_NAMES(FillMethod, {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}});
QM_ENUM_NAMES(FillOrigin, {{"LeftOrBottom", 0}, {"RightOrTop", 1}});

void Image::Reflect(Fields& f) {
    Graphic::Reflect(f);
    f("sprite", sprite);
    f("renderTexture", renderTexture);
    f("fillMethod", fillMethod);
    f("fillAmount", fillAmount);
    f("fillClockwise", fillClockwise);
    f("fillOrigin", fillOrigin);
}

void Image::Awake() {
    if (!sprite.empty()) SetSprite(sprite);
}

void Image::SetSprite(const std::string& path) {
    // The HUD sets the same face every frame; only a new path needs a look-up.
    if (path == loadedPath_ && sprite == path && loaded_) return;
    sprite = path;
    loadedPath_ = path;
    loaded_ = Sprite::Load(path);
}

void Image::SetSprite(std::shared_ptr<Sprite> s) {
    loaded_ = std::move(s);
    sprite = loaded_ ? loaded_->Name() : std::string();
    loadedPath_ = sprite;
}

bool Image::Opaque() const {
    const float turn = node().LocalEulerAngles().z;
    const bool square = std::fabs(turn) < 1e-3f || std::fabs(turn - 360) < 1e-3f;
    const bool whole = fillMethod == FillMethod::None || fillAmount >= 1;
    return sprite.empty() && !loaded_ && renderTexture.empty() && whole && square && DrawColor().a >= 1;
}

void Image::Populate(UIDrawList& out, const UIRect& r, float) {
    if (sprite != loadedPath_) SetSprite(sprite);  // the field was changed directly
    const TextureImage* tex = loaded_ ? &loaded_->Image() : nullptr;
    const Color c = DrawColor();
    const float fill = Mathf::Clamp01(fillAmount);
    if (fill <= 0 || c.a <= 0) return;
    if (!renderTexture.empty()) {
        out.AddRenderTexture(renderTexture, r, c);
        return;
    }
    switch (fillMethod) {
        case FillMethod::None: {
            // Turned about its forward axis (a spinner): the quad's corners turn about its middle.
            const float turn = node().LocalEulerAngles().z;
            if (std::fabs(turn) < 1e-3f || std::fabs(turn - 360) < 1e-3f) {
                out.AddRect(tex, r, 0, 1, 1, 0, c);
                return;
            }
            const float a = turn * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
            const Vector2 m = r.Center();
            auto corner = [&](float x, float y, float u, float v) {
                const float dx = x - m.x, dy = y - m.y;
                return UIVertex{m.x + dx * cs - dy * sn, m.y + dx * sn + dy * cs, u, v, c};
            };
            const UIVertex q[4] = {corner(r.x, r.y, 0, 1), corner(r.XMax(), r.y, 1, 1),
                                   corner(r.XMax(), r.YMax(), 1, 0), corner(r.x, r.YMax(), 0, 0)};
            out.AddQuad(tex, q);
            return;
        }
        case FillMethod::Horizontal: {
            UIRect part = r;
            part.width = r.width * fill;
            float u0 = 0, u1 = fill;
            if (fillOrigin == FillOrigin::RightOrTop) {
                part.x = r.XMax() - part.width;
                u0 = 1 - fill;
                u1 = 1;
            }
            out.AddRect(tex, part, u0, 1, u1, 0, c);
            return;
        }
        case FillMethod::Vertical: {
            UIRect part = r;
            part.height = r.height * fill;
            float v0 = 1, v1 = 1 - fill;
            if (fillOrigin == FillOrigin::RightOrTop) {
                part.y = r.YMax() - part.height;
                v0 = fill;
                v1 = 0;
            }
            out.AddRect(tex, part, 0, v0, 1, v1, c);
            return;
        }
        case FillMethod::Radial360: {
            // A fan from the centre, starting at the top; each spoke ends on the rectangle's edge.
            const int segments = std::max(1, static_cast<int>(std::ceil(64 * fill)));
            const Vector2 ctr = r.Center();
            auto at = [&](float t) {
                const float ang = (fillClockwise ? -1.0f : 1.0f) * t * 2 * Mathf::PI + Mathf::PI / 2;
                const float dx = std::cos(ang), dy = std::sin(ang);
                const float sx = std::fabs(dx) > 1e-6f ? (r.width / 2) / std::fabs(dx) : 1e30f;
                const float sy = std::fabs(dy) > 1e-6f ? (r.height / 2) / std::fabs(dy) : 1e30f;
                const float k = std::min(sx, sy);
                const float x = ctr.x + dx * k, y = ctr.y + dy * k;
                return UIVertex{x, y, (x - r.x) / r.width, 1 - (y - r.y) / r.height, c};
            };
            const UIVertex centre{ctr.x, ctr.y, 0.5f, 0.5f, c};
            for (int i = 0; i < segments; ++i) {
                const float t0 = fill * static_cast<float>(i) / segments;
                const float t1 = fill * static_cast<float>(i + 1) / segments;
                out.AddTriangle(tex, centre, at(t0), at(t1));
            }
            return;
        }
    }
}

}  // namespace qm
