#include "engine/render/gl/shadow_pass.hpp"

#include "engine/render/frame.hpp"
#include "engine/render/gl/shapes.hpp"
#include "engine/render/material.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kb::gl {
namespace {

unsigned casterFeatures(const Material& material) {
    return material.blend == Blend::Cutout && material.texture ? kTextured | kCutout : 0;
}

/// How far towards the sun casters are looked for, in radii.
constexpr float kReachTowardsSun = 4;
/// With the slope bias below, keeps a surface from shadowing itself.
constexpr float kNormalLiftTexels = 1.0f;
constexpr float kSlopeBias = 1.5f;
constexpr float kConstantBias = 1; // a step of the map's depth, a few millimetres

/// Only a cut-out's texture tells casters apart.
std::optional<MergeKey> mergeCasters(const DrawItem& item) {
    const Material& material = *item.material;
    return MergeKey{.material = casterFeatures(material) ? &material : nullptr,
                    .features = casterFeatures(material),
                    .bothSides = material.doubleSided};
}

const Target& mapOf(const ShadowVolume& volume) {
    return Target::pooled(Target::Kind::ShadowMap, volume.mapSize, volume.mapSize, Target::Keep::UntilReplaced);
}

/// Texels. A surface reads the map a little way from where it stands: lifted along its normal, with the neighbours
/// of a filtered comparison, and spread where shadows are softened; and a triangle colours the texels whose centres
/// it covers.
constexpr float kReadReachTexels = 4;

/// Where `clipToWorld` takes the corners of clip space, the near four first.
std::array<Vec3, 8> cornersOf(const Mat4& clipToWorld) {
    std::array<Vec3, 8> corners;
    for (std::size_t i = 0; i < 8; ++i) {
        const Vec4 point = clipToWorld * Vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
        corners[i] = Vec3(point) / point.w;
    }
    return corners;
}

std::array<Vec3, 8> cornersOf(const Bounds& box) {
    std::array<Vec3, 8> corners;
    for (std::size_t i = 0; i < 8; ++i)
        corners[i] = {i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z};
    return corners;
}

/// Points whose hull is the part of the hull of `points` where dot(normal, point) <= offset: those already there,
/// and where each line between one there and one not crosses the plane.
std::vector<Vec3> below(const std::vector<Vec3>& points, Vec3 normal, float offset) {
    std::vector<Vec3> kept;
    for (const Vec3& point : points)
        if (glm::dot(normal, point) <= offset) kept.push_back(point);
    for (const Vec3& inside : points) {
        const float under = glm::dot(normal, inside) - offset;
        if (under > 0) continue;
        for (const Vec3& outside : points) {
            const float over = glm::dot(normal, outside) - offset;
            if (over > 0) kept.push_back(glm::mix(inside, outside, under / (under - over)));
        }
    }
    return kept;
}

/// Anticlockwise, without the points that lie inside it or on its edges.
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    std::ranges::sort(points, [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    const auto turnsLeft = [](Vec2 from, Vec2 via, Vec2 to) {
        return (via.x - from.x) * (to.y - from.y) - (via.y - from.y) * (to.x - from.x) > 0;
    };
    std::vector<Vec2> hull(2 * points.size());
    std::size_t count = 0;
    const auto add = [&](Vec2 point, std::size_t least) {
        while (count >= least && !turnsLeft(hull[count - 2], hull[count - 1], point)) --count;
        hull[count++] = point;
    };
    for (const Vec2& point : points) add(point, 2);
    const std::size_t lower = count + 1;
    for (std::size_t i = points.size(); i-- > 1;) add(points[i - 1], lower);
    hull.resize(count > 0 ? count - 1 : 0);
    return hull;
}

/// The lines along the polygon's edges, moved out by `margin`, beyond which a point lies outside it.
void addEdges(std::vector<Vec2> points, float margin, std::vector<TriangleSieve::Limit>& lines) {
    const std::vector<Vec2> hull = convexHull(std::move(points));
    if (hull.size() < 3) return;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Vec2 from = hull[i], along = hull[(i + 1) % hull.size()] - from;
        const Vec2 outwards = normalized(Vec2(along.y, -along.x));
        lines.emplace_back(outwards.x, outwards.y, -glm::dot(outwards, from) - margin);
    }
}

} // namespace

std::vector<TriangleSieve::Limit> readFootprint(const ShadowVolume& volume, const View& view, const DrawQueue& items) {
    // A surface that takes shadows reads the map where it lies, seen along the sun: those whose bounds are seen off
    // the map can't read it. Their pixels in view lie within the frustum and within the box round all their bounds.
    const auto onMap = [&volume](Vec3 point) { return Vec2(volume.worldToClip * Vec4(point, 1)); };
    Bounds readers;
    for (const DrawItem& item : items) {
        if (!item.receiveShadows || item.bounds.empty()) continue;
        Bounds seen;
        for (const Vec3& corner : cornersOf(item.bounds)) seen.include(Vec3(onMap(corner), 0));
        if (seen.max.x < -1 || seen.min.x > 1 || seen.max.y < -1 || seen.min.y > 1) continue;
        readers.include(item.bounds);
    }
    if (readers.empty()) return {};

    // The frustum, as its corners, cut off beyond the deepest reader and above and below them all.
    const std::array<Vec3, 8> viewCorners = cornersOf(glm::inverse(view.worldToClip));
    const std::array<Vec3, 8> readerCorners = cornersOf(readers);
    const auto depthOf = [&view](Vec3 point) { return glm::dot(point - view.eye, view.forward); };
    float deepest = -kInfinity;
    for (const Vec3& corner : readerCorners) deepest = std::max(deepest, depthOf(corner));
    std::vector<Vec3> frustum;
    for (std::size_t ray = 0; ray < 4; ++ray) {
        const Vec3 nearEnd = viewCorners[ray], farEnd = viewCorners[ray + 4];
        const float nearDepth = depthOf(nearEnd), farDepth = depthOf(farEnd);
        const float share =
            farDepth > nearDepth ? std::clamp((deepest - nearDepth) / (farDepth - nearDepth), 0.0f, 1.0f) : 1;
        frustum.push_back(nearEnd);
        frustum.push_back(glm::mix(nearEnd, farEnd, share));
    }
    frustum = below(frustum, kUp, readers.max.y);
    frustum = below(frustum, -kUp, -readers.min.y);

    std::vector<Vec2> seen, read;
    for (const Vec3& corner : frustum) seen.push_back(onMap(corner));
    for (const Vec3& corner : readerCorners) read.push_back(onMap(corner));
    // Bounds that reach without end, or a view that can't be undone, tell nothing.
    const auto unknown = [](Vec2 point) { return !(std::isfinite(point.x) && std::isfinite(point.y)); };
    if (std::ranges::any_of(seen, unknown) || std::ranges::any_of(read, unknown)) return {};
    const float margin = kReadReachTexels * 2 / static_cast<float>(volume.mapSize);
    std::vector<TriangleSieve::Limit> lines;
    addEdges(std::move(seen), margin, lines);
    addEdges(std::move(read), margin, lines);
    return lines;
}

ShadowVolume::ShadowVolume(Vec3 centre, float radius, Vec3 toSun, int mapSize) : radius(radius), mapSize(mapSize) {
    const Mat4 projection = orthographicProjection(radius, 1, -kReachTowardsSun * radius, kReachTowardsSun * radius);
    const Vec3 up = std::abs(toSun.y) > 0.99f ? kForward : kUp;
    worldToClip = View::looking(centre, -toSun, up, projection).worldToClip;
    // Moving only by whole texels keeps the edges of shadows still as the camera moves.
    const float texelsPerUnit = static_cast<float>(mapSize) / 2;
    for (int axis = 0; axis < 2; ++axis) {
        worldToClip[3][axis] = std::round(worldToClip[3][axis] * texelsPerUnit) / texelsPerUnit;
    }
}

void drawShadowMap(const ShadowVolume& volume, DrawQueue casters, ViewUniforms& uniforms,
                   const std::function<void()>& meanwhile, std::span<const TriangleSieve::Limit> footprint) {
    std::erase_if(casters, [](const DrawItem& item) {
        return item.material->blend > Blend::Cutout || item.material->decalLayer > 0;
    });
    const Shapes shapes(casters, volume.worldToClip,
                        drawsInSoftware() ? std::optional(IVec2(volume.mapSize)) : std::nullopt, mergeCasters,
                        footprint);
    if (meanwhile) meanwhile();
    mapOf(volume).bind();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeBias, kConstantBias);

    const int trianglesBefore = renderStats().triangles;
    for (const DrawItem& item : casters) {
        const Material& material = *item.material;
        if (!shapes.shows(item)) continue;
        const unsigned features = casterFeatures(material);
        shapes.draw(item, useProgram(Shader::ShadowCaster, features), features);
    }
    handOver();
    renderStats().shadowTriangles += renderStats().triangles - trianglesBefore;

    const float texel = 1 / static_cast<float>(volume.mapSize);
    uniforms.worldToShadow = composeMatrix(Vec3(0.5f), {}, Vec3(0.5f)) * volume.worldToClip;
    uniforms.toSun.w = kNormalLiftTexels * texel * 2 * volume.radius;
    uniforms.skyFill.w = texel;
}

void bindShadowMap(const ShadowVolume& volume) {
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, mapOf(volume).texture());
}

} // namespace kb::gl
