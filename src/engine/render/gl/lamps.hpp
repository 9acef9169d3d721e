#pragma once

#include "engine/render/gl/shaders.hpp"
#include "engine/render/view.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace kb::gl {

/// A lamp or a spot, as it shines in this frame.
struct Lamp {
    Vec3 position;
    Vec3 direction;
    Vec3 light; ///< linear
    float range = 0;
    float cosHalfAngle = 0;
    bool isSpot = false;

    bool operator==(const Lamp&) const = default;
};

/// Boxes round everything that is lit in each of the two ways.
struct LampReach {
    Bounds pools;
    Bounds beams;
    int beamCount = 0;
};

/// The box that a lamp or a spot may light.
Bounds reachOf(const Lamp& lamp);
/// Of the lamps, those that become the shaders' beams: the spots nearest the eye, nearest first.
std::vector<std::size_t> beamsAmong(std::span<const Lamp> lamps, Vec3 eye);

/// The nearest spots become the shaders' beams. The rest are painted on a map of the ground round the viewer, seen
/// from above, so that a surface pays one texture read however many there are.
/// The map is painted again only when the viewer or the lamps have moved since it was last painted.
LampReach bindLamps(std::vector<Lamp> lamps, const View& view, ViewUniforms& uniforms);
/// How many times the lamps' map has been painted and sent to the card.
std::uint64_t lampMapsPainted();

} // namespace kb::gl
