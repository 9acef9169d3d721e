#pragma once

#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/shaders.hpp"
#include "engine/render/triangle_sieve.hpp"
#include "engine/render/view.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace kb::gl {

/// The part of the world that the sun's shadow map covers: a square round a sphere, seen from the sun, and whatever
/// stands between it and the sun. Shadows show in the sphere, fading out at its edge.
struct ShadowVolume {
    ShadowVolume(Vec3 centre, float radius, Vec3 toSun, int mapSize);

    /// The same sphere's shadows, on a map that reaches `margin` of its radius further all round at the same texels
    /// a metre.
    ShadowVolume withMargin(float margin) const;
    /// Whether its map holds all that one drawn for `other` would, as sharply: under the same sun, the other's
    /// square, and what casts into it, lie within its own.
    bool holds(const ShadowVolume& other) const;
    /// Its map, with the shadows shown in another sphere that it holds.
    ShadowVolume showing(const ShadowVolume& other) const;

    Mat4 worldToClip;
    Vec3 centre;
    Vec3 toSun;
    float radius; ///< of the map's square
    int mapSize;
    Vec3 shownCentre; ///< of the sphere where shadows show
    float shownRadius;
};

/// How far a surface is lifted along its normal before its shadow is looked up, in metres.
float liftAlongNormal(const ShadowVolume& volume);

/// Lines across the map, in its clip space, beyond which none of `items` seen in `view` reads it, or reads it only
/// where the shadows have faded out: the map need not hold what lies wholly beyond one. None if they can't be told.
std::vector<TriangleSieve::Limit> readFootprint(const ShadowVolume& volume, const View& view, const DrawQueue& items);

/// At most `most` rectangles that hold every texel of `areas` and overlap no other: those that overlap or touch are
/// joined, and then the two whose joining adds the fewest texels, until few enough are left.
std::vector<Area> fewAreasHolding(std::vector<Area> areas, std::size_t most);

/// Whether the map of what stands still that is kept was drawn for this volume and for the casters that `casters`
/// tells apart from any others. If not, those casters are to be given to `drawShadowMap` to draw it anew.
bool keepsStillCasters(const ShadowVolume& volume, std::uint64_t casters);
/// The volume that the sun's shadow map is drawn for, to shade `sphere`: that of the kept map of what stands still,
/// while it holds the sphere, or a larger one round it, for which that map is to be drawn anew.
ShadowVolume volumeToShade(const ShadowVolume& sphere);

/// What stands still, whose shadow comes from the kept map: `casters` tells these apart from any others, as for
/// `keepsStillCasters`, and `items` are given when that map is to be drawn anew, or drawn over where it holds some of
/// them already.
struct StillCasters {
    std::uint64_t casters = 0;
    std::optional<DrawQueue> items;
    /// Each caster's place in its group (`RendererGrid::Member::placing`), sorted.
    std::vector<std::uint64_t> placings;
    /// Those of `placings` that the kept map holds already, all there is of it, sorted: `items` are then only the
    /// others, to be drawn over it. Empty where it is to be drawn anew.
    std::vector<std::uint64_t> held;
    std::uint64_t heldCasters = 0; ///< what tells `held` apart, as `casters` does these

    /// Whether its items are to take this caster's.
    bool needs(std::uint64_t placing) const { return items && !std::ranges::binary_search(held, placing); }
};

/// The placings, sorted, of the casters that the kept map holds if it was drawn for this volume, none otherwise.
std::span<const std::uint64_t> stillCastersHeld(const ShadowVolume& volume);
/// What the kept map needs to shade `volume` with the casters that `casters` tells apart, whose placings are sorted:
/// none while it holds them, those that it lacks while it holds nothing else, all of them otherwise. Depth keeps the
/// nearest, so casters drawn over the map leave it as drawing them all anew would. A caster that the map holds stays
/// in it for as long as it stands in its group, even once the camera passes from its visible range into that of its
/// far version, so that walking along a street draws only what comes into range rather than all anew.
StillCasters stillCastersFor(const ShadowVolume& volume, std::uint64_t casters, std::vector<std::uint64_t> placings);

/// Starts the map drawing, and tells the surfaces how to read it. Given `still`, what stands still comes from the kept
/// map, drawn anew first if its items are given, and `moving` is drawn into it over texels set aside, which are put
/// back before the kept map is next drawn into or read; else the map is drawn afresh of `moving` alone. `meanwhile` is
/// called once the first casters are sifted, before they are sent, for work that the worker threads can do while they
/// are. Where the moving casters are sifted, their triangles wholly beyond one of `footprint` are left out. A map drawn
/// afresh is pooled for as long as `keep` says: the world's own is kept while the world is hidden, a picture's goes
/// once unused for a while.
void drawShadowMap(const ShadowVolume& volume, std::optional<StillCasters> still, DrawQueue moving,
                   ViewUniforms& uniforms, Target::Keep keep, const std::function<void()>& meanwhile = {},
                   std::span<const TriangleSieve::Limit> footprint = {});
/// Where the casters in the map that the surfaces read may darken what lies under them: round each one's box as it
/// stands, turned and placed, its outline on the map's clip space grown by as far as a look-up reaches from a
/// surface's place on it (its lift along its normal, the filtered read and its softening, a texel's rounding).
/// Elsewhere the map holds nothing, and a surface is in the sun as it would be with no look-up.
class CasterShadows {
public:
    /// A caster's box in the world, its corners numbered as a box's: each joined to the three whose numbers differ
    /// from its own by one bit.
    using Corners = std::array<Vec3, 8>;
    /// A caster's outline on the map: at most so many sides.
    static constexpr std::size_t kMostSides = 12;
    /// A part of a column along the sun's way round a caster's outline, between two levels: its lower and its upper
    /// ring, each `sides` corners in order round it, a corner of the one over the same corner of the other.
    struct Column {
        std::array<Vec3, kMostSides> low, high;
        std::size_t sides = 0;
    };

    CasterShadows() = default;
    /// The outlines of those of `casters` that stand where they stood at the same place in `before`, for the same
    /// map, are taken from it rather than worked out again: most of a frame's casters are the town's, standing still.
    CasterShadows(const ShadowVolume& volume, std::span<const Corners> casters, const CasterShadows* before = nullptr);

    /// Whether a triangle with these corners in the world lies on the map where a caster may darken it.
    bool mayShade(const std::array<Vec3, 3>& corners) const;
    /// For each caster whose outline on the map reaches into `box`'s rectangle there, the part of its column between
    /// the box's lowest and highest levels, added to `reach`: a caster's shadow falls on a surface within `box` only
    /// within those. False, with `reach` as it was, if more than `most` would be added.
    bool reachWithin(const Bounds& box, std::vector<Column>& reach, std::size_t most) const;

private:
    /// The map in squares, 128 a side (some 0.7 m in the park's drive): a row's bits are its squares from the left
    /// that some rectangle meets. A triangle whose own rectangle lies on no marked square is told at once; one that
    /// does is asked of the rectangles themselves, and of the outlines of those that it meets.
    static constexpr int kSquares = 128;
    static constexpr int kWords = kSquares / 64;
    /// The squares from `low` to `high` of the map's clip space, clamped to the map.
    static std::pair<IVec2, IVec2> squaresOf(Vec2 low, Vec2 high);
    /// Of a row's words, the bits of the squares from `from` to `to`.
    static std::array<std::uint64_t, kWords> columns(int from, int to);

    struct Outline {
        std::array<Vec2, kMostSides> corners; ///< anticlockwise on the map
        std::size_t sides = 0;
        /// Across each side from its corner to the next (its x and its y), and how far the outline's own corners
        /// reach along that: what telling a triangle apart from it asks of every side, the same for every triangle.
        /// Past the last side, nought across and every reach, which tells nothing apart and holds every point within.
        std::array<float, kMostSides> acrossX, acrossY, lowest, highest;
    };
    /// Whether a point of the map's clip space lies in a square within an outline.
    bool inSquareWithin(float x, float y) const;
    /// `mayShade` for a triangle whose first corner lies in no square within an outline: kept out of line, so that
    /// the question that most triangles end at asks no more of the processor's registers than it needs.
    [[gnu::noinline]] bool mayShadeBeyondTheFirstCorner(const std::array<Vec3, 3>& corners) const;
    /// Whether the triangle on the map lies apart from the outline, as `apart` tells two outlines.
    static bool apartFrom(const std::array<Vec2, 3>& triangle, const Outline& outline);
    /// Marks the squares of `rows_` that a caster's rectangle meets.
    void markRows(const Vec4& rectangle);
    /// A bit for each of the map's squares, row by row.
    using Squares = std::array<std::array<std::uint64_t, kWords>, kSquares>;
    /// Marks the squares that lie wholly within the caster's outline and its rectangle, with room to spare for the
    /// rounding of where a point is found on the map and of its reach along the outline's sides.
    static void markWithin(Squares& squares, const Outline& outline, const Vec4& rectangle);

    Mat4 worldToClip_{1};
    std::vector<Vec4> rectangles_; ///< round each outline: low x, low y, high x, high y
    std::vector<Outline> outlines_;
    std::vector<Corners> boxes_; ///< each outline's box, as given
    float margin_ = 0;           ///< how far each outline is grown, in the map's clip space
    Squares rows_{};
    /// As `rows_`, the squares that lie wholly within some outline: a triangle with a corner in one meets that
    /// caster's outline, as the outline's own test would find, and is told so at once. Most triangles that a caster
    /// may shade are the ground's under a block of the town, where a corner lies within its outline.
    Squares within_{};
    /// Those within the outlines of the first `stillCasters_` casters, which stand as they stood at the same places
    /// in the frame before, for the same map: the next frame's, while they still stand so, start from these, and
    /// only the squares of what moves are worked out again.
    Squares stillWithin_{};
    std::size_t stillCasters_ = 0;
    /// For each row of squares and then each column, a bit for each caster whose rectangle's squares reach it: a
    /// triangle is asked only of the casters met in both its rows and its columns, where the rectangles of the town's
    /// blocks, the vehicles and the walkers are over a hundred and each triangle meets a few.
    std::size_t casterWords_ = 0;
    std::vector<std::uint64_t> inRows_, inColumns_;
};
/// The casters of the map that `drawShadowMap` drew last for the surfaces to read.
const CasterShadows& shadowCastersRead();

/// In software this waits for the map, so other work is best done first.
void bindShadowMap();
/// Lets go of the depth kept of what stands still and of the texels set aside under what moves: a light with no sun's
/// shadow, as the night's, has no use for them. Whether it held any.
bool letGoOfKeptShadow();

} // namespace kb::gl
