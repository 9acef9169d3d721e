#pragma once

#include "engine/ui/graphic.hpp"

namespace kb {

/// Draws eight shifted copies of the graphic that was added to its object before it, in the colours of a gradient.
class GradientOutline final : public ui::Graphic {
public:
    enum class GradientType { Vertical, Horizontal };

    /// In pixels.
    float thickness = 1;
    GradientType gradientType = GradientType::Vertical;
    /// Evenly spaced, from the bottom or the left.
    std::vector<Color> outlineGradient{kWhite};

    void paint(ui::Pen& pen, const Rect& rect) override;

private:
    Color colorAt(float position) const;
};

} // namespace kb
