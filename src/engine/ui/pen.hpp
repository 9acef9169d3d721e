#pragma once

#include "engine/core/color.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/sprite.hpp"

#include <functional>
#include <span>

namespace kb::ui {

/// A colour, or a gradient down the shape that it fills.
struct Fill {
    Fill(Color color) : top(color), bottom(color) {}
    Fill(Color upper, Color lower) : top(upper), bottom(lower) {}

    Color top;
    Color bottom;
};

/// A texture, and the rectangle that its `uv` part is stretched over.
struct Skin {
    TexturePtr texture;
    Rect area{{0, 0}, {1, 1}};
    Rect uv{{0, 0}, {1, 1}};
};

using Outline = std::vector<Vec2>;

/// A picture of a drawing, kept by its owner from frame to frame, and what was drawn in it.
struct StillPicture {
    RenderTexturePtr texture;
    DrawList list;
    IVec2 pixels{0};
    Vec2 phase{0}; ///< the drawing's centre, in the picture's pixels
    float pixelsPerUnit = 0;
    /// What the drawing was painted from, when its owner can tell: its rectangle, the pen's tint and the owner's
    /// number.
    Rect rect;
    Color tint;
    float saturation = 1, pressed = 0;
    std::optional<std::uint64_t> drawnFrom;
    /// Whether the texture holds what `list` draws.
    bool painted = false;
};

/// What a graphic drew, kept by it from frame to frame, and what it was drawn from. See `Pen::keep`.
struct KeptDrawing {
    DrawList::Recording drawn;
    std::uint64_t from = 0; ///< none yet
};

/// The point `degrees` clockwise from straight up, at that distance from the origin.
inline Vec2 polar(float degrees, float distance) {
    return Vec2(std::sin(degrees * kDegToRad), std::cos(degrees * kDegToRad)) * distance;
}

/// Draws smooth-edged shapes in a widget's own units, y up. A copy can be moved or tinted without
/// changing the pen that it came from. Angles are degrees clockwise from straight up.
class Pen {
public:
    /// `transform` leads to the list's units, of which a pixel of the screen spans `1 / pixelsPerListUnit`.
    Pen(DrawList& list, const Mat3& transform, float pixelsPerListUnit = 1);

    Pen transformed(const Mat3& transform) const;
    Pen placed(Vec2 origin, float degrees = 0, float scale = 1) const;
    Pen tinted(Color tint) const;
    /// Scales and turns about `centre`.
    Pen decorated(const Look& look, Vec2 centre) const;
    Pen clipped(const Rect& rect) const;
    /// Whether any of the rectangle could be seen.
    bool reaches(const Rect& rect) const;
    /// Whether the rectangle, drawn opaque, would hide all of `area` of `list`, in the list's units.
    bool hidesAllOf(const Rect& rect, const DrawList& list, const Rect& area) const;
    float pressed() const { return pressed_; }
    /// Whether a shape of that fill hides what lies behind it.
    bool opaque(const Fill& fill) const;

    void rect(const Rect& rect, const Fill& fill, float radius = 0);
    /// Drawn inside the rectangle.
    void border(const Rect& rect, float width, const Fill& fill, float radius = 0);
    /// The rectangle with its edge blurred over `spread` to each side: a shadow or a glow. `under` is an opaque
    /// rectangle with corners of `radius` that will be drawn over it: as much of its middle as that hides is left out.
    void blur(const Rect& rect, float spread, Color color, float radius = 0, const std::optional<Rect>& under = {});
    /// `rect` with `border` drawn over it, in fewer triangles: one shape, whose edge is smoothed once.
    void framed(const Rect& rect, const Fill& fill, float width, const Fill& frame, float radius = 0);
    void circle(Vec2 centre, float radius, const Fill& fill);
    /// `radius` is the outer one.
    void ring(Vec2 centre, float radius, float width, const Fill& fill);
    /// With round ends; `radius` is to the middle of the stroke.
    void arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float width, const Fill& fill);
    /// With round ends.
    void line(Vec2 from, Vec2 to, float width, const Fill& fill);
    /// A convex shape, or one whose every corner can be seen from `hub`.
    void polygon(std::span<const Vec2> corners, const Fill& fill, std::optional<Vec2> hub = {}, const Skin& skin = {});
    /// A triangle that fades from its tip to its far side: a ray of light.
    void beam(Vec2 tip, Vec2 left, Vec2 right, Color color);
    void picture(const Rect& rect, const TexturePtr& texture, Color tint = kWhite, float radius = 0);
    void icon(Icon icon, Vec2 centre, float size, const Fill& fill);
    /// One short line, centred.
    void text(std::string_view utf8, Vec2 centre, float size, const Fill& fill, Font font = Font::ExtraBold);
    /// One glyph with its baseline starting at `origin`, grown by `outline`.
    void glyph(Font font, std::uint32_t index, Vec2 origin, float size, const Fill& fill, float outline = 0);

    /// What `paint` draws in the rectangle, which may reach `margin` outside it, shown by a picture of it that is
    /// painted again only when what it draws or its size on the screen changes, or, while it stands upright, its place
    /// within a pixel. Sending a picture costs the driver far less than sending its shapes. Upright, it shows the same
    /// pixels as drawing afresh; turned, it is smoothed as any picture is. Given `drawnFrom`, the number that what
    /// `paint` draws follows from, it is not painted at all while that, the rectangle and the tint stay the same.
    void still(const Rect& rect, float margin, StillPicture& picture, const std::function<void(Pen&)>& paint,
               int largest = 1024, std::optional<std::uint64_t> drawnFrom = std::nullopt);

    /// What was painted into a picture at `perUnit` pixels a unit, whose pixel (0, 0) lies at `origin`, added as
    /// drawn afresh: its colours are tinted already.
    void addPainted(const DrawList& painted, Vec2 origin, float perUnit);

    /// What `paint` draws in the rectangle, added again as it was drawn the last time while `drawnFrom`, the number
    /// that it follows from, the rectangle and this pen (its place, scale, clip and tint) stay the same, and otherwise
    /// painted and kept. The list comes out as if painted afresh.
    void keep(const Rect& rect, std::uint64_t drawnFrom, KeptDrawing& kept, const std::function<void(Pen&)>& paint);

    /// Ready-made triangles, in this pen's units.
    void triangles(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                   const TexturePtr& texture);

    /// With as many corners as it needs to look round from here, or to stray from round by at most `straying`.
    Outline roundedOutline(const Rect& rect, float radius, float straying = 0) const;

private:
    class Shape;

    Vec2 map(Vec2 point) const { return Vec2(transform_ * Vec3(point, 1)); }
    Rect bounds(const Rect& rect) const;
    Color shade(Color color) const;
    float pixel() const;
    bool isUpright() const;
    int segmentsFor(float radius, float degrees, float straying = 0) const;
    void quad(const Rect& rect, const Fill& fill, const TexturePtr& texture, const Rect& uv);
    /// Tells the list that a shape of this fill, drawn over all of the rounded rectangle, hides what lies behind.
    void coverIfOpaque(const Rect& rect, const Fill& fill, float radius);

    DrawList* list_;
    Mat3 transform_;
    float pixelsPerListUnit_;
    float restingScale_; // pixels to the unit before any animation: the size that glyphs are made for
    std::optional<Rect> clip_;
    Color tint_;
    float saturation_ = 1;
    float pressed_ = 0;
};

/// The outline of a five-pointed star with soft tips.
Outline starOutline(Vec2 centre, float radius);

} // namespace kb::ui
