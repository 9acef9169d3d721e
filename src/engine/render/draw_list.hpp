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

/// A picture that an addition to a list shows pixel for pixel, its pixel (0, 0) on the list's pixel `at`.
struct ShownPicture {
    RenderTexturePtr picture;
    IVec2 at{0};
};

/// Flat, alpha-blended triangles, drawn as if in the order added: over the screen (`drawFrame`) or in the world
/// (`FlatRenderer`). Building one needs no graphics context.
class DrawList {
public:
    /// Triangles that share a texture, drawn in one call; none means plain white, which is cheaper to draw. What is
    /// added joins the last batch of its texture if it overlaps nothing added to the batches after that one: the two
    /// never cover the same pixel, so drawing it earlier changes no pixel, and a screen whose words and shapes take
    /// turns is drawn in a few calls rather than two for every button.
    struct Batch {
        TexturePtr texture;
        /// Counting from the list's first vertex, in the order added.
        std::vector<std::uint32_t> indices;
        /// Rectangles, in the list's units, that hold all of its triangles.
        std::vector<Rect> areas;
        /// Where each addition that joined it begins in `indices`, in the order added.
        std::vector<std::uint32_t> starts;
    };

    /// What was added to a list while it recorded, after its cut to the clip, to be added again as it was.
    struct Recording {
        struct Part {
            TexturePtr texture;
            std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        };
        std::vector<DrawVertex> vertices;
        std::vector<std::uint32_t> indices; ///< counting from the part's first vertex
        std::vector<Part> parts;
        std::vector<Rect> covers;
        /// For each cover, the part that drew its face.
        std::vector<std::uint32_t> coversFrom;
        std::optional<Rect> clipAfter;

        void clear();
    };

    void clear();

    /// Until `stopRecording`, notes what is added in `recording` as well, which it clears first.
    void record(Recording& recording);
    void stopRecording();
    /// Adds what was recorded as it was added then, as if added again with the same clip, which it leaves in force.
    void replay(const Recording& recording);

    /// What is added from now on is cut to this rectangle, in the list's own units.
    void setClip(const std::optional<Rect>& clip) { clip_ = clip; }
    const std::optional<Rect>& clip() const { return clip_; }

    /// `indices` count from the first of `vertices`. Either winding is drawn.
    void addTriangles(std::span<const DrawVertex> vertices, std::span<const std::uint32_t> indices,
                      const TexturePtr& texture = {});
    void addRect(const Rect& rect, Pixel color, const TexturePtr& texture = {}, const Rect& uv = {{0, 0}, {1, 1}});

    /// What one addition of triangles drew, in the order added: a sum of its vertices, its triangles and its texture,
    /// the texture, its first vertex and the rectangle round it. Kept only by a list told to (`noteShapes`), as the
    /// screen's overlay, whose drawing compares them with the frame before's to draw only where they changed.
    struct Shape {
        std::uint64_t print = 0;
        const Texture* texture = nullptr;
        std::uint32_t firstVertex = 0;
        Rect area;
    };
    /// From now on, through `clear`, keeps `shapes`.
    void noteShapes() { notesShapes_ = true; }
    std::span<const Shape> shapes() const { return shapes_; }
    /// How many additions of triangles it holds, noted or not.
    std::size_t additions() const { return additions_; }

    /// Notes that what was added paints all of the rectangle, in the list's units, in opaque colour: the list drawn
    /// over the screen then hides whatever lies behind it there. `drawnFrom` is the addition that painted it, or an
    /// earlier one: those before it are hidden there. Only rectangles large enough to be worth the note are kept.
    /// `shown`, when that addition shows a picture pixel for pixel.
    void coverOpaque(const Rect& rect, std::size_t drawnFrom = 0, const ShownPicture& shown = {});
    /// Those rectangles that take a good share of the screen, each already cut to the clip in force when it was
    /// noted: large enough to be worth keeping the world out of, even where they change from frame to frame.
    std::span<const Rect> opaqueCovers() const { return covers_; }
    /// A large opaque face, in the list's units, and the first addition that shows in it.
    struct Cover {
        Rect rect;
        std::size_t drawnFrom = 0;
        /// The picture that the addition showed, pixel for pixel, if any: there its pixels are the picture's own.
        ShownPicture shown;
    };
    /// Each face as large as `opaqueCovers`, those that lie in an earlier one included, for its addition: what is
    /// drawn before it need not be drawn there.
    std::span<const Cover> coversInOrder() const { return coversInOrder_; }
    /// Those and the smaller ones, down to a few blocks of pixels each way: what the edge filter need not smooth,
    /// as it runs once the list is built.
    std::span<const Rect> opaqueFaces() const { return faces_; }

    bool empty() const { return triangles_ == 0; }
    std::size_t triangleCount() const { return triangles_; }
    /// Whether it holds the same triangles, drawn the same way.
    bool sameAs(const DrawList& other) const;
    std::span<const DrawVertex> vertices() const { return vertices_; }
    /// In the order drawn.
    std::span<const Batch> batches() const { return batches_; }

private:
    void addClipped(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c);
    Batch& batchFor(const TexturePtr& texture, const Rect& area);
    /// Keeps a cover already cut to the clip.
    void noteCover(const Rect& kept, std::size_t drawnFrom, const ShownPicture& shown = {});

    std::vector<DrawVertex> vertices_;
    std::vector<std::uint32_t> added_; // the triangles being added, before they join a batch
    std::vector<Batch> batches_;
    std::size_t triangles_ = 0;
    std::vector<Rect> covers_;
    std::vector<Cover> coversInOrder_;
    std::vector<Rect> faces_;
    std::vector<Shape> shapes_;
    std::size_t additions_ = 0;
    bool notesShapes_ = false;
    std::optional<Rect> clip_;
    Recording* recording_ = nullptr;
};

} // namespace kb
