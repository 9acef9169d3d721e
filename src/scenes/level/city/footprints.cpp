/*
 * Keeps the taken ground as turned rectangles, filed in a grid of square cells so that isFree
 * compares a new plot only with those near it. It changes nothing itself: a caller claims the plot
 * with take.
 */
#include "scenes/level/city/footprints.hpp"

#include "scenes/level/city/scenery.hpp"

namespace kb::scenes {
namespace {

constexpr float kCellSize = 32;
constexpr float kTouching = 0.15f; // m of overlap that doesn't count, so that walls can meet

} // namespace

Footprints::Box::Box(const RoadPose& pose, const Rect& plot)
    : centre(fromAbove(pose.toWorld(art::onGround(plot.centre())))), right(fromAbove(pose.right())),
      forward(fromAbove(pose.forward())), half(plot.size() / 2.f) {}

float Footprints::Box::reachAlong(Vec2 axis) const {
    return std::abs(glm::dot(axis, right)) * half.x + std::abs(glm::dot(axis, forward)) * half.y;
}

bool Footprints::Box::overlaps(const Box& other) const {
    // Two rectangles are apart if their shadows are apart along a side of either, so one such axis
    // settles it. With reaches of 5 m each, centres 9.9 m apart don't overlap, but 9.8 m apart
    // they do.
    return std::ranges::all_of(std::array{right, forward, other.right, other.forward}, [&](const Vec2& axis) {
        return std::abs(glm::dot(other.centre - centre, axis)) < reachAlong(axis) + other.reachAlong(axis) - kTouching;
    });
}

std::vector<Footprints::Cell> Footprints::cellsOf(const Box& box) {
    const Vec2 reach{box.reachAlong({1, 0}), box.reachAlong({0, 1})};
    // Boxes that overlap share a point and thus a cell, so no neighbouring cells need a look.
    const IVec2 first(glm::floor((box.centre - reach) / kCellSize)), last(glm::floor((box.centre + reach) / kCellSize));
    std::vector<Cell> cells;
    for (int x = first.x; x <= last.x; ++x) {
        for (int z = first.y; z <= last.y; ++z) cells.emplace_back(x, z);
    }
    return cells;
}

bool Footprints::isFree(const RoadPose& pose, const Rect& plot) const {
    const Box box(pose, plot);
    return std::ranges::none_of(cellsOf(box), [&](const Cell& cell) {
        const auto found = cells_.find(cell);
        return found != cells_.end() &&
               std::ranges::any_of(found->second, [&](const Box& taken) { return box.overlaps(taken); });
    });
}

void Footprints::take(const RoadPose& pose, const Rect& plot) {
    const Box box(pose, plot);
    for (const Cell& cell : cellsOf(box)) cells_[cell].push_back(box);
}

void Footprints::takeAlong(const Polyline& line, float fromRight, float toRight) {
    const std::vector<Vec3>& points = line.points();
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec3 step = points[i] - points[i - 1];
        // Each piece is its own rectangle, starting at the piece's first point and as long as the
        // piece.
        take(RoadPose::facing(points[i - 1], step), {{fromRight, 0}, {toRight, glm::length(step)}});
    }
}

} // namespace kb::scenes
