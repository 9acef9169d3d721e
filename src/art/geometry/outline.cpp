/*
 * Makes, reshapes and measures closed flat outlines, and cuts them into triangles. Nearly all
 * decisions about direction rest on the sign of `turn`, which `signedArea` sums into the winding
 * of a whole outline. `grow` and `triangulate` use that winding to treat clockwise and
 * anticlockwise input alike. The last point joins the first without being repeated, hence the
 * index arithmetic modulo the count.
 */
#include "art/geometry/outline.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kb::art {
namespace {

// Twice the signed area of the triangle, positive when it runs anticlockwise: (0, 0), (1, 0), (0,
// 1) gives 1.
float turn(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Outward for anticlockwise outlines only: a bottom edge running along +x gives (0, -1). The two
// points must differ.
Vec2 outwardNormal(Vec2 from, Vec2 to) {
    const Vec2 along = glm::normalize(to - from);
    return {along.y, -along.x};
}

/// An ear is a convex corner whose triangle holds no other corner.
bool isEar(const Outline& outline, const std::vector<int>& left, std::array<int, 3> corner, float winding) {
    const Vec2 a = outline[corner[0]], b = outline[corner[1]], c = outline[corner[2]];
    if (turn(a, b, c) * winding <= 0) return false;
    return std::ranges::none_of(left, [&](int index) {
        const Vec2 p = outline[index];
        // Skips the ear's own corners, which are still in `left`, and other points at the same
        // place. A point elsewhere on the triangle's edge does block it.
        if (p == a || p == b || p == c) return false;
        return turn(a, b, p) * winding >= 0 && turn(b, c, p) * winding >= 0 && turn(c, a, p) * winding >= 0;
    });
}

} // namespace

Outline rectangle(Vec2 min, Vec2 max) { return {min, {max.x, min.y}, max, {min.x, max.y}}; }

Outline roundedRectangle(Vec2 min, Vec2 max, float radius, int segments) {
    return roundCorners(rectangle(min, max), radius, segments);
}

Outline ellipse(Vec2 centre, Vec2 radii, int sides, float startDegrees) {
    Outline outline;
    for (int i = 0; i < sides; ++i) {
        const float angle = glm::radians(startDegrees + 360.f * float(i) / float(sides));
        outline.push_back(centre + radii * Vec2(std::cos(angle), std::sin(angle)));
    }
    return outline;
}

int sidesWithin(int sides, float radius, float tolerance) {
    constexpr int kFewest = 4;
    if (tolerance <= 0 || sides <= kFewest) return sides;
    // Solves radius * (1 - cos(pi / n)) = tolerance for n: radius 1 and tolerance 0.05 give 9.9,
    // so 10 sides. The cap at 1 keeps `acos` in range when the tolerance exceeds the radius.
    const float share = std::min(tolerance / std::max(radius, 1e-6f), 1.f);
    return std::clamp(int(std::ceil(kPi / std::acos(1 - share))), kFewest, sides);
}

Outline roundCorners(const Outline& outline, float reach, int segments) {
    if (reach <= 0 || segments < 1) return outline;
    constexpr float kLongestShare = 0.48f;   // neighbouring curves must not meet
    constexpr float kCircleWeight = 0.7071f; // makes the curve a true arc at a right angle
    Outline rounded;
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec2 corner = outline[i];
        const auto towards = [&](Vec2 other) {
            // With a reach of 1, an edge 10 long is cut at 0.1 of its length, but an edge 1 long
            // at only 0.48.
            return glm::mix(corner, other, std::min(kLongestShare, reach / glm::distance(corner, other)));
        };
        const Vec2 from = towards(outline[(i + count - 1) % count]), to = towards(outline[(i + 1) % count]);
        for (int step = 0; step <= segments; ++step) {
            const float t = float(step) / float(segments);
            const float a = (1 - t) * (1 - t), b = 2 * t * (1 - t) * kCircleWeight, c = t * t;
            // Dividing by the summed weights keeps the point on the curve, which runs exactly from
            // `from` to `to`. Each corner becomes `segments` + 1 points.
            rounded.push_back((a * from + b * corner + c * to) / (a + b + c));
        }
    }
    return rounded;
}

Outline grow(const Outline& outline, float distance) {
    constexpr float kSharpestMitre = 0.2f;
    if (signedArea(outline) < 0) distance = -distance;
    Outline grown;
    const size_t count = outline.size();
    for (size_t i = 0; i < count; ++i) {
        const Vec2 before = outwardNormal(outline[(i + count - 1) % count], outline[i]);
        const Vec2 after = outwardNormal(outline[i], outline[(i + 1) % count]);
        // Dividing by 1 + dot moves both edges by the full distance: at a right angle, normals (0,
        // -1) and (1, 0) shift the corner by (d, -d). The floor stops sharp spikes from shooting
        // far out, so their edges move less.
        const float mitre = std::max(kSharpestMitre, 1 + glm::dot(before, after));
        grown.push_back(outline[i] + (before + after) * distance / mitre);
    }
    return grown;
}

Outline mirroredAcross(Outline rightHalf) {
    // Counts down from the original size, so the points being added are never read back.
    for (size_t i = rightHalf.size(); i-- > 0;) rightHalf.push_back({-rightHalf[i].x, rightHalf[i].y});
    return rightHalf;
}

Outline convexHull(Outline points) {
    std::ranges::sort(points, {}, [](const Vec2& point) { return std::pair(point.x, point.y); });
    Outline hull;
    // One pass builds the lower chain from left to right, the next the upper one back again,
    // giving an anticlockwise hull. Points in line or repeated make no left turn and are dropped.
    // `points` must not be empty.
    for (int half = 0; half < 2; ++half) {
        const size_t start = hull.size();
        for (const Vec2& point : points) {
            while (hull.size() >= start + 2 && turn(hull[hull.size() - 2], hull.back(), point) <= 0) hull.pop_back();
            hull.push_back(point);
        }
        // The end of this chain is the start of the other.
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

Rect extentOf(const Outline& outline) {
    // Needs at least one point.
    Rect extent{outline.front(), outline.front()};
    for (const Vec2& point : outline) extent = {glm::min(extent.min, point), glm::max(extent.max, point)};
    return extent;
}

float signedArea(const Outline& outline) {
    float doubled = 0;
    for (size_t i = 2; i < outline.size(); ++i) doubled += turn(outline[0], outline[i - 1], outline[i]);
    return doubled / 2;
}

Outline anticlockwise(Outline outline) {
    if (signedArea(outline) < 0) std::ranges::reverse(outline);
    return outline;
}

std::vector<std::array<int, 3>> triangulate(const Outline& outline) {
    const float winding = signedArea(outline) < 0 ? -1.f : 1.f;
    std::vector<int> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    const auto cornerAt = [&](size_t i) {
        return std::array{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    std::vector<std::array<int, 3>> triangles;
    while (left.size() >= 3) {
        size_t ear = 0;
        while (ear < left.size() && !isEar(outline, left, cornerAt(ear), winding)) ++ear;
        if (ear == left.size()) break; // what is left has no area
        // Must come before the erase, since `cornerAt` reads the neighbours from `left`. Each ear
        // removes one corner, so a simple outline of n corners, none in line, gives n - 2
        // triangles.
        triangles.push_back(cornerAt(ear));
        left.erase(left.begin() + std::ptrdiff_t(ear));
    }
    return triangles;
}

} // namespace kb::art
