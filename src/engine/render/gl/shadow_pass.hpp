#pragma once

#include "engine/render/gl/shaders.hpp"
#include "engine/render/view.hpp"

#include <functional>

namespace kb::gl {

/// The part of the world that the sun's shadow map covers: a sphere, and whatever stands between it and the sun.
struct ShadowVolume {
    ShadowVolume(Vec3 centre, float radius, Vec3 toSun, int mapSize);

    Mat4 worldToClip;
    float radius;
    int mapSize;
};

/// Starts the map drawing, and tells the surfaces how to read it. `meanwhile` is called once the casters are sifted,
/// before they are sent, for work that the worker threads can do while they are.
void drawShadowMap(const ShadowVolume& volume, DrawQueue casters, ViewUniforms& uniforms,
                   const std::function<void()>& meanwhile = {});
/// In software this waits for the map, so other work is best done first.
void bindShadowMap(const ShadowVolume& volume);

} // namespace kb::gl
