#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace cr {

// A picture drawn over its element's rectangle, tinted by its colour (the opacity fades it).
// A filled image shows only the fraction `fillAmount` of the picture, grown in the direction of
// its fill method (progress bars, count-down rings); a simple one shows all of it.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod {
        Horizontal, // from the left edge
        Vertical,   // from the bottom edge
        Radial360,  // clockwise from the top
    };

    const SpriteRef& sprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // 0 … 1 (default 1); values outside are clamped into it.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    SpriteRef sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1;
};

} // namespace cr
