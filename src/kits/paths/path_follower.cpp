/*
 * Samples a smooth curve through the waypoints once at the start, then moves the object along it
 * by the share of the duration that each frame takes. Progress is a share of the curve's length,
 * so waypoints set unevenly apart do not change the pace.
 */
#include "kits/paths/path_follower.hpp"

#include "engine/core/time.hpp"

namespace kb {
namespace {

constexpr int kPiecesPerSpan = 24;
constexpr float kFacingReach = 1; // m each way

/// Cubic Bézier spans, whose handles at each waypoint are parallel to the line between its neighbours.
Polyline curveThrough(const std::vector<Vec3>& points, bool loops) {
    const int count = static_cast<int>(points.size());
    // The first and last spans need a neighbour beyond the ends: a loop of 4 takes point 3 for -1,
    // while an open path repeats its end point.
    const auto at = [&](int i) { return points[loops ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    Polyline curve;
    for (int span = 0; span < (loops ? count : count - 1); ++span) {
        const Vec3 a = at(span), d = at(span + 1);
        const Vec3 b = a + (d - at(span - 1)) / 6.f, c = d - (at(span + 2) - a) / 6.f;
        for (int piece = 0; piece <= kPiecesPerSpan; ++piece) {
            const float t = static_cast<float>(piece) / kPiecesPerSpan;
            const Vec3 middle = lerp(b, c, t);
            curve.add(lerp(lerp(lerp(a, b, t), middle, t), lerp(middle, lerp(c, d, t), t), t));
        }
    }
    return curve;
}

} // namespace

void PathFollower::onStart() { curve_ = curveThrough(waypoints, loops); }

void PathFollower::onUpdate() {
    if (curve_.empty() || duration_ <= 0) return;
    progress_ += Time::deltaTime() / duration_;
    progress_ = loops ? repeat(progress_, 1) : clamp01(progress_);
    const auto pointAt = [&](float ahead) {
        // On a 100 m loop the start faces from 99 m to 1 m. On an open path pointAt clamps, so an
        // end still has a metre to face along.
        const float along = progress_ * curve_.length() + ahead;
        return curve_.pointAt(loops ? repeat(along, curve_.length()) : along);
    };
    object().setPose({pointAt(0), lookRotation(pointAt(kFacingReach) - pointAt(-kFacingReach))});
}

} // namespace kb
