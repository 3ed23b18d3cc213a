#pragma once

#include "engine/ui/graphic.h"

namespace engine {

class Material;
class RenderTarget;
class Sprite;

/// Where the visible part of a partly filled image starts. Radial runs clockwise from the top.
enum class FillFrom { Left, Right, Bottom, Top, Radial };

/// A sprite, what a camera sees, or without either a plain rectangle. A sprite with a border is sliced.
class Image final : public Graphic {
public:
    float FillAmount() const { return fillAmount; }
    /// Clamped to [0, 1]; NaN counts as 0.
    void SetFillAmount(float value) { fillAmount = value > 0 ? Clamp01(value) : 0; }

    void Paint(Overlay& overlay, float opacity, float canvasScale) const override;

    Ref<Sprite> sprite;
    /// Shown in place of the sprite.
    Ref<RenderTarget> texture;
    /// Only its colour and its greyness count.
    Ref<Material> material;
    FillFrom fillFrom = FillFrom::Left;
    /// Fits the picture inside the rectangle without distorting it.
    bool keepAspect = false;
    /// Enlarges the borders of a sliced sprite.
    float borderScale = 1;

private:
    friend struct Reflection<Image>;

    Vec2 PictureSize() const;
    Rect PaintedArea() const;

    float fillAmount = 1;
};

} // namespace engine
