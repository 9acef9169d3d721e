#pragma once

#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/view.hpp"

#include <array>
#include <functional>
#include <optional>
#include <span>

namespace kb::gl {

class Stream;

/// What items must share to be drawn together: a material, or none if any will do, the shader's features, and
/// whether their backs are drawn.
struct MergeKey {
    const Material* material = nullptr;
    unsigned features = 0;
    bool bothSides = false;
    /// Items that must be drawn in their order in the queue, as see-through ones, are drawn as one only in a row, from
    /// the place of the first: one more than that one's number in the queue tells the rows apart. 0 for the others.
    std::size_t row = 0;
    /// Solid items drawn as ground, after the solid things and from the highest top down, are drawn as one only with
    /// each other: a group drawn from the place of a solid member would draw its ground ahead of what lies over it, as
    /// the land's paving under a street's tar.
    bool ground = false;
    /// Each item's material colour is moved into its vertices, so that the row is drawn in white: items whose
    /// materials differ only in colour can be drawn together.
    bool colorsInVertices = false;

    auto operator<=>(const MergeKey&) const = default;
};

/// The key of an item that may be drawn together with others, or nothing.
using MergeRule = std::function<std::optional<MergeKey>(const DrawItem&)>;

/// A kept triangle of an item in the world: its corners, and their normals turned as the surfaces' program turns them
/// (not of unit length where the item is scaled).
struct WorldTriangle {
    std::array<Vec3, 3> corners, normals;
};
/// Which of an item's parts, below `kParts`, a triangle goes to.
using TriangleParts = std::function<std::size_t(const WorldTriangle&)>;
/// For an item drawn alone, or the one from whose place a group drawn together is drawn, how its triangles (or the
/// group's) are parted to be drawn apart, or nothing to draw them as one.
using PartRule = std::function<TriangleParts(const DrawItem&)>;
/// Whether a group of solid items whose first is this one is drawn from the place of its last, not its first.
using PlaceRule = std::function<bool(const DrawItem&)>;

/// The geometry of a queue of items, ready to be drawn from one point of view.
class Shapes {
public:
    /// Given the viewport's size in pixels, it leaves out the triangles that can't show there, and draws the small
    /// items that `merge` gives the same key as one, the first of them standing for the rest. That pays only where the
    /// driver draws in software, on the thread that sends the draws, and would be wrong for a multisampled target.
    /// Where sifting, it also leaves out the triangles wholly beyond any of `limits`.
    Shapes(const DrawQueue& items, const Mat4& worldToClip, std::optional<IVec2> siftFor, const MergeRule& merge = {},
           std::span<const TriangleSieve::Limit> limits = {});

    /// Leaves the sifting to the worker threads, so that the caller can send other draws meanwhile, and merges in
    /// `finish`, which must come before it is drawn and before the workers are given anything else. The queue must not
    /// change in between. Where sifting, it also leaves out the triangles that the walls of `cover`, made for the same
    /// view, hide whole, but for those of items drawn over everything; the cover must last until `finish`, which
    /// leaves out whole the items that the solid triangles kept before them hide in every cell they may be seen in.
    /// It is drawn through a viewport `through` times the picture's, round its middle (see `widening`), and only the
    /// triangles that reach past that viewport's sides, or before the eye, are drawn apart from their item's others.
    struct InBackground {};
    Shapes(const DrawQueue& items, const Mat4& worldToClip, std::optional<IVec2> siftFor, InBackground,
           std::span<const TriangleSieve::Limit> limits = {}, const WallCover* cover = nullptr,
           IVec2 through = IVec2(1));
    /// Where sifting, the items that `parts` gives a way to part have their kept triangles drawn in those parts, and so
    /// do the groups of merged items, in the same light. A group of solid items is drawn from the place of its first,
    /// or of its last where `atLast` says so of its first, and parted by the rule of the one it is drawn from.
    void finish(const MergeRule& merge = {}, const PartRule& parts = {}, const PlaceRule& atLast = {});
    Shapes(const Shapes&) = delete;
    Shapes& operator=(const Shapes&) = delete;
    ~Shapes();

    /// Where sifting, once finished: for each column of `TriangleSieve::kTopColumn` pixels from the picture's left, the
    /// highest that any item's kept triangles may reach over it, in pixels up from its bottom (below it if none does).
    /// Items with no mesh are not sifted and not counted.
    std::span<const float> tops() const { return tops_; }

    /// False if drawing that item of the queue would change nothing.
    bool shows(const DrawItem& item) const;
    /// Whether any of its triangles are drawn, by it or by the item that stands for a group that it was merged into:
    /// where nothing was sifted, every item's are.
    bool keepsAnyOf(const DrawItem& item) const {
        return keptAny_.empty() || keptAny_[static_cast<std::size_t>(&item - items_.data())] != 0;
    }
    /// Where its vertices are to be placed: its own, or none if they were moved into the world when merged.
    const Mat4& toWorld(const DrawItem& item) const;
    /// Whether it stands for items merged with their colours in their vertices, to be drawn in white.
    bool colorsInVertices(const DrawItem& item) const;
    /// What it draws lies within: its own bounds, or all of those merged into it.
    const Bounds& boundsOf(const DrawItem& item) const;
    static constexpr std::size_t kParts = 3;
    /// Where the kept triangles of a parted item's first part lie: within a box in the world, and within a rectangle
    /// of clip space's x and y, all of it if one reaches before the eye. Both are empty if the part has none.
    struct FirstPart {
        Bounds bounds;
        Rect seen{Vec2(kInfinity), Vec2(-kInfinity)};
        void include(const FirstPart& other);
    };
    /// Of an item drawn as one, `boundsOf` and all of clip space.
    FirstPart firstPartOf(const DrawItem& item) const;
    /// A parted item's parts in the order to draw them: the one whose kept triangles come nearest the eye first, so
    /// that it hides what the others would shade behind it (a high street's facades, whose sunlit fronts and shaded
    /// sides face the eye in turn). Of an item drawn as one, or parts that tie, their own order.
    using PartOrder = std::array<std::uint8_t, kParts>;
    PartOrder partsNearestFirst(const DrawItem& item) const;
    /// How many indices of its kept triangles each part of a parted item holds; none if it is drawn as one.
    std::optional<std::array<std::size_t, kParts>> parts(const DrawItem& item) const;
    /// Draws its mesh with the current program, which is given its place and, if it reads one, `picture` as its main
    /// texture: only the triangles of `part` if it was parted.
    void draw(const DrawItem& item, const Program& program, unsigned features, const TexturePtr& picture,
              std::size_t part = 0) const;
    IVec2 drawnThrough() const { return through_; }

    /// Gives back the room that sifting and merging keep from one queue to the next, which grows to the most that any
    /// queue so far has needed. For when the items that needed it have gone with their scene.
    static void letGoOfRoom();
    /// How many keys the groups of merged items are remembered for, their lists kept for the next queue.
    static std::size_t groupsKept();

private:
    struct Run {
        std::size_t first, count;
        bool merged = false; ///< indexes the merged vertices, not the item's mesh
        bool colorsInVertices = false;
        bool parted = false;
        std::array<std::size_t, kParts> parts{}; ///< indices of each part, one after another, if parted
        /// Of each part's indices (the run's if it is not parted), how many at its start are of triangles that the
        /// driver clips: those that reach past the sides of the viewport drawn through, before the eye or past the far
        /// end of the view.
        std::array<std::size_t, kParts> reaching{};
        Bounds bounds;       ///< of the items merged, if it is
        FirstPart firstPart; ///< if parted
        /// If parted: of each part, the least clip w of its kept triangles' corners.
        std::array<float, kParts> nearest{kInfinity, kInfinity, kInfinity};
    };

    const Run& runOf(const DrawItem& item) const { return runs_[&item - items_.data()]; }
    void mergeSmallItems(const MergeRule& merge, const PartRule& parts, const PlaceRule& atLast);

    const DrawQueue& items_;
    Mat4 worldToClip_;
    Stream* stream_ = nullptr;  ///< of the sifted indices and merged vertices, once merged
    std::vector<Run> runs_;     ///< of the sifted indices, by item; empty if nothing was sifted
    std::vector<char> keptAny_; ///< by item, whether it kept any triangle as sifted; empty if nothing was sifted
    std::vector<TriangleSieve::Limit> limits_;
    const WallCover* cover_ = nullptr;
    IVec2 siftSize_{0};
    IVec2 through_{1};
    bool sifting_ = false; ///< on the workers, until `finish`
    std::vector<float> tops_;
};

} // namespace kb::gl
