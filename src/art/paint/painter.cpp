/*
 * Paints shapes, gradients, lettering and noise into an image's pixels. A shape method hands
 * `shape` a bounding box and a signed distance, negative inside; `shape` turns the distance into
 * coverage, and `blend` lays the brush's colour over the pixel by that much. `eachPixel` walks and
 * clips for everything but `grain`, and passes on each pixel's centre in the painter's own units.
 * `area` makes a copy with its own origin, scale and clip that writes to the same image, which
 * must outlive both. Softness and erasing stay in force until they are set again.
 */
#include "art/paint/painter.hpp"

#include "engine/core/random.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kb::art {
namespace {

// Adding a half before the cast rounds to the nearest; 255.5 still truncates to 255, so the top
// value cannot wrap to 0.
std::uint8_t toByte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.f, 255.f) + 0.5f); }

// Degrees run clockwise from straight up because y runs down: 0 gives (0, -radius) from the centre
// and 90 gives (radius, 0).
Vec2 onCircle(Vec2 centre, float radius, float degrees) {
    return centre + radius * Vec2{std::sin(glm::radians(degrees)), -std::cos(glm::radians(degrees))};
}

// Signed distance to a rounded rectangle, negative inside. `beyond` measures from the box shrunk
// by the radius. For a 10 by 10 box at the origin with radius 2, the point (5, 0) gives (-3, 2),
// so 2 + 0 - 2 = 0: on the edge.
float distanceToBox(Vec2 point, Vec2 corner, Vec2 size, float radius) {
    radius = std::min({radius, size.x / 2, size.y / 2});
    const Vec2 beyond = glm::abs(point - corner - size / 2.f) - size / 2.f + radius;
    return glm::length(glm::max(beyond, 0.f)) + std::min(std::max(beyond.x, beyond.y), 0.f) - radius;
}

float distanceToSegment(Vec2 point, Vec2 a, Vec2 b) {
    const Vec2 edge = b - a;
    // The tiny floor keeps a segment of no length from dividing zero by zero; t is then 0 and the
    // distance is that to `a`.
    const float t = std::clamp(glm::dot(point - a, edge) / std::max(glm::dot(edge, edge), 1e-12f), 0.f, 1.f);
    return glm::distance(point, a + edge * t);
}

// Distance to the nearest edge, its sign taken from how often a ray to the right crosses the
// outline. `corners` must not be empty.
float distanceToPolygon(Vec2 point, const std::vector<Vec2>& corners) {
    float nearest = kInfinity;
    bool inside = false;
    Vec2 a = corners.back();
    for (const Vec2& b : corners) {
        nearest = std::min(nearest, distanceToSegment(point, a, b));
        // One strict and one loose end make a corner at the ray's height count once, not twice.
        // Level edges fail the first test, so the division by b.y - a.y is never by zero.
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x))
            inside = !inside;
        a = b;
    }
    return inside ? -nearest : nearest;
}

std::pair<Vec2, Vec2> boundsOf(const std::vector<Vec2>& points, float margin) {
    Vec2 min = points.front(), max = min;
    for (const Vec2& point : points) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    return {min - margin, max + margin};
}

// A repeatable value in 0..1 for a lattice cell. The second remainder brings negative cells into
// range: with a period of 4, cell -1 becomes -1 + 4 = 3. The hash relies on unsigned overflow,
// which wraps.
float latticeValue(IVec2 cell, unsigned seed, IVec2 period) {
    const glm::uvec2 wrapped((cell % period + period) % period);
    unsigned hash = wrapped.x * 374761393u + wrapped.y * 668265263u + seed * 2246822519u;
    hash = (hash ^ (hash >> 13)) * 1274126177u;
    return static_cast<float>((hash ^ (hash >> 16)) & 0xffffu) / 0xffff;
}

/// Bilinear, weighted by alpha so that clear pixels lend no colour.
Color sample(const Image& image, Vec2 pixel) {
    // Pixel centres lie at halves, so position 2.0 is midway between pixels 1 and 2: base 1, share
    // 0.5.
    const Vec2 base = glm::floor(pixel - 0.5f);
    const Vec2 share = pixel - 0.5f - base;
    glm::vec4 sum{0};
    for (const IVec2& step : {IVec2{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        // Past the border the edge pixel is repeated, which also keeps the read within the image.
        const IVec2 at = glm::clamp(IVec2(base) + step, {0, 0}, {image.width() - 1, image.height() - 1});
        const Color color = toColor(image.at(at.x, at.y));
        const float weight = (step.x ? share.x : 1 - share.x) * (step.y ? share.y : 1 - share.y) * color.a;
        sum += glm::vec4{color.r, color.g, color.b, 1} * weight;
    }
    // The four weights add up to 1 before alpha is multiplied in, so sum.w is the blended alpha as
    // well as the divisor for the colours.
    return sum.w > 0 ? Color{sum.x / sum.w, sum.y / sum.w, sum.z / sum.w, sum.w} : Color{0, 0, 0, 0};
}

} // namespace

Brush Brush::linear(Vec2 start, Color from, Vec2 end, Color to) {
    Brush brush(from);
    brush.kind_ = Kind::Linear;
    brush.to_ = to;
    brush.origin_ = start;
    brush.reach_ = end - start;
    return brush;
}

// The radius travels in reach_.x, where `at` looks for it; it must not be 0, since `at` divides by
// it.
Brush Brush::radial(Vec2 centre, Color inner, float radius, Color outer) {
    Brush brush = linear(centre, inner, centre + Vec2{radius, 0}, outer);
    brush.kind_ = Kind::Radial;
    return brush;
}

Color Brush::at(Vec2 point) const {
    if (kind_ == Kind::Solid) return from_;
    // A linear gradient projects the point onto its direction: from (0, 0) to (10, 0), the point
    // (5, 3) gives 50 / 100 = 0.5. Start and end must differ.
    const float unclamped = kind_ == Kind::Radial ? glm::distance(point, origin_) / reach_.x
                                                  : glm::dot(point - origin_, reach_) / glm::dot(reach_, reach_);
    const float t = std::clamp(unclamped, 0.f, 1.f);
    return {glm::mix(from_.r, to_.r, t), glm::mix(from_.g, to_.g, t), glm::mix(from_.b, to_.b, t),
            glm::mix(from_.a, to_.a, t)};
}

Painter::Painter(Image& image)
    : image_(&image), units_(image.width(), image.height()), clipMax_(image.width(), image.height()) {}

// With units (1, 1), an area at (10, 20) of size (50, 50) on a whole image gets origin (10, 20),
// scale 50 and clip (10, 20) to (60, 70). The clip is cut to this painter's, so a nested area
// cannot paint outside its parent. Softness is reset, being a width in the old units; erasing
// carries over.
Painter Painter::area(Vec2 corner, Vec2 size, Vec2 units) const {
    Painter part = *this;
    part.origin_ = origin_ + corner * scale_;
    part.scale_ = scale_ * size / units;
    part.units_ = units;
    part.clipMin_ = glm::max(clipMin_, IVec2(glm::round(part.origin_)));
    part.clipMax_ = glm::min(clipMax_, IVec2(glm::round(part.origin_ + size * scale_)));
    part.softness_ = 0;
    return part;
}

Painter& Painter::soft(float width) {
    softness_ = width;
    return *this;
}

Painter& Painter::erasing(bool on) {
    erasing_ = on;
    return *this;
}

// The box is widened by a pixel on each side so that anti-aliased rims are not cut off. The clip
// lies within the image, so `at` gets valid coordinates, and a box wholly outside it visits
// nothing.
template <class Visit> void Painter::eachPixel(Vec2 min, Vec2 max, Visit visit) {
    const IVec2 first = glm::max(clipMin_, IVec2(glm::floor(origin_ + min * scale_)) - 1);
    const IVec2 end = glm::min(clipMax_, IVec2(glm::ceil(origin_ + max * scale_)) + 1);
    const Vec2 pixelSize = 1.f / scale_;
    for (int y = first.y; y < end.y; ++y) {
        for (int x = first.x; x < end.x; ++x) visit(image_->at(x, y), (Vec2(x, y) + 0.5f - origin_) * pixelSize);
    }
}

template <class Distance> Painter& Painter::shape(Vec2 min, Vec2 max, const Brush& brush, Distance distance) {
    // The edge fades over one pixel, expressed in units by the mean of the two scales, or over the
    // softness if that is wider.
    const float edge = std::max(softness_, 2 / (scale_.x + scale_.y));
    eachPixel(min - softness_, max + softness_, [&](Pixel& pixel, Vec2 point) {
        // Coverage is a half on the outline itself, full half an edge width inside and none half
        // an edge width outside.
        const float coverage = std::min(0.5f - distance(point) / edge, 1.f);
        if (coverage > 0) blend(pixel, brush.at(point), softness_ > 0 ? glm::smoothstep(0.f, 1.f, coverage) : coverage);
    });
    return *this;
}

// Alpha is straight, not premultiplied. Half-clear paint over an opaque pixel gives over 0.5,
// under 0.5, share 0.5 and alpha 1; over a clear pixel it gives the paint's own colour at alpha
// 0.5.
void Painter::blend(Pixel& pixel, const Color& color, float coverage) const {
    const float over = color.a * coverage;
    const float under = pixel.a / 255.f * (1 - over);
    // Rubbing out lowers alpha and leaves the colour; the brush's alpha counts, so a half-clear
    // brush removes half.
    if (erasing_) {
        pixel.a = toByte(under * 255);
        return;
    }
    // A clear pixel still takes the colour, so that filtering leaves no dark fringe.
    const float share = under > 0 ? over / (over + under) : 1;
    const auto mixed = [&](std::uint8_t below, float above) { return toByte(below + (above * 255 - below) * share); };
    pixel = {mixed(pixel.r, color.r), mixed(pixel.g, color.g), mixed(pixel.b, color.b), toByte((over + under) * 255)};
}

Painter& Painter::fill(const Brush& brush) {
    eachPixel({0, 0}, units_, [&](Pixel& pixel, Vec2 point) { blend(pixel, brush.at(point), 1); });
    return *this;
}

Painter& Painter::rect(Vec2 corner, Vec2 size, const Brush& brush, float cornerRadius) {
    return shape(corner, corner + size, brush,
                 [=](Vec2 point) { return distanceToBox(point, corner, size, cornerRadius); });
}

Painter& Painter::frame(Vec2 corner, Vec2 size, float thickness, const Brush& brush, float cornerRadius) {
    return shape(corner, corner + size, brush, [=](Vec2 point) {
        // Folds the distance about the middle of the band. With thickness 4, a point 1 inside
        // gives |-1 + 2| - 2 = -1 and is painted; one 5 inside gives 1 and is not.
        return std::abs(distanceToBox(point, corner, size, cornerRadius) + thickness / 2) - thickness / 2;
    });
}

Painter& Painter::circle(Vec2 centre, float radius, const Brush& brush) {
    return shape(centre - radius, centre + radius, brush,
                 [=](Vec2 point) { return glm::distance(point, centre) - radius; });
}

Painter& Painter::ellipse(Vec2 centre, Vec2 radii, const Brush& brush) {
    return shape(centre - radii, centre + radii, brush, [=](Vec2 point) {
        // An estimate of the distance, scaled by the local slope. With radii (4, 2), the point (6,
        // 0) gives 1.5 * 0.5 / 0.375 = 2. At the centre that would be 0 / 0, hence the early
        // return.
        const float scaled = glm::length((point - centre) / radii);
        if (scaled < 1e-4f) return -std::min(radii.x, radii.y);
        return scaled * (scaled - 1) / glm::length((point - centre) / (radii * radii));
    });
}

Painter& Painter::ring(Vec2 centre, float radius, float thickness, const Brush& brush) {
    return shape(centre - radius, centre + radius, brush, [=](Vec2 point) {
        return std::abs(glm::distance(point, centre) - radius + thickness / 2) - thickness / 2;
    });
}

Painter& Painter::polygon(const std::vector<Vec2>& corners, const Brush& brush, float rounding) {
    if (corners.size() < 3) return *this;
    const auto [min, max] = boundsOf(corners, rounding);
    return shape(min, max, brush, [&](Vec2 point) { return distanceToPolygon(point, corners) - rounding; });
}

Painter& Painter::stroke(const std::vector<Vec2>& points, float width, const Brush& brush) {
    if (points.size() < 2) return *this;
    const auto [min, max] = boundsOf(points, width / 2);
    // The whole line is one shape, so a translucent brush does not darken where segments meet.
    return shape(min, max, brush, [&](Vec2 point) {
        float nearest = kInfinity;
        for (size_t i = 1; i < points.size(); ++i)
            nearest = std::min(nearest, distanceToSegment(point, points[i - 1], points[i]));
        return nearest - width / 2;
    });
}

Painter& Painter::arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width, const Brush& brush) {
    const Vec2 start = onCircle(centre, radius, fromDegrees), end = onCircle(centre, radius, toDegrees);
    const float middle = (fromDegrees + toDegrees) / 2;
    return shape(centre - radius - width, centre + radius + width, brush, [=](Vec2 point) {
        const float bearing = glm::degrees(std::atan2(point.x - centre.x, centre.y - point.y));
        // The remainder folds the angle into -180..180, so an arc may pass straight up: from 300
        // to 420 the middle is 360, and bearing 10 is 10 away, within 60. Beyond the sweep, the
        // distance to the nearer end rounds the ends off.
        const bool isBeside = std::abs(std::remainder(bearing - middle, 360.f)) <= std::abs(toDegrees - middle);
        const float toEnds = std::min(glm::distance(point, start), glm::distance(point, end));
        return (isBeside ? std::abs(glm::distance(point, centre) - radius) : toEnds) - width / 2;
    });
}

Painter& Painter::text(std::string_view utf8, Vec2 centre, float height, const Brush& brush, float maxWidth,
                       Typeface face) {
    Image letters = drawLettering(utf8, height * scale_.y, face);
    // Too wide a line is drawn afresh at a smaller height instead of being squeezed: 200 wide with
    // a limit of 100 gives half the height.
    if (const float width = letters.width() / scale_.y; maxWidth > 0 && width > maxWidth) {
        letters = drawLettering(utf8, height * scale_.y * maxWidth / width, face);
    }
    if (letters.empty()) return *this;
    const Vec2 size = Vec2(letters.width(), letters.height()) / scale_.y;
    const Vec2 corner = centre - size / 2.f;
    eachPixel(corner, corner + size, [&](Pixel& pixel, Vec2 point) {
        const float coverage = sample(letters, (point - corner) * scale_.y).a;
        if (coverage > 0) blend(pixel, brush.at(point), coverage);
    });
    return *this;
}

Painter& Painter::picture(const Image& source, Vec2 corner, Vec2 size) {
    if (source.empty()) return *this;
    const Vec2 pixels(source.width(), source.height());
    // The area measures in source pixels, so each visited point is already the place to sample.
    area(corner, size, pixels).eachPixel({0, 0}, pixels, [&](Pixel& pixel, Vec2 point) {
        blend(pixel, sample(source, point), 1);
    });
    return *this;
}

Painter& Painter::noise(float strength, float grain, unsigned seed) {
    // A whole number of cells, at least one, makes the noise meet itself at the area's edges: 10
    // units with grain 3 give 3 cells.
    const IVec2 cells = glm::max(IVec2(glm::round(units_ / grain)), 1);
    const Vec2 toCells = Vec2(cells) / units_;
    eachPixel({0, 0}, units_, [&](Pixel& pixel, Vec2 point) {
        const float factor = 1 + strength * (2 * valueNoise(point * toCells - 0.5f, seed, cells) - 1);
        pixel = {toByte(pixel.r * factor), toByte(pixel.g * factor), toByte(pixel.b * factor), pixel.a};
    });
    return *this;
}

Grain::Grain(IVec2 size, std::initializer_list<Layer> layers, unsigned seed)
    : size_(size), factors_(static_cast<size_t>(size.x * size.y), 1.f) {
    for (const Layer& layer : layers) {
        const IVec2 cells = glm::max(IVec2(glm::round(Vec2(size) / layer.size)), 1);
        const Vec2 toCells = Vec2(cells) / Vec2(size);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const float value = valueNoise((Vec2(x, y) + 0.5f) * toCells - 0.5f, seed, cells);
                factors_[static_cast<size_t>(y * size.x + x)] *= 1 + layer.strength * (2 * value - 1);
            }
        }
        // Another seed for each layer, so that layers of equal size do not repeat one pattern.
        ++seed;
    }
}

Painter& Painter::speckle(int count, Random& random, Color light, Color dark) {
    for (int i = 0; i < count; ++i) {
        // Braces evaluate left to right, so x is drawn before y, and an equally seeded generator
        // strews the same dots.
        const Vec2 at{random.range(0.f, units_.x), random.range(0.f, units_.y)};
        const float radius = random.range(0.45f, 0.95f) / scale_.x;
        const Color& tone = random.chance(0.5f) ? light : dark;
        seamless(at, radius, [&](Vec2 p) { circle(p, radius, tone); });
    }
    return *this;
}

Painter& Painter::grain(const Grain& grain) {
    // The tile counts from the area's own corner even where that is clipped away: with a corner at
    // x = -3, the image's column 0 takes the tile's column 3.
    const IVec2 start(glm::round(origin_));
    const IVec2 size = grain.size();
    for (int y = clipMin_.y; y < clipMax_.y; ++y) {
        const int row = ((y - start.y) % size.y + size.y) % size.y;
        for (int x = clipMin_.x; x < clipMax_.x; ++x) {
            const float factor = grain.factor(((x - start.x) % size.x + size.x) % size.x, row);
            Pixel& pixel = image_->at(x, y);
            pixel = {toByte(pixel.r * factor), toByte(pixel.g * factor), toByte(pixel.b * factor), pixel.a};
        }
    }
    return *this;
}

std::vector<Vec2> regularPolygon(Vec2 centre, float radius, int sides, float startDegrees) {
    std::vector<Vec2> corners;
    for (int i = 0; i < sides; ++i) corners.push_back(onCircle(centre, radius, startDegrees + 360.f * i / sides));
    return corners;
}

// Outer and inner corners alternate from the top: 5 points give ten corners, 36 degrees apart.
std::vector<Vec2> star(Vec2 centre, float outerRadius, float innerRadius, int points) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 2 * points; ++i)
        corners.push_back(onCircle(centre, i % 2 ? innerRadius : outerRadius, 180.f * i / points));
    return corners;
}

float valueNoise(Vec2 point, unsigned seed, IVec2 period) {
    const IVec2 cell(glm::floor(point));
    // Easing flattens the slope at each lattice point, so no creases show between cells.
    const Vec2 t = glm::smoothstep(0.f, 1.f, point - Vec2(cell));
    const auto at = [&](int x, int y) { return latticeValue(cell + IVec2{x, y}, seed, period); };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), t.x), glm::mix(at(0, 1), at(1, 1), t.x), t.y);
}

} // namespace kb::art
