#include "engine/render/wall_cover.hpp"

#include "engine/render/lanes.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

namespace kb {
namespace {

/// Whole numbers below and above, as `floorToInt` and `ceilToInt` give them for every float: within the reach of an
/// int the number cut towards nought and moved by one where it fell short, with no double and no call; beyond it, and
/// for what is no number, as they give it.
constexpr float kCutExactWithin = 2e9f;
int floorOf(float value) {
    if (!(std::abs(value) < kCutExactWithin)) return floorToInt(value);
    const int cut = static_cast<int>(value);
    return cut - (static_cast<float>(cut) > value);
}
int ceilOf(float value) {
    if (!(std::abs(value) < kCutExactWithin)) return ceilToInt(value);
    const int cut = static_cast<int>(value);
    return cut + (static_cast<float>(cut) < value);
}

/// The most boxes whose outlines are taken as one (`WalledBox::joinsBefore`): a house's walls and the steps under its
/// roof.
constexpr std::size_t kMostJoined = 6;
constexpr std::size_t kMostCorners = 8 * kMostJoined;

/// An outline on the picture of at most `kMostCorners` corners, and while it is worked out twice as many, so it is held
/// in place, with nothing allocated for each box filled.
struct Hull {
    std::array<Vec2, 2 * kMostCorners> points;
    std::size_t size = 0;
    std::span<const Vec2> corners() const { return std::span(points).first(size); }
};

Hull convexHull(std::span<Vec2> points) {
    std::ranges::sort(points, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turnsLeft = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x) > 0;
    };
    const std::size_t count = points.size();
    Hull hull;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size;
        for (std::size_t i = 0; i < count; ++i) {
            const Vec2 point = points[pass == 0 ? i : count - 1 - i];
            while (hull.size >= start + 2 && !turnsLeft(hull.points[hull.size - 2], hull.points[hull.size - 1], point))
                --hull.size;
            hull.points[hull.size++] = point;
        }
        --hull.size;
    }
    return hull;
}

/// Where a level line at that height enters and leaves the hull, as (left, right); empty if it misses.
Vec2 across(std::span<const Vec2> hull, float y) {
    Vec2 span{kInfinity, -kInfinity};
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
        if ((y < a.y && y < b.y) || (y > a.y && y > b.y)) continue;
        const bool level = a.y == b.y;
        const float x = level ? a.x : a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
        span = {std::min({span.x, x, level ? b.x : x}), std::max({span.y, x, level ? b.x : x})};
    }
    return span;
}

/// Cells of the cover, by row and column.
using CellGrid = std::array<std::array<float, WallCover::kColumns>, WallCover::kRows>;
/// A cell's width and height in the picture's coordinates.
constexpr float kColumnWidth = 2.0f / WallCover::kColumns, kRowHeight = 2.0f / WallCover::kRows;

/// What a row of cells asks of a convex shape's sides along a level line: the greatest of the rising sides' reaches
/// along it, the least of the falling sides', and whether a side level across the picture fails there.
struct LevelReach {
    float from, to;
    bool fails;
};

/// The greatest and the least of a vector's lanes, where every lane is a number: as `std::max` or `std::min` taken lane
/// after lane gives it, but for the sign of a nought.
float greatestLane(Float4 value) {
    value = greaterOf(value, __builtin_shufflevector(value, value, 2, 3, 0, 1));
    return greaterOf(value, __builtin_shufflevector(value, value, 1, 0, 3, 2))[0];
}
float leastLane(Float4 value) {
    value = lesserOf(value, __builtin_shufflevector(value, value, 2, 3, 0, 1));
    return lesserOf(value, __builtin_shufflevector(value, value, 1, 0, 3, 2))[0];
}

/// Up to `Fours` times four sides, each a line (a, b, c) of the picture's coordinates, inside where a x + b y + c > 0:
/// each term across the lanes, and lanes past the last side holding everywhere. A side's value at a point is summed as
/// one side at a time would be, a x + b y + c.
template <std::size_t Fours> struct SidesInLanes {
    explicit SidesInLanes(std::span<const Vec3> sides) {
        for (std::size_t four = 0; four < Fours; ++four) a[four] = b[four] = Float4{}, c[four] = Float4{} + 1;
        for (std::size_t i = 0; i < sides.size(); ++i) {
            a[i / 4][i % 4] = sides[i].x;
            b[i / 4][i % 4] = sides[i].y;
            c[i / 4][i % 4] = sides[i].z;
        }
    }

    bool inside(float x, float y) const {
        Int4 within = a[0] * x + b[0] * y + c[0] > 0;
        for (std::size_t four = 1; four < Fours; ++four) within &= a[four] * x + b[four] * y + c[four] > 0;
        return __builtin_ia32_movmskps(Float4(within)) == 0xF;
    }

    /// Along the level line at `y`, the reach of x that each side holds, one way.
    LevelReach along(float y) const {
        Float4 froms = Float4{} - kInfinity, tos = Float4{} + kInfinity;
        Int4 fails{};
        for (std::size_t four = 0; four < Fours; ++four) {
            const Float4 rest = b[four] * y + c[four];
            const Float4 reach = -rest / a[four];
            const Int4 rising = a[four] > 0, falling = a[four] < 0;
            froms = greaterOf(froms, rising ? reach : Float4{} - kInfinity);
            tos = lesserOf(tos, falling ? reach : Float4{} + kInfinity);
            fails |= ~(rising | falling) & ~(rest > 0);
        }
        return {greatestLane(froms), leastLane(tos), __builtin_ia32_movmskps(Float4(fails)) != 0};
    }

    Float4 a[Fours], b[Fours], c[Fours];
};

/// The first and last columns and rows of cells that a shape may fill.
struct CellBlock {
    int firstColumn, lastColumn, firstRow, lastRow;
};

/// Marks the cells of `block` whose corners lie inside every side with `lowest` and `farthest`.
template <std::size_t Fours>
void fillRows(const SidesInLanes<Fours>& sides, CellBlock block, float lowest, float farthest, CellGrid& over,
              CellGrid& solid) {
    // Where a row's top is the next one's foot to the bit, the reach along it is worked out once for both.
    float lastTop = 0;
    LevelReach alongLastTop{};
    for (int row = block.firstRow; row <= block.lastRow; ++row) {
        const float bottom = float(row) * kRowHeight - 1, top = bottom + kRowHeight;
        const LevelReach alongBottom =
            row > block.firstRow && std::bit_cast<std::uint32_t>(bottom) == std::bit_cast<std::uint32_t>(lastTop)
                ? alongLastTop
                : sides.along(bottom);
        const LevelReach alongTop = sides.along(top);
        lastTop = top;
        alongLastTop = alongTop;
        // The shape is convex: along the row's foot and top, what each side holds is a reach of x one way, and the
        // cells whole inside lie within both reaches. A side level across the picture that fails there holds none.
        float from = std::max(alongBottom.from, alongTop.from), to = std::min(alongBottom.to, alongTop.to);
        if (alongBottom.fails || alongTop.fails) to = -kInfinity;
        from = std::max(from, -2.0f), to = std::min(to, 2.0f);
        if (!(from < to)) continue;
        int first = std::max(block.firstColumn, floorOf((from + 1) / kColumnWidth));
        int last = std::min(block.lastColumn, ceilOf((to + 1) / kColumnWidth) - 1);
        // The ends, rounded outwards, tested corner by corner.
        const auto whole = [&](int column) {
            const float left = float(column) * kColumnWidth - 1, right = left + kColumnWidth;
            return sides.inside(left, bottom) && sides.inside(right, bottom) && sides.inside(left, top) &&
                   sides.inside(right, top);
        };
        while (first <= last && !whole(first)) ++first;
        while (last >= first && !whole(last)) --last;
        for (int column = first; column <= last; ++column) {
            std::atomic_ref<float> cell(over[size_t(row)][size_t(column)]);
            for (float was = cell.load(std::memory_order_relaxed);
                 lowest > was && !cell.compare_exchange_weak(was, lowest, std::memory_order_relaxed);) {
            }
            std::atomic_ref<float> nearest(solid[size_t(row)][size_t(column)]);
            for (float was = nearest.load(std::memory_order_relaxed);
                 farthest < was && !nearest.compare_exchange_weak(was, farthest, std::memory_order_relaxed);) {
            }
        }
    }
}
} // namespace

/// Inlined where it is asked, as every question put to the cover asks it first: called, its four answers went out in
/// two registers and were taken apart again.
[[gnu::always_inline]] inline WallCover::CellSpan WallCover::cellsReached(Vec2 low, Vec2 high) {
    // The four at once, each as `floorOf` gives it.
    const Float4 at =
        (Float4{low.x, high.x, low.y, high.y} + 1) / Float4{kCellWidth, kCellWidth, kCellHeight, kCellHeight};
    const Int4 exact = (at < kCutExactWithin) & (at > -kCutExactWithin);
    if (__builtin_ia32_movmskps(Float4(exact)) != 0xF) {
        return {std::max(0, floorOf(at[0])), std::min(kColumns - 1, floorOf(at[1])), std::max(0, floorOf(at[2])),
                std::min(kRows - 1, floorOf(at[3]))};
    }
    // Held to the grid's first and last cell before the floor is taken: the floor of a number held at a whole number
    // is the floor of the number held there.
    constexpr float kEver = kInfinity;
    const Float4 held =
        lesserOf(greaterOf(at, Float4{0, -kEver, 0, -kEver}), Float4{kEver, kColumns - 1, kEver, kRows - 1});
    const Int4 cut = __builtin_convertvector(held, Int4);
    const Int4 cell = cut + (__builtin_convertvector(cut, Float4) > held); // a comparison's truth is -1
    return {cell[0], cell[1], cell[2], cell[3]};
}

std::array<Vec3, 8> WalledBox::corners() const {
    std::array<Vec3, 8> all;
    for (int i = 0; i < 8; ++i) all[i] = centre + (i & 1 ? x : -x) + (i & 2 ? y : -y) + (i & 4 ? z : -z);
    return all;
}

bool WalledBox::isBeside(Vec3 eye) const {
    const float up = glm::dot(eye - centre, y) / glm::dot(y, y);
    return up > -1 && (up < 1 || roofed);
}

void WallCover::clear(const Mat4& worldToClip, Vec3 eye, float nearClip) {
    for (auto& row : depth_) row.fill(kInfinity);
    for (auto& row : over_) row.fill(-kInfinity);
    for (auto& row : solid_) row.fill(kInfinity);
    worldToClip_ = worldToClip;
    clipToWorld_ = glm::inverse(worldToClip);
    eye_ = eye;
    nearest_ = nearClip;
    nearestFilled_ = kInfinity;
}

void WallCover::fill(const WalledBox& box) { fill(std::span(&box, 1)); }

void WallCover::fill(std::span<const WalledBox> boxes) {
    // Those joined to the first lie within the surface that closes it, which the eye sees from outside where it sees
    // the first so; where it does not, each is taken alone.
    if (boxes.size() > 1 && (boxes.size() > kMostJoined || !boxes.front().isBeside(eye_))) {
        for (const WalledBox& box : boxes) fill(box);
        return;
    }
    if (!boxes.front().isBeside(eye_)) return;
    std::array<Vec2, kMostCorners> points;
    std::size_t count = 0;
    float farthest = 0;
    for (const WalledBox& box : boxes) {
        for (const Vec3& corner : box.corners()) {
            const Vec4 clip = worldToClip_ * Vec4(corner, 1);
            // Cut by the near plane, its walls would show what lies behind them; those of the others may not be.
            if (clip.w <= nearest_ || glm::distance(corner, eye_) > kReach) {
                if (boxes.size() > 1)
                    for (const WalledBox& alone : boxes) fill(alone);
                return;
            }
            points[count++] = Vec2(clip) / clip.w;
            farthest = std::max(farthest, clip.w);
        }
    }
    const Hull outline = convexHull(std::span(points).first(count));
    const std::span<const Vec2> hull = outline.corners();
    if (hull.size() < 3) return;
    float low = kInfinity, high = -kInfinity;
    for (const Vec2& point : hull) low = std::min(low, point.y), high = std::max(high, point.y);
    const int firstRow = std::max(0, ceilOf((low + 1) / kCellHeight));
    const int lastRow = std::min(kRows, floorOf((high + 1) / kCellHeight)) - 1;
    for (int row = firstRow; row <= lastRow; ++row) {
        const Vec2 bottom = across(hull, row * kCellHeight - 1), top = across(hull, (row + 1) * kCellHeight - 1);
        // The hull's sides bow outwards, so within the row it is narrowest at its top or its foot.
        const float left = std::max(bottom.x, top.x), right = std::min(bottom.y, top.y);
        // A level line that rounding puts just past the hull's foot or top meets none of it: the row covers nothing.
        if (!(left <= right)) continue;
        const int first = std::max(0, ceilOf((left + 1) / kCellWidth));
        const int last = std::min(kColumns, floorOf((right + 1) / kCellWidth)) - 1;
        for (int column = first; column <= last; ++column) {
            float& cell = depth_[row][column];
            cell = std::min(cell, farthest);
        }
        if (first <= last) nearestFilled_ = std::min(nearestFilled_, farthest);
    }
}

void WallCover::fillOver(const std::array<Vec2, 3>& corners, float lowest, float farthest) const {
    const auto& [a, b, c] = corners;
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (!(std::abs(area) > 0)) return;
    // Each side as a line, positive inside.
    std::array<Vec3, 3> sides;
    for (std::size_t i = 0; i < 3; ++i) {
        const Vec2 from = corners[i], along = corners[(i + 1) % 3] - from;
        const Vec2 inwards = area > 0 ? Vec2(-along.y, along.x) : Vec2(along.y, -along.x);
        sides[i] = {inwards.x, inwards.y, -glm::dot(inwards, from)};
    }
    fillWithin(sides, glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), lowest, farthest);
}

void WallCover::fillOverPair(Vec2 p, Vec2 q, Vec2 u, Vec2 v, float lowest, float farthest) const {
    const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
    const float one = cross(q - p, u - p), other = cross(q - p, v - p);
    // Folded over their shared side, or flat.
    if (!(one * other < 0)) return;
    // A side from `from` to `to` of a triangle whose area has the sign of `area`, as a line positive inside.
    const auto side = [](Vec2 from, Vec2 to, float area) {
        const Vec2 along = to - from;
        const Vec2 inwards = area > 0 ? Vec2(-along.y, along.x) : Vec2(along.y, -along.x);
        return Vec3(inwards.x, inwards.y, -glm::dot(inwards, from));
    };
    // Where a point lies on the first's side of the shared one, the first's other two sides hold it inside the first;
    // on the other's, the other's two hold it inside the other: so what all four hold lies in one or the other.
    std::array<Vec3, 4> sides{side(q, u, one), side(u, p, one), side(q, v, other), side(v, p, other)};
    // A cell that lies in neither whole meets the shared side: what each fills alone is filled already.
    const Vec2 cell{kCellWidth, kCellHeight};
    fillWithin(sides, glm::max(glm::min(glm::min(p, q), glm::min(u, v)), glm::min(p, q) - cell),
               glm::min(glm::max(glm::max(p, q), glm::max(u, v)), glm::max(p, q) + cell), lowest, farthest);
}

namespace {

/// Of a triangle in clip space, the weights of its corners that reach a point (x, y) of the picture along the line of
/// sight, each a line (a, b, c) of the picture's coordinates: inverse(corners' x, y, w) * (x, y, 1). Where none is
/// below nought the point lies in the part of it before the eye. Then its depth there, z / w, is the weights' sum of
/// the corners' z: the fourth, positive beyond the near plane. None if the triangle is seen edge on, through the eye.
std::optional<std::array<Vec3, 4>> weightsOf(const std::array<Vec4, 3>& corners) {
    const Mat3 across(Vec3(corners[0].x, corners[0].y, corners[0].w), Vec3(corners[1].x, corners[1].y, corners[1].w),
                      Vec3(corners[2].x, corners[2].y, corners[2].w));
    if (!(std::abs(glm::determinant(across)) > 0)) return std::nullopt;
    const Mat3 weights = glm::transpose(glm::inverse(across));
    std::array<Vec3, 4> lines{weights[0], weights[1], weights[2], Vec3(0, 0, 1)};
    for (std::size_t i = 0; i < 3; ++i) lines[3] += corners[i].z * weights[i];
    return lines;
}

/// Grows `low` and `high` to the box in the picture of what is drawn of a triangle in clip space, the part of it
/// beyond the near plane.
void growByCut(const std::array<Vec4, 3>& corners, Vec2& low, Vec2& high) {
    const auto add = [&](const Vec4& point) {
        low = glm::min(low, Vec2(point) / point.w);
        high = glm::max(high, Vec2(point) / point.w);
    };
    for (std::size_t i = 0; i < 3; ++i) {
        const Vec4 &from = corners[i], &to = corners[(i + 1) % 3];
        const float fromBeyond = from.z + from.w, toBeyond = to.z + to.w;
        if (fromBeyond > 0 && from.w > 0) add(from);
        if ((fromBeyond > 0) != (toBeyond > 0)) {
            const Vec4 cut = glm::mix(from, to, fromBeyond / (fromBeyond - toBeyond));
            if (cut.w > 0) add(cut);
        }
    }
}

} // namespace

void WallCover::fillOverInClip(const std::array<Vec4, 3>& corners, float lowest, float farthest) const {
    const std::optional<std::array<Vec3, 4>> lines = weightsOf(corners);
    if (!lines) return;
    std::array<Vec3, 4> sides = *lines;
    Vec2 low{kInfinity}, high{-kInfinity};
    growByCut(corners, low, high);
    if (!(low.x <= high.x)) return;
    fillWithin(sides, glm::max(low, Vec2(-1)), glm::min(high, Vec2(1)), lowest, farthest);
}

void WallCover::fillOverPairInClip(Vec4 p, Vec4 q, Vec4 u, Vec4 v, float lowest, float farthest) const {
    // Which side of the plane through the eye and the shared side each third corner lies on.
    const Vec3 across = glm::cross(Vec3(p.x, p.y, p.w), Vec3(q.x, q.y, q.w));
    if (!(glm::dot(across, Vec3(u.x, u.y, u.w)) * glm::dot(across, Vec3(v.x, v.y, v.w)) < 0)) return;
    const std::array<Vec4, 3> one{p, q, u}, other{p, q, v};
    const std::optional<std::array<Vec3, 4>> first = weightsOf(one), second = weightsOf(other);
    if (!first || !second) return;
    // As with two triangles in the picture: the weights of the shared side's corners in each, and beyond the near
    // plane in both.
    std::array<Vec3, 6> sides{(*first)[0], (*first)[1], (*first)[3], (*second)[0], (*second)[1], (*second)[3]};
    // Only the cells that meet what is drawn of the shared side, as with two triangles in the picture.
    Vec2 low{kInfinity}, high{-kInfinity};
    growByCut({p, q, q}, low, high);
    if (!(low.x <= high.x)) return;
    const Vec2 cell{kCellWidth, kCellHeight};
    fillWithin(sides, glm::max(low - cell, Vec2(-1)), glm::min(high + cell, Vec2(1)), lowest, farthest);
}

void WallCover::fillWithin(std::span<Vec3> sides, Vec2 low, Vec2 high, float lowest, float farthest) const {
    const int firstColumn = std::max(0, ceilOf((low.x + 1) / kCellWidth));
    const int lastColumn = std::min(kColumns, floorOf((high.x + 1) / kCellWidth)) - 1;
    const int firstRow = std::max(0, ceilOf((low.y + 1) / kCellHeight));
    const int lastRow = std::min(kRows, floorOf((high.y + 1) / kCellHeight)) - 1;
    if (firstColumn > lastColumn || firstRow > lastRow) return;
    // Each side measured in the picture's coordinates, inside by more than a rounding of the rasteriser's. One that
    // does not change across the picture holds everywhere or nowhere.
    for (Vec3& side : sides) {
        const float length = glm::length(Vec2(side));
        if (length > 0) {
            side = side / length - Vec3(0, 0, 1e-4f);
        } else if (side.z > 0) {
            side = Vec3(0, 0, 1);
        } else {
            return;
        }
    }
    const CellBlock block{firstColumn, lastColumn, firstRow, lastRow};
    if (sides.size() <= 4) {
        fillRows(SidesInLanes<1>(sides), block, lowest, farthest, over_, solid_);
    } else if (sides.size() <= 8) {
        fillRows(SidesInLanes<2>(sides), block, lowest, farthest, over_, solid_);
    }
}

bool WallCover::hidesLevel(int column, int row, float height) const {
    // A line of sight from above the plane that meets a triangle wholly above it meets that first. One such triangle
    // is enough, whatever else lower fills the cell, the plane itself among them.
    const float over = over_[size_t(row)][size_t(column)];
    if (eye_.y > height && over > height) return true;
    const float wall = depth_[size_t(row)][size_t(column)];
    if (wall == kInfinity) return false;
    // Over a plane seen in perspective, one over the distance along the view changes evenly across the picture: it
    // is greatest, and the plane nearest, at one of the cell's corners.
    float nearest = kInfinity;
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 at{float(column + (corner & 1)) * kCellWidth - 1, float(row + (corner >> 1)) * kCellHeight - 1};
        const Vec4 near = clipToWorld_ * Vec4(at, -1, 1), far = clipToWorld_ * Vec4(at, 1, 1);
        const Vec3 from = Vec3(near) / near.w, to = Vec3(far) / far.w;
        if (from.y == to.y) continue;
        const float along = (height - from.y) / (to.y - from.y);
        // Along this corner's line of sight the plane lies behind the eye, or is never met.
        if (!(along >= 0)) continue;
        nearest = std::min(nearest, (worldToClip_ * Vec4(glm::mix(from, to, along), 1)).w);
    }
    return wall < nearest;
}

bool WallCover::hides(const Bounds& box) const {
    if (box.empty() || empty()) return false;
    std::array<Vec4, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z};
        corners[i] = worldToClip_ * Vec4(corner, 1);
    }
    return hides(corners);
}

bool WallCover::hides(std::span<const Vec4> corners) const {
    if (empty()) return false;
    Vec2 low{kInfinity}, high{-kInfinity};
    float nearest = kInfinity;
    for (const Vec4& clip : corners) {
        if (clip.w <= nearest_) return false;
        low = glm::min(low, Vec2(clip) / clip.w);
        high = glm::max(high, Vec2(clip) / clip.w);
        nearest = std::min(nearest, clip.w);
    }
    return hides(low, high, nearest);
}

WallCover::Behind WallCover::behindSolid(const Bounds& box) const {
    if (box.empty()) return Behind::None;
    Vec2 low{kInfinity}, high{-kInfinity};
    float nearest = kInfinity;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z};
        const Vec4 clip = worldToClip_ * Vec4(corner, 1);
        if (clip.w <= nearest_) return Behind::None;
        low = glm::min(low, Vec2(clip) / clip.w);
        high = glm::max(high, Vec2(clip) / clip.w);
        nearest = std::min(nearest, clip.w);
    }
    return behindSolid(low, high, nearest);
}

WallCover::Behind WallCover::behindSolid(Vec2 low, Vec2 high, float nearest) const {
    // A hundredth of the distance and a metre besides: far more than the depth that a decal's offset moves it by.
    const float before = (nearest - 1) * 0.99f;
    const auto [firstColumn, lastColumn, firstRow, lastRow] = cellsReached(low, high);
    if (firstColumn > lastColumn || firstRow > lastRow) return Behind::None;
    // As soon as one cell is filled so and another is not, it is hidden in part. Four cells of a row at a time, the
    // last four of a row that has as many again where they are not a whole four: a cell asked twice answers the same.
    bool hidden = false, seen = false;
    for (int row = firstRow; row <= lastRow; ++row) {
        const float* const cells = solid_[size_t(row)].data();
        if (lastColumn - firstColumn < 3) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                (cells[column] < before ? hidden : seen) = true;
                if (hidden && seen) return Behind::InPart;
            }
            continue;
        }
        for (int column = firstColumn;; column += 4) {
            column = std::min(column, lastColumn - 3);
            Float4 four;
            std::memcpy(&four, cells + column, sizeof four);
            const int under = __builtin_ia32_movmskps(Float4(four < before));
            hidden = hidden || under != 0;
            seen = seen || under != 0xF;
            if (hidden && seen) return Behind::InPart;
            if (column == lastColumn - 3) break;
        }
    }
    return hidden ? Behind::Whole : Behind::None;
}

bool WallCover::wholeBehindSolid(Vec2 low, Vec2 high, float nearest) const {
    // As in `behindSolid`; hidden whole only while no cell is seen, so the first that is seen ends it.
    const float before = (nearest - 1) * 0.99f;
    const auto [firstColumn, lastColumn, firstRow, lastRow] = cellsReached(low, high);
    if (firstColumn > lastColumn || firstRow > lastRow) return false;
    for (int row = firstRow; row <= lastRow; ++row) {
        const float* const cells = solid_[size_t(row)].data();
        if (lastColumn - firstColumn < 3) {
            for (int column = firstColumn; column <= lastColumn; ++column)
                if (!(cells[column] < before)) return false;
            continue;
        }
        for (int column = firstColumn;; column += 4) {
            column = std::min(column, lastColumn - 3);
            Float4 four;
            std::memcpy(&four, cells + column, sizeof four);
            if (__builtin_ia32_movmskps(Float4(four < before)) != 0xF) return false;
            if (column == lastColumn - 3) break;
        }
    }
    return true;
}

bool WallCover::hides(Vec2 low, Vec2 high, float nearest) const {
    if (nearest <= nearestFilled_) return false;
    // Four cells of a row at a time, as in `behindSolid`.
    const auto [firstColumn, lastColumn, firstRow, lastRow] = cellsReached(low, high);
    for (int row = firstRow; row <= lastRow; ++row) {
        const float* const cells = depth_[size_t(row)].data();
        if (lastColumn - firstColumn < 3) {
            for (int column = firstColumn; column <= lastColumn; ++column)
                if (cells[column] >= nearest) return false;
            continue;
        }
        for (int column = firstColumn;; column += 4) {
            column = std::min(column, lastColumn - 3);
            Float4 four;
            std::memcpy(&four, cells + column, sizeof four);
            if (__builtin_ia32_movmskps(Float4(four >= nearest)) != 0) return false;
            if (column == lastColumn - 3) break;
        }
    }
    return true;
}

bool WallCover::fillsAnyNearer(Vec2 low, Vec2 high, float farthest) const {
    if (farthest <= nearestFilled_) return false;
    return anyCellReached(low, high, [&](float depth) { return depth < farthest; });
}

} // namespace kb
