#pragma once

#include "engine/core/math.hpp"

#include <array>
#include <cstdint>
#include <span>

namespace kb {

/// A box in the world that what a renderer draws closes all round with walls: its centre and its three half edges.
/// From an eye between the planes of its foot and its top, nothing behind it shows through; if it is `roofed`, closed
/// over its top as a house is by its roof, nothing does from above its top either.
struct WalledBox {
    Vec3 centre, x, y, z;
    bool roofed = false;
    /// Whether it lies, with the box before it, within one surface that closes both all round but at the first's foot,
    /// so that what lies behind any part of the outline of the two together is hidden from an eye that the first's
    /// walls hide it from: the steps under a house's roof, within the slopes that rise from its walls' top edges.
    bool joinsBefore = false;

    std::array<Vec3, 8> corners() const;
    /// Whether nothing shows through it to the eye: one between the planes of its foot and its top, or above its top
    /// if it is roofed.
    bool isBeside(Vec3 eye) const;
};

/// On a coarse grid of a perspective view, the cells that near walls fill whole, and how far off the farthest part of
/// the nearest such wall lies: what lies wholly behind that in every cell that it may be seen in can't be seen. A
/// block of the other town peeps over the street's houses only where they part, or where they are lower.
class WallCover {
public:
    static constexpr int kColumns = 128, kRows = 72; // cells of 10 by 10 pixels at 1280 x 720
    static constexpr float kReach = 1500;            // m: the walls that fill it lie within this of the eye

    void clear(const Mat4& worldToClip, Vec3 eye, float nearClip);
    void fill(const WalledBox& box);
    /// Boxes each joined to the one before it (`WalledBox::joinsBefore`), as one outline; each alone if the first's
    /// walls don't hide what lies behind them from the eye.
    void fill(std::span<const WalledBox> boxes);
    /// Whether no wall has filled a cell.
    bool empty() const { return nearestFilled_ == kInfinity; }

    /// Whether every cell that the box may be seen in is filled by a wall that lies wholly nearer than all of the box.
    bool hides(const Bounds& box) const;
    /// Whether every cell that the shape of these corners, in clip space, may be seen in is filled by a wall that lies
    /// wholly nearer than all of them.
    bool hides(std::span<const Vec4> corners) const;
    /// Whether every cell from `low` to `high`, in the picture's coordinates from -1 to 1, is filled by a wall wholly
    /// nearer than `nearest`, measured as clip space's w.
    bool hides(Vec2 low, Vec2 high, float nearest) const;
    /// Whether a wall fills any cell from `low` to `high`, in the picture's coordinates from -1 to 1, nearer than
    /// `farthest`: where none does, the walls hide nothing there that lies nearer than that.
    bool fillsAnyNearer(Vec2 low, Vec2 high, float farthest) const;
    /// How far along the view the nearest wall that fills any cell reaches: what is nearer than that is never hidden.
    float nearestFilled() const { return nearestFilled_; }
    /// Takes a solid triangle that will be drawn, its corners in the picture's coordinates from -1 to 1 and all before
    /// the eye, `lowest`, the height in the world of its lowest corner, and `farthest`, how far along the view its
    /// farthest corner lies: the cells that it fills whole learn that something drawn there lies wholly above that
    /// height, and wholly nearer than that. May be called from several threads at once, but not beside `hidesLevel`
    /// or `behindSolid`.
    void fillOver(const std::array<Vec2, 3>& corners, float lowest, float farthest) const;
    /// The same for two such triangles that share the side from `p` to `q`, their third corners `u` and `v`, both to
    /// be drawn: the cells across that side that the two fill between them, though neither does alone, with `lowest`
    /// that of the lower. The rasteriser leaves no pixel of a shared side to neither.
    void fillOverPair(Vec2 p, Vec2 q, Vec2 u, Vec2 v, float lowest, float farthest) const;
    /// The same for a triangle given by its corners in clip space, which may pass behind the eye or reach far out of
    /// the picture: of the part of it that the rasteriser draws, beyond the near plane.
    void fillOverInClip(const std::array<Vec4, 3>& corners, float lowest, float farthest) const;
    /// The same for two triangles in clip space that share the side from `p` to `q`.
    void fillOverPairInClip(Vec4 p, Vec4 q, Vec4 u, Vec4 v, float lowest, float farthest) const;
    /// Whether ground laid level at `height` can't be seen in the cell: a wall wholly nearer than all of that plane
    /// seen in it fills it, or, from an eye above the plane, a solid triangle that lies wholly above it. Every line of
    /// sight that goes down from above the plane meets such a triangle before it.
    bool hidesLevel(int column, int row, float height) const;
    /// How much of the cells that the box may be seen in are filled whole by a solid triangle taken by `fillOver` (or
    /// its kin) that lies wholly nearer than all of the box, by a margin that no polygon offset makes up: the hills'
    /// near slopes before a wood on the ridge behind them. None if the box reaches before the near plane.
    enum class Behind { None, InPart, Whole };
    Behind behindSolid(const Bounds& box) const;
    /// The same for the cells from `low` to `high`, in the picture's coordinates from -1 to 1, of what lies wholly
    /// beyond `nearest`, measured as clip space's w. Not while the cover is being filled.
    Behind behindSolid(Vec2 low, Vec2 high, float nearest) const;
    /// Whether `behindSolid` tells `Behind::Whole` for the same cells: asked so, it ends at the first cell that no
    /// solid triangle hides.
    bool wholeBehindSolid(Vec2 low, Vec2 high, float nearest) const;

private:
    /// The first and last columns and rows of cells that a box reaches.
    struct CellSpan {
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    static CellSpan cellsReached(Vec2 low, Vec2 high);
    /// Whether the depth of any cell that a box reaches is such as `holds` asks.
    template <class Holds> bool anyCellReached(Vec2 low, Vec2 high, Holds holds) const {
        const auto [firstColumn, lastColumn, firstRow, lastRow] = cellsReached(low, high);
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                if (holds(depth_[size_t(row)][size_t(column)])) return true;
            }
        }
        return false;
    }
    /// Marks the cells from `low` to `high` whose corners lie inside every side, each a line (a, b, c) of the
    /// picture's coordinates, inside where a x + b y + c > 0, with `lowest`.
    void fillWithin(std::span<Vec3> sides, Vec2 low, Vec2 high, float lowest, float farthest) const;

    static constexpr float kCellWidth = 2.0f / kColumns, kCellHeight = 2.0f / kRows;

    /// Metres along the view of the farthest corner of the nearest wall that fills each cell; infinite if none does.
    std::array<std::array<float, kColumns>, kRows> depth_;
    Mat4 worldToClip_{1};
    Mat4 clipToWorld_{1};
    Vec3 eye_{0};
    float nearest_ = 0;
    float nearestFilled_ = kInfinity; ///< the least of `depth_`
    /// Of the solid triangles that fill each cell whole, how high the lowest corner of the highest lies; less than
    /// any height if none does. Filled by the sifting's workers.
    mutable std::array<std::array<float, kColumns>, kRows> over_;
    /// Of the same triangles, how far along the view the farthest corner of the nearest lies; infinite if none.
    mutable std::array<std::array<float, kColumns>, kRows> solid_;
};

} // namespace kb
