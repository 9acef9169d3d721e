#pragma once

#include "engine/core/math.hpp"
#include "engine/render/fwd.hpp"
#include "engine/render/image.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kb {

struct DrawVertex {
    Vec2 position{0}; ///< y up; pixels when drawn over the screen
    Vec2 uv{0};       ///< as for any Texture: v = 1 is the image's first row
    Pixel color{255, 255, 255, 255};
};

/// Flat, alpha-blended triangles, drawn in the order added: over the screen (`drawFrame`) or in the world
/// (`FlatRenderer`). Building one needs no graphics context.
class DrawList {
public:
    /// A run of triangles that share a texture; none means plain white, which is cheaper to draw.
    struct Batch {
        TexturePtr texture;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void clear();

    /// What is added from now on is cut to this rectangle, in the list's own units.
    void setClip(const std::optional<Rect>& clip) { clip_ = clip; }
    const std::optional<Rect>& clip() const { return clip_; }

    /// `indices` count from the first of `vertices`. Either winding is drawn.
    void addTriangles(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                      const TexturePtr& texture = {});
    void addRect(const Rect& rect, Pixel color, const TexturePtr& texture = {}, const Rect& uv = {{0, 0}, {1, 1}});

    /// Notes that what was added paints all of the rectangle, in the list's units, in opaque colour: the list drawn
    /// over the screen then hides whatever lies behind it there. Only rectangles large enough to be worth the note
    /// are kept.
    void coverOpaque(const Rect& rect);
    /// Those rectangles, each already cut to the clip in force when it was noted.
    std::span<const Rect> opaqueCovers() const { return covers_; }

    bool empty() const { return indices_.empty(); }
    /// Whether it holds the same triangles, drawn the same way.
    bool sameAs(const DrawList& other) const;
    std::span<const DrawVertex> vertices() const { return vertices_; }
    std::span<const std::uint32_t> indices() const { return indices_; }
    std::span<const Batch> batches() const { return batches_; }

private:
    void addClipped(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);

    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<Batch> batches_;
    std::vector<Rect> covers_;
    std::optional<Rect> clip_;
};

} // namespace kb
