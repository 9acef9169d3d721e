/*
 * Builds ribbons as meshes of two vertices for each point, turned to the eye unless flat, and
 * sends them to the draw queue. The mesh is kept with the values it was made from, and rebuilt
 * only when one of them differs. A trail is the same ribbon with its points laid down each late
 * update: it keeps one mark for each point, and a mark that isn't joined leaves a gap before its
 * point.
 */
#include "engine/render/line_renderer.hpp"

#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace kb {
namespace {

/// How much a corner may widen to keep the ribbon's sides parallel.
constexpr float kLongestMitre = 2;

/// From the middle of a ribbon one unit wide to its right edge, at a point between two stretches.
Vec3 halfWidthAt(Vec3 before, Vec3 after, Vec3 facing) {
    // At a right-angled corner the straightness is about 0.71, so the half width grows from 0.5 to
    // about 0.71; the cap stops it at 1. The greater of the two products serves at an end, where
    // one stretch is zero.
    const Vec3 along = normalized(before + after);
    const float straightness = std::max(glm::dot(along, before), glm::dot(along, after));
    return normalized(glm::cross(facing, along)) * (0.5f / std::max(straightness, 1 / kLongestMitre));
}

} // namespace

Bounds LineRenderer::bounds() const {
    Bounds box;
    if (points.size() < 2) return box;
    // The full width, not half, since the longest mitre carries an edge that far from its point.
    for (const Vec3& point : points) box.include(Bounds{point - width, point + width});
    return box;
}

void LineRenderer::submit(const View& view, DrawQueue& queue) {
    static const MaterialPtr plain = Material::transparent(kWhite);
    const auto stretchTo = [this](std::size_t i) {
        // Zero for the first point, past the last, and across a gap, so callers may ask for `i +
        // 1` at the end.
        return i > 0 && i < points.size() && joinsPrevious(i) ? points[i] - points[i - 1] : Vec3();
    };
    float length = 0;
    for (std::size_t i = 0; i < points.size(); ++i) length += glm::length(stretchTo(i));
    // Returning here also keeps the divisions by `length` below from dividing by zero.
    if (length <= 0) return;
    const auto send = [&] {
        queue.push_back({.mesh = ribbon_,
                         .material = material ? material : plain,
                         .bounds = bounds(),
                         .receiveShadows = receiveShadows,
                         .sortingOrder = sortingOrder});
    };
    // A flat ribbon leaves the eye at zero, so that a moving camera doesn't force a rebuild.
    Made wanted{.points = points,
                .width = width,
                .startColor = startColor,
                .endColor = endColor,
                .flat = flat,
                .textureLength = textureLength,
                .eye = flat ? Vec3{} : view.eye};
    for (std::size_t i = 0; i < points.size(); ++i) wanted.joins.push_back(joinsPrevious(i));
    if (ribbon_ && wanted == made_) return send();
    made_ = std::move(wanted);

    Mesh mesh;
    Mesh::Indices& indices = mesh.subMeshes.emplace_back();
    float travelled = 0;
    for (std::uint32_t i = 0; i < points.size(); ++i) {
        travelled += glm::length(stretchTo(i));
        const Vec3 facing = flat ? kUp : normalized(view.eye - points[i]);
        const Vec3 side = halfWidthAt(normalized(stretchTo(i)), normalized(stretchTo(i + 1)), facing) * width;
        const float u = travelled / (textureLength > 0 ? textureLength : length);
        const Color color = lerp(startColor, endColor, travelled / length);
        mesh.vertices.push_back({points[i] - side, facing, {u, 1}, color});
        mesh.vertices.push_back({points[i] + side, facing, {u, 0}, color});
        // Point `i` owns vertices 2i and 2i + 1; for `i` = 1 the triangles are 0, 2, 3 and 0, 3,
        // 1.
        const std::uint32_t left = 2 * i;
        if (i > 0 && joinsPrevious(i))
            indices.insert(indices.end(), {left - 2, left, left + 1, left - 2, left + 1, left - 1});
    }
    ribbon_ = makeMesh(std::move(mesh));
    send();
}

void TrailRenderer::clear() {
    points.clear();
    marks_.clear();
}

void TrailRenderer::onLateUpdate() {
    // `points` is public; if its count was changed from outside, the marks no longer match and the
    // trail starts afresh.
    if (points.size() != marks_.size()) clear();
    while (!marks_.empty() && Time::time() - marks_.front().time > lifetime) {
        marks_.pop_front();
        points.erase(points.begin());
    }
    // False on the first update after a pause, so the new point isn't joined to the old stretch.
    const bool continuing = std::exchange(wasEmitting_, emitting) && !points.empty();
    if (!emitting) return;

    // The last point follows the object until it is far enough from the one before to stay.
    if (continuing && points.size() >= 2 && marks_.back().joined &&
        glm::distance(points.back(), points[points.size() - 2]) < spacing) {
        // With a spacing of 0.4, a last point 0.3 from its neighbour is replaced, and one at 0.45
        // stays. A stretch's first point isn't joined, so it is never moved.
        points.pop_back();
        marks_.pop_back();
    }
    points.push_back(object().position());
    marks_.push_back({Time::time(), continuing});
}

} // namespace kb
