/*
 * Builds bodywork as a bent, rounded box made of loose convex facets, and cuts pieces out of it
 * with stencils. The constructor lays a grid over the top, flanks and ends and bends it through
 * the Volume. copy, cut and cutThrough all end in split, which slices the chosen facets along the
 * stencil's edges and shares the parts out between the returned shell and the one left behind.
 * Facets hold their own corners and no links to neighbours, so a shell stays closed only because
 * neighbouring corners are computed alike.
 */
#include "art/vehicles/shell.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kb::art::vehicles {
namespace {

using Corners = std::vector<Vertex>;

// Corners nearer than this to a cutting line count as lying on it, so that a cut along an existing
// edge doesn't shave off a sliver.
constexpr float kOnEdge = 1e-5f;
/// Facets turned further than this from a stencil (a cosine) are only grazed by it, and left alone.
constexpr float kGrazing = 0.06f;

/// One grid line of a rounded block: its place on the sharp core, and how far round the edge it has turned (-1..1).
struct Line {
    float core, turn;
};

// Lines across one direction of the box: the turned edge at `from`, the flat, then the turned edge
// at `to`. With 2, 1 and 2 steps the turns are -1, -0.414, 0, 0, 0.414 and 1; the tangent makes
// the steps equal in angle, here 22.5 degrees. An edge turns through 45 degrees and the adjoining
// face supplies the other half. flatSteps must be at least 1, as it divides.
std::vector<Line> gridLines(float from, float to, int fromSteps, int flatSteps, int toSteps) {
    const auto turn = [](int step, int steps) { return std::tan(glm::radians(45.f * float(step) / float(steps))); };
    std::vector<Line> lines;
    for (int i = fromSteps; i > 0; --i) lines.push_back({from, -turn(i, fromSteps)});
    for (int i = 0; i <= flatSteps; ++i) lines.push_back({glm::mix(from, to, float(i) / float(flatSteps)), 0});
    for (int i = 1; i <= toSteps; ++i) lines.push_back({to, turn(i, toSteps)});
    return lines;
}

Vertex bentVertex(const Volume& volume, Line x, Line y, Line z) {
    constexpr float kStep = 0.004f;
    // At least one turn must be other than zero, or there is no direction to normalise. The
    // constructor's faces see to this by holding one line at the outer end of a rounded edge,
    // which needs fineness.edge to be 1 or more.
    const Vec3 direction = glm::normalize(Vec3(x.turn, y.turn, z.turn));
    // Over the ends, where the top's edge may reach further down than along the sides, the core's top lies as much
    // lower, and the flat of the ends between the sill's edge and the top's is spread over what is left.
    const float roof = z.turn != 0 ? std::max(volume.roofRadius, volume.endsRadius) : volume.roofRadius;
    const float low = volume.bottom + volume.sillRadius;
    const float high = volume.peak() - volume.roofRadius, lowered = volume.peak() - roof;
    // Squeezes heights between low and high into low to lowered. With low 0.4, high 1.3 and
    // lowered 1.1, a line at 0.85 moves to 0.4 + 0.45 * 0.7 / 0.9 = 0.75. The sill's edge stays
    // where it is, and the top still reaches the peak because the larger radius makes up for the
    // lower core.
    const float coreY =
        y.turn < 0 || roof == volume.roofRadius ? y.core : low + (y.core - low) * (lowered - low) / (high - low);
    const Vec3 radii{volume.sideRadius, y.turn < 0 ? volume.sillRadius : roof,
                     z.turn < 0 ? volume.tailRadius : volume.noseRadius};
    const Vec3 plain = Vec3(x.core, coreY, z.core) + radii * direction;
    // How the bend stretches space along one axis, measured between points 4 mm to either side.
    const auto slope = [&](Vec3 axis) {
        return (volume.bend(plain + axis * kStep) - volume.bend(plain - axis * kStep)) / (2 * kStep);
    };
    const glm::mat3 stretch{slope({1, 0, 0}), slope({0, 1, 0}), slope({0, 0, 1})};
    // Dividing by the radii gives the normal of an ellipsoid, and the inverse transpose carries it
    // through the bend at right angles to the bent surface. Side, roof, nose and tail radii must
    // therefore be above zero. The sill's may be zero, as the constructor then makes no line that
    // turns under it.
    return {volume.bend(plain), glm::normalize(glm::transpose(glm::inverse(stretch)) * (direction / radii))};
}

// Points along the facet's normal, by the winding of its corners, and is twice its area long.
// Fewer than three corners give zero.
Vec3 areaVector(const Corners& corners) {
    Vec3 sum{0};
    for (size_t i = 2; i < corners.size(); ++i) {
        sum += glm::cross(corners[i - 1].position - corners[0].position, corners[i].position - corners[0].position);
    }
    return sum;
}

// Judges by the winding of the corners and not by their stored normals. The flanks have a stricter
// limit, 0.18 against 0.06, so a facet must turn about 10 degrees from edge-on before a side
// stencil takes it. A facet on a rounded corner can face two views at once.
bool faces(View view, const Corners& corners) {
    const Vec3 normal = glm::normalize(areaVector(corners));
    switch (view) {
    case View::Sides: return std::abs(normal.x) > 3 * kGrazing;
    case View::Right: return normal.x > 3 * kGrazing;
    case View::Left: return normal.x < -3 * kGrazing;
    case View::Front: return normal.z > kGrazing;
    case View::Rear: return normal.z < -kGrazing;
    case View::Top: return normal.y > kGrazing;
    }
    return false;
}

Vertex between(const Vertex& a, const Vertex& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::mix(a.normal, b.normal, t), glm::mix(a.uv, b.uv, t)};
}

/// The parts of a facet to the left and to the right of the line through `from` and `to`.
std::pair<Corners, Corners> divide(const Corners& corners, View view, Vec2 from, Vec2 to) {
    // A unit vector makes leftOf a true distance, so that kOnEdge is a length; `from` and `to`
    // must differ.
    const Vec2 along = glm::normalize(to - from);
    const auto leftOf = [&](const Vertex& corner) {
        const Vec2 offset = project(view, corner.position) - from;
        const float distance = along.x * offset.y - along.y * offset.x;
        return std::abs(distance) < kOnEdge ? 0 : distance;
    };
    Corners left, right;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vertex &corner = corners[i], &next = corners[(i + 1) % corners.size()];
        const float here = leftOf(corner), there = leftOf(next);
        // A corner on the line goes to both parts. A new corner is made only between strictly
        // opposite signs: 0.3 and -0.1 meet at t = 0.75. Both parts receive the same point, so no
        // crack opens between them.
        if (here >= 0) left.push_back(corner);
        if (here <= 0) right.push_back(corner);
        if (here * there < 0) {
            left.push_back(between(corner, next, here / (here - there)));
            right.push_back(left.back());
        }
    }
    return {std::move(left), std::move(right)};
}

bool hasArea(const Corners& corners) {
    constexpr float kSpeck = 2e-7f;
    return corners.size() >= 3 && glm::length(areaVector(corners)) > kSpeck;
}

/// The outline's edges, longest first: cutting along those first leaves the fewest splinters.
std::vector<std::pair<Vec2, Vec2>> edgesOf(const Outline& convex) {
    // Going round anticlockwise puts the inside of the outline on the left of each edge, which
    // split relies on when it keeps the left part.
    const Outline outline = anticlockwise(convex);
    std::vector<std::pair<Vec2, Vec2>> edges;
    for (size_t i = 0; i < outline.size(); ++i) edges.emplace_back(outline[i], outline[(i + 1) % outline.size()]);
    std::ranges::stable_sort(edges, std::greater{},
                             [](const auto& edge) { return glm::distance(edge.first, edge.second); });
    return edges;
}

} // namespace

// Simply drops one axis and mirrors nothing: x keeps its sign seen from the rear, and both flanks
// share the same (z, y).
Vec2 project(View view, Vec3 point) {
    if (view == View::Top) return {point.x, point.z};
    if (view == View::Front || view == View::Rear) return {point.x, point.y};
    return {point.z, point.y};
}

// Side views don't see x, so changing flank leaves the outline as it is. End and top views negate
// x, which reverses the winding; edgesOf puts that right when the stencil is used.
Stencil Stencil::mirrored() const {
    if (view == View::Sides) return *this;
    if (view == View::Right) return {View::Left, outline};
    if (view == View::Left) return {View::Right, outline};
    Stencil other = *this;
    for (Vec2& point : other.outline) point.x = -point.x;
    return other;
}

Shell::Shell(const Volume& volume, const Fineness& fineness, Finish finish) {
    const int edge = fineness.edge;
    const float coreWidth = volume.halfWidth - volume.sideRadius;
    const auto xs = gridLines(-coreWidth, coreWidth, edge, fineness.across, edge);
    const auto ys = gridLines(volume.bottom + volume.sillRadius, volume.peak() - volume.roofRadius,
                              volume.sillRadius > 0 ? 1 : 0, fineness.up, edge);
    const auto zs =
        gridLines(volume.rear + volume.tailRadius, volume.front - volume.noseRadius, edge, fineness.along, edge);

    const auto addQuad = [&](Corners quad) {
        constexpr float kFlatEnough = 3e-4f;
        // The grid's order winds some faces inwards. Swapping two opposite corners turns such a
        // quad round to agree with its normals.
        if (glm::dot(areaVector(quad), quad[0].normal + quad[2].normal) < 0) std::swap(quad[1], quad[3]);
        // The area vector is square to both diagonals, so this is the gap between them: positive
        // when corners 1 and 3 stand further out than 0 and 2. Up to 0.3 mm the quad stays whole.
        // Beyond that it is folded along the outer diagonal, and the rotation brings 1 and 3 to
        // the places where the fold is made.
        const float twist = glm::dot(glm::normalize(areaVector(quad)), quad[1].position - quad[0].position);
        if (std::abs(twist) < kFlatEnough) {
            facets_.push_back({std::move(quad), finish});
            return;
        }
        // Folding along the ridge keeps the two sides of the body alike.
        if (twist > 0) std::ranges::rotate(quad, quad.begin() + 1);
        facets_.push_back({{quad[0], quad[1], quad[2]}, finish});
        facets_.push_back({{quad[0], quad[2], quad[3]}, finish});
    };
    const auto addFace = [&](const std::vector<Line>& us, const std::vector<Line>& vs, const auto& vertexAt) {
        for (size_t u = 1; u < us.size(); ++u) {
            for (size_t v = 1; v < vs.size(); ++v) {
                addQuad({vertexAt(us[u - 1], vs[v - 1]), vertexAt(us[u - 1], vs[v]), vertexAt(us[u], vs[v]),
                         vertexAt(us[u], vs[v - 1])});
            }
        }
    };
    // Top, flanks and ends meet on the lines whose turn is 1 or -1. Neighbouring faces pass the
    // same three lines to bentVertex there, so their borders match exactly.
    addFace(xs, zs, [&](Line x, Line z) { return bentVertex(volume, x, ys.back(), z); });
    for (const Line x : {xs.front(), xs.back()})
        addFace(zs, ys, [&](Line z, Line y) { return bentVertex(volume, x, y, z); });
    for (const Line z : {zs.front(), zs.back()})
        addFace(xs, ys, [&](Line x, Line y) { return bentVertex(volume, x, y, z); });
}

Shell Shell::copy(const Stencil& stencil) const { return Shell(*this).cut(stencil); }

Shell Shell::cut(const Stencil& stencil) {
    return split(stencil, [&](const Facet& facet) { return faces(stencil.view, facet.corners); });
}

// Chooses by position instead of facing, so that an inner layer turned by flip() is cut along with
// the outer one. A facet with even one corner at or within `beyond` is left whole.
Shell Shell::cutThrough(const Stencil& stencil, float beyond) {
    const float side = stencil.view == View::Left ? -1.f : 1.f;
    return split(stencil, [&](const Facet& facet) {
        return std::ranges::all_of(facet.corners,
                                   [&](const Vertex& corner) { return corner.position.x * side > beyond; });
    });
}

Shell Shell::take(const std::function<bool(const Facet&)>& picks) {
    Shell taken;
    std::vector<Facet> kept;
    for (Facet& facet : facets_) (picks(facet) ? taken.facets_ : kept).push_back(std::move(facet));
    facets_ = std::move(kept);
    return taken;
}

Shell Shell::split(const Stencil& stencil, const std::function<bool(const Facet&)>& picks) {
    const auto edges = edgesOf(stencil.outline);
    Shell taken;
    std::vector<Facet> kept;
    for (Facet& facet : facets_) {
        // A copy, because the facet itself must survive in case the stencil turns out to miss it.
        Corners inside = picks(facet) ? facet.corners : Corners{};
        std::vector<Corners> offcuts;
        for (const auto& [from, to] : edges) {
            if (inside.empty()) break;
            auto [left, right] = divide(inside, stencil.view, from, to);
            // What falls outside an edge is set aside, and the rest goes on to the next edge. A
            // square window in the middle of one large facet leaves four offcuts and one inside
            // piece.
            if (hasArea(right)) offcuts.push_back(std::move(right));
            inside = hasArea(left) ? std::move(left) : Corners{};
        }
        // Nothing lay inside the outline, so the facet goes back whole and its offcuts are
        // dropped; otherwise every near miss would splinter the body.
        if (inside.empty()) {
            kept.push_back(std::move(facet));
            continue;
        }
        taken.facets_.push_back({std::move(inside), facet.finish});
        for (Corners& offcut : offcuts) kept.push_back({std::move(offcut), facet.finish});
    }
    facets_ = std::move(kept);
    return taken;
}

// Returns the first facet in stored order that covers the point, not the nearest to the viewer.
// View::Sides may thus land on either flank, while Right and Left settle which. The uv of the
// result is not filled in.
std::optional<Vertex> Shell::hit(View view, Vec2 point) const {
    constexpr float kSlack = -1e-4f;
    for (const Facet& facet : facets_) {
        if (!faces(view, facet.corners)) continue;
        for (size_t i = 2; i < facet.corners.size(); ++i) {
            const Vertex &a = facet.corners[0], &b = facet.corners[i - 1], &c = facet.corners[i];
            const Vec2 origin = project(view, a.position);
            const glm::mat2 sides{project(view, b.position) - origin, project(view, c.position) - origin};
            // Solves for the weights of b and c, a taking the remainder: (0.25, 0.5) leaves 0.25
            // for a. The slight slack lets a point on the seam between two triangles count as a
            // hit.
            const Vec2 share = glm::inverse(sides) * (point - origin);
            if (share.x >= kSlack && share.y >= kSlack && 1 - share.x - share.y >= kSlack) {
                const glm::mat3 positions{a.position, b.position, c.position}, normals{a.normal, b.normal, c.normal};
                const Vec3 weights{1 - share.x - share.y, share};
                return Vertex{positions * weights, glm::normalize(normals * weights)};
            }
        }
    }
    return std::nullopt;
}

// `other` must be a different shell, as a vector can't insert its own range into itself.
Shell& Shell::add(const Shell& other) {
    facets_.insert(facets_.end(), other.facets_.begin(), other.facets_.end());
    return *this;
}

Shell& Shell::refinish(Finish finish) {
    for (Facet& facet : facets_) facet.finish = finish;
    return *this;
}

// Moves corners along their own normals. Where neighbouring facets carry equal normals at a shared
// corner they stay joined, and the piece grows round a curve instead of coming apart.
Shell& Shell::lift(float distance) {
    return editCorners([&](Vertex& corner) { corner.position += corner.normal * distance; });
}

// Winding and normals must turn together: faces() reads the first, lift() the second. After a
// flip, a positive lift moves inwards.
Shell& Shell::flip() {
    for (Facet& facet : facets_) std::reverse(facet.corners.begin() + 1, facet.corners.end());
    return editCorners([](Vertex& corner) { corner.normal = -corner.normal; });
}

Shell& Shell::editCorners(const std::function<void(Vertex&)>& edit) {
    for (Facet& facet : facets_) std::ranges::for_each(facet.corners, edit);
    return *this;
}

void Shell::addTo(MeshBuilder& builder, std::size_t first, std::size_t end) const {
    const auto saved = builder.scope();
    for (std::size_t i = first; i < end; ++i) {
        const Facet& facet = facets_[i];
        builder.slot(facet.finish.slot).color(facet.finish.color).face(facet.corners);
    }
}

} // namespace kb::art::vehicles
