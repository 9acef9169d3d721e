#include "engine/ui/pen.hpp"

#include "engine/render/draw_list.hpp"
#include "engine/render/fingerprint.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/flat_transform.hpp"

#include <queue>
#include <tuple>

// Edges are smoothed by a rim one pixel wide that fades out, so that no shape needs a texture or a
// shader of its own.
namespace kb::ui {
namespace {

float scaleOf(const Mat3& transform) { return std::sqrt(std::abs(glm::determinant(glm::mat2(transform)))); }

/// For each corner, the step that moves both of its edges outwards by one unit.
Outline outwardSteps(std::span<const Vec2> corners) {
    constexpr float kSharpestMitre = 0.35f;
    const std::size_t count = corners.size();
    float twiceArea = 0;
    Outline normals(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 from = corners[i], to = corners[(i + 1) % count];
        twiceArea += from.x * to.y - to.x * from.y;
        if (glm::distance(from, to) > 1e-3f) normals[i] = glm::normalize(Vec2(to.y - from.y, from.x - to.x));
    }
    Outline steps(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 before = normals[(i + count - 1) % count], after = normals[i];
        steps[i] = (before + after) * sign(twiceArea) / std::max(1 + glm::dot(before, after), kSharpestMitre);
    }
    return steps;
}

float cappedRadius(const Rect& rect, float radius) { return std::min({radius, rect.size().x / 2, rect.size().y / 2}); }

/// `front` drawn over `back`, as the screen blends them.
Color drawnOver(const Color& front, const Color& back) {
    const float alpha = front.a + back.a * (1 - front.a);
    if (alpha <= 0) return kClear;
    const Vec3 rgb = (front.rgb() * front.a + back.rgb() * back.a * (1 - front.a)) / alpha;
    return {rgb.r, rgb.g, rgb.b, alpha};
}

} // namespace

/// Triangles made of loops that follow one outline at different distances.
class Pen::Shape {
public:
    Shape(const Pen& pen, std::span<const Vec2> outline, const Fill& fill, const Skin& skin = {})
        : pen_(pen), outline_(outline), steps_(outwardSteps(outline)), top_(pen.shade(fill.top)),
          bottom_(pen.shade(fill.bottom)), skin_(skin) {
        for (const Vec2& corner : outline) {
            lowest_ = std::min(lowest_, corner.y);
            highest_ = std::max(highest_, corner.y);
        }
    }

    /// Has each loop say how much of `fill` lies over the first fill there, as a second shape drawn over it would.
    Shape& over(const Fill& fill) {
        overTop_ = pen_.shade(fill.top);
        overBottom_ = pen_.shade(fill.bottom);
        return *this;
    }

    /// Adds a loop `distance` outside the outline, joined to the loop before.
    Shape& loop(float distance, float opacity, float overOpacity = 0) {
        const auto first = static_cast<std::uint32_t>(vertices_.size());
        for (std::size_t i = 0; i < outline_.size(); ++i)
            addVertex(outline_[i] + steps_[i] * distance, opacity, overOpacity);
        for (std::uint32_t i = 0; first > 0 && i < count(); ++i) {
            const std::uint32_t a = first + i, b = first + (i + 1) % count();
            indices_.insert(indices_.end(), {a, b, a - count(), b, b - count(), a - count()});
        }
        return *this;
    }
    /// A smooth edge at that distance, with the colour inside it or, for a hole, outside.
    Shape& edge(float distance, bool hole = false) {
        const float half = pen_.pixel() / 2;
        return loop(distance - half, hole ? 0 : 1).loop(distance + half, hole ? 1 : 0);
    }

    /// Fills the first loop from a point that sees all of it.
    Shape& fan(Vec2 hub) {
        const auto centre = static_cast<std::uint32_t>(vertices_.size());
        addVertex(hub, 1);
        for (std::uint32_t i = 0; i < count(); ++i) indices_.insert(indices_.end(), {centre, i, (i + 1) % count()});
        return *this;
    }
    /// Fills the first loop. A convex one takes the triangles whose inner sides are short, cut off its corners in turn
    /// from the one that leaves the shortest side: a software rasteriser shades every block of pixels that a triangle
    /// touches, so a block on a side between two is shaded twice, and a fan's long spokes to a round corner's many
    /// points shade a band of such blocks each. Any other is fanned from `hub`, which sees all of it.
    Shape& fill(Vec2 hub) {
        if (!convexFirstLoop() || !evenFirstLoop()) return fan(hub);
        const std::uint32_t n = count();
        std::vector<std::uint32_t> before(n), after(n), version(n, 0);
        for (std::uint32_t i = 0; i < n; ++i) {
            before[i] = (i + n - 1) % n;
            after[i] = (i + 1) % n;
        }
        // The side that cutting off a corner leaves, measured as blocks of pixels are crossed: along and up.
        const auto cutLength = [&](std::uint32_t i) {
            const Vec2 side = glm::abs(vertices_[after[i]].position - vertices_[before[i]].position);
            return side.x + side.y;
        };
        using Corner = std::tuple<float, std::uint32_t, std::uint32_t>; // the side it leaves, the corner, its version
        std::priority_queue<Corner, std::vector<Corner>, std::greater<>> corners;
        for (std::uint32_t i = 0; i < n; ++i) corners.emplace(cutLength(i), i, 0);
        for (std::uint32_t left = n; left > 3;) {
            const auto [length, i, seen] = corners.top();
            corners.pop();
            if (seen != version[i]) continue;
            addTriangle(before[i], i, after[i]);
            after[before[i]] = after[i];
            before[after[i]] = before[i];
            version[i] = ~0u;
            --left;
            for (const std::uint32_t neighbour : {before[i], after[i]})
                corners.emplace(cutLength(neighbour), neighbour, ++version[neighbour]);
        }
        for (std::uint32_t i = 0; i < n; ++i)
            if (version[i] != ~0u) return addTriangle(before[i], i, after[i]), *this;
        return *this;
    }
    /// Fills a first loop whose corners pair off from its two ends, as the sides of a stroke do.
    Shape& ladder() {
        for (std::uint32_t i = 0, j = count() - 1; i + 2 < j; ++i, --j)
            indices_.insert(indices_.end(), {i, i + 1, j, i + 1, j - 1, j});
        return *this;
    }

    void draw() const {
        const auto clear = [](const DrawVertex& vertex) { return vertex.color.a == 0; };
        if (std::ranges::all_of(vertices_, clear)) return;
        pen_.list_->setClip(pen_.clip_);
        pen_.list_->addTriangles(vertices_, indices_, skin_.texture);
    }

private:
    std::uint32_t count() const { return static_cast<std::uint32_t>(outline_.size()); }

    /// Whether the first loop turns one way only, and once round.
    bool convexFirstLoop() const {
        const std::uint32_t n = count();
        if (n < 3 || vertices_.size() < n) return false;
        float turning = 0, sense = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            const Vec2 a = vertices_[(i + n - 1) % n].position, b = vertices_[i].position,
                       c = vertices_[(i + 1) % n].position;
            const Vec2 in = b - a, out = c - b;
            const float cross = in.x * out.y - in.y * out.x;
            if (std::abs(cross) > 1e-5f * glm::length(in) * glm::length(out)) {
                if (cross * sense < 0) return false;
                sense = cross;
            }
            turning += std::atan2(cross, glm::dot(in, out));
        }
        return std::abs(std::abs(turning) - 2 * kPi) < 0.01f;
    }
    /// Whether the first loop is of one colour all round, with no picture, so that how it is cut into triangles changes
    /// no pixel: the corners' colours of a gradient are rounded, and a pixel blended from other corners may come out a
    /// level apart, as may a picture's texels read from a place blended from other corners.
    bool evenFirstLoop() const {
        const auto same = [this](const DrawVertex& vertex) { return vertex.color == vertices_.front().color; };
        return !skin_.texture && std::all_of(vertices_.begin(), vertices_.begin() + count(), same);
    }
    void addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices_.insert(indices_.end(), {a, b, c}); }

    void addVertex(Vec2 point, float opacity, float overOpacity = 0) {
        const float height = inverseLerp(lowest_, highest_, point.y);
        Color color = lerp(bottom_, top_, height);
        color.a *= opacity;
        if (overOpacity > 0) {
            Color front = lerp(overBottom_, overTop_, height);
            front.a *= overOpacity;
            color = drawnOver(front, color);
        }
        const Vec2 uv = skin_.uv.min + (point - skin_.area.min) / skin_.area.size() * skin_.uv.size();
        vertices_.push_back({pen_.map(point), uv, toPixel(color)});
    }

    const Pen& pen_;
    std::span<const Vec2> outline_;
    Outline steps_;
    Color top_, bottom_;
    Color overTop_ = kClear, overBottom_ = kClear;
    Skin skin_;
    float lowest_ = kInfinity, highest_ = -kInfinity;
    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

Pen::Pen(DrawList& list, const Mat3& transform, float pixelsPerListUnit)
    : list_(&list), transform_(transform), pixelsPerListUnit_(pixelsPerListUnit),
      restingScale_(scaleOf(transform) * pixelsPerListUnit) {}

Pen Pen::transformed(const Mat3& transform) const {
    Pen pen = *this;
    pen.transform_ *= transform;
    return pen;
}

Pen Pen::placed(Vec2 origin, float degrees, float scale) const {
    return transformed(flatTransform(origin, -degrees, scale));
}

Pen Pen::tinted(Color tint) const {
    Pen pen = *this;
    pen.tint_ = tint_ * tint;
    return pen;
}

Pen Pen::decorated(const Look& look, Vec2 centre) const {
    Pen pen = tinted({look.brightness, look.brightness, look.brightness, look.alpha});
    pen.saturation_ *= look.saturation;
    pen.pressed_ = look.pressed;
    if (look.scale == 1 && look.turn == 0 && look.offset == Vec2(0)) return pen;
    return pen.transformed(flatTransform(centre + look.offset, look.turn, look.scale) * flatTransform(-centre, 0, 1));
}

Pen Pen::clipped(const Rect& rect) const {
    Pen pen = *this;
    pen.clip_ = clip_ ? clip_->intersection(bounds(rect)) : bounds(rect);
    return pen;
}

bool Pen::reaches(const Rect& rect) const {
    return scaleOf(transform_) > 1e-4f && (!clip_ || !clip_->intersection(bounds(rect)).empty());
}

bool Pen::hidesAllOf(const Rect& rect, const DrawList& list, const Rect& area) const {
    if (&list != list_ || tint_.a < 0.999f || !isUpright()) return false;
    const Rect seen = clip_ ? clip_->intersection(bounds(rect)) : bounds(rect);
    return seen.contains(area.min) && seen.contains(area.max);
}

Rect Pen::bounds(const Rect& rect) const { return transformBounds(transform_, rect); }

float Pen::pixel() const { return 1 / (scaleOf(transform_) * pixelsPerListUnit_); }

bool Pen::isUpright() const {
    return transform_[0].y == 0 && transform_[1].x == 0 && transform_[0].x > 0 && transform_[1].y > 0;
}

Color Pen::shade(Color color) const {
    const float grey = glm::dot(color.rgb(), Vec3(0.299f, 0.587f, 0.114f));
    const Color slate{std::min(grey * 0.86f, 0.8f), std::min(grey * 1.02f, 0.87f), std::min(grey * 1.45f, 1.0f),
                      color.a};
    return lerp(slate, color, saturation_) * tint_;
}

bool Pen::opaque(const Fill& fill) const { return shade(fill.top).a >= 0.999f && shade(fill.bottom).a >= 0.999f; }

int Pen::segmentsFor(float radius, float degrees, float straying) const {
    // A chord then strays from its arc by about a fifth of a pixel, or by `straying` if that is more.
    const float fifths = std::max(straying / pixel() * 5, 1.0f);
    const float perTurn = 5 * std::sqrt(std::max(radius / pixel(), 1.0f) / fifths);
    return std::clamp(ceilToInt(perTurn * std::abs(degrees) / 360), 2, 128);
}

Outline Pen::roundedOutline(const Rect& rect, float radius, float straying) const {
    radius = cappedRadius(rect, radius);
    const Rect core = grown(rect, -radius);
    const std::array centres{core.max, Vec2(core.max.x, core.min.y), core.min, Vec2(core.min.x, core.max.y)};
    if (radius <= 0) return {centres.begin(), centres.end()};

    const int segments = segmentsFor(radius, 90, straying);
    Outline outline;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= segments; ++i) {
            const float quarters = static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(segments);
            outline.push_back(centres[corner] + polar(90 * quarters, radius));
        }
        // In a pill or a circle, the next quarter starts where this one ends.
        if (glm::distance(centres[corner], centres[(corner + 1) % 4]) < pixel()) outline.pop_back();
    }
    return outline;
}

void Pen::quad(const Rect& rect, const Fill& fill, const TexturePtr& texture, const Rect& uv) {
    const Pixel top = toPixel(shade(fill.top)), bottom = toPixel(shade(fill.bottom));
    if (top.a == 0 && bottom.a == 0) return;
    const std::array<DrawVertex, 4> corners{{{map(rect.min), uv.min, bottom},
                                             {map({rect.max.x, rect.min.y}), {uv.max.x, uv.min.y}, bottom},
                                             {map(rect.max), uv.max, top},
                                             {map({rect.min.x, rect.max.y}), {uv.min.x, uv.max.y}, top}}};
    static constexpr std::array<std::uint32_t, 6> kIndices{0, 1, 2, 0, 2, 3};
    list_->setClip(clip_);
    list_->addTriangles(corners, kIndices, texture);
}

void Pen::rect(const Rect& rect, const Fill& fill, float radius) {
    if (rect.empty() || (fill.top.a <= 0 && fill.bottom.a <= 0)) return;
    if (radius <= 0 && isUpright())
        quad(rect, fill, {}, {});
    else
        polygon(roundedOutline(rect, radius), fill, rect.centre());
    coverIfOpaque(rect, fill, radius);
}

void Pen::coverIfOpaque(const Rect& rect, const Fill& fill, float radius) {
    // A rounded corner's arc keeps clear of a square set in from each edge by 0.3 of its radius; the smoothed rim
    // takes less than a pixel.
    constexpr float kCornerInset = 0.3f, kOpaque = 0.999f;
    if (!isUpright() || shade(fill.top).a < kOpaque || shade(fill.bottom).a < kOpaque) return;
    const float inset = kCornerInset * cappedRadius(rect, std::max(radius, 0.0f)) + pixel();
    // The face was the last addition.
    list_->coverOpaque(bounds(grown(rect, -inset)), list_->additions() > 0 ? list_->additions() - 1 : 0);
}

void Pen::border(const Rect& rect, float width, const Fill& fill, float radius) {
    if (rect.empty() || width <= 0) return;
    const Outline outline = roundedOutline(rect, radius > 0 ? std::max(radius, width) : 0);
    Shape(*this, outline, fill).edge(-std::max(width, pixel()), true).edge(0).draw();
}

void Pen::blur(const Rect& rect, float spread, Color color, float radius, const std::optional<Rect>& under) {
    if (rect.empty()) return;
    const float cover = cappedRadius(under.value_or(rect), radius);
    radius = cappedRadius(rect, std::max(radius, spread));
    const float inwards = std::min(spread, radius);
    // Soft, it hides a chord's straying far better than a sharp edge does; its outermost loop is the farthest out.
    const Outline outline = roundedOutline(rect, radius, spread / 10);
    const Outline steps = outwardSteps(outline);
    Shape shape(*this, outline, color);
    shape.loop(-inwards, 1).loop(-inwards / 2, 0.85f).loop(spread / 2, 0.15f).loop(spread, 0);

    // The middle is left out where what lies over it hides all of it, a pixel clear of that one's smoothed edge.
    const auto hidden = [&] {
        if (!under) return false;
        const float margin = pixel();
        const Rect core = grown(*under, -std::max(cover, margin));
        const float reach = std::max(cover - margin, 0.0f);
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const Vec2 corner = outline[i] - steps[i] * inwards;
            const Vec2 beyond = glm::max(glm::max(core.min - corner, corner - core.max), Vec2(0));
            if (glm::length(beyond) > reach) return false;
        }
        return true;
    };
    if (!hidden()) shape.fill(rect.centre());
    shape.draw();
}

void Pen::framed(const Rect& rect, const Fill& fill, float width, const Fill& frame, float radius) {
    if (rect.empty()) return;
    const float inner = std::max(width, pixel()), half = pixel() / 2;
    const Outline outline = roundedOutline(rect, radius);

    // Where the frame's opacity and the fill both change down the shape, a straight side spans a blend of the two
    // that its ends alone can't give; a short one strays from it by too little to see.
    float lowest = kInfinity, highest = -kInfinity, longest = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        lowest = std::min(lowest, outline[i].y);
        highest = std::max(highest, outline[i].y);
        longest = std::max(longest, std::abs(outline[i].y - outline[(i + 1) % outline.size()].y));
    }
    const Vec4 fillChange = fill.top.rgba() * fill.top.a - fill.bottom.rgba() * fill.bottom.a;
    const float span = longest / std::max(highest - lowest, 1e-4f);
    const float straying = span * span / 4 * std::abs(frame.top.a - frame.bottom.a) *
                           std::max({std::abs(fillChange.x), std::abs(fillChange.y), std::abs(fillChange.z),
                                     std::abs(fill.top.a - fill.bottom.a)});

    // The border's corners must follow the face's, and its inner edge must not fold over the middle.
    const bool sameCorners = radius >= width || (radius <= 0 && !isUpright());
    if (width <= 0 || !sameCorners || inner + 2 * half >= std::min(rect.size().x, rect.size().y) / 2 ||
        straying > 0.5f / 255) {
        this->rect(rect, fill, radius);
        return border(rect, width, frame, radius);
    }
    Shape(*this, outline, fill)
        .over(frame)
        .loop(-inner - half, 1)
        .loop(-inner + half, 1, 1)
        .loop(-half, 1, 1)
        .loop(half, 0)
        .fill(rect.centre())
        .draw();
    coverIfOpaque(rect, fill, radius);
}

void Pen::circle(Vec2 centre, float radius, const Fill& fill) { rect(around(centre, Vec2(2 * radius)), fill, radius); }

void Pen::ring(Vec2 centre, float radius, float width, const Fill& fill) {
    border(around(centre, Vec2(2 * radius)), width, fill, radius);
}

void Pen::arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width, const Fill& fill) {
    if (toDegrees < fromDegrees) std::swap(fromDegrees, toDegrees);
    const float half = width / 2;
    const int capSegments = segmentsFor(half, 90), segments = segmentsFor(radius + half, toDegrees - fromDegrees);
    Outline outer, inner;
    const auto addPair = [&](float degrees, float capAngle) {
        const Vec2 middle = centre + polar(degrees, radius);
        outer.push_back(middle + polar(degrees + capAngle, half));
        inner.push_back(middle + polar(degrees + 180 - capAngle, half));
    };
    const auto capAngle = [&](int i) { return 90 * (static_cast<float>(i) - 0.5f) / static_cast<float>(capSegments); };
    for (int i = capSegments; i > 0; --i) addPair(fromDegrees, -capAngle(i));
    for (int i = 0; i <= segments; ++i)
        addPair(lerp(fromDegrees, toDegrees, static_cast<float>(i) / static_cast<float>(segments)), 0);
    for (int i = 1; i <= capSegments; ++i) addPair(toDegrees, capAngle(i));
    outer.insert(outer.end(), inner.rbegin(), inner.rend());
    Shape(*this, outer, fill).edge(0).ladder().draw();
}

void Pen::line(Vec2 from, Vec2 to, float width, const Fill& fill) {
    const Vec2 along = to - from;
    const Mat3 lying = flatTransform((from + to) / 2.0f, std::atan2(along.y, along.x) * kRadToDeg, 1);
    Outline outline = roundedOutline(around({}, {glm::length(along) + width, width}), width / 2);
    for (Vec2& corner : outline) corner = transformPoint(lying, corner);
    polygon(outline, fill);
}

void Pen::polygon(std::span<const Vec2> corners, const Fill& fill, std::optional<Vec2> hub, const Skin& skin) {
    if (corners.size() < 3) return;
    Vec2 sum;
    for (const Vec2& corner : corners) sum += corner;
    Shape(*this, corners, fill, skin).edge(0).fill(hub.value_or(sum / static_cast<float>(corners.size()))).draw();
}

void Pen::beam(Vec2 tip, Vec2 left, Vec2 right, Color color) {
    const Pixel bright = toPixel(shade(color)), faded = toPixel(shade(color.withAlpha(0)));
    const std::array<DrawVertex, 3> corners{{{map(tip), {}, bright}, {map(left), {}, faded}, {map(right), {}, faded}}};
    static constexpr std::array<std::uint32_t, 3> kIndices{0, 1, 2};
    list_->setClip(clip_);
    list_->addTriangles(corners, kIndices);
}

void Pen::triangles(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                    const TexturePtr& texture) {
    std::vector<DrawVertex> mapped;
    for (const DrawVertex& vertex : vertices)
        mapped.push_back({map(vertex.position), vertex.uv, toPixel(shade(toColor(vertex.color)))});
    list_->setClip(clip_);
    list_->addTriangles(mapped, indices, texture);
}

void Pen::still(const Rect& rect, float margin, StillPicture& picture, const std::function<void(Pen&)>& paint,
                int largest, std::optional<std::uint64_t> drawnFrom) {
    // Larger pictures, and those drawn squashed or mirrored, are drawn afresh instead.
    const Vec2 across(transform_[0]), up(transform_[1]);
    const float length = glm::length(across);
    const bool even = std::abs(glm::length(up) - length) < 1e-4f * length &&
                      std::abs(glm::dot(across, up)) < 1e-4f * length * length && across.x * up.y > across.y * up.x;
    float perUnit = 1 / pixel();
    const Vec2 reach = (rect.size() / 2.0f + margin) * perUnit;
    const Vec2 centre = map(rect.centre()) * pixelsPerListUnit_;
    const IVec2 corner(glm::floor(centre - reach));
    const IVec2 pixels = IVec2(glm::ceil(centre + reach)) - corner;
    if (!even || rect.empty() || !std::isfinite(perUnit) || glm::any(glm::greaterThan(pixels, IVec2(largest)))) {
        Pen pen = *this;
        return paint(pen);
    }

    // A turned pen's scale comes out a rounding or so apart from the upright one's (the length of its turned axis):
    // the same size on the screen, painted at the scale that the picture was painted at.
    constexpr float kSameScale = 1e-5f;
    const bool sized = picture.pixels == pixels && std::abs(picture.pixelsPerUnit - perUnit) <= kSameScale * perUnit;
    if (sized) perUnit = picture.pixelsPerUnit;
    // A turned picture is smoothed wherever its pixels fall, so it keeps the place in a pixel that it was painted for.
    // Moved by whole pixels, it keeps its place within a pixel but for the rounding of a far place's fraction.
    constexpr float kSamePhase = 1.0f / 512;
    const bool samePhase =
        sized && glm::all(glm::lessThan(glm::abs(centre - Vec2(corner) - picture.phase), Vec2(kSamePhase)));
    const Vec2 phase = (sized && picture.texture && !isUpright()) || samePhase ? picture.phase : centre - Vec2(corner);
    const bool known = picture.painted && sized && drawnFrom && picture.drawnFrom == drawnFrom &&
                       picture.phase == phase && picture.rect == rect && picture.tint == tint_ &&
                       picture.saturation == saturation_ && picture.pressed == pressed_;
    if (!known) {
        DrawList list;
        Pen painter(list, flatTransform(phase, 0, perUnit) * flatTransform(-rect.centre(), 0, 1));
        painter.tint_ = tint_;
        painter.saturation_ = saturation_;
        painter.pressed_ = pressed_;
        paint(painter);
        if (!sized || picture.phase != phase || !list.sameAs(picture.list)) {
            // Until it comes out the same in two frames running, it is drawn afresh: painting a picture in every
            // frame of a change costs more than what it saves, and the first frames of a screen, as it opens and
            // its programs are compiled, hold no picture on top of what they need.
            RenderTexturePtr held = std::move(picture.texture);
            picture = {nullptr, std::move(list), pixels, phase, perUnit};
            picture.texture = std::move(held);
            return addPainted(picture.list, rect.centre() - phase / perUnit, perUnit);
        }
        // A picture inside it that is painted again in place changes what it shows under the same name.
        if (!picture.painted || paintsPending(picture.list)) {
            // One of the same size is painted again in place of what it held.
            if (picture.texture && picture.texture->width() == pixels.x && picture.texture->height() == pixels.y) {
                paintFlatPictureAgain(*picture.texture, picture.list);
            } else {
                picture.texture = flatPicture(picture.list, pixels);
            }
            picture.painted = true;
        }
        picture.rect = rect;
        picture.tint = tint_;
        picture.saturation = saturation_;
        picture.pressed = pressed_;
        picture.drawnFrom = drawnFrom;
    }

    // The picture's pixels, in this pen's units; the tint is in them already.
    const Rect area{rect.centre() - phase / perUnit, rect.centre() + (Vec2(pixels) - phase) / perUnit};
    Pen plain = *this;
    plain.tint_ = kWhite;
    plain.saturation_ = 1;
    const std::size_t shownFrom = list_->additions();
    plain.quad(area, kWhite, picture.texture, {{0, 0}, {1, 1}});
    // Where it was painted in opaque colour its pixels are opaque, and hide what lies behind as drawn afresh.
    if (!isUpright()) return;
    // Over whole pixels of a list in pixels, each of its pixels lands on one of the list's, where the picture's own
    // pixels may be copied in place of drawing it.
    ShownPicture shown;
    const Vec2 origin = map(area.min) * pixelsPerListUnit_, far = map(area.max) * pixelsPerListUnit_;
    if (pixelsPerListUnit_ == 1 && glm::all(glm::lessThan(glm::abs(origin - glm::round(origin)), Vec2(kSamePhase))) &&
        glm::all(glm::lessThan(glm::abs(far - origin - Vec2(pixels)), Vec2(kSamePhase))))
        shown = {picture.texture, IVec2(glm::round(origin))};
    for (const Rect& face : picture.list.opaqueFaces())
        list_->coverOpaque(bounds({area.min + face.min / perUnit, area.min + face.max / perUnit}), shownFrom, shown);
}

void Pen::addPainted(const DrawList& painted, Vec2 origin, float perUnit) {
    // Batch by batch, in the order drawn, and within a batch addition by addition, each with the vertices that it
    // takes: a list that notes its shapes then tells what changed within what was painted, as a sunburst turning on a
    // card drawn afresh, from what did not, rather than the whole batch round both.
    constexpr std::uint32_t kNone = ~0u;
    std::vector<std::uint32_t> local(painted.vertices().size(), kNone);
    std::vector<DrawVertex> vertices;
    std::vector<std::uint32_t> indices;
    list_->setClip(clip_);
    const std::size_t first = list_->additions();
    for (const DrawList::Batch& batch : painted.batches()) {
        const std::span<const std::uint32_t> all(batch.indices);
        for (std::size_t run = 0; run < batch.starts.size(); ++run) {
            const std::size_t end = run + 1 < batch.starts.size() ? batch.starts[run + 1] : all.size();
            const std::span<const std::uint32_t> taken = all.subspan(batch.starts[run], end - batch.starts[run]);
            vertices.clear();
            indices.clear();
            for (const std::uint32_t index : taken) {
                if (local[index] == kNone) {
                    local[index] = static_cast<std::uint32_t>(vertices.size());
                    const DrawVertex& vertex = painted.vertices()[index];
                    vertices.push_back({map(origin + vertex.position / perUnit), vertex.uv, vertex.color});
                }
                indices.push_back(local[index]);
            }
            for (const std::uint32_t index : taken) local[index] = kNone;
            list_->addTriangles(vertices, indices, batch.texture);
        }
    }
    // What it paints in opaque colour hides what lies behind, as drawn afresh.
    if (!isUpright()) return;
    for (const Rect& face : painted.opaqueFaces())
        list_->coverOpaque(bounds({origin + face.min / perUnit, origin + face.max / perUnit}), first);
}

void Pen::keep(const Rect& rect, std::uint64_t drawnFrom, KeptDrawing& kept, const std::function<void(Pen&)>& paint) {
    Fingerprint print;
    print.add(drawnFrom, rect, transform_, pixelsPerListUnit_, restingScale_, clip_, tint_, saturation_, pressed_,
              glyphPicturesVersion());
    const std::uint64_t from = print.value();
    if (from == kept.from) return list_->replay(kept.drawn);
    kept.from = 0;
    list_->record(kept.drawn);
    Pen pen = *this;
    try {
        paint(pen);
    } catch (...) {
        list_->stopRecording();
        throw;
    }
    list_->stopRecording();
    kept.from = from;
}

void Pen::picture(const Rect& rect, const TexturePtr& texture, Color tint, float radius) {
    if (!texture || rect.empty()) return;
    const Skin skin{texture, rect};
    if (radius <= 0)
        quad(rect, tint, texture, skin.uv);
    else
        polygon(roundedOutline(rect, radius), tint, rect.centre(), skin);
}

void Pen::icon(Icon icon, Vec2 centre, float size, const Fill& fill) {
    constexpr float kEmboldening = 0.014f; // to match the weight of the words beside them
    if (icon != Icon::None)
        glyph(Font::Icons, glyphIndex(Font::Icons, static_cast<char32_t>(icon)), centre - size / 2, size, fill,
              size * kEmboldening);
}

void Pen::text(std::string_view utf8, Vec2 centre, float size, const Fill& fill, Font font) {
    const ShapedWord& word = shapeWord(font, utf8);
    Vec2 origin = centre - Vec2(word.width, kCapHeight) * size / 2.0f;
    for (const ShapedGlyph& letter : word.glyphs) {
        glyph(font, letter.index, origin + letter.offset * size, size, fill);
        origin.x += letter.advance * size;
    }
}

void Pen::glyph(Font font, std::uint32_t index, Vec2 origin, float size, const Fill& fill, float outline) {
    // While a widget grows or shrinks, its glyphs are stretched from a few sizes rather than made for each.
    constexpr float kSizeStep = 1.3f, kSmallestStep = -4, kSubpixelBelow = 40;
    const float zoom = 1 / (pixel() * restingScale_);
    const float step = std::max(std::round(std::log(zoom) / std::log(kSizeStep)), kSmallestStep);
    const float pixelsPerUnit = restingScale_ * std::pow(kSizeStep, step);
    GlyphKey key{font, index, std::round(size * pixelsPerUnit * 2) / 2, outline * pixelsPerUnit};
    float unitsPerTexel = size / std::max(key.pixelSize, 1.0f);

    // At rest, texels land exactly on pixels.
    if (std::abs(zoom - 1) < 1e-3f && isUpright()) {
        const Vec2 exact = map(origin) * pixelsPerListUnit_;
        const bool fine = key.pixelSize < kSubpixelBelow && font != Font::Icons;
        const Vec2 snapped(fine ? std::floor(exact.x) : std::round(exact.x), std::round(exact.y));
        key.subpixel = fine ? exact.x - snapped.x : 0;
        unitsPerTexel = pixel();
        origin += (snapped - exact) * unitsPerTexel;
    }
    const GlyphPicture& picture = glyphPicture(key);
    if (!picture.page) return;
    quad({origin + picture.box.min * unitsPerTexel, origin + picture.box.max * unitsPerTexel}, fill, picture.page,
         picture.uv);
}

Outline starOutline(Vec2 centre, float radius) {
    constexpr int kPoints = 5;
    constexpr float kUnitsPerTipSegment = 10;
    const int tipSegments = std::clamp(ceilToInt(radius / kUnitsPerTipSegment), 2, 5);
    constexpr float kNotch = 0.56f, kTipRadius = 0.13f, kTipHalfAngle = 52;
    Outline outline;
    for (int point = 0; point < kPoints; ++point) {
        const float degrees = 360.0f * static_cast<float>(point) / kPoints;
        const Vec2 tip = centre + polar(degrees, radius * (1 - kTipRadius));
        for (int i = 0; i <= tipSegments; ++i) {
            const float turn =
                lerp(-kTipHalfAngle, kTipHalfAngle, static_cast<float>(i) / static_cast<float>(tipSegments));
            outline.push_back(tip + polar(degrees + turn, radius * kTipRadius));
        }
        outline.push_back(centre + polar(degrees + 180.0f / kPoints, radius * kNotch));
    }
    return outline;
}

StillPicture& Snapshot::picture() {
    if (!picture_) picture_ = std::make_shared<StillPicture>();
    return *picture_;
}

void Graphic::paintKept(Pen& pen, const Rect& rect) {
    const std::optional<std::uint64_t> from = drawnFrom();
    if (!from) return paint(pen, rect);
    if (!kept_) kept_ = std::make_shared<KeptDrawing>();
    pen.keep(rect, *from, *kept_, [&](Pen& painter) { paint(painter, rect); });
}

void Drawing::paint(Pen& pen, const Rect& rect) {
    Pen tinted = pen.tinted(color);
    if (draw) draw(tinted, rect);
}

std::optional<std::uint64_t> Drawing::drawnFrom() const {
    if (!from) return std::nullopt;
    Fingerprint print;
    print.add(from(), color);
    return print.value();
}

} // namespace kb::ui
