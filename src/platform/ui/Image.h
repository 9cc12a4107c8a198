#pragma once
// A sprite (or a plain colour) in the widget's rectangle, optionally only partly
// filled: horizontally or vertically (bars) or radially from the top (rings). With a render
// texture named, it shows what the camera drawing into that texture sees instead.
#include <memory>
#include <string>

#include "platform/graphics/Sprite.h"
#include "platform/ui/Graphic.h"

namespace qm {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
// The edge a horizontal or vertical fill grows from.
enum class FillOrigin { LeftOrBottom, RightOrTop };

class Image : public Graphic {
    QM_COMPONENT(Image)
public:
    void Reflect(Fields& f) override;
    void Awake() override;

    std::string sprite;         // resource path; empty draws the colour alone
    std::string renderTexture;  // a camera's target texture; when set, drawn instead of the sprite
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    bool fillClockwise = true;
    FillOrigin fillOrigin = FillOrigin::LeftOrBottom;

    void SetSprite(const std::string& resourcePath);
    void SetSprite(std::shared_ptr<Sprite> s);
    const std::shared_ptr<Sprite>& GetSprite() const { return loaded_; }

    void Populate(UIDrawList& out, const UIRect& rect, float scale) override;
    // A plain colour, whole, square to the screen and not see-through (a sprite may have holes).
    bool Opaque() const override;

private:
    std::shared_ptr<Sprite> loaded_;
    std::string loadedPath_;
};

}  // namespace qm
