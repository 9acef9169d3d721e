#include "art/city/nature.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <numeric>
#include <span>

#include "art/paint/painter.hpp"

namespace kb::art {
namespace {

using namespace colors;

/// How far round a clipped hedge's tufts, in m, one cell of leaves reaches before it runs back.
constexpr float kLeavesAcross = 2.6f;

/// 0 to 1 and back again, `waves` times round the mass, by the direction of `offset` from its middle.
float aroundMass(Vec3 offset, int waves) {
    const float turns = (std::atan2(offset.z, offset.x) + kPi) / (2 * kPi);
    const float t = std::fmod(turns * static_cast<float>(waves), 2.f);
    return t < 1 ? t : 2 - t;
}

/// What a clump of leaves is shaded as part of: the middle that its normals lean out from, so that a crown of many
/// clusters is lit as one soft mass, and the heights over which its leaves go from shaded to sunlit.
struct Mass {
    Vec3 centre;
    float bottom, top;
    float radius = 1; ///< m across the middle, by which the leaves are spread round
    /// m from its foot to its top over its skin, where that is not the curve of an ellipsoid's.
    std::optional<float> upOver = {};

    /// An even number, so that the leaves run back to where they started. A cell runs once from the mass's foot to
    /// its top, and its leaves are painted squashed by as much as it is drawn out there, so round the mass it reaches
    /// that much less far than its way up, and they come out round.
    int waves(Leaves leaves) const {
        const float halfHeight = std::max((top - bottom) / 2, 0.01f);
        const float curve = upOver.value_or(kPi * std::sqrt((radius * radius + halfHeight * halfHeight) / 2));
        const float across = leaves == Leaves::Hedge ? kLeavesAcross : curve / leavesDrawnOut(leaves);
        return 2 * std::max(1, roundToInt(kPi * radius / across));
    }
    /// m round it that a cell of leaves runs over, from one side to the other.
    float aroundOverCell(Leaves leaves) const { return 2 * kPi * radius / static_cast<float>(waves(leaves)); }
    /// 0 at its foot to 1 at its top, evenly over its curve, so that leaves on its top are not drawn out.
    float latitude(Vec3 p) const {
        const float halfHeight = std::max((top - bottom) / 2, 0.01f);
        const Vec3 out = (p - Vec3{centre.x, (top + bottom) / 2, centre.z}) / Vec3{radius, halfHeight, radius};
        return 1 - std::acos(glm::clamp(normalized(out).y, -1.f, 1.f)) / kPi;
    }
    /// The way out of its skin at `p`, square to it: on a tall, narrow mass, such as a poplar's column, nearly level
    /// round its sides, where the way from its middle points steeply down towards its foot.
    Vec3 outOfSkin(Vec3 p) const {
        const float halfHeight = std::max((top - bottom) / 2, 0.01f);
        const Vec3 radii{radius, halfHeight, radius};
        return normalized((p - Vec3{centre.x, (top + bottom) / 2, centre.z}) / (radii * radii));
    }
    /// How much of the sky the leaves at `p` see: those deep inside the mass, in the gaps between its clusters and
    /// under them, are in the shade of the leaves round them, and those on its skin are not.
    float openness(Vec3 p) const {
        constexpr float kDeep = 0.5f, kShadeInside = 0.68f; // of the way out; the shade of leaves there
        const float halfHeight = std::max((top - bottom) / 2, 0.01f);
        const Vec3 out = (p - Vec3{centre.x, (top + bottom) / 2, centre.z}) / Vec3{radius, halfHeight, radius};
        return lerp(kShadeInside, 1.f, glm::smoothstep(kDeep, 1.f, glm::length(out)));
    }
    /// The shade of leaves at `p`: in the shade inside the mass, and darker low on it, where the leaves above hide
    /// the sky, for the foliage's picture to go from shaded to sunlit over.
    Color shadeAt(Vec3 p) const { return kWhite.shaded(openness(p) * lerp(0.9f, 1.f, latitude(p))); }
};

/// The mass of an ellipsoid of leaves.
Mass massOf(Vec3 centre, Vec3 radii) {
    return {centre, centre.y - radii.y, centre.y + radii.y, std::max(radii.x, radii.z)};
}

/// How leaves at `p` in a clump round `centre` are lit: leaning out from the mass, a little from the clump's own
/// middle, and up, so that a crown of many clumps is lit as one soft mass.
Vec3 leafNormal(Vec3 p, const Mass& mass, Vec3 centre) {
    return glm::normalize(normalized(p - mass.centre) * 0.9f + normalized(p - centre) * 0.35f + kUp * 0.3f);
}

/// Calls `facet` with the (ring, point) of each corner of every facet that skins rings of points, the lowest first.
template <typename Facet> void forEachFacet(const std::vector<Points>& rings, Facet&& facet) {
    using Corner = std::pair<size_t, size_t>;
    for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        const size_t count = rings[ring].size();
        for (size_t i = 0; i < count; ++i) {
            const size_t next = (i + 1) % count;
            facet(Corner{ring, i}, Corner{ring + 1, i}, Corner{ring, next});
            facet(Corner{ring, next}, Corner{ring + 1, i}, Corner{ring + 1, next});
        }
    }
}

using Facet = std::array<Vec3, 3>;

/// Whether the segment from `from` to `to` passes through the facet, short of both its ends.
bool crossesFacet(Vec3 from, Vec3 to, const Facet& facet) {
    constexpr float kTiny = 1e-9f;
    const Vec3 along = to - from, side1 = facet[1] - facet[0], side2 = facet[2] - facet[0];
    const Vec3 p = glm::cross(along, side2);
    const float det = glm::dot(side1, p);
    if (std::abs(det) < kTiny) return false;
    const Vec3 t = from - facet[0];
    const float u = glm::dot(t, p) / det;
    if (u < 0 || u > 1) return false;
    const Vec3 q = glm::cross(t, side1);
    const float v = glm::dot(along, q) / det;
    if (v < 0 || u + v > 1) return false;
    const float at = glm::dot(side2, q) / det;
    return at > 0 && at < 1;
}

/// A closed skin of leaves, opaque and shut all round: from an eye outside it, nothing wholly inside it is seen.
struct ClosedSkin {
    std::vector<Facet> facets;
    Bounds box;

    explicit ClosedSkin(const std::vector<Points>& rings) {
        forEachFacet(rings, [&](auto a, auto b, auto c) {
            const Facet facet{rings[a.first][a.second], rings[b.first][b.second], rings[c.first][c.second]};
            if (glm::cross(facet[1] - facet[0], facet[2] - facet[0]) != Vec3(0)) facets.push_back(facet);
        });
        for (const Points& ring : rings)
            for (const Vec3& p : ring) box.include(p);
    }
    /// By the facets that a ray from `p` passes through, an odd number from inside.
    bool holds(Vec3 p) const {
        if (!box.contains(p)) return false;
        // Far past the box, along a way that lies along no facet's edge or plane.
        const Vec3 beyond = p + Vec3{0.5831f, 0.6137f, 0.5323f} * (2 * glm::length(box.size()) + 1);
        int crossed = 0;
        for (const Facet& facet : facets) crossed += crossesFacet(p, beyond, facet) ? 1 : 0;
        return crossed % 2 == 1;
    }
    /// Whether all of `facet` lies inside: its corners do, and the skin passes through none of it.
    bool hides(const Facet& facet) const {
        if (!std::ranges::all_of(facet, [&](Vec3 p) { return holds(p); })) return false;
        for (const Facet& own : facets) {
            for (size_t i = 0; i < 3; ++i) {
                if (crossesFacet(facet[i], facet[(i + 1) % 3], own)) return false;
                if (crossesFacet(own[i], own[(i + 1) % 3], facet)) return false;
            }
        }
        return true;
    }
};

/// Whether every part of `facet` lies wholly inside one or another of `hiders`: cut into pieces, a third of its
/// size each way, each piece inside one of them.
bool hiddenAmong(const Facet& facet, std::span<const ClosedSkin* const> hiders) {
    if (hiders.empty()) return false;
    const auto whollyIn = [&](const Facet& piece) {
        return std::ranges::any_of(hiders, [&](const ClosedSkin* hider) { return hider->hides(piece); });
    };
    if (whollyIn(facet)) return true;
    constexpr int kCuts = 3;
    const auto at = [&](int i, int j) {
        return facet[0] + (facet[1] - facet[0]) * (static_cast<float>(i) / kCuts) +
               (facet[2] - facet[0]) * (static_cast<float>(j) / kCuts);
    };
    for (int i = 0; i < kCuts; ++i) {
        for (int j = 0; i + j < kCuts; ++j) {
            if (!whollyIn({at(i, j), at(i + 1, j), at(i, j + 1)})) return false;
            if (i + j + 1 < kCuts && !whollyIn({at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)})) return false;
        }
    }
    return true;
}

/// Skins rings of points, the lowest first. A corner's normal leans out from the mass and a little from the clump's
/// own middle, and is shared by every facet that meets there, so that the leaves are shaded smoothly. A ring of one
/// point repeated is a pole, kept as one corner. `shaded`, if given, darkens each point of a ring by its own share,
/// over the mass's shade. `arounds`, if given, is each point's share across the leaves' cell, in place of its place
/// round the mass. A facet that lies wholly inside one of `hiders`, where no eye outside them sees it, is left out.
void addFoliage(MeshBuilder& b, const std::vector<Points>& rings, Vec3 centre, const Mass& mass, Leaves leaves,
                const std::vector<std::vector<float>>& shaded = {}, const std::vector<std::vector<float>>& arounds = {},
                std::span<const ClosedSkin* const> hiders = {}) {
    std::vector<Vertex> corners;
    std::vector<std::vector<std::uint32_t>> indices;
    for (size_t r = 0; r < rings.size(); ++r) {
        const Points& ring = rings[r];
        const bool isPole = std::ranges::all_of(ring, [&](Vec3 p) { return p == ring.front(); });
        auto& ringIndices = indices.emplace_back();
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vec3 p = ring[i];
            if (!isPole || ringIndices.empty()) {
                const Vec3 normal = leafNormal(p, mass, centre);
                const float round =
                    r < arounds.size() ? arounds[r][i] : aroundMass(p - mass.centre, mass.waves(leaves));
                const Vec2 share{round, mass.latitude(p)};
                const float shade = r < shaded.size() ? shaded[r][i] : 1;
                corners.push_back({p, normal, leafUv(leaves, share), mass.shadeAt(p).shaded(shade)});
            }
            ringIndices.push_back(static_cast<std::uint32_t>(corners.size() - 1));
        }
    }
    Mesh::Indices triangles;
    std::vector<bool> used(corners.size(), false);
    forEachFacet(rings, [&](auto a, auto b, auto c) {
        const std::array<std::uint32_t, 3> facet{indices[a.first][a.second], indices[b.first][b.second],
                                                 indices[c.first][c.second]};
        const Facet at{corners[facet[0]].position, corners[facet[1]].position, corners[facet[2]].position};
        if (glm::cross(at[1] - at[0], at[2] - at[0]) == Vec3(0)) return;
        if (hiddenAmong(at, hiders)) return;
        triangles.insert(triangles.end(), facet.begin(), facet.end());
        for (const std::uint32_t index : facet) used[index] = true;
    });
    // Only the corners that a kept facet meets, renumbered.
    std::vector<std::uint32_t> renumbered(corners.size());
    std::vector<Vertex> kept;
    for (size_t i = 0; i < corners.size(); ++i) {
        renumbered[i] = static_cast<std::uint32_t>(kept.size());
        if (used[i]) kept.push_back(corners[i]);
    }
    for (std::uint32_t& index : triangles) index = renumbered[index];
    // The corners' own points of the leaves' picture, whatever part of it the builder was last given.
    b.uvArea(Vec2(0), Vec2(1)).skinOver(kept, triangles);
}

/// How a clump's leaves' picture runs round it. Round the mass it runs to and fro, turning every few metres, and a
/// facet that lies across a turn squeezes it there into level streaks; on a few large lumps, as from afar, most
/// facets do. So a far lump's, of an even number of sides, runs from one corner of each ring to the next and back,
/// turning only at its corners.
enum class LeavesRun { RoundTheMass, ByCorner };

/// `twist` is in steps between the ring's points.
Points ringOf(Vec3 centre, Vec2 radii, int sides, float twist) {
    Points ring;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * kPi * (i + twist) / sides;
        ring.push_back(centre + Vec3{std::cos(angle) * radii.x, 0, std::sin(angle) * radii.y});
    }
    return ring;
}

/// The rings of a ball of leaves round `centre`, lumpy by `ragged` of its size: `sides` round and `bands` from its
/// foot to its top, each pole one point repeated.
std::vector<Points> clumpRings(Vec3 centre, Vec3 radii, Random& random, int sides, float ragged, int bands) {
    // Turned by where it lies, so that the facets of neighbouring clumps don't line up; not by `random`, whose
    // callers go on drawing from it for the rest of their model.
    const float twist = glm::fract(glm::dot(centre, Vec3{0.37f, 0.23f, 0.61f}));
    std::vector<Points> rings;
    for (int band = 0; band <= bands; ++band) {
        const bool isPole = band == 0 || band == bands;
        // The rings lie nearer the poles than evenly, which fills the ball out.
        const float latitude = kPi * (isPole ? static_cast<float>(band) / bands : (band - 0.15f) / (bands - 0.3f));
        const Vec3 middle = centre - kUp * radii.y * std::cos(latitude) * (isPole ? 0.95f : 1);
        Points ring = ringOf(middle, isPole ? Vec2(0) : Vec2{radii.x, radii.z} * std::sin(latitude) * 1.08f, sides,
                             twist + 0.5f * band);
        if (!isPole) {
            for (Vec3& point : ring) point += random.insideUnitSphere() * radii * ragged;
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

/// How a ball of leaves is shaded and where it goes, as `addClump` gives them.
struct ClumpLight {
    float ownShade = 0;
    float roundness = 1;
    int leafSlot = slot::Foliage;
    float rimShade = 0;
};

/// A ball of leaves over the rings that `clumpRings` lays out round `centre`, its facets that lie wholly inside one
/// of `hiders` left out.
void skinClump(MeshBuilder& b, const std::vector<Points>& rings, Vec3 centre, const Mass& mass, Leaves leaves,
               Color tone, const ClumpLight& light, std::span<const ClosedSkin* const> hiders = {},
               const std::vector<std::vector<float>>& arounds = {}) {
    const auto bands = static_cast<int>(rings.size()) - 1;
    std::vector<std::vector<float>> shaded;
    const Vec3 out = normalized(centre - mass.centre);
    for (int band = 0; (light.ownShade > 0 || light.rimShade > 0) && band <= bands; ++band) {
        const float up = static_cast<float>(band) / static_cast<float>(bands);
        auto& ring = shaded.emplace_back();
        for (const Vec3& p : rings[static_cast<size_t>(band)]) {
            const float facing = glm::dot(normalized(p - centre), out);
            ring.push_back(lerp(1 - light.ownShade, 1 + light.ownShade * 0.25f, up) *
                           lerp(1 - light.rimShade, 1 + light.rimShade * 0.5f, glm::smoothstep(-0.3f, 0.85f, facing)));
        }
    }
    const auto scope = b.scope();
    b.slot(light.leafSlot).color(tone);
    addFoliage(b, rings, lerp(mass.centre, centre, light.roundness), mass, leaves, shaded, arounds, hiders);
}

/// A ball of leaves laid out by `clumpRings`, to be skinned among others that stand into it, and how its leaves'
/// picture runs round it: by its corners where `arounds` has a row for each ring, round the mass where it is empty.
struct Lump {
    std::vector<Points> rings;
    Vec3 middle;
    Color tone;
    ClumpLight light = {};
    std::vector<std::vector<float>> arounds = {};
};

/// A ball of leaves as `clumpRings` lays it out, in tone `tone` of its swatch. `ownShade` darkens its foot by that
/// share, over the mass's shade, so that it reads as a lump of its own in a heap of them. `roundness` is how much of
/// its light it takes from its own round rather than from the mass's: under 1, a lump of few facets is lit as the mass
/// is where it lies, and its facets don't show. `rimShade` darkens it by that share from where it faces out of the mass
/// round to where it turns in, so that, lit as the mass is, it still reads as a rounded lump whose edge falls into the
/// shade between it and the next, and not as a flat plate of even tone with a polygon's outline. It goes to `leafSlot`,
/// `slot::Foliage` or `slot::Crown`.
Lump layClump(Vec3 centre, Vec3 radii, const Mass& mass, Leaves leaves, Color tone, Random& random, int sides,
              float ragged = 0.13f, int bands = 3, float ownShade = 0, float roundness = 1,
              int leafSlot = slot::Foliage, float rimShade = 0, LeavesRun run = LeavesRun::RoundTheMass) {
    Lump lump{clumpRings(centre, radii, random, sides, ragged, bands),
              centre,
              tone,
              {ownShade, roundness, leafSlot, rimShade}};
    if (sides % 2 == 1) run = LeavesRun::RoundTheMass;
    const float side =
        std::min(2 * kPi * std::max(radii.x, radii.z) / static_cast<float>(sides) / mass.aroundOverCell(leaves), 1.f);
    for (int band = 0; run != LeavesRun::RoundTheMass && band <= bands; ++band) {
        auto& ring = lump.arounds.emplace_back();
        const Points& points = lump.rings[static_cast<size_t>(band)];
        for (size_t i = 0; i < points.size(); ++i) {
            // From one side of the cell to the other at every other corner round each ring, its poles half way,
            // and as far over a side as round the mass over as many metres, a cell at most.
            const bool isPole = band == 0 || band == bands;
            ring.push_back((isPole ? 0.5f : static_cast<float>(i % 2)) * side);
        }
    }
    return lump;
}

/// The same, skinned whole.
void addClump(MeshBuilder& b, Vec3 centre, Vec3 radii, const Mass& mass, Leaves leaves, Color tone, Random& random,
              int sides, float ragged = 0.13f, int bands = 3, float ownShade = 0, float roundness = 1,
              int leafSlot = slot::Foliage, float rimShade = 0, LeavesRun run = LeavesRun::RoundTheMass) {
    const Lump lump = layClump(centre, radii, mass, leaves, tone, random, sides, ragged, bands, ownShade, roundness,
                               leafSlot, rimShade, run);
    skinClump(b, lump.rings, centre, mass, leaves, tone, lump.light, {}, lump.arounds);
}

void addClump(MeshBuilder& b, Vec3 centre, Vec3 radii, const Mass& mass, Leaves leaves, float tone, Random& random,
              int sides, float ragged = 0.13f, int bands = 3, float ownShade = 0) {
    addClump(b, centre, radii, mass, leaves, kWhite.shaded(tone), random, sides, ragged, bands, ownShade);
}

/// Skins balls of leaves that stand into each other, the first of them, their core, after the rest that stand over
/// it, whose pixels behind them then fail the depth test, or before them where `coreFirst`. What lies wholly inside
/// the others, which no eye outside them sees, is left out: the foot of a cluster sunk in the core, the side of one
/// that a neighbour swallows.
void skinLumps(MeshBuilder& b, const std::vector<Lump>& lumps, const Mass& mass, Leaves leaves,
               bool coreFirst = false) {
    std::vector<ClosedSkin> skins;
    for (const Lump& lump : lumps) skins.emplace_back(lump.rings);
    for (size_t n = 1; n <= lumps.size(); ++n) {
        const size_t i = coreFirst ? n - 1 : n % lumps.size();
        std::vector<const ClosedSkin*> hiders;
        for (size_t other = 0; other < skins.size(); ++other) {
            if (other != i && skins[other].box.intersects(skins[i].box)) hiders.push_back(&skins[other]);
        }
        const Lump& lump = lumps[i];
        skinClump(b, lump.rings, lump.middle, mass, leaves, lump.tone, lump.light, hiders, lump.arounds);
    }
}

/// One leaf card from `foot`, `tip` long and twice `across` wide, shrunk towards its foot as far as it must be to
/// stay within `room`; each corner in the colour of the clumps where it lies, so that the cards are the leaves of the
/// mass and not strokes drawn over it, and lit as the mass is there, from both sides alike.
void addLeafCard(MeshBuilder& b, Vec3 foot, Vec3 tip, Vec3 across, Vec3 middle, const Mass& mass, Leaves leaves,
                 const Bounds& room) {
    const std::array<Vec3, 4> reaches{-across, tip - across, tip + across, across};
    float fits = 1;
    for (const Vec3& reach : reaches) {
        for (int axis = 0; axis < 3; ++axis) {
            if (reach[axis] > 0) fits = std::min(fits, (room.max[axis] - foot[axis]) / reach[axis]);
            if (reach[axis] < 0) fits = std::min(fits, (room.min[axis] - foot[axis]) / reach[axis]);
        }
    }
    const auto corner = [&](size_t i, Vec2 share) {
        const Vec3 p = foot + reaches[i] * std::max(fits, 0.f);
        const Color shade = mass.shadeAt(p).shaded(sprayShade(leaves, mass.latitude(p)));
        return Vertex{p, leafNormal(p, mass, middle), sprayUv(leaves, share), shade};
    };
    b.face({corner(0, {0, 0}), corner(1, {0, 1}), corner(2, {1, 1}), corner(3, {1, 0})});
}

/// Small leaf cards round the outer side of a cluster of leaves, each standing out of its skin in the upright plane
/// through the mass's middle, so that they are seen whole where the cluster lies on the crown's outline and edge on
/// where it faces the eye: `fanned` of them (one to three) fanned from over the cluster to under it, a little apart
/// so that none lie in one plane, or on a cluster over the top of its mass, two crossed. Their corners
/// are lit as the mass is there, from both sides alike, and shaded by `tone`. Each card is shrunk towards its foot as
/// far as it must be to stay within `room`. None hang under a mass, where no outline is seen from the ground.
void addLeafCards(MeshBuilder& b, Vec3 middle, Vec3 radii, const Mass& mass, Leaves leaves, Color tone,
                  const Bounds& room, int fanned = 3) {
    constexpr float kUnder = -0.35f;    // of the way down from the mass's middle, below which none are made
    constexpr float kOverTheTop = 0.8f; // of the way up, over which the cards cross
    // Each card's turn up from the mass's outward direction, in radians, and how far it lies to one side, of the size.
    // For one card, for two and for three.
    constexpr std::array<Vec2, 6> kFans{
        {{0, 0}, {0.4f, -0.1f}, {-0.35f, 0.1f}, {0.6f, -0.12f}, {0, 0.12f}, {-0.5f, 0}}};
    const Vec3 out = normalized(middle - mass.centre);
    if (out.y < kUnder) return;
    const float size = (radii.x + radii.y + radii.z) / 3;
    const bool isOnTop = out.y > kOverTheTop;
    // Turned by where it lies, the same wherever the tree is built.
    const float turn = kPi * valueNoise(Vec2{middle.x + middle.y, middle.z}, 53);
    const Vec3 sideways = isOnTop ? Vec3{std::cos(turn), 0, std::sin(turn)} : normalized(glm::cross(kUp, out));
    const auto scope = b.scope();
    b.slot(slot::LeafCard).color(tone).uvArea(Vec2(0), Vec2(1));
    const auto card = [&](Vec3 outward, Vec3 flat, Vec3 foot) {
        addLeafCard(b, foot, outward * (size * 1.4f), normalized(glm::cross(outward, flat)) * (size * 0.7f), middle,
                    mass, leaves, room);
    };
    // From inside the cluster, where the spray's dense foot is hidden, to past its skin.
    const auto footOf = [&](Vec3 outward) { return middle + outward * radii * 0.4f; };
    if (isOnTop) {
        card(out, sideways, footOf(out));
        card(out, glm::cross(out, sideways), footOf(out));
        return;
    }
    const Vec3 upward = glm::cross(out, sideways);
    const int cards = std::clamp(fanned, 1, 3);
    for (const Vec2& fan : std::span(kFans).subspan(static_cast<size_t>(cards * (cards - 1) / 2), cards)) {
        const Vec3 outward = out * std::cos(fan.x) + upward * std::sin(fan.x);
        card(outward, sideways, footOf(outward) + sideways * (fan.y * size));
    }
}

/// A loose spray of three leaf cards in the place of a cluster round a crown's sides, with no clump under it. Their
/// feet lie in the crown's body, inside the cluster's middle, so that none stands apart from it with the wall behind
/// showing between; and each leans back from straight out, one up and two to either side, as shingles on the
/// crown's skin: seen from in front, as from the road, they are seen nearly whole rather than edge on as thin
/// upright strokes, and they still reach out past the lumps round them, where the light breaks through between.
void addLeafSpray(MeshBuilder& b, Vec3 middle, Vec3 radii, const Mass& mass, Leaves leaves, Color tone,
                  const Bounds& room) {
    constexpr float kLeansBack = 0.8f;               // radians from straight out
    constexpr float kFootIn = 0.15f;                 // of the size, in from the cluster's middle
    constexpr float kLong = 1.8f, kWide = 0.62f;     // of the size
    constexpr std::array kLeans{0.f, 1.25f, -1.25f}; // radians round from up
    // Out of the crown's skin, not from its middle: low on a poplar's column the way from its middle points steeply
    // down, and a card leaning up from there stood level, out past the clumps, a loose card beside the crown.
    const Vec3 out = mass.outOfSkin(middle);
    const float size = (radii.x + radii.y + radii.z) / 3;
    const Vec3 sideways = normalized(glm::cross(kUp, out)), upward = glm::cross(out, sideways);
    const Vec3 foot = middle - out * (size * kFootIn);
    const float turn = 0.3f * (valueNoise(Vec2{middle.x - middle.y, middle.z}, 59) - 0.5f);
    const auto scope = b.scope();
    b.slot(slot::LeafCard).color(tone).uvArea(Vec2(0), Vec2(1));
    for (const float lean : kLeans) {
        const Vec3 towards = upward * std::cos(lean + turn) + sideways * std::sin(lean + turn);
        const Vec3 tip = out * std::cos(kLeansBack) + towards * std::sin(kLeansBack);
        addLeafCard(b, foot, tip * (size * kLong), normalized(glm::cross(out, towards)) * (size * kWide), middle, mass,
                    leaves, room);
    }
}

/// Where a pine tier's underside meets the trunk, in m over the tier's foot.
constexpr float kPineTierFoot = 0.5f;

/// A tier of a pine's boughs: a rim of tips that reach out and droop, each its own way, and fall back between them, the
/// first `twist` of a bough's step round, so that from the side it reads as boughs and not as the rim of a cone. Its
/// top sags between the rim and the trunk, as boughs bend under their own weight, and is shaded darker towards the
/// trunk and its underside, where the tier above hides the sky. Near by, given `cards`, a spray of needles stands out
/// past each tip, in the upright plane through the trunk, within `room`. Far off, given `meetsAt`, its top runs
/// straight in from the rim to that height on the trunk, the foot of the tier over it, with no ring between: from there
/// up it is hidden in that tier, and the rim's light falls to the shade at the trunk across it.
void addPineTier(MeshBuilder& b, float fromY, float toY, float radius, int boughs, float twist, MeshBuilder* cards,
                 const Bounds& room, std::optional<float> meetsAt = {}) {
    // How far the tips droop under the foot, and how far up from the rim to the trunk the top is where it sags:
    // high, so that each bough arches out from the trunk before it droops.
    constexpr float kDroop = 0.32f, kSag = 0.45f;
    constexpr float kNotchUp = 0.3f; // m over the tier's foot, where the rim falls back between two boughs
    // The rim's shade where it falls back between two boughs, and the shade of the needles there.
    constexpr float kBetweenBoughs = 0.68f;
    // Of the tier's reach, the shortest bough's tip. Near by the boughs end a little further in, and the sprays of
    // needles that stand out past their tips make the rim, ragged against the sky and the lawn.
    constexpr float kNearTips = 0.62f, kFarTips = 0.74f;
    // Far off, of the tier's reach, where a forked bough's two tips part (0.1 more at most), and the shade there.
    constexpr float kForkReach = 0.6f, kInFork = 0.8f;
    const Vec3 base{0, fromY, 0};
    // The same for a tier wherever it is built, from where it lies.
    const auto stray = [&](int i) { return valueNoise(Vec2(static_cast<float>(i), fromY * 3.1f), 47); };
    // Each tier is lit along its rim of boughs and in the shade of the tier above over its top, so that the tiers
    // read as boughs, one over another, rather than as one cone.
    std::vector<float> rimShade, sagShade;
    Points rim, sag;
    // Far off, some tiers' boughs fork: every other notch is shallow, between a forked bough's two tips, which lean
    // together, so that the rim is pairs of tips with a deep cut between each pair and the next rather than four even
    // points, in the same triangles. Which tiers, by their height, so that no tier's outline is the one under it.
    const bool forked = meetsAt && static_cast<int>(fromY * 7) % 2 == 1;
    for (int i = 0; i < 2 * boughs; ++i) {
        const bool isTip = i % 2 == 0, inFork = forked && !isTip && i / 2 % 2 == 0;
        const float toFork = forked && isTip ? (i / 2 % 2 == 0 ? 0.2f : -0.2f) : 0.f;
        const float angle = kPi * (static_cast<float>(i) + toFork + 2 * twist + 0.4f * (stray(i + 80) - 0.5f)) /
                            static_cast<float>(boughs);
        // Boughs of uneven lengths, so that the outline is ragged and not a cone's even slope; none reach further or
        // droop lower than they did, as the box that cameras keep out of ends there. Between them the rim falls back
        // in and up, so that each bough droops from the trunk to its own tip with the shade under the boughs seen
        // between them. Near by, nine boughs a tier fall back to a little over half its reach, so that it reads as a
        // full skirt of drooping boughs: seven falling back to 0.38 of it made a star of spikes. Far off, the four
        // fall back less deep than seven did, where the fewer boughs' larger faces would draw the leaves' picture
        // out across them.
        const float reach =
            radius * (isTip ? (cards ? kNearTips : kFarTips) + 0.3f * stray(i)
                            : (inFork ? kForkReach + 0.1f * stray(i + 160) : (meetsAt ? 0.42f : 0.56f)));
        const float y = isTip ? -0.4f - kDroop * stray(i + 40) : (inFork ? 0.1f : (meetsAt ? 0.3f : kNotchUp));
        const Vec3 point = base + Vec3{std::cos(angle) * reach, y, std::sin(angle) * reach};
        rim.push_back(point);
        // Well in from the rim, so that each tier is a skirt of boughs that stands out of the one below rather than
        // a stretch of one cone's slope.
        const float in = isTip ? 0.5f : 0.62f;
        sag.push_back(Vec3{point.x * in, lerp(point.y, toY, kSag), point.z * in});
        // Each bough's tip lit its own way, and the rim between two boughs in the shade of both, so that a tier
        // reads as boughs with shade between them rather than as one lit plate.
        rimShade.push_back(isTip ? 1.24f * lerp(0.88f, 1.08f, stray(i + 120)) : inFork ? kInFork : kBetweenBoughs);
        sagShade.push_back(isTip ? 0.74f : 0.66f);
    }
    // Its middle at its rim, so that its leaves' picture runs up its underside to the rim and on up its top to the
    // trunk by their lengths over the skin, far off as far up as it is seen: a tier's top is low and broad, and laid
    // by the latitude of an ellipsoid as high as it is, its leaves came out squashed to under half their length.
    const float top = meetsAt.value_or(toY);
    float rimY = 0, over = 0;
    for (size_t i = 0; i < rim.size(); ++i) {
        const Vec3 p = rim[i], peak{0, top, 0};
        rimY += p.y / static_cast<float>(rim.size());
        const float upTop = meetsAt ? glm::distance(p, peak) : glm::distance(p, sag[i]) + glm::distance(sag[i], peak);
        over += (glm::distance(p, base + kUp * kPineTierFoot) + upTop) / static_cast<float>(rim.size());
    }
    const Mass mass{{0, rimY, 0}, 2 * rimY - top, top, radius, over};
    {
        const auto scope = b.scope();
        b.slot(slot::Foliage).color(kWhite);
        // Its underside in the shade of its own boughs, so that a dark band lies under each lit rim.
        const Points under(rim.size(), base + kUp * kPineTierFoot), peak(rim.size(), {0, top, 0});
        if (meetsAt) {
            addFoliage(b, {under, rim, peak}, base, mass, Leaves::Pine,
                       {std::vector(rim.size(), 0.6f), rimShade, std::vector(rim.size(), 0.4f)});
        } else {
            addFoliage(b, {under, rim, sag, peak}, base, mass, Leaves::Pine,
                       {std::vector(rim.size(), 0.6f), rimShade, sagShade, std::vector(rim.size(), 0.62f)});
        }
    }
    if (!cards) return;
    // The sprays stand straight out from the trunk, lit as the boughs' rim is.
    const Mass rimMass{base, fromY - 0.6f, fromY + 0.6f, radius};
    for (size_t i = 0; i < rim.size(); ++i) {
        // From inside the bough, so that the spray's dense foot lies in its needles and its tips reach past them,
        // a little over the tip so that it droops over the tier's foot no lower than the bough does. Between two
        // boughs, a spray from the notch out to about where their tips reach, level with the tier's foot, so that
        // the rim is a fringe of needles all round rather than a star of bare points.
        const bool isTip = i % 2 == 0;
        const Vec3 tip = rim[i] - base;
        const Vec3 inside =
            base + Vec3{tip.x, 0, tip.z} * ((isTip ? 0.33f : 0.3f) * radius / glm::length(Vec2{tip.x, tip.z}));
        addLeafCards(*cards, inside + kUp * (isTip ? tip.y + 0.38f : 0.f),
                     Vec3(radius * (isTip ? 0.3f : 0.24f) + 0.25f), rimMass, Leaves::Pine,
                     kWhite.shaded(isTip ? 1 : kBetweenBoughs), room, 1);
    }
}

struct PineTier {
    float from, to, radius; ///< m
};

/// m between the top of a pine's tier at the trunk and the underside of the tier over it, where the trunk shows.
constexpr float kPineTrunkShows = 0.35f;

/// A pine's `Count` tiers of boughs, from the lowest up, over the same height and taper however many there are, each
/// a little out of the even taper so that the tree is not a cone. Each rises to the trunk short of the underside of
/// the next, so that its top is low under the next one's rim, the tiers stand out of each other as drooping skirts
/// and the dark trunk is seen between them; the highest rises to the same spire however many there are.
template <size_t Count> constexpr std::array<PineTier, Count> pineTiers() {
    constexpr std::array kOut{1.f, 0.9f, 1.05f, 0.92f, 1.f};
    constexpr float kSpan = 6, kSpire = 3.6f; // m from the lowest tier's foot to the highest's; the highest's height
    std::array<PineTier, Count> tiers{};
    const float step = 1 / static_cast<float>(Count - 1);
    for (size_t i = 0; i < Count; ++i) {
        const float up = step * static_cast<float>(i);
        const float from = 1.6f + kSpan * up;
        const float height = i == Count - 1 ? kSpire : kSpan * step + kPineTierFoot - kPineTrunkShows;
        tiers[i] = {from, from + height, (3 - 2 * up) * kOut[i == Count - 1 ? kOut.size() - 1 : i]};
    }
    return tiers;
}
/// Near and far alike: far off each tier has fewer boughs, so that the tree keeps its five ragged skirts, where four
/// tiers of more boughs read as a stack of cones.
constexpr auto kPineTiers = pineTiers<5>();
/// From the distance, where a pine is a dozen pixels tall, over the same height and taper.
constexpr auto kDistantPineTiers = pineTiers<3>();

/// Where a tier's leaf cards may reach: the box that cameras keep out of round it.
Bounds pineTierRoom(const PineTier& tier) {
    return {{-tier.radius, tier.from - 0.6f, -tier.radius}, {tier.radius, tier.to, tier.radius}};
}

/// A pine's tiers, each turned from the one below so that its tips fill the gaps there; near by, with `cards`. Far off,
/// `isFar`, each tier's top meets the trunk where the underside of the one over it does.
void addPine(MeshBuilder& b, std::span<const PineTier> tiers, int boughs, MeshBuilder* cards = nullptr,
             bool isFar = false) {
    for (size_t i = 0; i < tiers.size(); ++i) {
        const PineTier& tier = tiers[i];
        std::optional<float> meetsAt;
        if (isFar) meetsAt = i + 1 < tiers.size() ? tiers[i + 1].from : tier.to;
        addPineTier(b, tier.from, tier.to, tier.radius, boughs, 0.38f * static_cast<float>(i), cards,
                    pineTierRoom(tier), meetsAt);
    }
}

/// Leaf clusters spread evenly over the upper part of an ellipsoid by the golden angle, the highest first, each a small
/// ball that stands out past the mass's skin by a share of its size, so that the outline is a run of rounded lumps
/// rather than a polygon. `each` is given every cluster's middle, radii and shade, the highest lightest.
/// `standsOut` is the share of a cluster's breadth that stands out past the mass's skin, drawn for each between
/// its two ends; `rounder`, how far each cluster is drawn from the mass's proportions towards a ball.
template <typename Each>
void spreadClusters(Vec3 centre, Vec3 radii, int clusters, Vec2 sizes, float lowest, Random& random, Each&& each,
                    Vec2 standsOut = Vec2(0.55f), float rounder = 0.5f) {
    constexpr float kGoldenAngle = 2.39996f; // radians, which spreads points evenly round
    for (int i = 0; i < clusters; ++i) {
        const float up = lerp(0.86f, lowest, (static_cast<float>(i) + 0.5f) / static_cast<float>(clusters));
        const float around = static_cast<float>(i) * kGoldenAngle + random.range(-0.3f, 0.3f);
        const float level = std::sqrt(1 - up * up);
        const Vec3 direction{std::cos(around) * level, up, std::sin(around) * level};
        const float size = random.range(sizes.x, sizes.y);
        const float out = standsOut.x == standsOut.y ? standsOut.x : random.range(standsOut.x, standsOut.y);
        const Vec3 middle = centre + direction * radii * (1 - size * out);
        const float tone = lerp(0.92f, 1.08f, (up - lowest) / (0.86f - lowest)) * random.range(0.96f, 1.04f);
        // Rounder than the mass, so that a tall crown is not built of tall slabs.
        const Vec3 round = glm::mix(radii, Vec3((radii.x + radii.y + radii.z) / 3), rounder);
        each(middle, round * size, tone);
    }
}

/// A cluster's own hue, a little warmer or cooler than its crown's leaves by where it lies, as some leaves catch
/// more sun or are younger, so that a crown is not one green all over.
Color clusterHue(Vec3 middle) {
    constexpr Color kWarmer{1.05f, 1.f, 0.84f}, kCooler{0.9f, 0.98f, 1.06f};
    return lerp(kWarmer, kCooler, valueNoise(Vec2{middle.x * 0.8f + middle.y, middle.z * 0.8f - middle.y}, 29));
}

/// How a kind's crown is built of clusters, near by and far off.
struct CrownDesign {
    int clusters;             ///< near by
    Vec2 sizes{0.28f, 0.36f}; ///< of the crown, each near cluster's between these
    int bands = 4;            ///< each near cluster's, from its foot to its top
    /// How far each cluster is drawn from the crown's proportions towards a ball: a tall crown's clusters half way,
    /// so that it is not built of tall slabs.
    float rounder = 0.5f;
    int farClusters = 4;
    /// Each far cluster's size between these, and the share of it that stands out past the core, between these:
    /// lumps of uneven size standing out unevenly, so that the outline is broken and not a ring of like lobes.
    Vec2 farSizes{0.36f, 0.56f};
    Vec2 farStandsOut{0.4f, 0.72f};
    int farBands = 3;
    float farLowest = -0.1f; ///< of the way down from the crown's middle, where the lowest far cluster lies
    /// How much larger a loose spray round its sides is than the clump in its place would be: on a narrow column,
    /// where the clumps round it lie close, a larger one stood out past them as a loose card beside it.
    float sprayGrows = 1.3f;
    /// Of the way down from the crown's middle, the lowest that a spray lies: on a column narrowing to its foot, one
    /// under its middle stood out past the clumps over it.
    float spraysDownTo = -0.3f;
};

/// A crown seen from afar, after the same design as near by: a few larger clusters of fewer sides over the upper
/// part of its core, the highest lightest, so that its outline is still a run of lumps, each in shade at its foot so
/// that it reads as a rounded cluster rather than as flat facets.
void addFarClusters(std::vector<Lump>& lumps, Vec3 centre, Vec3 radii, const Mass& mass, Leaves leaves, Random& random,
                    Color hue, const CrownDesign& design) {
    // A broadleaf's four of them in three bands, of uneven sizes and standing out unevenly, so that its outline
    // breaks into lumps large and small where three like ones of four bands made three even lobes; of four sides,
    // twisted half a side from band to band, so that each is an eight-sided lump seen from the side, and its leaves'
    // picture turns only at its corners (`LeavesRun::ByCorner`): each triangle costs its setting up whatever its
    // size, and from afar a crown is a few dozen pixels across, where its leaves' grain and not its facets make it
    // read as leaves. Each darker at its foot and where it turns into the core, so that the gaps between the lumps
    // lie in shade.
    constexpr int kFarSides = 4;
    constexpr float kFarRimShade = 0.34f, kFarFootShade = 0.28f;
    // Lit almost wholly as the crown's mass is where it lies, as a painter shades a ball of leaves: lit as its own
    // ball as well, each lump caught the light over its own flat top and fell dark under it, and the crown read as a
    // few cut gems side by side rather than one soft mass whose lumps break its outline.
    constexpr float kFarRoundness = 0.1f;
    // The lower lumps a little darker than the higher, over the crown's own shade, so that its top is lit and its
    // underside in shade.
    constexpr float kLowerShade = 0.2f;
    spreadClusters(
        centre, radii * 0.94f, design.farClusters, design.farSizes, design.farLowest, random,
        [&](Vec3 middle, Vec3 size, float tone) {
            const float up = normalized((middle - centre) / radii).y;
            const float lit = tone * lerp(1 - kLowerShade, 1.f, glm::smoothstep(-0.4f, 0.9f, up));
            lumps.push_back(layClump(middle, size, mass, leaves, (clusterHue(middle) * hue).shaded(lit), random,
                                     kFarSides, 0.2f, design.farBands, kFarFootShade, kFarRoundness, slot::Foliage,
                                     kFarRimShade, LeavesRun::ByCorner));
        },
        design.farStandsOut, design.rounder);
}

/// A crown seen from the distance, where it is a few pixels across: one lumpy ball of four sides, twisted half a side
/// from band to band, that fills the box of the far crown's leaves, `reached`, lit over its top and darker at its
/// foot, so that it keeps the far crown's silhouette, leaning as its clusters lean, and two or three tones in a fifth
/// of its faces.
void addDistantCrown(MeshBuilder& b, const Bounds& reached, const Mass& mass, Leaves leaves, Random& random,
                     Color hue) {
    // A ball of three bands reaches 0.9 of its radii round its middle and 0.95 of them at its poles.
    constexpr Vec3 kFills{1.08f, 1.04f, 1.08f};
    constexpr float kFootShade = 0.3f; // how much darker its foot is than its top
    addClump(b, reached.centre(), reached.size() / 2.f * kFills, mass, leaves, hue.shaded(0.98f), random, 4, 0.12f, 3,
             kFootShade, 1, slot::Foliage, 0, LeavesRun::ByCorner);
}

/// What casts a near crown's shadow in place of its clusters: three flat discs of ragged lobes through its middle, one
/// level and two upright and crossed, so that from a high sun or a low one the shadow is a mass of leaves with a
/// scalloped edge, where the shadow map's texels blurred the clusters' small lumps into one oval. Its lobes' sizes go
/// by where the crown stands in its model, the same wherever the model is built.
void addCrownShadow(MeshBuilder& b, Vec3 centre, Vec3 radii) {
    constexpr int kLobes = 7, kEachLobe = 3;
    // Out from the middle, of the crown's radius, at the notch between two lobes and at the two shoulders of a lobe.
    constexpr std::array kAcross{0.62f, 0.98f, 0.98f};
    const auto scope = b.scope();
    b.slot(slot::CrownShadow).color(kWhite);
    const float turn = kPi * valueNoise(Vec2{centre.x + centre.y, centre.z}, 89);
    const auto disc = [&](Vec3 across, Vec3 up, float twist) {
        std::vector<Vertex> corners{{centre, kUp, Vec2(0), kWhite}};
        Mesh::Indices triangles;
        for (int i = 0; i < kLobes * kEachLobe; ++i) {
            const int lobe = i / kEachLobe;
            const float size =
                lerp(0.82f, 1.12f, valueNoise(Vec2{static_cast<float>(lobe) * 1.7f + twist, centre.x - centre.z}, 97));
            const float reach = kAcross[static_cast<size_t>(i % kEachLobe)] * (i % kEachLobe == 0 ? 1 : size);
            const float angle = 2 * kPi * (static_cast<float>(i) / (kLobes * kEachLobe)) + twist;
            corners.push_back(
                {centre + (across * std::cos(angle) + up * std::sin(angle)) * reach, kUp, Vec2(0), kWhite});
            const auto here = static_cast<std::uint32_t>(1 + i);
            const auto next = static_cast<std::uint32_t>(1 + (i + 1) % (kLobes * kEachLobe));
            triangles.insert(triangles.end(), {0, here, next});
        }
        b.skinOver(corners, triangles);
    };
    const Vec3 side{std::cos(turn), 0, std::sin(turn)}, other{-side.z, 0, side.x};
    disc(side * radii.x, other * radii.z, 0);
    disc(side * radii.x, kUp * radii.y, 0.4f);
    disc(other * radii.z, kUp * radii.y, 0.9f);
}

/// Many small clusters of leaves over a dark core. Near, all of them; far, from the same design, the core and a few
/// larger clusters over its upper part with fewer sides; near, each cluster's leaf cards break its outline. Cameras
/// keep out of the box round the near ones.
void addCrown(Sketch& s, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, const CrownDesign& design,
              Color hue = kWhite) {
    // As far as a cluster's lumps reach.
    constexpr Vec3 kReach{1.22f, 1.14f, 1.22f};
    // Near, the clusters lie further in, and their leaf cards reach out to where the lumps did.
    constexpr float kNearClusters = 0.82f;
    // How much of a near cluster's light comes from its own round rather than the crown's mass: lit as its own ball,
    // each cluster under a lamp by night was bright over its top and dark under it, a crown of separate facets.
    constexpr float kNearRoundness = 0.4f;
    // How much darker a cluster is where it turns into the crown than where it faces out of it.
    constexpr float kClusterRimShade = 0.3f;
    // Of the way up from the crown's middle, the top of the band round its sides where its rim is loose sprays; its
    // foot and the sprays' size are the design's.
    constexpr float kSidesFrom = 0.5f;
    // How much darker the core is at its foot than over its top, so that its underside, seen between the lowest
    // clusters, domes up into shade rather than ending in a flat cut as light as its sides.
    constexpr float kCoreFootShade = 0.35f;
    // Far off, less: its clusters' feet are in shade over it.
    constexpr float kFarCoreFootShade = 0.2f;
    constexpr float kCore = 0.7f; // of the crown's radii
    // The upward share of the way out of the crown's skin under which a cluster hangs under it.
    constexpr float kFootFacesDown = -0.3f;
    const Mass mass = massOf(centre, radii);
    const Bounds room{centre - radii * kReach, centre + radii * kReach};
    // Near by, its leaves cast no shadow of their own: the lobes below cast it. Its core and clusters are laid out
    // first and skinned once all are, so that what lies wholly inside the others is left out.
    std::vector<Lump> lumps;
    lumps.push_back({clumpRings(centre, radii * kCore, random, 6, 0.13f, 3),
                     centre,
                     hue.shaded(0.88f),
                     {kCoreFootShade, 1, slot::Crown}});
    // Far off, the core and a few larger clusters, laid out here and skinned together once the clusters are, so that
    // what of them lies wholly inside the others is left out there too.
    std::vector<Lump> farLumps;
    farLumps.push_back(layClump(centre, radii * 0.84f, mass, leaves, hue.shaded(0.94f), random, 6, 0.13f, 3,
                                kFarCoreFootShade, 1, slot::Foliage, 0, LeavesRun::ByCorner));
    // Small clusters, each standing its own way out of the mass, so that the outline is ragged: the cards of one
    // lie out past the lumps of the next. Round its sides, where the crown meets the sky seen from the road, every
    // other one is a loose spray of cards with no clump under it, a little larger, so that the light breaks through
    // the leaves at its rim between the lumps, rather than the crown ending in a solid heap of them; a spray is a
    // fifth of a clump's triangles.
    int around = 0;
    spreadClusters(
        centre, radii * kNearClusters, design.clusters, design.sizes, -0.45f, random,
        [&](Vec3 middle, Vec3 size, float tone) {
            const Color shade = (clusterHue(middle) * hue).shaded(tone);
            const float up = normalized((middle - centre) / radii).y;
            if (up < kSidesFrom && up > design.spraysDownTo && around++ % 2 == 1) {
                addLeafSpray(s.detail, middle, size * design.sprayGrows, mass, leaves, shade, room);
                return;
            }
            std::vector<Points> rings = clumpRings(middle, size, random, 5, 0.18f, design.bands);
            // Under the crown, where its skin faces down, a cluster's upper half turns into the core and the
            // clusters round it, and no eye outside sees more of it than the crease where it meets them: its top
            // runs straight in from its middle to its pole, a band of facets fewer.
            if (mass.outOfSkin(middle).y < kFootFacesDown) rings.erase(rings.end() - 2);
            lumps.push_back({std::move(rings), middle, shade, {0, kNearRoundness, slot::Crown, kClusterRimShade}});
            addLeafCards(s.detail, middle, size, mass, leaves, shade, room, 2);
        },
        {0.25f, 0.85f}, design.rounder);
    skinLumps(s.detail, lumps, mass, leaves);
    addCrownShadow(s.detail, centre, radii);
    Random far(random.bits());
    addFarClusters(farLumps, centre, radii, mass, leaves, far, hue, design);
    // The core first, as it was drawn when each was skinned alone: where a cluster meets it at one depth, along their
    // creases, the cluster still shows.
    skinLumps(s.farOnly, farLumps, mass, leaves, true);
    // The distant crown fills what the far crown's lumps reach, the hidden parts of them as well.
    Bounds farLeaves;
    for (const Lump& lump : farLumps)
        for (const Points& ring : lump.rings)
            for (const Vec3& p : ring) farLeaves.include(p);
    addDistantCrown(s.distant, farLeaves, mass, leaves, far, hue);
    s.canopy(room.min, room.max);
}

/// The bark's shade at a corner of a trunk or a bough: darker towards the foot, where the soil splashes it and the
/// crown's shade is deepest, and in soft streaks along it, by `up` m up it and `around` it in radians.
float barkShade(float up, float around) {
    const float streak = lerp(0.8f, 1.14f, valueNoise(Vec2{around * 1.6f, up * 0.7f}, 71));
    // Ridges and the furrows between them, three times round: on six sides, a furrow at every other corner.
    const float ridges = 1 + 0.16f * std::cos(3 * around);
    return lerp(0.52f, 1.f, glm::smoothstep(-0.3f, 1.5f, up)) * streak * ridges;
}

/// Each kind's bark: an oak's grey-brown, a lime's browner, a maple's grey, a cherry's red-brown, a poplar's pale grey
/// and a pine's warm brown, so that the trunks along a street are not all one brown.
Color barkOf(Tree kind) {
    constexpr std::array kBarks{Color::hex(0x6E5B49), Color::hex(0x7A5C42), Color::hex(0x7C7064),
                                Color::hex(0x6E4436), Color::hex(0x958F80), Color::hex(0x86583A)};
    return kBarks[static_cast<size_t>(kind)];
}

/// A trunk from under the ground to `top` m, flared at its foot and tapering from `radii.x` to `radii.y`, its bark in
/// its corners' colours; and boughs that fork from it at `forkY` up and out to each of `boughs`, so that it branches
/// into the crown rather than ending in it as a bare pole.
void addTrunk(MeshBuilder& b, float top, Vec2 radii, int sides, float forkY, std::span<const Vec3> boughs, Color bark) {
    const auto scope = b.scope();
    const std::size_t kept = b.vertexCount();
    b.slot(slot::Plain).color(bark).smooth(80);
    b.lathe({{radii.x * 1.5f, -0.5f}, {radii.x * 1.08f, 0.35f}, {radii.y, top}}, sides);
    // Three-sided and shaded round, so that each corner is kept once for the faces that meet there.
    b.smooth(130);
    for (const Vec3& tip : boughs) b.cone({0, forkY - 0.3f, 0}, tip, radii.y * 0.85f, radii.y * 0.3f, 3, false);
    b.shadeAfter(kept, [](const Vertex& corner) {
        return barkShade(corner.position.y, std::atan2(corner.position.z, corner.position.x));
    });
}

/// Boughs from the fork of a crown `radii` across round `centre`, `count` of them spread round and up into its
/// underside, each ending `reach` of the way out to its rim.
std::vector<Vec3> boughsInto(Vec3 centre, Vec3 radii, int count, float reach, float turn) {
    std::vector<Vec3> tips;
    for (int i = 0; i < count; ++i) {
        const float angle = turn + 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        const float out = reach * (i % 2 ? 0.85f : 1.f);
        tips.push_back(centre +
                       Vec3{std::cos(angle) * radii.x * out, -radii.y * 0.32f, std::sin(angle) * radii.z * out});
    }
    return tips;
}

/// How one of a kind's few builds differs from the first, so that a row of one kind is not one crown repeated: its
/// crown's proportions and height, the turn of its boughs, its clusters' count (one fewer or one more, so that the
/// kind's triangles stay the same over its builds) and where the clusters fall, and its leaves' hue.
struct TreeBuild {
    Vec3 spread{1};  ///< of the crown's radii
    float lower = 0; ///< m that the crown's middle stands lower, so that no build's top is higher than the first's
    int clusters = 0;
    Color hue = kWhite;
    float turn = 0; ///< radians, of its boughs
};
constexpr std::array<TreeBuild, kTreeBuilds> kBuilds{{
    {},
    {{1.07f, 0.92f, 1.02f}, 0.21f, -1, {1.03f, 1.01f, 0.9f}, 1.1f},
    {{0.93f, 1.f, 1.05f}, 0.05f, 1, {0.93f, 0.97f, 1.02f}, 2.3f},
}};

Model makeTree(Tree kind, int build) {
    constexpr std::array kLeaves{Leaves::Deep,    Leaves::Fresh, Leaves::Autumn,
                                 Leaves::Blossom, Leaves::Lime,  Leaves::Pine};
    const Leaves leaves = kLeaves[static_cast<size_t>(kind)];
    const TreeBuild& own = kBuilds[static_cast<size_t>(build)];
    Random random(static_cast<unsigned>(kind) + 1 + 1000 * static_cast<unsigned>(build));
    Sketch s;
    // Far off, a plain spike, its foot in the same shade as near by; a pine's up through its tiers, where it shows
    // between them.
    const bool isPine = kind == Tree::Pine;
    s.proxy.slot(slot::Plain)
        .color(barkOf(kind))
        .cone({0, -0.5f, 0}, {0, isPine ? 9.5f : 7.f, 0}, isPine ? 0.34f : 0.42f, 0, 3, false);
    s.proxy.shadeAfter(0, [](const Vertex& corner) { return barkShade(corner.position.y, 0); });
    if (isPine) {
        // Near by, nine boughs a tier; far off, the same tiers of four. The trunk runs up through them, seen between
        // each tier's top and the underside of the next.
        addTrunk(s.detail, 9.f, {0.32f, 0.08f}, 6, 0, {}, barkOf(kind));
        addPine(s.detail, kPineTiers, 9, &s.detail);
        addPine(s.farOnly, kPineTiers, 4, nullptr, true);
        // From the distance, three tiers of three boughs: still a pine's jagged skirts, one over another.
        addPine(s.distant, kDistantPineTiers, 3, nullptr, true);
        for (const PineTier& tier : kPineTiers) {
            // The tips droop below the tier's foot.
            const Bounds room = pineTierRoom(tier);
            s.canopy(room.min, room.max);
        }
    } else if (kind == Tree::Poplar) {
        // A narrow column of many small, round clusters, where fewer larger ones drawn out to its height read as a
        // heap of eggs; of three bands each, so that the many cost about the triangles that the few did. Far off,
        // four clusters down its length where three sat on its top.
        const Vec3 centre = Vec3{0, 6.2f, 0} - kUp * own.lower, radii = Vec3{1.45f, 4.3f, 1.45f} * own.spread;
        const CrownDesign column{.clusters = 19 + own.clusters,
                                 .sizes = {0.22f, 0.28f},
                                 .bands = 4,
                                 .rounder = 0.85f,
                                 .farClusters = 4,
                                 .farSizes = {0.36f, 0.42f},
                                 .farStandsOut = Vec2(0.55f),
                                 .farBands = 3,
                                 .farLowest = -0.3f,
                                 .sprayGrows = 1.f,
                                 .spraysDownTo = -0.15f};
        addTrunk(s.detail, 4.6f, {0.3f, 0.16f}, 6, 3, boughsInto(centre, radii, 3, 0.56f, 0.7f + own.turn),
                 barkOf(kind));
        addCrown(s, centre, radii, leaves, random, column, own.hue);
    } else {
        const Vec3 centre = Vec3{0, 5.8f, 0} - kUp * own.lower, radii = Vec3{3.1f, 2.6f, 3.1f} * own.spread;
        addTrunk(s.detail, 4.2f - own.lower, {0.32f, 0.18f}, 6, 3.2f - own.lower,
                 boughsInto(centre, radii, 3, 0.55f, static_cast<float>(kind) * 1.3f + own.turn), barkOf(kind));
        addCrown(s, centre, radii, leaves, random, {.clusters = 14 + own.clusters}, own.hue);
    }
    addShade(s.detail, {0, 0.04f, 0}, Vec2(2.6f), 0.3f);
    s.solid({Vec2(-0.28f), Vec2(0.28f)}, 4);
    Model model = s.finish({Vec2(-2.2f), Vec2(2.2f)});
    model.farStandsIn = true;
    return model;
}

} // namespace

const Model& tree(Tree kind, int build) {
    static std::array<std::array<std::unique_ptr<Model>, kTreeBuilds>, static_cast<size_t>(Tree::Count)> trees;
    // Each build is made the first time that it is asked for, which a town's builders may do from more than one
    // thread.
    static std::mutex making;
    const std::scoped_lock lock(making);
    // Pines are all of one build: their tiers' boughs already stray by where each tier lies.
    const auto b = static_cast<size_t>(kind == Tree::Pine ? 0 : std::clamp(build, 0, kTreeBuilds - 1));
    std::unique_ptr<Model>& model = trees[static_cast<size_t>(kind)][b];
    if (!model) model = std::make_unique<Model>(makeTree(kind, static_cast<int>(b)));
    return *model;
}

const Model& tree(Tree kind, Vec2 at) {
    return tree(kind, std::min(static_cast<int>(valueNoise(at * 0.61f, 79) * kTreeBuilds), kTreeBuilds - 1));
}

namespace {

/// One tree's crown in a wood's canopy, from above: where it stands, how far its crown spreads and how high it rises
/// over the ground, in m, whether it is a pine, whose crown narrows to a point, and its own leaves.
struct WoodCrown {
    Vec2 at;
    float spread, height;
    bool isPine;
    Leaves leaves;

    /// 0 at the crown's rim to 1 at its top, rounded over a broadleaf's and tapering on a pine's; under 0 outside it.
    float rise(Vec2 p) const {
        const float out = glm::distance(p, at) / spread;
        if (out >= 1) return -1;
        return isPine ? std::pow(1 - out, 0.8f) : std::sqrt(1 - out * out);
    }
};

/// A wood's canopy from afar: the crowns of its trees side by side, each rising out of the canopy that their
/// neighbours make, pines' points among them. `heightAt` gives its height over a point of the ground, the crown
/// that it is part of (if any) and how far up that crown it lies.
struct Canopy {
    std::vector<WoodCrown> crowns;
    float radius; ///< m, where the canopy meets the ground
    float floor;  ///< m up, of the canopy between the crowns, at its middle

    struct Height {
        float y, up;
        const WoodCrown* crown;
    };
    Height heightAt(Vec2 p) const {
        const float out = glm::length(p) / radius;
        // Nearly level out to near its rim, where it falls steeply, as a wood's edge is a wall of trees and not
        // the slope of a mound.
        Height height{floor * (1 - std::pow(out, 8.f)), 0, nullptr};
        for (const WoodCrown& crown : crowns) {
            const float rise = crown.rise(p);
            // It rises out of the canopy round it, which its rim meets.
            const float y = lerp(height.y * 0.7f, crown.height, rise) * (1 - 0.12f * out * out);
            if (rise > 0 && y > height.y) height = {y, rise, &crown};
        }
        return height;
    }
    /// Up the slope of the canopy, smoothly over the crowns and into the gaps between them.
    Vec3 normalAt(Vec2 p) const {
        constexpr float kStep = 1.5f; // m
        const float dx = heightAt(p + Vec2{kStep, 0}).y - heightAt(p - Vec2{kStep, 0}).y;
        const float dz = heightAt(p + Vec2{0, kStep}).y - heightAt(p - Vec2{0, kStep}).y;
        return normalized(Vec3{-dx, 2 * kStep, -dz} + kUp * 1.4f * kStep);
    }
};

/// m across a wood's foot; how far down in the land it is set.
constexpr float kWoodRadius = 33, kWoodGround = 4;

/// A ring of a wood's canopy round its pole: m out, and how many corners it has.
struct WoodRing {
    float out;
    int corners;
    float turn; ///< of a step between its corners
};

/// A wood's corners' places on the ground: the pole, then each ring's.
Points woodGrid(std::span<const WoodRing> rings) {
    Points grid{Vec3(0)};
    for (const WoodRing& ring : rings) {
        for (int i = 0; i < ring.corners; ++i) {
            const float angle = 2 * kPi * (static_cast<float>(i) + ring.turn) / static_cast<float>(ring.corners);
            grid.push_back(Vec3{std::cos(angle), 0, std::sin(angle)} * ring.out);
        }
    }
    return grid;
}

/// A wood's canopy, its crowns standing on every other corner of `crownRings` (but the last) and its skin on the
/// corners of `rings`, the last of which is its skirt down into the land.
void addWoodCanopy(MeshBuilder& b, std::span<const WoodRing> crownRings, std::span<const WoodRing> rings) {
    const Points grid = woodGrid(rings), crownGrid = woodGrid(crownRings);
    const size_t skirt = grid.size() - static_cast<size_t>(rings.back().corners);
    Random random(11);
    // A tall pine in its middle keeps its top on the skyline, where it is seen from any distance.
    Canopy canopy{{{Vec2(0), 6, 22, true, Leaves::Deep}}, kWoodRadius - 3, 10};
    // Each broadleaf crown in a green of its own, a yellow green, a fresh one or a deep one, so that crowns side by
    // side stand apart by their hue as a painter lays a wood in, rather than as one green mound; the pines deep.
    constexpr std::array kBroadleaves{Leaves::Lime, Leaves::Fresh, Leaves::Deep};
    // A crown on every other corner of each ring, the corners between them the gaps where the canopy falls
    // back, so that from any side the wood's outline is a run of crowns rising one behind another rather than
    // a mound with a few points on it; every third or so a pine, taller and narrower. Each crown's top is a
    // corner, and none is lost between them.
    for (size_t ring = 0; ring + 1 < crownRings.size(); ++ring) {
        const size_t first =
            1 + static_cast<size_t>(std::accumulate(crownRings.begin(), crownRings.begin() + static_cast<long>(ring), 0,
                                                    [](int sum, const WoodRing& r) { return sum + r.corners; }));
        for (int i = static_cast<int>(ring % 2); i < crownRings[ring].corners; i += 2) {
            const Vec3 spot = crownGrid[first + static_cast<size_t>(i)];
            const bool isPine = valueNoise(Vec2{spot.x, spot.z} * 0.21f, 19) > 0.62f;
            const float spread = isPine ? random.range(4.5f, 5.5f) : random.range(5.5f, 7.f);
            const float height = isPine ? random.range(15.f, 18.5f) : random.range(12.5f, 15.f);
            const auto hue = std::min(static_cast<size_t>(valueNoise(Vec2{spot.x, spot.z} * 0.33f, 23) * 3), size_t{2});
            canopy.crowns.push_back(
                {Vec2{spot.x, spot.z}, spread, height, isPine, isPine ? Leaves::Deep : kBroadleaves[hue]});
        }
    }
    // Its corners are coloured as its leaves: each crown in its own green, light and warm over its top and deeper down
    // its sides, the pines deeper still, and the gaps between the crowns a deep green in their shade. Seen only in
    // the haze, hundreds of metres off, which lays its pale blue grey over a third or more of every colour, the greens
    // are laid on deep and warm (little blue), so that the haze leaves them green and the crowns still stand apart
    // from the gaps, where lighter greens came out as pale mint lumps. One colour for each corner, and no picture.
    constexpr Color kWarmer{1.06f, 1.02f, 0.72f};
    constexpr float kGapShade = 0.55f;
    constexpr float kSkirtFacesOut = 0.6f; // of the way down
    constexpr float kSkirtShade = 0.25f;
    std::vector<Vertex> corners;
    for (size_t k = 0; k < grid.size(); ++k) {
        const Vec2 p{grid[k].x, grid[k].z};
        const Canopy::Height height = canopy.heightAt(p);
        const bool isPine = height.crown && height.crown->isPine;
        const bool isSkirt = k >= skirt;
        const float shade = isSkirt         ? kSkirtShade
                            : !height.crown ? kGapShade
                            : isPine        ? lerp(0.6f, 0.8f, height.up)
                                            : lerp(0.64f, 0.92f, height.up);
        const float drop = isSkirt ? kWoodGround + 1 : 0;
        const Color leaves = height.crown && !isSkirt ? leafColor(height.crown->leaves, height.up * 0.9f + 0.1f)
                                                      : leafColor(isSkirt ? Leaves::Deep : Leaves::Fresh, 0);
        // The skirt, the wood's edge under its crowns, faces down and out, as the shade under the boughs does: lit by
        // the ground's light alone, so that under the haze the wood stands dark at its foot and lit over its top.
        const Vec3 normal =
            isSkirt ? normalized(Vec3{p.x, 0, p.y} / kWoodRadius * kSkirtFacesOut - kUp) : canopy.normalAt(p);
        corners.push_back(
            {onGround(p, kWoodGround + height.y - drop), normal, Vec2(0), (leaves * kWarmer).shaded(shade)});
    }
    // Each ring stitched to the one inside it, going round both at once by their corners' angles.
    Mesh::Indices triangles;
    std::uint32_t inner = 0, innerCount = 1;
    for (size_t ring = 0; ring < rings.size(); ++ring) {
        const auto outer = inner + innerCount, outerCount = static_cast<std::uint32_t>(rings[ring].corners);
        const auto angle = [](std::uint32_t i, std::uint32_t count, float turn) {
            return (static_cast<float>(i) + turn) / static_cast<float>(count);
        };
        // Round the pole, only the ring's own steps.
        for (std::uint32_t i = innerCount == 1 ? 1 : 0, k = 0; i < innerCount || k < outerCount;) {
            const bool inward =
                k == outerCount || (i < innerCount && angle(i + 1, innerCount, ring == 0 ? 0 : rings[ring - 1].turn) <
                                                          angle(k + 1, outerCount, rings[ring].turn));
            const std::uint32_t here = inner + i % innerCount, out = outer + k % outerCount;
            if (inward) {
                triangles.insert(triangles.end(), {here, inner + (i + 1) % innerCount, out});
                ++i;
            } else {
                triangles.insert(triangles.end(), {here, outer + (k + 1) % outerCount, out});
                ++k;
            }
        }
        inner = outer, innerCount = outerCount;
    }
    const auto scope = b.scope();
    b.slot(slot::Plain).color(kWhite).skinOver(corners, triangles);
}

} // namespace

const Model& wood() {
    static const Model model = [] {
        // Rings round a pole: fewer corners further in, where the rings are shorter and the crowns fewer, and on the
        // skirt, which only falls into the land. The outer crowns, whose tops make the wood's outline on the skyline,
        // keep the corners that they stood on, so that they rise as steeply.
        constexpr std::array<WoodRing, 5> kRings{
            {{7, 6, 0}, {14, 12, 0.5f}, {21, 18, 0}, {28, 18, 0.5f}, {kWoodRadius, 12, 0}}};
        // From the distance, where its inner crowns are seen at a glancing angle behind the outer ones and a pixel is
        // 0.8 m or more, the same crowns, but its skin inside the two outer rings on one ring between them and the
        // pole: the outer rings and the skirt, which make its outline, on the same corners at the same heights.
        constexpr std::array<WoodRing, 4> kDistantRings{
            {{11, 6, 0.5f}, {21, 18, 0}, {28, 18, 0.5f}, {kWoodRadius, 12, 0}}};
        Sketch s;
        addWoodCanopy(s.detail, kRings, kRings);
        addWoodCanopy(s.farOnly, kRings, kRings);
        addWoodCanopy(s.distant, kRings, kDistantRings);
        return s.finish({Vec2(-22), Vec2(22)});
    }();
    return model;
}

const Model& shrubbery() {
    static const Model model = [] {
        Random random(12);
        Sketch s;
        Sketch::CloseUp& closeUp = s.closeUp(kCloseUpWithin);
        addBush(closeUp, {-0.7f, 0.6f, 0.5f}, {1.3f, 1.1f, 1.3f}, Leaves::Deep, random, 6);
        addBush(closeUp, {0.9f, 0.45f, 0.3f}, {1, 0.8f, 1}, Leaves::Fresh, random, 6);
        addFlowerBed(s.detail, {0, 0, -1}, 1.1f, random, &closeUp);
        return s.finish({Vec2(-1.9f), Vec2(1.9f)});
    }();
    return model;
}

float treeScale(float scale, Vec2 at) { return scale * lerp(0.88f, 1.f, valueNoise(at * 0.37f, 83)); }

const Model& gardenTree(Random& random, std::optional<Vec2> at) {
    constexpr std::array kMix{Tree::Oak,  Tree::Oak,    Tree::Oak,    Tree::Lime, Tree::Lime,   Tree::Lime,
                              Tree::Lime, Tree::Poplar, Tree::Poplar, Tree::Pine, Tree::Cherry, Tree::Maple};
    const Tree kind = random.pick(kMix);
    return at ? tree(kind, *at) : tree(kind);
}

namespace {

/// The room that the leaf cards of a bush's clusters may take: a little beyond its clusters, and not below its foot.
Bounds bushRoom(Vec3 centre, Vec3 radii) {
    constexpr Vec3 kReach{1.35f, 1.25f, 1.35f};
    return {centre - radii * Vec3{kReach.x, 0.9f, kReach.z}, centre + radii * kReach};
}

/// A bush, its clusters in `clusterBands` bands.
void addBush(MeshBuilder& b, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int sides, MeshBuilder* cards,
             int clusterBands) {
    // Each lump in a hue of its own, so that a bush reads as a heap of leaves rather than a few smooth lobes.
    constexpr int kClusters = 5;
    constexpr int kBands = 4; // each cluster's, as it draws from its source
    const Mass mass = massOf(centre, radii);
    // Its core and clusters laid out first and skinned once all are, so that what lies wholly inside the others is
    // left out.
    std::vector<Lump> lumps;
    lumps.push_back({clumpRings(centre, radii * 0.8f, random, sides, 0.13f, 3), centre, kWhite.shaded(0.92f)});
    // Its clusters draw on a source of their own, so that the rest of the caller's model comes out as it did
    // when a bush was one clump.
    Random own(static_cast<std::uint64_t>(std::abs(centre.x * 7919 + centre.y * 104729 + centre.z * 1299709)) + 1);
    spreadClusters(centre, radii, kClusters, {0.42f, 0.52f}, -0.25f, own, [&](Vec3 middle, Vec3 size, float tone) {
        // In fewer bands, from the same draws as in four.
        Random same = own;
        std::vector<Points> rings = clumpRings(middle, size, own, 5, 0.18f, kBands);
        if (clusterBands != kBands) rings = clumpRings(middle, size, same, 5, 0.18f, clusterBands);
        lumps.push_back({std::move(rings), middle, clusterHue(middle).shaded(tone)});
        if (cards)
            addLeafCards(*cards, middle, size, mass, leaves, clusterHue(middle).shaded(tone), bushRoom(centre, radii));
    });
    skinLumps(b, lumps, mass, leaves);
}

} // namespace

void addBush(MeshBuilder& b, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int sides, MeshBuilder* cards) {
    addBush(b, centre, radii, leaves, random, sides, cards, 4);
}

void addBush(Sketch::CloseUp& closeUp, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int sides) {
    // Beyond, its clusters in three bands rather than four, which round their tops as much within a pixel, and no
    // cards, whose edges are under a pixel there; drawn from a copy of the caller's source, which goes on as it did.
    Random same = random;
    addBush(closeUp.near, centre, radii, leaves, random, sides, &closeUp.near, 4);
    addBush(closeUp.beyond, centre, radii, leaves, same, sides, nullptr, 3);
}

void addThicket(MeshBuilder& near, MeshBuilder& far, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int lumps,
                Color tint) {
    // Lit as one mass a little smaller than the shrub, so that every lump's skin lies out in its light and only the
    // gaps between them fall into its shade.
    const Mass mass = massOf(centre, radii * 0.85f);
    // A shrub of a few rounded lumps standing on the ground side by side, the middle one the tallest and the rest
    // lower and of uneven sizes round it, each with a knob or two of leaves over its shoulder: so that its outline
    // rises and falls from one end to the other and rounds down to the ground at both, where a ring of like clumps
    // round a core read as a loaf with a flat top and cut ends. Laid out first, so that near and far are one shape.
    struct Lump {
        Vec3 middle, size;
        Color tone;
        bool isKnob;
    };
    std::vector<Lump> laid;
    const auto lumpOnGround = [&](Vec2 spot, Vec3 size, Color tone) {
        // Sunk a quarter of its height, so that its foot meets the ground rather than its round.
        laid.push_back({Vec3{centre.x + spot.x, size.y * 0.75f, centre.z + spot.y}, size, tone, false});
    };
    const float turn = random.range(0.f, 2 * kPi);
    lumpOnGround(random.insideUnitCircle() * Vec2{radii.x, radii.z} * 0.12f,
                 radii * Vec3{random.range(0.5f, 0.58f), random.range(0.68f, 0.78f), random.range(0.5f, 0.58f)},
                 tint.shaded(random.range(1.02f, 1.08f)));
    const int around = std::max(lumps - 1, 1);
    for (int i = 0; i < around; ++i) {
        const float angle = turn + 2 * kPi * (static_cast<float>(i) + random.range(-0.18f, 0.18f)) / around;
        const Vec2 spot = Vec2{std::cos(angle) * radii.x, std::sin(angle) * radii.z} * random.range(0.5f, 0.62f);
        const float wide = random.range(0.34f, 0.48f);
        lumpOnGround(spot, radii * Vec3{wide, random.range(0.36f, 0.52f), wide * random.range(0.85f, 1.1f)},
                     tint.shaded(random.range(0.92f, 1.04f)));
    }
    // Knobs over the lumps' shoulders, three on the middle one and two on each of the others, leaning a little in
    // towards the shrub's middle, so that its top is a run of small rounded heads that rises to the middle and not one
    // smooth curve, and its ends come down to the ground.
    const std::size_t lumpCount = laid.size();
    for (std::size_t i = 0; i < lumpCount; ++i) {
        const Lump lump = laid[i];
        const Vec3 outOfShrub =
            normalized(Vec3{lump.middle.x - centre.x, 0, lump.middle.z - centre.z} + Vec3{0.01f, 0, 0});
        for (int knob = 0; knob < (i == 0 ? 3 : 2); ++knob) {
            const float angle = random.range(0.f, 2 * kPi);
            const Vec3 side{std::cos(angle), 0, std::sin(angle)};
            const Vec3 towards = normalized(kUp * random.range(0.8f, 1.3f) + side * 0.6f - outOfShrub * 0.25f);
            const float scale = random.range(0.34f, 0.44f);
            laid.push_back({lump.middle + towards * lump.size * 0.8f,
                            Vec3((lump.size.x + lump.size.z) / 2, lump.size.y, (lump.size.x + lump.size.z) / 2) * scale,
                            lump.tone.shaded(random.range(1.02f, 1.1f)), true});
        }
    }
    // Near by, each lump of six sides and four bands and each knob of five, lumpy at their rims, darker at their foot
    // and where they turn in, so that the gaps between them read as shade in the shrub; and leaf cards out of each,
    // which break its outline into leaves. Far off, the same lumps and knobs in fewer faces.
    constexpr float kOwnShade = 0.16f, kRimShade = 0.14f, kRoundness = 0.5f;
    // The cards a sixth longer than the lump's size and a little paler than its skin, so that they reach out past
    // its round where they catch the light: as long as the lump and in its own tone, the few that showed from the
    // track melted into it, and at 15 to 25 m the shrub read as a heap of soft stones. Longer still, they stood its
    // ends up square.
    constexpr float kCardsReach = 1.15f, kCardsLit = 1.06f;
    const Bounds room = bushRoom(centre, radii);
    Random nearRandom(random.bits()), farRandom(random.bits());
    for (const Lump& lump : laid) {
        const float ragged = lump.isKnob ? 0.2f : 0.24f;
        addClump(near, lump.middle, lump.size, mass, leaves, lump.tone, nearRandom, lump.isKnob ? 5 : 6, ragged,
                 lump.isKnob ? 3 : 4, kOwnShade, kRoundness, slot::Foliage, kRimShade);
        addLeafCards(near, lump.middle, lump.size * kCardsReach, mass, leaves, lump.tone.shaded(kCardsLit), room,
                     lump.isKnob ? 2 : 3);
        // Its fewer faces a little larger, so that they reach as far as the rounder ones between their corners.
        addClump(far, lump.middle, lump.size * 1.08f, mass, leaves, lump.tone, farRandom, lump.isKnob ? 4 : 5, ragged,
                 lump.isKnob ? 2 : 3, kOwnShade, kRoundness, slot::Foliage, kRimShade);
    }
}

namespace {

/// Sprays of leaves standing up from `foot`, `cards` of them turned evenly about the upright through it, each leaning
/// a little its own way, so that from any side some are seen whole: a tuft of leaves at the end of a twig, with sky
/// between its leaves where a clump would be a solid lump. Lit as `mass` is there and shaded by `tone`.
void addSprayTuft(MeshBuilder& b, Vec3 foot, Vec2 size, const Mass& mass, Leaves leaves, Color tone, int cards = 3) {
    const auto scope = b.scope();
    b.slot(slot::LeafCard).color(tone).uvArea(Vec2(0), Vec2(1));
    // Turned by where it stands, the same wherever it is built.
    const float turn = kPi * valueNoise(Vec2{foot.x + foot.y, foot.z}, 59);
    for (int card = 0; card < cards; ++card) {
        const float angle = turn + kPi * static_cast<float>(card) / static_cast<float>(cards);
        const Vec3 across = Vec3{std::cos(angle), 0, std::sin(angle)} * (size.x / 2);
        const Vec3 lean = glm::cross(kUp, normalized(across)) * (size.y * (card % 2 ? 0.3f : -0.3f));
        const Vec3 tip = kUp * size.y + lean;
        const auto corner = [&](Vec3 p, Vec2 share) {
            const Color shade = mass.shadeAt(p).shaded(sprayShade(leaves, mass.latitude(p)));
            return Vertex{p, leafNormal(p, mass, foot + kUp * (size.y / 2)), sprayUv(leaves, share), shade};
        };
        b.face({corner(foot - across, {0, 0}), corner(foot - across + tip, {0, 1}), corner(foot + across + tip, {1, 1}),
                corner(foot + across, {1, 0})});
    }
}

} // namespace

void addScrub(Sketch& s, Vec3 foot, Vec3 radii, Leaves leaves, Random& random, int stems, Color tint) {
    constexpr Color kTwig = Color::hex(0x8A7358);
    constexpr float kGoldenAngle = 2.39996f; // radians
    const Vec3 centre = foot + kUp * radii.y;
    const Mass mass = massOf(centre, radii);
    MeshBuilder& b = s.shell;
    // Where a twig ends on the bush's outline, `up` from its middle (-1 its foot, 1 its top) and `around` it.
    const auto outlineAt = [&](float up, float around, float reach) {
        const float level = std::sqrt(1 - up * up);
        return centre + Vec3{std::cos(around) * level, up, std::sin(around) * level} * radii * reach;
    };
    // Far off, a small clump of leaves at each twig's tip; near by, in its place, a smaller tuft of leaf sprays, and
    // two more along the twig, each wider than tall, so that the bush is twigs and sparse layers of leaves along them
    // with sky between, rather than a ball at the end of each bare stick. The sprays cast no shadow: near by the
    // bush's shade on the ground is its twigs' and a soft one under it, not the clumps' blocks.
    constexpr float kTuft = 0.8f; // of the far clump's size
    const auto tuftAt = [&](Vec3 middle, float size, Color tone) {
        addSprayTuft(s.detail, middle - kUp * (size * 0.4f), Vec2{size * 3.4f, size * 1.4f}, mass, leaves, tone);
    };
    const auto clumpAt = [&](Vec3 middle, float size, int sides) {
        const Vec3 radiiOf = Vec3(size) * Vec3{1, 0.75f, 1};
        const Color tone = tint.shaded(random.range(0.9f, 1.05f));
        addClump(s.proxy, middle, radiiOf, mass, leaves, tone, random, sides, 0.22f, 3, 0.24f);
        tuftAt(middle, size * kTuft, tone);
        return tone;
    };
    // A bare spur past a twig's last leaves, as a thorn bush's twigs stand out of its leaves.
    const auto spurAt = [&](Vec3 from, Vec3 way, float length, float thick) {
        const auto scope = s.detail.scope();
        s.detail.slot(slot::Plain)
            .color(kTwig)
            .cone(from, from + normalized(way) * length, thick, thick * 0.2f, 3, false);
    };
    for (int stem = 0; stem < stems; ++stem) {
        const float around = static_cast<float>(stem) * kGoldenAngle + random.range(-0.3f, 0.3f);
        const float up = lerp(0.8f, -0.4f, (static_cast<float>(stem) + 0.5f) / static_cast<float>(stems));
        // Each from its own spot of the ground, as scrub grows in a clump of stems rather than on one trunk.
        const Vec2 rooted = random.insideUnitCircle() * 0.25f * Vec2{radii.x, radii.z};
        const Vec3 from = foot + Vec3{rooted.x, -0.1f, rooted.y};
        const Vec3 tip = outlineAt(up, around, random.range(0.72f, 0.92f));
        const float thick = random.range(0.03f, 0.045f);
        {
            const auto scope = b.scope();
            b.slot(slot::Plain)
                .color(kTwig.shaded(random.range(0.85f, 1.1f)))
                .cone(from, tip, thick, thick * 0.3f, 3, false);
        }
        // A fork partway up, to a lower tip beside it, and leaves at the end of each.
        const Vec3 fork = lerp(from, tip, random.range(0.4f, 0.6f));
        const Vec3 side = outlineAt(std::max(up - 0.35f, -0.3f), around + (random.value() < 0.5f ? -0.55f : 0.55f),
                                    random.range(0.65f, 0.85f));
        {
            const auto scope = b.scope();
            b.slot(slot::Plain).color(kTwig).cone(fork, side, thick * 0.6f, thick * 0.2f, 3, false);
        }
        const float size = glm::length(Vec2{radii.x, radii.z}) * random.range(0.14f, 0.18f);
        const Color tone = clumpAt(tip, size, 5);
        clumpAt(side, size * 0.8f, 4);
        // Near by, leaves along the twig between its fork and its tip, a little out from it; and spurs past both
        // tips.
        for (const float t : {0.4f, 0.7f}) {
            const Vec3 along = lerp(fork, tip, t);
            tuftAt(along + normalized(Vec3{along.x - centre.x, 0, along.z - centre.z}) * (size * 0.3f),
                   size * lerp(0.55f, 0.7f, t), tone.shaded(lerp(0.88f, 0.96f, t)));
        }
        spurAt(tip, tip - from, size * 0.9f, thick * 0.35f);
        spurAt(side, side - fork, size * 0.7f, thick * 0.25f);
    }
    addShade(s.detail, foot + kUp * 0.04f, Vec2{radii.x, radii.z} * 1.05f, 0.35f);
}

void addLeafTier(MeshBuilder& b, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int sides, Color tint,
                 float lumps) {
    // Height and breadth of each ring, from the underside up: a flat rim, then a low dome. Ragged sideways far more
    // than up and down, so that the layer stays flat.
    constexpr std::array<Vec2, 4> kRings{{{-0.6f, 0}, {0, 1}, {0.6f, 0.62f}, {1, 0}}};
    constexpr Vec3 kRagged{0.2f, 0.06f, 0.2f};
    // The rim's points reach out and fall back in turn, in sprays of leaves, each drooping at its tip by its own
    // share of the layer's thickness, so that from the side the rim is a ragged fringe and not a lens's clean edge.
    constexpr float kSprayIn = 0.5f;
    constexpr Vec2 kDroop{0.3f, 1.1f};
    const float twist = random.value();
    std::vector<Points> rings;
    for (const Vec2& ring : kRings) {
        Points points = ringOf(centre + kUp * radii.y * ring.x, Vec2{radii.x, radii.z} * ring.y, sides, twist);
        for (size_t i = 0; ring.y == 1 && i < points.size(); ++i) {
            const bool isTip = i % 2 == 0;
            const Vec3 out = points[i] - centre;
            const float reach = isTip ? random.range(1.f, 1.32f) : kSprayIn;
            const float droop = isTip ? random.range(kDroop.x, kDroop.y) * radii.y : 0;
            points[i] = centre + Vec3{out.x, 0, out.z} * reach + kUp * (out.y - droop);
        }
        if (ring.y > 0) {
            for (Vec3& point : points) point += random.insideUnitSphere() * radii * kRagged;
        }
        // The clusters over its top: every other point of the dome raised, the rest sunk, each by its own share.
        for (size_t i = 0; lumps > 0 && ring.x > 0 && ring.y > 0 && i < points.size(); ++i)
            points[i].y += radii.y * lumps * (i % 2 == 0 ? random.range(0.3f, 1.f) : -random.range(0.f, 0.5f));
        rings.push_back(std::move(points));
    }
    // Its underside in the shade of its own leaves and its top in the sun, so that from afar a tier reads as a
    // layer of leaves and not as a plate of one tone; the sprays' tips catch the light and the gaps between them lie
    // in shade, and its top is dappled in clumps, lit and shaded by where they lie, so that it is not a smooth slab.
    constexpr std::array kShades{0.44f, 0.8f, 1.f, 1.1f};
    std::vector<std::vector<float>> shaded;
    for (size_t r = 0; r < kShades.size(); ++r) {
        auto& ring = shaded.emplace_back(static_cast<size_t>(sides), kShades[r]);
        for (size_t i = 0; kRings[r].y > 0 && i < ring.size(); ++i) {
            const Vec3 p = rings[r][i];
            const float dapple = lerp(0.84f, 1.14f, valueNoise(Vec2{p.x, p.z} * 1.3f + p.y, 37));
            ring[i] *= kRings[r].y == 1 ? (i % 2 == 0 ? 1.1f : 0.62f) * lerp(0.94f, 1.06f, dapple) : dapple;
        }
    }
    const auto scope = b.scope();
    b.slot(slot::Foliage).color(tint.shaded(random.range(0.94f, 1.04f)));
    addFoliage(b, rings, centre, massOf(centre, radii), leaves, shaded);
}

namespace {

/// Leaves grown out since a hedge of `plan` was last clipped, standing a little proud of its top's edges and over its
/// ends' shoulders, so that its outline against the lawn or the road behind is leaves and not a ruled line: cards of
/// its fringe (`Leaves::Hedge`'s sprays), each wider than the gap to the next, so that along an edge they run
/// together into one ragged line of lobes, each card's foot in the skin's shoulder and its lobes leaning out and up
/// past it. `topAt` is how high the skin's top stands over a point of the plan, on that point's side of its middle,
/// so that a card stands as far over its skin where the top lifts or dips and where it rounds over at an end;
/// `footIn` how far in from its sides its shoulder is deep enough under its top to hide a card's foot; and `shoulder`
/// and `top` the colours of the skin's corners over its shoulders and over its top. A card's foot is lit and
/// coloured as the shoulder that it grows out of, in the hedge's shade, and its lobes, seen over the top, as the
/// top's leaves, facing up as they do: so that they read as the top's own leaves and not as sprigs stuck on, by
/// night too, when the lamps light both alike from above and only their colours tell them apart. Every pixel of them
/// runs the cut-out leaves' program, seen over the top as much as against what is behind it, so they are no larger or
/// closer than the outline needs.
template <class Top>
void addHedgeSprays(MeshBuilder& b, const Rect& plan, const Top& topAt, float footIn, Color shoulder, Color top) {
    constexpr float kApart = 0.3f; // m between cards along an edge
    constexpr float kFootShade = 0.94f;
    const bool isAlongX = plan.size().x > plan.size().y;
    const Vec2 lengthwise = isAlongX ? Vec2{1, 0} : Vec2{0, 1}, crosswise{lengthwise.y, lengthwise.x};
    const float length = isAlongX ? plan.size().x : plan.size().y, depth = isAlongX ? plan.size().y : plan.size().x;
    const Vec2 start = plan.centre() - lengthwise * (length / 2);
    Random random(static_cast<unsigned>(std::abs(plan.min.x * 53 + plan.min.y * 29)) + 11);
    Random tips(static_cast<unsigned>(std::abs(plan.min.x * 31 + plan.min.y * 47)) + 5);
    const float pictureShade = sprayShade(Leaves::Hedge, 1);
    const Color footLit = shoulder.shaded(0.88f * pictureShade * kFootShade), lobesLit = top.shaded(pictureShade);
    const auto scope = b.scope();
    b.slot(slot::LeafCard).uvArea(Vec2(0), Vec2(1));
    // A card from its foot at `spot`, `tip` long, `across` to each side of its middle line, its lobes `proud` over
    // the skin's top all along its width (`tipped` m higher at one side and lower at the other), its foot lit as the
    // shoulder facing `outward`, which leans `lean` from upright.
    const auto fringe = [&](Vec2 spot, float proud, Vec3 tip, Vec3 across, Vec3 outward, float lean, float tipped = 0) {
        const Vec2 side{across.x, across.z};
        const float highest = std::max({topAt(spot - side), topAt(spot), topAt(spot + side)});
        const Vec3 foot = onGround(spot, highest + proud - tip.y);
        const Vec3 footNormal = normalized(outward * std::sin(lean) + kUp * std::cos(lean));
        const float tone = random.range(0.92f, 1.06f);
        const auto corner = [&](Vec3 p, Vec2 share) {
            const bool isLobe = share.y > 0;
            return Vertex{p, isLobe ? kUp : footNormal, sprayUv(Leaves::Hedge, share),
                          (isLobe ? lobesLit : footLit).shaded(tone)};
        };
        b.face({corner(foot - across, {0, 0}), corner(foot + tip - across + kUp * tipped, {0, 1}),
                corner(foot + tip + across - kUp * tipped, {1, 1}), corner(foot + across, {1, 0})});
    };
    // Along each long edge of the top, leaning out over the side, short of where the ends round over.
    const int along = std::max(2, roundToInt(length / kApart));
    const float spacing = length / static_cast<float>(along);
    const float endsIn = std::min(0.45f, length * 0.2f); // m
    for (const float side : {-1.f, 1.f}) {
        const float inset = std::min(footIn, depth * 0.3f);
        for (int i = 0; i < along; ++i) {
            const float at = std::clamp((static_cast<float>(i) + 0.5f + random.range(-0.25f, 0.25f)) * spacing, endsIn,
                                        length - endsIn);
            const Vec2 spot = start + lengthwise * at + crosswise * (side * (depth / 2 - inset));
            const float lean = random.range(0.2f, 0.6f), size = random.range(0.85f, 1.15f);
            const float turn = random.range(-0.15f, 0.15f);
            const Vec3 outward = normalized(onGround(crosswise * side + lengthwise * turn, 0));
            const Vec3 tip = (outward * std::sin(lean) + kUp * std::cos(lean)) * (0.18f * size);
            const Vec3 across = normalized(glm::cross(tip, outward)) * (0.28f * size);
            // Of uneven heights, and tipped one way or the other along the edge, so that near by the fringe is a
            // line of lobes rising and falling rather than a run of level bars laid along the top.
            fringe(spot, random.range(0.03f, 0.07f), tip, across, outward, 0.6f, tips.range(-0.035f, 0.035f));
        }
    }
    // Over each end's rounded shoulder, fanned round it, leaning out over where it falls away, so that an end's
    // outline is leaves too.
    if (length < 1) return;
    constexpr float kEndFoot = 0.38f; // m in from the end
    for (const float end : {-1.f, 1.f}) {
        for (const float fan : {-0.85f, 0.f, 0.85f}) {
            const Vec2 out = lengthwise * (end * std::cos(fan)) + crosswise * std::sin(fan);
            const Vec2 spot = plan.centre() + lengthwise * (end * (length / 2 - kEndFoot)) + out * 0.05f;
            const float lean = random.range(0.7f, 0.95f), size = random.range(0.9f, 1.1f);
            const Vec3 outward = onGround(out, 0);
            const Vec3 tip = (outward * std::sin(lean) + kUp * std::cos(lean)) * (0.17f * size);
            const Vec3 across = normalized(glm::cross(tip, outward)) * (0.17f * size);
            fringe(spot, random.range(0.04f, 0.07f), tip, across, outward, 0.8f);
        }
    }
}

} // namespace

void addHedge(Sketch& sketch, const Rect& plan, float height) {
    constexpr float kSeenFromFar = 16; // m long
    MeshBuilder& b = glm::length(plan.size()) > kSeenFromFar ? sketch.shell : sketch.detail;
    const auto scope = b.scope();
    b.slot(slot::Foliage).color(kWhite);
    // A clipped hedge's plan has rounded ends, and its sides swell a little, fullest halfway up, then round over its
    // shoulders into a top that is all but flat, as shears leave it. Each row of the skin is the plan's outline drawn
    // in by `inset` (out where it is less than nought) at its share of the height, and shaded from the foot in shade
    // to the top in the sun.
    // Its ends round over more than its sides, by `endIn` m further in along its length, so that seen from the side
    // an end is not a square corner.
    struct Row {
        float up, inset, lean, v; ///< share of the height; m in, or of the half depth at the top two; normal up; cell
        float endIn;
    };
    // Its foot is drawn in a little, where the shears have left bare stems under the leaves that overhang them, and
    // its ends round over from halfway up, as a hedge clipped to a rounded end is, rather than standing square.
    constexpr std::array<Row, 5> kRows{{{0, 0.04f, -0.25f, 0, 0.06f},
                                        {0.5f, -0.07f, 0.1f, 0.4f, 0.12f},
                                        {0.88f, 0.04f, 0.6f, 0.7f, 0.36f},
                                        {0.98f, 0.5f, 1.4f, 0.88f, 0.56f},
                                        {1.01f, 1, 3, 1, 0.62f}}};
    const Vec2 half = plan.size() / 2.f, planMiddle = plan.centre();
    const float halfDepth = std::min(half.x, half.y);
    const float rounding = halfDepth * 0.92f; // m, the ends' corners in plan: an end is all but a half round
    // The outline: four straight runs, the first along -y, and four quarter circles, and how long each is, in m.
    const std::array<float, 8> runs{2 * (half.x - rounding), rounding * kPi / 2,      2 * (half.y - rounding),
                                    rounding * kPi / 2,      2 * (half.x - rounding), rounding * kPi / 2,
                                    2 * (half.y - rounding), rounding * kPi / 2};
    const float around = std::accumulate(runs.begin(), runs.end(), 0.f);
    // A point of the outline drawn in by `inset`, and its outward direction in plan, at `along` m round it.
    const Vec2 lengthwise = half.x >= half.y ? Vec2{1, 0} : Vec2{0, 1};
    const auto outline = [&](float along, float inset, float endIn) -> std::pair<Vec2, Vec2> {
        constexpr std::array<Vec2, 4> kCorners{{{1, -1}, {1, 1}, {-1, 1}, {-1, -1}}};
        const Vec2 box = glm::max(half - inset - lengthwise * endIn, Vec2(0));
        const float radius = std::max(rounding - inset, 0.f);
        size_t run = 0;
        while (run + 1 < runs.size() && along > runs[run]) along -= runs[run++];
        const float share = runs[run] > 0 ? clamp01(along / runs[run]) : 0;
        const size_t corner = run / 2;
        const bool isRound = run % 2 == 1;
        const float angle = kPi / 2 * (static_cast<float>(corner) - 1 + (isRound ? share : 0));
        const Vec2 out{std::cos(angle), std::sin(angle)};
        // A quarter circle round its corner, or a straight run to it from the one before.
        const Vec2 straight = glm::max(box - radius, Vec2(0));
        const Vec2 centre = isRound ? kCorners[corner] * straight
                                    : glm::mix(kCorners[(corner + 3) % 4], kCorners[corner], share) * straight;
        return {planMiddle + centre + out * radius, out};
    };
    // Clipped leaves, a cell of them about as wide as the hedge is tall, each the last one mirrored so that they
    // meet without a seam: corners at every cell's edge, and more round the ends.
    const float cell = std::max(0.8f, height * 0.9f);
    const int cells = 2 * std::max(1, roundToInt(around / cell / 2));
    // Corners at every half cell, four to each of the lumps below: on a lump's middle, down its flanks and in the
    // crease. A long hedge, drawn from any distance, keeps a corner a cell, on each lump's middle and in each crease.
    const int stopsACell = &b == &sketch.detail ? 2 : 1;
    std::vector<float> stops;
    for (int i = 0; i < cells * stopsACell; ++i)
        stops.push_back(around * static_cast<float>(i) / static_cast<float>(cells * stopsACell));
    float reached = 0;
    for (size_t run = 0; run < runs.size(); reached += runs[run++]) {
        if (run % 2 == 0) continue;
        for (const float share : {0.f, 1 / 3.f, 2 / 3.f, 1.f}) stops.push_back(reached + runs[run] * share);
    }
    std::ranges::sort(stops);
    const auto [last, end] = std::ranges::unique(stops, [](float p, float q) { return q - p < 0.05f; });
    stops.erase(last, end);
    if (around - stops.back() < 0.05f) stops.pop_back();
    const auto uAt = [&](float along) {
        const float t = std::fmod(along / around * static_cast<float>(cells), 2.f);
        return t < 1 ? t : 2 - t;
    };
    // Its leaves have grown unevenly since it was clipped: its sides swell and fall back by a few cm, and its
    // shoulders rise and dip, from one corner to the next, so that its outline is never a ruled line.
    constexpr float kSwell = 0.07f, kLift = 0.08f, kLumps = 0.45f; // m
    const auto seed = static_cast<unsigned>(std::abs(plan.min.x * 13 + plan.min.y * 7)) % 1000;
    const auto uneven = [&](float along, float row) {
        return 2 * valueNoise({along / kLumps, row * 1.7f + static_cast<float>(seed)}, 61) - 1;
    };
    // Its leaves are in the shade of the hedge's own mass towards its foot, and in soft masses lighter and darker
    // along it, a metre or so across, as the clipped growth stands out and falls back, so that under the night's
    // even light it still reads as leaves over a mass rather than as a box.
    // Deepest at its foot, under the overhanging leaves, and in the creases there most of all.
    // Its top no lighter than the lawn's lit blades round it, nor a more saturated green.
    constexpr std::array kRowShades{0.56f, 0.86f, 1.f, 1.1f, 1.18f};
    // Over its shoulders and top the leaves face the sky and the sun, and are a warmer, yellower green.
    constexpr Color kSunlit{1.1f, 1.f, 0.83f, 1};
    constexpr std::array kRowSunlit{0.f, 0.f, 0.3f, 0.7f, 1.f};
    const auto sunlit = [&](size_t row) { return lerp(kWhite, kSunlit, kRowSunlit[row]); };
    constexpr std::array kCreaseShades{0.24f, 0.14f, 0.12f, 0.12f, 0.12f};
    const auto dapple = [&](float along, float row) {
        return lerp(0.82f, 1.1f, valueNoise({along / 1.4f, row * 0.55f + static_cast<float>(seed)}, 67));
    };
    // And its top rises and falls in broad swells along its length, the same across its depth, as growth since the
    // last clipping stands higher in some places than others, so that a long hedge's top is not one ruled line.
    // Over those swells, smaller ones a few shoots across.
    const float rises = std::min(0.22f, height * 0.19f); // m
    const auto riseAt = [&](Vec2 point) {
        const float lengthAlong = glm::dot(point - plan.min, lengthwise);
        const float broad = 2 * valueNoise({lengthAlong / 1.8f, static_cast<float>(seed) * 0.37f}, 73) - 1;
        const float small = 2 * valueNoise({lengthAlong / 0.7f, static_cast<float>(seed) * 0.53f}, 79) - 1;
        return rises * (broad * 0.8f + small * 0.35f);
    };
    // Its long sides have grown out in rounded lumps two cells long, as the shrubs that it is made of bulge between
    // the creases where they meet: each lump stands out of the side and rises over the top, turned to the light on
    // its one flank and from it on the other, and its creases lie in shade, so that its face and its top line read
    // as billows of leaves rather than as a box's sides.
    const bool isAlongX = plan.size().x > plan.size().y;
    const float length = isAlongX ? plan.size().x : plan.size().y;
    // m from each end of the plan, where the top has rounded over, within which the lumps fade out.
    const float lumpsEnd = 0.6f + std::min(plan.size().x, plan.size().y) * 0.25f;
    constexpr float kBulge = 0.1f, kBulgeRise = 0.08f;         // m either way of the side's and the top's own
    constexpr float kBulgeLight = 2.5f;                        // how much further its normals turn than its surface
    const float lump = 2 * around / static_cast<float>(cells); // m
    struct Lump {
        float out, slope; ///< -1 in a crease to 1 on a lump's middle; its change round the outline a m
    };
    const auto lumpAt = [&](float along, Vec2 point, Vec2 out) -> Lump {
        // On the long sides only, short of the ends.
        const float onSide = glm::smoothstep(0.5f, 0.9f, std::abs(glm::dot(out, Vec2{lengthwise.y, lengthwise.x})));
        const float lengthAlong = glm::dot(point - plan.min, lengthwise);
        const float fromEnds = std::min(lengthAlong, length - lengthAlong);
        const float weight = onSide * glm::smoothstep(lumpsEnd * 0.6f, lumpsEnd + 0.3f, fromEnds);
        const float phase = 2 * kPi * along / lump;
        return {weight * std::cos(phase), -weight * std::sin(phase) * 2 * kPi / lump};
    };
    std::vector<Vertex> skin;
    for (size_t r = 0; r < kRows.size(); ++r) {
        const Row& row = kRows[r];
        const float inset = row.up > 0.95f ? row.inset * halfDepth : row.inset;
        const bool isTop = r + 1 == kRows.size(), isShoulder = row.up > 0.8f && !isTop;
        // The lumps stand out most halfway up, and rise most over the shoulders.
        const float bulges = isTop ? 0 : std::sin(kPi * std::min(row.up, 1.f) * 0.8f + 0.25f);
        const float lifts = isShoulder ? 1 : 0;
        for (const float along : stops) {
            auto [point, out] = outline(along, inset, row.endIn);
            const Lump bulge = lumpAt(along, point, out);
            if (!isTop) point += out * (kSwell * uneven(along, static_cast<float>(r)) + kBulge * bulges * bulge.out);
            const float up = height * row.up + (isShoulder ? kLift * uneven(along, 7) : 0) +
                             riseAt(point) * glm::smoothstep(0.5f, 1.f, row.up) + kBulgeRise * lifts * bulge.out;
            // Turned along the outline, where it runs, by the lump's slope.
            const Vec3 onward{-out.y, 0, out.x};
            const Vec3 normal = normalized(
                Vec3{out.x, 0, out.y} + kUp * row.lean -
                onward * (kBulgeLight * (kBulge * bulges + kBulgeRise * lifts) * bulge.slope * (1 + row.lean)));
            // The creases in shade down the face; over the shoulders, where the top's light is, the lumps only lit.
            const float crease = row.up > 0.95f ? std::max(bulge.out, 0.f) : bulge.out;
            const float shade = kRowShades[r] * dapple(along, static_cast<float>(r)) * (1 + kCreaseShades[r] * crease);
            skin.push_back(
                {onGround(point, up), normal, leafUv(Leaves::Hedge, {uAt(along), row.v}), sunlit(r).shaded(shade)});
        }
    }
    Mesh::Indices triangles;
    const auto facet = [&](std::uint32_t p, std::uint32_t q, std::uint32_t r) {
        const Vec3 a = skin[p].position, c = skin[q].position, d = skin[r].position;
        const Vec3 across = glm::cross(c - a, d - a);
        if (glm::length(across) < 1e-6f) return;
        if (glm::dot(across, skin[p].normal + skin[q].normal + skin[r].normal) < 0) std::swap(q, r);
        triangles.insert(triangles.end(), {p, q, r});
    };
    const auto ring = static_cast<std::uint32_t>(stops.size());
    for (std::uint32_t row = 0; row + 1 < kRows.size(); ++row) {
        for (std::uint32_t i = 0; i < ring; ++i) {
            const std::uint32_t next = (i + 1) % ring;
            facet(row * ring + i, (row + 1) * ring + i, row * ring + next);
            facet(row * ring + next, (row + 1) * ring + i, (row + 1) * ring + next);
        }
    }
    b.uvArea(Vec2(0), Vec2(1)).skinOver(skin, triangles);
    sketch.solid(plan, height);
    // Near by, its edges are leafy: sprays grown out since it was clipped break the box's outline. They are under
    // two pixels from the middle distance on, and a long hedge is seen from afar without them.
    // How high its top stands along its length on either side of its middle: the highest of the rows over its
    // shoulders and its middle there, each a run of straight facets between its corners.
    const Vec2 crosswise{lengthwise.y, lengthwise.x};
    std::array<std::vector<Vec2>, 5> topRows; // lengthwise and up: each shoulder row by side, and the top's middle
    for (size_t r = 2; r < kRows.size(); ++r) {
        for (size_t i = 0; i < stops.size(); ++i) {
            const Vec3 p = skin[r * stops.size() + i].position;
            const Vec2 point{p.x, p.z};
            const size_t run = r + 1 == kRows.size() ? 4 : (r - 2) * 2 + (glm::dot(point - planMiddle, crosswise) > 0);
            topRows[run].push_back({glm::dot(point - plan.min, lengthwise), p.y});
        }
    }
    for (auto& run : topRows) std::ranges::sort(run, {}, [](Vec2 p) { return p.x; });
    const auto topAt = [&](Vec2 point) {
        const float lengthAlong = glm::dot(point - plan.min, lengthwise);
        const float across = glm::dot(point - planMiddle, crosswise);
        float top = 0;
        for (size_t run = 0; run < topRows.size(); ++run) {
            const bool isOtherSide = run < 4 && (run % 2 == 1 ? across < -0.01f : across > 0.01f);
            const std::vector<Vec2>& row = topRows[run];
            const auto next = std::ranges::lower_bound(row, lengthAlong, {}, [](Vec2 p) { return p.x; });
            if (isOtherSide || next == row.begin() || next == row.end()) continue;
            const Vec2 before = *(next - 1), after = *next;
            top =
                std::max(top, lerp(before.y, after.y, (lengthAlong - before.x) / std::max(after.x - before.x, 1e-3f)));
        }
        return top;
    };
    // Its cards' feet in from its sides where its shoulder has risen to within a card's depth under its top, between
    // the rows that round it over.
    constexpr float kFootDeep = 0.09f; // m
    const Row &side = kRows[2], &shoulder = kRows[3], &top = kRows[4];
    const float risen = clamp01((height * (top.up - side.up) - kFootDeep) / (height * (shoulder.up - side.up)));
    const float footIn = lerp(side.inset, shoulder.inset * halfDepth, risen);
    addHedgeSprays(sketch.nearLeaves, plan, topAt, footIn, sunlit(3).shaded(kRowShades[3]),
                   sunlit(4).shaded(kRowShades[4]));
}

namespace {

/// A small round flower head: a ring round its middle between two poles, each corner's normal out from its middle so
/// that it is lit as a ball, its foot in the leaves' shade and its top lighter.
void addFloret(MeshBuilder& b, Vec3 middle, float radius, int sides = 4) {
    std::vector<Vertex> corners;
    const auto corner = [&](Vec3 out, float shade) {
        corners.push_back({middle + out * Vec3{radius, radius * 0.7f, radius}, out, Vec2(0), kWhite.shaded(shade)});
    };
    corner(-kUp, 0.7f);
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
        corner(normalized(Vec3{std::cos(angle), 0.25f, std::sin(angle)}), 0.92f);
    }
    corner(kUp, 1.05f);
    Mesh::Indices triangles;
    const auto top = static_cast<std::uint32_t>(sides + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(sides); ++i) {
        const std::uint32_t here = 1 + i, next = 1 + (i + 1) % static_cast<std::uint32_t>(sides);
        triangles.insert(triangles.end(), {0, here, next, top, next, here});
    }
    b.skinOver(corners, triangles);
}

} // namespace

namespace {

constexpr std::array kBlooms{Color::hex(0xF2607A), kYellow, kChalk, Color::hex(0xB07BE0), kOrange};

/// Plants standing on the ground at `groundY`, each at its spot and spread, their flower heads `heads` times the usual
/// size and, beyond a close-up's distance, `headsBeyond` of them a plant: a rounded mound of leaves lit on its own,
/// sunlit on its top and in shade at its foot, and each in flower, three large heads in a clump over its top (with
/// every other one in flower, four small heads each, a bed seen from the road read as green bushes dotted with colour
/// rather than as flowers). The first is the bed's middle one, a little larger and paler in flower. Near by, three leaf
/// cards round each one's shoulder, so that its outline is leaves rather than a ring of facets; beyond a close-up's
/// distance each plant a mound of four sides and no cards, and its three heads of three sides: the mound's outline and
/// its heads' colour the same within a pixel there.
void addFloweringPlants(MeshBuilder& to, const std::vector<std::pair<Vec2, float>>& plants, float groundY, Color bloom,
                        float twist, Random own, bool isNear, float heads = 1, int headsBeyond = 3) {
    for (size_t i = 0; i < plants.size(); ++i) {
        const auto [at, spread] = plants[i];
        const float half = std::min(spread * 0.75f, 0.38f) * own.range(0.85f, 1.1f) * (i == 0 ? 1.25f : 1);
        const Vec3 middle = onGround(at, groundY + half * 0.85f);
        const Vec3 radii{spread, half, spread};
        const Mass mass = massOf(middle, radii);
        const float tone = own.range(0.92f, 1.04f);
        if (isNear) {
            addClump(to, middle, radii, mass, Leaves::Fresh, tone, own, 5, 0.2f, 3);
        } else {
            // Drawing from the source as the near one does, so that the heads lie where they do near by.
            Random same = own;
            MeshBuilder unused;
            addClump(unused, middle, radii, mass, Leaves::Fresh, tone, own, 5, 0.2f, 3);
            addClump(to, middle, radii, mass, Leaves::Fresh, tone, same, 4, 0.2f, 3);
        }
        // Low on it, under the flowers over its top, which cards as high as its crown hid.
        for (int card = 0; isNear && card < 3; ++card) {
            const float turn = twist * 2 * kPi + static_cast<float>(i) + 2 * kPi * static_cast<float>(card) / 3;
            const Vec3 out = normalized(Vec3{std::cos(turn), -0.15f, std::sin(turn)});
            addLeafCards(to, middle + out * radii * 0.55f, radii * 0.6f, mass, Leaves::Fresh,
                         clusterHue(middle).shaded(tone), bushRoom(middle, radii), 1);
        }
        const auto scope = to.scope();
        to.slot(slot::Plain);
        const Color colour = i == 0 ? lerp(bloom, kWhite, 0.35f) : bloom;
        for (int head = 0; head < 3; ++head) {
            const Vec2 offset = own.insideUnitCircle() * (spread * 0.5f);
            const float up = half * 1.05f * std::sqrt(std::max(0.f, 1 - glm::dot(offset, offset) / (spread * spread)));
            const Color shade = lerp(colour.shaded(own.range(0.94f, 1.06f)), kWhite, own.range(0.f, 0.2f));
            const float size = own.range(0.14f, 0.19f) * heads;
            if (!isNear && head >= headsBeyond) continue;
            to.color(shade);
            addFloret(to, onGround(at + offset, middle.y + up), size, isNear ? 4 : 3);
        }
    }
}

} // namespace

void addFlowerBed(MeshBuilder& b, Vec3 centre, float radius, Random& random, Sketch::CloseUp* closeUp) {
    constexpr Color kSoil = Color::hex(0x5E4A36);
    // The caller's source is drawn from as often as a bed always has, so that what the caller lays after it comes
    // out as it did; the bed's own plants draw on a source of their own.
    for (int i = 0; i < 12; ++i) random.insideUnitSphere();
    const Color bloom = random.pick(kBlooms);
    const float twist = random.value();
    Random own(static_cast<std::uint64_t>(std::abs(centre.x * 7919 + centre.z * 1299709)) + 5);
    {
        const auto scope = b.scope();
        b.slot(slot::Plain)
            .color(kSoil)
            .floor(regularPolygon({centre.x, centre.z}, radius * 1.04f, 10), centre.y + 0.03f);
    }
    // Separate plants over dark soil, one in the middle and a ring round it.
    const int around = std::clamp(roundToInt(radius * radius * 2.2f), 5, 7);
    std::vector<std::pair<Vec2, float>> plants{{Vec2{centre.x, centre.z}, radius * 0.3f}};
    for (const Vec3& spot : ringOf(centre, Vec2(radius * 0.68f), around, twist))
        plants.emplace_back(Vec2{spot.x, spot.z} + own.insideUnitCircle() * (radius * 0.06f),
                            radius * own.range(0.22f, 0.28f));
    if (!closeUp) return addFloweringPlants(b, plants, centre.y, bloom, twist, own, true);
    addFloweringPlants(closeUp->near, plants, centre.y, bloom, twist, own, true);
    addFloweringPlants(closeUp->beyond, plants, centre.y, bloom, twist, own, false);
}

void addPlanting(Sketch::CloseUp& closeUp, const Rect& bed, float y, Random& random) {
    const Color bloom = random.pick(kBlooms);
    const float twist = random.value();
    Random own(static_cast<std::uint64_t>(std::abs(bed.min.x * 7919 + bed.min.y * 1299709)) + 11);
    // Plants along the bed, staggered to its back and front in turn, each a little off its place and of its own size.
    const int count = std::max(2, roundToInt(bed.size().x / 0.5f));
    const float step = bed.size().x / static_cast<float>(count), breadth = bed.size().y;
    std::vector<std::pair<Vec2, float>> plants;
    for (int i = 0; i < count; ++i) {
        const float side = i % 2 == 0 ? -0.2f : 0.2f;
        const Vec2 spot{bed.min.x + step * (static_cast<float>(i) + 0.5f) + own.range(-0.06f, 0.06f),
                        bed.centre().y + (side + own.range(-0.06f, 0.06f)) * breadth};
        plants.emplace_back(spot, std::min(step * 0.66f, breadth * 0.36f) * own.range(0.85f, 1.1f));
    }
    // Their heads smaller, as the plants are, and beyond, where each is a pixel, one a plant.
    constexpr float kHeads = 0.6f;
    addFloweringPlants(closeUp.near, plants, y, bloom, twist, own, true, kHeads);
    addFloweringPlants(closeUp.beyond, plants, y, bloom, twist, own, false, kHeads, 1);
}

} // namespace kb::art
