#include "engine/render/gl/shadow_pass.hpp"

#include "engine/render/frame.hpp"
#include "engine/render/gl/resources.hpp"
#include "engine/render/material.hpp"

namespace kb::gl {
namespace {

/// How far towards the sun casters are looked for, in radii.
constexpr float kReachTowardsSun = 4;
/// With the slope bias below, keeps a surface from shadowing itself.
constexpr float kNormalLiftTexels = 1.0f;
constexpr float kSlopeBias = 1.5f;
constexpr float kConstantBias = 64;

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

void bindShape(const DrawItem& item, const Program& program, unsigned features, const Mat4& worldToClip) {
    const Material& material = *item.material;
    const Mat4 toClip = worldToClip * item.toWorld;
    glUniformMatrix4fv(program.toClip, 1, GL_FALSE, &toClip[0][0]);
    glUniform4f(program.uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
                material.textureOffset.y);
    if (features & kTextured) TextureAccess::bind(*material.texture, kMainUnit);
    (material.doubleSided ? glDisable : glEnable)(GL_CULL_FACE);
    glFrontFace(glm::determinant(Mat3(item.toWorld)) < 0 ? GL_CCW : GL_CW);
}

void drawShadowMap(const ShadowVolume& volume, const DrawQueue& casters, ViewUniforms& uniforms) {
    const Target& map = Target::pooled(Target::Kind::ShadowMap, volume.mapSize, volume.mapSize);
    map.bind();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeBias, kConstantBias);

    const int trianglesBefore = renderStats().triangles;
    for (const DrawItem& item : casters) {
        const Material& material = *item.material;
        if (material.blend > Blend::Cutout || material.decalLayer > 0) continue;
        const unsigned features = material.blend == Blend::Cutout && material.texture ? kTextured | kCutout : 0;
        bindShape(item, useProgram(Shader::ShadowCaster, features), features, volume.worldToClip);
        drawMesh(*item.mesh, item.slot);
    }
    renderStats().shadowTriangles += renderStats().triangles - trianglesBefore;

    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, map.texture());
    const float texel = 1 / static_cast<float>(volume.mapSize);
    uniforms.worldToShadow = composeMatrix(Vec3(0.5f), {}, Vec3(0.5f)) * volume.worldToClip;
    uniforms.toSun.w = kNormalLiftTexels * texel * 2 * volume.radius;
    uniforms.skyFill.w = texel;
}

} // namespace kb::gl
