#include "engine/render/gl/lamps.hpp"

#include "engine/render/gl/resources.hpp"
#include "engine/render/gl/streams.hpp"

#include <algorithm>
#include <numbers>

namespace kb::gl {
namespace {

constexpr int kMapSize = 256;
constexpr float kTexelMetres = 1;
constexpr float kMapMetres = kMapSize * kTexelMetres;
constexpr float kEdgeFadeMetres = 25;
/// The widest pool a lamp throws, as far as the map makes room for one.
constexpr float kWidestPoolMetres = 46;
/// Metres: the map's corner moves in steps of whole texels, so that the map is painted again only once the viewer has
/// gone some way, and each texel stays on the same square of the ground, so that a pool is painted the same wherever
/// the corner lies.
constexpr float kCornerStep = 8 * kTexelMetres;
/// The map reaches further ahead than behind, but always far enough behind the viewer that no lamp round them loses
/// its pool to the fade at the map's edge, wherever the corner's step leaves it: else what is lit would change as the
/// camera turns or looks down.
constexpr float kMapAhead = kMapMetres / 2 - kWidestPoolMetres - kEdgeFadeMetres - 3 - kCornerStep;
/// Metres: the heights that the map holds are measured from a level near the viewer's, which moves in these steps, so
/// that a camera that bobs as it follows a car does not have the map painted again.
constexpr float kLevelStep = 4;
// The shader undoes both of these.
constexpr float kBrightestPool = 4;
constexpr float kHeightSpanMetres = 64;
constexpr float kBeamBoost = 2;
constexpr float kCellMetres = kMapMetres / PoolCells::kCells;
/// Metres: a pool's rim rounded to the map's texels, the texels read between their centres and the heights rounded to
/// the map's levels, with some to spare.
constexpr float kCellMargin = 2;
/// Metres above its lamp that a face still takes a pool's light, as the shader fades it out.
constexpr float kLitAboveLamp = 1.25f;

/// Light seen from above. Colour is the root of the light, for precision in the dark; alpha is the highest lamp's
/// height over a level near the viewer's, so that roofs above it stay dark.
class PoolMap {
public:
    PoolMap(Vec2 corner, float level, Image& image) : corner_(corner), level_(level), image_(image) {
        std::ranges::fill(image_.pixels(), Pixel());
    }

    /// Where the map's corner lies for a viewer.
    static Vec2 cornerFor(const View& view) {
        const Vec3 centre = view.eye + flattened(view.forward) * kMapAhead;
        return glm::floor(Vec2(centre.x, centre.z) / kCornerStep) * kCornerStep - kMapMetres / 2;
    }

    /// The level that the heights are measured from for a viewer.
    static float levelFor(const View& view) { return std::round(view.eye.y / kLevelStep) * kLevelStep; }

    /// False if it is off the map.
    bool add(Vec3 position, float range, Vec3 light) {
        const Vec2 centre = (Vec2(position.x, position.z) - corner_) / kTexelMetres - 0.5f;
        const float radius = std::max(range / kTexelMetres, 1.0f);
        const Vec2 toEdges = glm::min(centre, Vec2(kMapSize - 1) - centre);
        const float room = std::min(toEdges.x, toEdges.y) - radius - 2;
        if (room <= 0) return false;

        light *= clamp01(room * kTexelMetres / kEdgeFadeMetres) / kBrightestPool;
        const float height = (position.y - level_) / kHeightSpanMetres + 0.5f;
        const std::uint8_t heightLevel = toPixel({0, 0, 0, height}).a;
        for (int z = floorToInt(centre.y - radius); z <= ceilToInt(centre.y + radius); ++z) {
            for (int x = floorToInt(centre.x - radius); x <= ceilToInt(centre.x + radius); ++x) {
                const Vec2 offset = (Vec2(x, z) - centre) / radius;
                const float falloff = clamp01(1 - glm::dot(offset, offset));
                Pixel& pixel = image_.at(x, z);
                // Beyond the pool's rim, in the corners of its square, the light stays as it was to the level, and
                // only the height is taken.
                if (falloff == 0) {
                    pixel.a = std::max(pixel.a, heightLevel);
                    continue;
                }
                const Color before = toColor(pixel);
                const Vec3 root = glm::sqrt(before.rgb() * before.rgb() + light * (falloff * falloff * falloff));
                pixel = toPixel({root.r, root.g, root.b, std::max(before.a, height)});
            }
        }
        return true;
    }

private:
    Vec2 corner_;
    float level_;
    Image& image_;
};

ViewUniforms::Beam toBeam(const Lamp& spot, Vec3 eye) {
    return {Vec4(spot.position - eye, 1 / (spot.range * spot.range)), Vec4(spot.direction, spot.cosHalfAngle),
            Vec4(spot.light * kBeamBoost, 1 / std::max(1 - spot.cosHalfAngle, 1e-4f))};
}

/// The pool that stands in for a spot: ahead of it, or under it if it points down.
Lamp toPool(Lamp spot) {
    spot.range /= 3;
    spot.position += flattened(spot.direction) * spot.range;
    return spot;
}

/// Not a Texture, whose alpha would be taken for opacity.
void bindMap() {
    static const Target map(Target::Kind::Color, kMapSize, kMapSize);
    glActiveTexture(GL_TEXTURE0 + kPoolUnit);
    glBindTexture(GL_TEXTURE_2D, map.texture());
}

/// Into the bound map. Its pixels go by a stream, which the driver reads as it comes to them: sent from here, they
/// would have it catch up with all that was sent before.
void sendMap(const Image& image) {
    Stream& pixels = Stream::take(nullptr, image.pixels().size_bytes());
    pixels.writePixels(std::as_bytes(image.pixels()));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kMapSize, kMapSize, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    pixels.release();
}

/// All that the map was last painted from, and the box round the pools it holds. The level near the viewer's counts,
/// as the map holds each lamp's height over it.
struct Painted {
    Vec2 corner{kInfinity};
    float level = kInfinity;
    std::vector<Lamp> pools;
    Bounds reach;
    std::shared_ptr<const PoolCells> cells;

    bool paints(Vec2 otherCorner, float otherLevel, const std::vector<Lamp>& otherPools) const {
        return corner == otherCorner && level == otherLevel && pools == otherPools;
    }
};

std::uint64_t mapsPainted = 0;

/// Times that a triangle is quartered to be tested again where the test of the whole meets a lamp's light: a long
/// triangle of the ground, tens of metres along a road, reaches into a beam's cone or a pool's squares with its sphere
/// or its box far more often than with itself. A quarter of a quarter of a quarter is seldom more than a few metres.
constexpr int kQuarterings = 3;
/// Metres: no side of a triangle that is not quartered is longer, as the pools' squares are no finer.
constexpr float kPieceNotQuartered = kCellMetres;

/// Whether `test` holds for the triangle and, quartered up to `times` over, for one of its smallest pieces.
template <typename Test> bool holdsForAPiece(const Vec3& a, const Vec3& b, const Vec3& c, int times, const Test& test) {
    if (!test(a, b, c)) return false;
    const float longest = std::max({glm::distance(a, b), glm::distance(b, c), glm::distance(c, a)});
    if (times == 0 || longest <= kPieceNotQuartered) return true;
    const Vec3 ab = (a + b) * 0.5f, bc = (b + c) * 0.5f, ca = (c + a) * 0.5f;
    return holdsForAPiece(ab, bc, ca, times - 1, test) || holdsForAPiece(a, ab, ca, times - 1, test) ||
           holdsForAPiece(ab, b, bc, times - 1, test) || holdsForAPiece(ca, bc, c, times - 1, test);
}

/// Whether any point of the triangle lies in the pyramid whose sides touch the beam's cone, cut at its range ahead of
/// the lamp, which holds all that the beam lights: the triangle is cut by each of its planes in turn, down to nothing
/// if none does. A sphere round a piece of a triangle near the lamp meets the cone wherever the piece lies.
bool meetsBeamsPyramid(const Lamp& beam, const Vec3& a, const Vec3& b, const Vec3& c) {
    // Each plane keeps what lies on the side of it that its normal points away from: `dot(normal, p) <= offset`.
    struct Plane {
        Vec3 normal;
        float offset;
    };
    constexpr int kSides = 8;
    std::array<Plane, kSides + 2> planes;
    std::size_t planeCount = 0;
    const Vec3 axis = normalized(beam.direction);
    const float along = glm::dot(axis, beam.position);
    planes[planeCount++] = {axis, along + beam.range};
    // A cone narrower than a half space lies ahead of the lamp, and within the planes that touch it along as many of
    // its sides, each leaning out from the axis by the cone's half angle.
    if (beam.cosHalfAngle > 0.01f) {
        planes[planeCount++] = {-axis, -along};
        const Vec3 across = normalized(glm::cross(axis, std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0)));
        const Vec3 up = glm::cross(axis, across);
        const float sine = std::sqrt(std::max(1 - beam.cosHalfAngle * beam.cosHalfAngle, 0.0f));
        constexpr float kHalf = std::numbers::sqrt2_v<float> / 2;
        constexpr std::array<Vec2, kSides> kTurns{
            {{1, 0}, {kHalf, kHalf}, {0, 1}, {-kHalf, kHalf}, {-1, 0}, {-kHalf, -kHalf}, {0, -1}, {kHalf, -kHalf}}};
        for (const Vec2& turn : kTurns) {
            const Vec3 normal = beam.cosHalfAngle * (turn.x * across + turn.y * up) - sine * axis;
            planes[planeCount++] = {normal, glm::dot(normal, beam.position)};
        }
    }
    // Each cut adds a corner at most.
    std::array<Vec3, 3 + kSides + 2> corners{a, b, c}, cut;
    std::size_t count = 3;
    for (std::size_t at = 0; at < planeCount && count > 0; ++at) {
        const Plane& plane = planes[at];
        std::size_t kept = 0;
        for (std::size_t corner = 0; corner < count; ++corner) {
            const Vec3& from = corners[corner];
            const Vec3& to = corners[(corner + 1) % count];
            const float fromBeyond = glm::dot(plane.normal, from) - plane.offset;
            const float toBeyond = glm::dot(plane.normal, to) - plane.offset;
            if (fromBeyond <= 0) cut[kept++] = from;
            if ((fromBeyond <= 0) != (toBeyond <= 0))
                cut[kept++] = glm::mix(from, to, fromBeyond / (fromBeyond - toBeyond));
        }
        std::copy_n(cut.begin(), kept, corners.begin());
        count = kept;
    }
    return count > 0;
}

} // namespace

void PoolCells::add(Vec3 position, float range, float height) {
    const Vec2 centre = Vec2(position.x, position.z) - corner_;
    const float reach = std::max(range, kTexelMetres) + kCellMargin;
    const IVec2 low = glm::max(IVec2(glm::floor((centre - reach) / kCellMetres)), 0);
    const IVec2 high = glm::min(IVec2(glm::floor((centre + reach) / kCellMetres)), kCells - 1);
    for (int z = low.y; z <= high.y; ++z) {
        for (int x = low.x; x <= high.x; ++x) {
            const Vec2 cellLow = Vec2(x, z) * kCellMetres;
            const Vec2 nearest = glm::clamp(centre, cellLow, cellLow + kCellMetres);
            if (glm::distance(nearest, centre) > reach) continue;
            float& unlit = lowestUnlit_[static_cast<std::size_t>(z * kCells + x)];
            unlit = std::max(unlit, height + kLitAboveLamp + kCellMargin);
        }
    }
}

bool PoolCells::mayLight(Vec2 low, Vec2 high, float lowest) const {
    // Clamped before they become whole numbers, however far off the box lies.
    const auto cellOf = [this](Vec2 at) {
        return IVec2(glm::clamp(glm::floor((at - corner_) / kCellMetres), Vec2(-1), Vec2(kCells)));
    };
    const IVec2 first = glm::max(cellOf(low), 0), last = glm::min(cellOf(high), kCells - 1);
    for (int z = first.y; z <= last.y; ++z) {
        for (int x = first.x; x <= last.x; ++x) {
            if (lowest < lowestUnlit_[static_cast<std::size_t>(z * kCells + x)]) return true;
        }
    }
    return false;
}

bool PoolCells::mayLight(const Vec3& a, const Vec3& b, const Vec3& c) const {
    return holdsForAPiece(a, b, c, kQuarterings, [this](const Vec3& p, const Vec3& q, const Vec3& r) {
        const Vec3 low = glm::min(p, glm::min(q, r)), high = glm::max(p, glm::max(q, r));
        return mayLight({low.x, low.z}, {high.x, high.z}, low.y);
    });
}

bool mayLight(const Lamp& beam, const Vec3& a, const Vec3& b, const Vec3& c) {
    // A corner in the cone, within its range, is lit.
    const Vec3 axis = normalized(beam.direction);
    const float cosineSquared = beam.cosHalfAngle * beam.cosHalfAngle, rangeSquared = beam.range * beam.range;
    for (const Vec3& corner : {a, b, c}) {
        const Vec3 fromLamp = corner - beam.position;
        const float distanceSquared = glm::dot(fromLamp, fromLamp), along = glm::dot(fromLamp, axis);
        const bool inCone = along > 0 && along * along >= cosineSquared * distanceSquared;
        if (inCone && distanceSquared < rangeSquared) return true;
    }
    const auto sphereMeetsCone = [&beam](const Vec3& p, const Vec3& q, const Vec3& r) {
        const Vec3 centre = (p + q + r) / 3.0f;
        const float radius = std::sqrt(std::max(
            {glm::dot(p - centre, p - centre), glm::dot(q - centre, q - centre), glm::dot(r - centre, r - centre)}));
        return mayLight(beam, centre, radius);
    };
    return holdsForAPiece(a, b, c, kQuarterings, sphereMeetsCone) && meetsBeamsPyramid(beam, a, b, c);
}

bool mayLight(const Lamp& beam, Vec3 centre, float radius) {
    const Vec3 fromLamp = centre - beam.position;
    const float distance = glm::length(fromLamp);
    if (distance >= beam.range + radius) return false;
    // The sphere's distance from the cone's side, less than that from its tip behind it, and less than nothing inside.
    const float along = glm::dot(fromLamp, beam.direction);
    const float across = std::sqrt(std::max(distance * distance - along * along, 0.0f));
    const float sine = std::sqrt(std::max(1 - beam.cosHalfAngle * beam.cosHalfAngle, 0.0f));
    return across * beam.cosHalfAngle - along * sine <= radius;
}

Bounds reachOf(const Lamp& lamp) { return {lamp.position - lamp.range, lamp.position + lamp.range}; }

std::vector<std::size_t> beamsAmong(std::span<const Lamp> lamps, Vec3 eye) {
    std::vector<std::size_t> spots;
    for (std::size_t at = 0; at < lamps.size(); ++at)
        if (lamps[at].isSpot) spots.push_back(at);
    std::ranges::stable_sort(spots, {}, [&](std::size_t at) { return glm::distance(lamps[at].position, eye); });
    if (spots.size() > kMaxBeams) spots.resize(kMaxBeams);
    return spots;
}

LampReach bindLamps(std::vector<Lamp> lamps, const View& view, ViewUniforms& uniforms) {
    static Image image(kMapSize, kMapSize);
    LampReach reach;
    if (lamps.empty()) return reach;

    const std::vector<std::size_t> beams = beamsAmong(lamps, view.eye);
    std::vector<Lamp> pools;
    for (std::size_t at = 0; at < lamps.size(); ++at) {
        if (std::ranges::find(beams, at) == beams.end()) pools.push_back(lamps[at]);
    }
    for (const std::size_t beam : beams) {
        reach.beamLamps[static_cast<std::size_t>(reach.beamCount)] = lamps[beam];
        uniforms.beams[reach.beamCount++] = toBeam(lamps[beam], view.eye);
        reach.beams.include(reachOf(lamps[beam]));
    }
    std::ranges::stable_sort(pools, {}, [&](const Lamp& lamp) { return glm::distance(lamp.position, view.eye); });
    for (Lamp& lamp : pools) {
        if (lamp.isSpot) lamp = toPool(lamp);
    }
    // While the viewer and the lamps stand still, as at a light or through a lesson's start, the map on the card is
    // the one that this frame would paint.
    static Painted painted;
    const Vec2 corner = PoolMap::cornerFor(view);
    const float level = PoolMap::levelFor(view);
    const bool repaints = !painted.paints(corner, level, pools);
    if (repaints) {
        PoolMap map(corner, level, image);
        auto cells = std::make_shared<PoolCells>(corner);
        Bounds lit;
        for (const Lamp& lamp : pools) {
            if (!map.add(lamp.position, lamp.range, lamp.light)) continue;
            lit.include(reachOf(lamp));
            // The map holds no height more than half its span below the level.
            cells->add(lamp.position, lamp.range, std::max(lamp.position.y, level - kHeightSpanMetres / 2));
        }
        painted = {corner, level, std::move(pools), lit, std::move(cells)};
        ++mapsPainted;
    }
    // A map with no pool on it is not read, and the card's may stay as it was.
    reach.pools = painted.reach;
    if (reach.pools.empty()) return reach;
    reach.poolCells = painted.cells;
    reach.pools.min.y -= kHeightSpanMetres; // a pool lights the ground however far below it is
    uniforms.poolMapping = Vec4(corner - Vec2(view.eye.x, view.eye.z), 1 / kMapMetres, view.eye.y - level);
    bindMap();
    if (repaints) sendMap(image);
    return reach;
}

std::uint64_t lampMapsPainted() { return mapsPainted; }

} // namespace kb::gl
