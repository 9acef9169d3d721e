#include "engine/render/gl/shadow_pass.hpp"

#include "engine/render/frame.hpp"
#include "engine/render/gl/shapes.hpp"
#include "engine/render/material.hpp"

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
    return Target::pooled(Target::Kind::ShadowMap, volume.mapSize, volume.mapSize);
}

} // namespace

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
                   const std::function<void()>& meanwhile) {
    std::erase_if(casters, [](const DrawItem& item) {
        return item.material->blend > Blend::Cutout || item.material->decalLayer > 0;
    });
    const Shapes shapes(casters, volume.worldToClip,
                        drawsInSoftware() ? std::optional(IVec2(volume.mapSize)) : std::nullopt, mergeCasters);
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
