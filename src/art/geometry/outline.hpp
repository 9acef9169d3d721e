#pragma once

#include <array>
#include <vector>

#include "engine/core/math.hpp"

namespace kb::art {

/// A closed flat shape. The makers below wind anticlockwise (x right, y up); users accept either winding.
using Outline = std::vector<Vec2>;

Outline rectangle(Vec2 min, Vec2 max);
Outline roundedRectangle(Vec2 min, Vec2 max, float radius, int segments = 2);
/// Also the regular polygons: the first corner lies `startDegrees` anticlockwise from +x.
Outline ellipse(Vec2 centre, Vec2 radii, int sides = 12, float startDegrees = 0);
/// The fewest sides, of at most `sides`, that keep a circle of `radius` within `tolerance` of its true curve: a side's
/// middle falls short of the curve by radius * (1 - cos(180 / sides)). Never fewer than four; a tolerance of 0 keeps
/// `sides`.
int sidesWithin(int sides, float radius, float tolerance);
/// Replaces each corner by a curve of `segments` edges that starts up to `reach` before it.
Outline roundCorners(const Outline& outline, float reach, int segments = 2);
/// Moves every edge outwards by `distance`, or inwards when it is negative.
Outline grow(const Outline& outline, float distance);

/// The whole of a shape that is the same on both sides of x = 0, from the points of its right half in order.
Outline mirroredAcross(Outline rightHalf);
/// The smallest convex outline around the points.
Outline convexHull(Outline points);

/// The smallest upright rectangle around an outline.
Rect extentOf(const Outline& outline);
/// Where a point lies in a rectangle, from (0, 0) to (1, 1).
inline Vec2 shareOf(const Rect& area, Vec2 point) { return (point - area.min) / area.size(); }

/// Positive when the outline winds anticlockwise.
float signedArea(const Outline& outline);
Outline anticlockwise(Outline outline);
/// Splits a simple polygon, convex or not, into triangles of indices that keep its winding.
std::vector<std::array<int, 3>> triangulate(const Outline& outline);

} // namespace kb::art
