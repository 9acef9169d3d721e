#pragma once

#include "engine/render/gl/shaders.hpp"
#include "engine/render/view.hpp"

#include <array>
#include <cstdint>
#include <memory>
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

/// Where the pools of the lamps' map may light, in squares of the ground seen from above, each with the height below
/// which its lamps light: a face that lies wholly where none may can be drawn without reading the map.
class PoolCells {
public:
    static constexpr int kCells = 128;

    explicit PoolCells(Vec2 corner) : corner_(corner), lowestUnlit_(kCells * kCells, -kInfinity) {}

    /// A pool round `position` as far as `range` on the ground, from a lamp at `height`.
    void add(Vec3 position, float range, float height);
    /// Whether any pool may light a point within the box, seen from above from `low` to `high`, as low as `lowest`.
    bool mayLight(Vec2 low, Vec2 high, float lowest) const;
    /// Whether any pool may light a point of the triangle.
    bool mayLight(const Vec3& a, const Vec3& b, const Vec3& c) const;

private:
    Vec2 corner_;
    std::vector<float> lowestUnlit_; ///< of each square, the height from which no lamp's light falls
};

/// Boxes round everything that is lit in each of the two ways, and the beams and pools themselves.
struct LampReach {
    Bounds pools;
    Bounds beams;
    int beamCount = 0;
    std::array<Lamp, kMaxBeams> beamLamps{};
    std::shared_ptr<const PoolCells> poolCells; ///< none while no pool is on the map
};

/// Whether the beam may light any point within the sphere.
bool mayLight(const Lamp& beam, Vec3 centre, float radius);
/// Whether the beam may light any point of the triangle.
bool mayLight(const Lamp& beam, const Vec3& a, const Vec3& b, const Vec3& c);

/// The box that a lamp or a spot may light.
Bounds reachOf(const Lamp& lamp);
/// Of the lamps, those that become the shaders' beams: the spots nearest the eye, nearest first.
std::vector<std::size_t> beamsAmong(std::span<const Lamp> lamps, Vec3 eye);

/// The nearest spots become the shaders' beams. The rest are painted on a map of the ground round the viewer, seen
/// from above, so that a surface pays one texture read however many there are.
/// The map is painted again only when the lamps have moved since it was last painted, or the viewer has gone far
/// enough along or up or down that its corner or the level its heights are measured from moves a step.
LampReach bindLamps(std::vector<Lamp> lamps, const View& view, ViewUniforms& uniforms);
/// How many times the lamps' map has been painted and sent to the card.
std::uint64_t lampMapsPainted();

} // namespace kb::gl
