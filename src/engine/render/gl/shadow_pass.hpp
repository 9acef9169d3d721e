#pragma once

#include "engine/render/gl/shaders.hpp"
#include "engine/render/triangle_sieve.hpp"
#include "engine/render/view.hpp"

#include <functional>
#include <span>

namespace kb::gl {

/// The part of the world that the sun's shadow map covers: a sphere, and whatever stands between it and the sun.
struct ShadowVolume {
    ShadowVolume(Vec3 centre, float radius, Vec3 toSun, int mapSize);

    Mat4 worldToClip;
    float radius;
    int mapSize;
};

/// Lines across the map, in its clip space, beyond which none of `items` seen in `view` reads it: the map need not
/// hold what lies wholly beyond one. None if they can't be told.
std::vector<TriangleSieve::Limit> readFootprint(const ShadowVolume& volume, const View& view, const DrawQueue& items);

/// Starts the map drawing, and tells the surfaces how to read it. `meanwhile` is called once the casters are sifted,
/// before they are sent, for work that the worker threads can do while they are. Where the casters are sifted, their
/// triangles wholly beyond one of `footprint` are left out.
void drawShadowMap(const ShadowVolume& volume, DrawQueue casters, ViewUniforms& uniforms,
                   const std::function<void()>& meanwhile = {}, std::span<const TriangleSieve::Limit> footprint = {});
/// In software this waits for the map, so other work is best done first.
void bindShadowMap(const ShadowVolume& volume);

} // namespace kb::gl
