// The solid shapes of MeshBuilder, all made from its flat faces and `surface`.
#include <algorithm>
#include <cmath>

#include "art/geometry/mesh_builder.hpp"

namespace kb::art {
namespace {

// Points closer than this count as one, and shorter vectors as having no direction. It is an
// absolute distance, so very small shapes would collapse in `skin`.
constexpr float kTiny = 1e-6f;

/// A space whose origin is `from` and whose y axis points at `to`; its x axis is level.
Mat4 spaceAlong(Vec3 from, Vec3 to) {
    const Vec3 y = glm::distance(from, to) > kTiny ? glm::normalize(to - from) : Vec3(0, 1, 0);
    const Vec3 level = glm::cross(Vec3(0, 1, 0), y);
    // The cross product vanishes when y points straight up or down, so the plain x axis steps in.
    // From (0, 0, 0) to (0, 0, 5), y is (0, 0, 1) and x is (1, 0, 0).
    const Vec3 x = glm::length(level) > kTiny ? glm::normalize(level) : Vec3(1, 0, 0);
    return {Vec4(x, 0), Vec4(y, 0), Vec4(glm::cross(x, y), 0), Vec4(from, 1)};
}

/// Part of a circle as lathe points; -90 degrees is its bottom and 90 its top.
void addArc(std::vector<Vec2>& profile, Vec2 centre, float radius, float fromDegrees, float toDegrees, int steps) {
    // Both ends are included, so `steps` must be above zero and yields one point more than its
    // number: -90 to 90 in 4 steps gives -90, -45, 0, 45 and 90.
    for (int i = 0; i <= steps; ++i) {
        const float angle = glm::radians(glm::mix(fromDegrees, toDegrees, float(i) / float(steps)));
        profile.push_back(centre + radius * Vec2(std::cos(angle), std::sin(angle)));
    }
}

/// Joins rows of points with faces. Points that coincide (poles, closed profiles) become one, so they shade as one.
void skin(MeshBuilder& builder, const std::vector<Points>& rows, bool closed) {
    if (rows.size() < 2 || rows[0].size() < 2) return;
    const size_t width = rows[0].size(), columns = closed ? width : width - 1;
    Points points;
    // `shared[k]` is the number of the point that stands in for point k. Duplicates stay in
    // `points` so that r * width + c remains a valid index.
    std::vector<int> shared;
    for (const Points& row : rows) {
        for (size_t i = 0; i < width; ++i) {
            const auto sameAs = [&](size_t other) { return glm::distance(points[other], row[i]) < kTiny; };
            const size_t index = points.size();
            if (i > 0 && sameAs(index - 1)) {
                shared.push_back(shared[index - 1]);
            } else {
                // Otherwise only the first row is compared, column by column, which is what joins
                // the last ring of a torus to its first.
                shared.push_back(index >= width && sameAs(i) ? shared[i] : int(index));
            }
            points.push_back(row[i]);
        }
    }

    std::vector<MeshBuilder::Face> faces;
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
        for (size_t column = 0; column < columns; ++column) {
            MeshBuilder::Face face;
            for (const auto& [r, c] :
                 {std::pair{row, column}, {row + 1, column}, {row + 1, column + 1}, {row, column + 1}}) {
                // The modulo wraps the point but not the column used for u. With 8 closed columns
                // the last face ends on point 0 with u = 1, so the texture does not run backwards
                // across the seam.
                const int point = shared[r * width + c % width];
                // At a pole two corners share a point. Dropping the repeat turns the quad into a
                // triangle, and a face left with fewer than three corners is skipped below.
                if (std::ranges::find(face, point, &MeshBuilder::Corner::point) != face.end()) continue;
                face.push_back({point, {float(c) / float(columns), float(r) / float(rows.size() - 1)}});
            }
            if (face.size() >= 3) faces.push_back(std::move(face));
        }
    }
    builder.surface(points, faces);
}

Vec3 middleOf(const Points& points) {
    Vec3 sum{0};
    for (const Vec3& point : points) sum += point;
    return sum / float(points.size());
}

/// Whether `skin` would turn these rings inside out.
bool windsInwards(const std::vector<Points>& rings) {
    // Each ring edge sweeps a triangle, whose cross product is measured along the line to the next
    // ring's middle. The ring (1,0,0), (0,1,0), (-1,0,0), (0,-1,0) with a copy at z = 1 adds -1
    // for each of its 8 edges, so -8 means inwards.
    float outwards = 0;
    for (size_t r = 0; r + 1 < rings.size(); ++r) {
        const Vec3 middle = middleOf(rings[r]), nextMiddle = middleOf(rings[r + 1]);
        for (const Points* ring : {&rings[r], &rings[r + 1]}) {
            for (size_t i = 0; i < ring->size(); ++i) {
                const Vec3 swept = glm::cross((*ring)[(i + 1) % ring->size()] - middle, (*ring)[i] - middle);
                outwards += glm::dot(swept, nextMiddle - middle);
            }
        }
    }
    return outwards < 0;
}

template <class Place> Points placed(const Outline& outline, Place place) {
    Points points;
    for (const Vec2& point : outline) points.push_back(place(point));
    return points;
}

// Both rings keep the outline's order, so `skin` joins each point to its own copy, and `loft` puts
// the winding right.
template <class Place>
MeshBuilder& extrudeWith(MeshBuilder& builder, const Outline& outline, float from, float to, Place place) {
    return builder.loft({placed(outline, [&](Vec2 point) { return place(point, from); }),
                         placed(outline, [&](Vec2 point) { return place(point, to); })});
}

} // namespace

MeshBuilder& MeshBuilder::panel(const Outline& outline, float z) {
    Points corners = placed(anticlockwise(outline), [&](Vec2 point) { return Vec3(point, z); });
    // Reversed, the corners run clockwise with x right and y up, as on the box side at the lowest
    // z, so the panel faces -z.
    std::ranges::reverse(corners);
    return polygon(corners);
}

MeshBuilder& MeshBuilder::floor(const Outline& outline, float y) {
    Points corners = placed(anticlockwise(outline), [&](Vec2 point) { return Vec3(point.x, y, point.y); });
    std::ranges::reverse(corners);
    return polygon(corners);
}

MeshBuilder& MeshBuilder::box(Vec3 centre, Vec3 size) { return boxBetween(centre - size / 2.f, centre + size / 2.f); }

MeshBuilder& MeshBuilder::boxBetween(Vec3 corner, Vec3 opposite) {
    // Sorting lets the corners come in any order, and `box` take negative sizes, while the fixed
    // orders below still face outwards.
    const Vec3 a = glm::min(corner, opposite), b = glm::max(corner, opposite);
    quad({a.x, a.y, a.z}, {a.x, b.y, a.z}, {b.x, b.y, a.z}, {b.x, a.y, a.z});
    quad({b.x, a.y, b.z}, {b.x, b.y, b.z}, {a.x, b.y, b.z}, {a.x, a.y, b.z});
    quad({b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, b.z}, {b.x, a.y, b.z});
    quad({a.x, a.y, b.z}, {a.x, b.y, b.z}, {a.x, b.y, a.z}, {a.x, a.y, a.z});
    quad({a.x, b.y, a.z}, {a.x, b.y, b.z}, {b.x, b.y, b.z}, {b.x, b.y, a.z});
    return quad({a.x, a.y, b.z}, {a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z});
}

MeshBuilder& MeshBuilder::roundedBox(Vec3 centre, Vec3 size, float radius, int segments) {
    const Vec3 half = glm::abs(size) / 2.f;
    // A larger radius would make `core` negative and cross the corners over. Size (2, 1, 4) with
    // radius 0.8 is cut to 0.5, leaving a core of (0.5, 0, 1.5).
    radius = std::min({radius, half.x, half.y, half.z});
    const Vec3 core = half - radius;
    // One eighth of a ball at each corner; true normals keep the flat sides flat.
    const auto vertexAt = [&](int ring, int step) {
        const int quarter = step / (segments + 1) % 4;
        const bool upper = ring > segments;
        const float around = kPi / 2 * (float(quarter) + float(step % (segments + 1)) / float(segments));
        // Rings `segments` and `segments + 1` both lie at rise 0, and the upright sides stretch
        // between them: 2 segments give -90, -45, 0, 0, 45 and 90 degrees. Both angles divide by
        // `segments`, so it must be at least 1.
        const float rise = kPi / 2 * (float(ring - (upper ? 1 : 0)) / float(segments) - 1);
        const Vec3 normal{std::cos(rise) * std::cos(around), std::sin(rise), std::cos(rise) * std::sin(around)};
        const Vec3 corner{quarter == 0 || quarter == 3 ? 1 : -1, upper ? 1 : -1, quarter < 2 ? 1 : -1};
        return Vertex{centre + corner * core + normal * radius, normal};
    };
    const int perCorner = segments + 1, top = 2 * segments + 1;
    for (int ring = 0; ring < top; ++ring) {
        for (int step = 0; step < 4 * perCorner; ++step) {
            std::vector corners{vertexAt(ring, step), vertexAt(ring + 1, step), vertexAt(ring + 1, step + 1),
                                vertexAt(ring, step + 1)};
            const bool onCorner = step % perCorner != segments;
            // On the lowest and highest rings all steps of a corner meet in one point, so its
            // quads become triangles. The strips between corners keep four, since their ends
            // belong to different corners.
            if (onCorner && ring == 0) corners.pop_back();
            if (onCorner && ring == top - 1) corners.erase(corners.begin() + 1);
            face(corners);
        }
    }
    face({vertexAt(0, 0), vertexAt(0, perCorner), vertexAt(0, 2 * perCorner), vertexAt(0, 3 * perCorner)});
    return face(
        {vertexAt(top, 3 * perCorner), vertexAt(top, 2 * perCorner), vertexAt(top, perCorner), vertexAt(top, 0)});
}

MeshBuilder& MeshBuilder::beam(Vec3 from, Vec3 to, Vec2 section) {
    const Scope saved(*this);
    const float length = glm::distance(from, to);
    return transform(spaceAlong(from, to)).box({0, length / 2, 0}, {section.x, length, section.y});
}

MeshBuilder& MeshBuilder::cylinder(Vec3 from, Vec3 to, float radius, int sides, bool capped) {
    return cone(from, to, radius, radius, sides, capped);
}

MeshBuilder& MeshBuilder::cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides, bool capped) {
    const Scope saved(*this);
    transform(spaceAlong(from, to));
    // One count from the wider end serves both rings, because `skin` needs rows of equal width. An
    // end of radius 0 then merges into a single tip.
    sides = sidesFor(sides, std::max(fromRadius, toRadius));
    const auto ringAt = [&](float radius, float y) {
        return placed(ellipse({0, 0}, Vec2(radius), sides), [&](Vec2 point) { return Vec3(point.x, y, point.y); });
    };
    return loft({ringAt(fromRadius, 0), ringAt(toRadius, glm::distance(from, to))}, capped);
}

MeshBuilder& MeshBuilder::sphere(Vec3 centre, float radius, int sides) {
    return ellipsoid(centre, Vec3(radius), sides);
}

MeshBuilder& MeshBuilder::ellipsoid(Vec3 centre, Vec3 radii, int sides) {
    const Scope saved(*this);
    std::vector<Vec2> profile;
    // A half circle needs half as many steps as the full one has sides: 12 sides give 6.
    addArc(profile, {0, 0}, 1, -90, 90, std::max(3, (sides + 1) / 2));
    return translate(centre).scale(radii).lathe(profile, sides);
}

MeshBuilder& MeshBuilder::capsule(Vec3 from, Vec3 to, float radius, int sides) {
    const Scope saved(*this);
    const int steps = std::max(2, sides / 4);
    std::vector<Vec2> profile;
    addArc(profile, {0, 0}, radius, -90, 0, steps);
    // The second arc starts at the first one's widest point, moved up by the length, so the join
    // between them forms the straight wall.
    addArc(profile, {0, glm::distance(from, to)}, radius, 0, 90, steps);
    return transform(spaceAlong(from, to)).lathe(profile, sides);
}

MeshBuilder& MeshBuilder::torus(Vec3 centre, float radius, float tubeRadius, int sides, int tubeSides) {
    const Scope saved(*this);
    std::vector<Vec2> profile;
    addArc(profile, {radius, 0}, tubeRadius, -180, 180, tubeSides);
    return translate(centre).lathe(profile, sides);
}

MeshBuilder& MeshBuilder::lathe(const std::vector<Vec2>& profile, int sides) {
    const float reach = std::ranges::max(profile, {}, [](Vec2 step) { return std::abs(step.x); }).x;
    const Outline circle = ellipse({0, 0}, {1, 1}, sidesFor(sides, std::abs(reach)));
    std::vector<Points> rings;
    for (const Vec2& step : profile) {
        rings.push_back(placed(circle, [&](Vec2 point) { return Vec3(point.x * step.x, step.y, point.y * step.x); }));
    }
    // The winding is not checked here, so the profile's order decides which way the skin faces.
    // The shapes above climb along their outer side.
    skin(*this, rings, true);
    return *this;
}

MeshBuilder& MeshBuilder::extrude(const Outline& outline, float fromZ, float toZ) {
    return extrudeWith(*this, outline, fromZ, toZ, [](Vec2 point, float z) { return Vec3(point, z); });
}

MeshBuilder& MeshBuilder::extrudeUp(const Outline& outline, float fromY, float toY) {
    return extrudeWith(*this, outline, fromY, toY, [](Vec2 point, float y) { return Vec3(point.x, y, point.y); });
}

MeshBuilder& MeshBuilder::extrudeAcross(const Outline& outline, float fromX, float toX) {
    return extrudeWith(*this, outline, fromX, toX, [](Vec2 point, float x) { return Vec3(x, point.y, point.x); });
}

MeshBuilder& MeshBuilder::loft(const std::vector<Points>& rings, bool capped) {
    if (rings.size() < 2) return *this;
    std::vector<Points> outward = rings;
    if (windsInwards(rings)) {
        // All rings turn together, which keeps their points matched. An anticlockwise outline
        // extruded towards +z needs this, while one extruded towards +y does not.
        for (Points& ring : outward) std::ranges::reverse(ring);
    }
    skin(*this, outward, true);
    if (capped) {
        // This has to follow `skin`, which needs all rings in one order. The two caps look in
        // opposite directions, so one must be reversed.
        std::ranges::reverse(outward.back());
        polygon(outward.front());
        polygon(outward.back());
    }
    return *this;
}

MeshBuilder& MeshBuilder::tube(const Points& path, float radius, int sides, bool capped) {
    if (path.size() < 2) return *this;
    const Outline circle = ellipse({0, 0}, Vec2(radius), sidesFor(sides, radius));
    Vec3 across(spaceAlong(path[0], path[1])[0]);
    std::vector<Points> rings;
    for (size_t i = 0; i < path.size(); ++i) {
        Vec3 along{0};
        if (i > 0) along += glm::normalize(path[i] - path[i - 1]);
        // Summing the directions in and out tilts the ring halfway through a bend: (1,0,0) then
        // (0,1,0) gives (1,1,0) normalized. Neighbouring points must differ, and the path may not
        // double straight back.
        if (i + 1 < path.size()) along += glm::normalize(path[i + 1] - path[i]);
        along = glm::normalize(along);
        // Carrying the last ring's direction on keeps the tube from twisting.
        across = glm::normalize(across - along * glm::dot(across, along));
        const Vec3 other = glm::cross(across, along);
        rings.push_back(placed(circle, [&](Vec2 point) { return path[i] + across * point.x + other * point.y; }));
    }
    return loft(rings, capped);
}

MeshBuilder& MeshBuilder::sheet(const std::vector<Points>& rows) {
    skin(*this, rows, false);
    return *this;
}

} // namespace kb::art
