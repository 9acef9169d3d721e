#pragma once

#include "engine/ui/graphic.hpp"
#include "engine/ui/sprite.hpp"

namespace kb::ui {

/// A radius that makes a pill or a circle of any rectangle.
inline constexpr float kRound = 1e6f;

/// A rounded, shaded rectangle, or a picture or an icon tinted by `color`.
class Image final : public Graphic {
public:
    enum class Scaling {
        Stretch,
        Fit,  ///< all of the picture shows
        Cover ///< all of the rectangle is covered
    };
    enum class FillMethod { LeftToRight, RightToLeft, BottomToTop, TopToBottom, Clockwise, Anticlockwise };

    Sprite sprite;
    Scaling scaling = Scaling::Fit;
    float radius = 0;
    /// Makes a gradient from `color` at the top.
    std::optional<Color> bottomColor;
    float borderWidth = 0;
    Color borderColor;
    /// How far its shadow spreads.
    float shadow = 0;
    /// The height of the darker edge under a raised, glossy face, as on a button.
    float depth = 0;
    /// The part of it that is drawn, 0..1. A turn starts at the top.
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::LeftToRight;

    void paint(Pen& pen, const Rect& rect) override;
    std::optional<std::uint64_t> drawnFrom() const override;

private:
    void paintFace(Pen& pen, const Rect& rect) const;
    void paintRaised(Pen& pen, const Rect& rect) const;
};

} // namespace kb::ui
