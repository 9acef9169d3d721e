#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/lettering.hpp"

namespace kb {
class Random;
}

namespace kb::art {

/// What a shape is filled with: a colour, or a gradient between two.
class Brush {
public:
    Brush(Color color) : from_(color), to_(color) {} // NOLINT(google-explicit-constructor)

    static Brush linear(Vec2 start, Color from, Vec2 end, Color to);
    static Brush radial(Vec2 centre, Color inner, float radius, Color outer);

    Color at(Vec2 point) const;

private:
    enum class Kind { Solid, Linear, Radial };

    Kind kind_ = Kind::Solid;
    Color from_, to_;
    Vec2 origin_{0};
    Vec2 reach_{0};
};

/// Lightening and darkening worked out once for a tile of pixels, for `Painter::grain` to lay over many areas: for a
/// picture of many like parts, a small share of the cost of `Painter::noise` on each.
class Grain {
public:
    /// Blotches about `size` pixels across, that lighten and darken by up to `strength`.
    struct Layer {
        float strength;
        float size;
    };

    Grain(IVec2 size, std::initializer_list<Layer> layers, unsigned seed = 1);

    IVec2 size() const { return size_; }
    float factor(int x, int y) const { return factors_[static_cast<size_t>(y * size_.x + x)]; }

private:
    IVec2 size_;
    std::vector<float> factors_;
};

/// Paints anti-aliased shapes over an image. x runs right and y down, in pixels unless the painter
/// was made by `area`.
///
///     Image image(128, 128);
///     Painter(image).area({0, 0}, {128, 128}, {1, 1}).circle({0.5f, 0.5f}, 0.48f, kRed).text("30", {0.5f, 0.5f}, 0.4f,
///     kWhite);
class Painter {
public:
    explicit Painter(Image& image);

    /// A painter clipped to a rectangle of this one, which measures `units` across in its own coordinates.
    Painter area(Vec2 corner, Vec2 size, Vec2 units) const;
    Painter area(Vec2 corner, Vec2 size) const { return area(corner, size, size); }

    /// Blurs the edges of later shapes over this width: shadows and glows. 0 is sharp.
    Painter& soft(float width);
    /// While on, shapes rub out instead of painting.
    Painter& erasing(bool on);

    Painter& fill(const Brush& brush);
    Painter& rect(Vec2 corner, Vec2 size, const Brush& brush, float cornerRadius = 0);
    /// The outline of a rectangle, drawn inside it.
    Painter& frame(Vec2 corner, Vec2 size, float thickness, const Brush& brush, float cornerRadius = 0);
    Painter& circle(Vec2 centre, float radius, const Brush& brush);
    Painter& ellipse(Vec2 centre, Vec2 radii, const Brush& brush);
    /// `radius` is the outer one.
    Painter& ring(Vec2 centre, float radius, float thickness, const Brush& brush);
    /// Any simple polygon, grown by `rounding` with round corners.
    Painter& polygon(const std::vector<Vec2>& corners, const Brush& brush, float rounding = 0);
    /// A line through points, with round ends and joins.
    Painter& stroke(const std::vector<Vec2>& points, float width, const Brush& brush);
    Painter& line(Vec2 from, Vec2 to, float width, const Brush& brush) { return stroke({from, to}, width, brush); }
    /// Angles are degrees clockwise from straight up.
    Painter& arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width, const Brush& brush);

    /// One line, centred, with capitals `height` tall; made smaller if it would be wider than `maxWidth`.
    Painter& text(std::string_view utf8, Vec2 centre, float height, const Brush& brush, float maxWidth = 0,
                  Typeface face = Typeface::Bold);
    /// Another picture, stretched over a rectangle.
    Painter& picture(const Image& source, Vec2 corner, Vec2 size);

    /// Lightens and darkens by up to `strength` in blotches about `grain` across. It tiles with the area.
    Painter& noise(float strength, float grain = 1, unsigned seed = 1);

    /// Strews `count` dots a pixel or two across over the whole area, without a seam, half of them `light` and half
    /// `dark`: the stones in tar, the sand in concrete.
    Painter& speckle(int count, Random& random, Color light, Color dark);
    /// Lays a grain over the area, repeated from its top left pixel.
    Painter& grain(const Grain& grain);

    /// Calls `mark(point)` at `at`, and again a whole area away wherever a mark reaching `reach` from it would cross
    /// an edge, so that a picture that repeats shows no seam.
    template <class Mark> Painter& seamless(Vec2 at, float reach, const Mark& mark) {
        for (const float dx : {-units_.x, 0.f, units_.x}) {
            for (const float dy : {-units_.y, 0.f, units_.y}) {
                const Vec2 copy = at + Vec2{dx, dy};
                if (glm::all(glm::greaterThan(copy, Vec2(-reach))) && glm::all(glm::lessThan(copy, units_ + reach)))
                    mark(copy);
            }
        }
        return *this;
    }

private:
    /// Paints where `distance`, from a point to the shape's edge, is negative.
    template <class Distance> Painter& shape(Vec2 min, Vec2 max, const Brush& brush, Distance distance);
    template <class Visit> void eachPixel(Vec2 min, Vec2 max, Visit visit);
    void blend(Pixel& pixel, const Color& color, float coverage) const;

    Image* image_;
    Vec2 origin_{0}; // pixels
    Vec2 scale_{1};  // pixels to the unit
    Vec2 units_;
    IVec2 clipMin_{0}, clipMax_;
    float softness_ = 0;
    bool erasing_ = false;
};

/// The corners of a regular polygon, the first `startDegrees` clockwise from straight up.
std::vector<Vec2> regularPolygon(Vec2 centre, float radius, int sides, float startDegrees = 0);
std::vector<Vec2> star(Vec2 centre, float outerRadius, float innerRadius, int points = 5);

/// Smooth noise in 0..1 that changes about once a unit, and repeats every `period` units.
float valueNoise(Vec2 point, unsigned seed = 1, IVec2 period = {1 << 16, 1 << 16});

} // namespace kb::art
