#pragma once

#include "engine/render/gl/shaders.hpp"
#include "engine/render/view.hpp"

namespace kb::gl {

/// The part of the world that the sun's shadow map covers: a sphere, and whatever stands between it and the sun.
struct ShadowVolume {
    ShadowVolume(Vec3 centre, float radius, Vec3 toSun, int mapSize);

    Mat4 worldToClip;
    float radius;
    int mapSize;
};

/// Draws the map, binds it for the surfaces, and tells them how to read it.
void drawShadowMap(const ShadowVolume& volume, const DrawQueue& casters, ViewUniforms& uniforms);

/// Sets which side of the item is drawn, and its main texture if the shader reads one.
void bindShape(const DrawItem& item, const Program& program, unsigned features, const Mat4& worldToClip);

} // namespace kb::gl
