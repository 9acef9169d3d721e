#include "art/city/nature.hpp"

#include <array>

namespace kb::art {
namespace {

using namespace colors;

/// How far round a crown, in m, one cell of leaves reaches before it runs back.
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

    /// An even number, so that the leaves run back to where they started.
    int waves() const { return 2 * std::max(1, roundToInt(kPi * radius / kLeavesAcross)); }
    /// 0 at its foot to 1 at its top, evenly over its curve, so that leaves on its top are not drawn out.
    float latitude(Vec3 p) const {
        const float halfHeight = std::max((top - bottom) / 2, 0.01f);
        const Vec3 out = (p - Vec3{centre.x, (top + bottom) / 2, centre.z}) / Vec3{radius, halfHeight, radius};
        return 1 - std::acos(glm::clamp(normalized(out).y, -1.f, 1.f)) / kPi;
    }
};

/// The mass of an ellipsoid of leaves.
Mass massOf(Vec3 centre, Vec3 radii) {
    return {centre, centre.y - radii.y, centre.y + radii.y, std::max(radii.x, radii.z)};
}

/// Skins rings of points, the lowest first. A corner's normal leans out from the mass and a little from the clump's
/// own middle, and is the same for every facet that meets there, so that the leaves are shaded smoothly.
void addFoliage(MeshBuilder& b, const std::vector<Points>& rings, Vec3 centre, const Mass& mass, Leaves leaves) {
    const auto corner = [&](Vec3 p) {
        const Vec3 normal =
            glm::normalize(normalized(p - mass.centre) * 0.65f + normalized(p - centre) * 0.6f + kUp * 0.3f);
        const Vec2 share{aroundMass(p - mass.centre, mass.waves()), mass.latitude(p)};
        return Vertex{p, normal, leafUv(leaves, share)};
    };
    const auto facet = [&](Vec3 p, Vec3 q, Vec3 r) {
        if (glm::cross(q - p, r - p) == Vec3(0)) return;
        b.face({corner(p), corner(q), corner(r)});
    };
    for (size_t ring = 0; ring + 1 < rings.size(); ++ring) {
        const Points &low = rings[ring], &high = rings[ring + 1];
        for (size_t i = 0; i < low.size(); ++i) {
            const size_t next = (i + 1) % low.size();
            facet(low[i], high[i], low[next]);
            facet(low[next], high[i], high[next]);
        }
    }
}

/// `twist` is in steps between the ring's points.
Points ringOf(Vec3 centre, Vec2 radii, int sides, float twist) {
    Points ring;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * kPi * (i + twist) / sides;
        ring.push_back(centre + Vec3{std::cos(angle) * radii.x, 0, std::sin(angle) * radii.y});
    }
    return ring;
}

/// A ball of leaves, lumpy by `ragged` of its size: `sides` round, in tone `tone` of its swatch.
void addClump(MeshBuilder& b, Vec3 centre, Vec3 radii, const Mass& mass, Leaves leaves, float tone, Random& random,
              int sides, float ragged = 0.13f) {
    const int bands = sides > 6 ? 4 : 3;
    std::vector<Points> rings;
    for (int band = 0; band <= bands; ++band) {
        const bool isPole = band == 0 || band == bands;
        // The rings lie nearer the poles than evenly, which fills the ball out.
        const float latitude = kPi * (isPole ? static_cast<float>(band) / bands : (band - 0.15f) / (bands - 0.3f));
        const Vec3 middle = centre - kUp * radii.y * std::cos(latitude) * (isPole ? 0.95f : 1);
        Points ring =
            ringOf(middle, isPole ? Vec2(0) : Vec2{radii.x, radii.z} * std::sin(latitude) * 1.08f, sides, 0.5f * band);
        if (!isPole) {
            for (Vec3& point : ring) point += random.insideUnitSphere() * radii * ragged;
        }
        rings.push_back(std::move(ring));
    }
    const auto scope = b.scope();
    b.slot(slot::Foliage).color(kWhite.shaded(tone));
    addFoliage(b, rings, centre, mass, leaves);
}

/// A tier of a pine's boughs: a rim of tips that reach out and droop, and fall back between them.
void addPineTier(MeshBuilder& b, float fromY, float toY, float radius, int boughs) {
    const Vec3 base{0, fromY, 0};
    Points rim;
    for (int i = 0; i < 2 * boughs; ++i) {
        const bool isTip = i % 2 == 0;
        const float angle = kPi * static_cast<float>(i) / static_cast<float>(boughs);
        const float reach = radius * (isTip ? 1 : 0.7f);
        rim.push_back(base + Vec3{std::cos(angle) * reach, isTip ? -0.3f : 0.25f, std::sin(angle) * reach});
    }
    const auto scope = b.scope();
    b.slot(slot::Foliage).color(kWhite);
    addFoliage(b, {Points(rim.size(), base + kUp * 0.5f), rim, Points(rim.size(), {0, toY, 0})}, base,
               {{0, (fromY + toY) / 2, 0}, fromY - 0.3f, toY, radius}, Leaves::Pine);
}

/// Clusters of leaves over an ellipsoid round a dark core, each a shade of its own, the highest lightest. Near, all of
/// them; far, from the same design, the core and the highest cluster with fewer sides. Cameras keep out of the box
/// round the near ones.
void addCrown(Sketch& s, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int clusters) {
    // As far as a cluster's lumps reach.
    constexpr Vec3 kReach{1.22f, 1.14f, 1.22f};
    constexpr float kGoldenAngle = 2.39996f; // radians, which spreads points evenly round
    const Mass mass = massOf(centre, radii);
    addClump(s.detail, centre, radii * 0.74f, mass, leaves, 0.9f, random, 6);
    addClump(s.proxy, centre, radii * 0.86f, mass, leaves, 0.95f, random, 6);
    for (int i = 0; i < clusters; ++i) {
        const float up = lerp(0.8f, -0.4f, (static_cast<float>(i) + 0.5f) / static_cast<float>(clusters));
        const float around = static_cast<float>(i) * kGoldenAngle + random.range(-0.3f, 0.3f);
        const float level = std::sqrt(1 - up * up);
        const Vec3 direction{std::cos(around) * level, up, std::sin(around) * level};
        const float size = random.range(0.42f, 0.52f);
        const Vec3 middle = centre + direction * radii * (0.95f - size);
        const float tone = lerp(0.94f, 1.06f, (up + 0.4f) / 1.2f) * random.range(0.96f, 1.04f);
        addClump(s.detail, middle, radii * size, mass, leaves, tone, random, 5);
        if (i == 0) addClump(s.proxy, middle, radii * size, mass, leaves, tone, random, 4);
    }
    s.canopy(centre - radii * kReach, centre + radii * kReach);
}

Model makeTree(Tree kind) {
    constexpr std::array kLeaves{Leaves::Deep,    Leaves::Fresh, Leaves::Autumn,
                                 Leaves::Blossom, Leaves::Lime,  Leaves::Pine};
    const Leaves leaves = kLeaves[static_cast<size_t>(kind)];
    Random random(static_cast<unsigned>(kind) + 1);
    Sketch s;
    s.detail.slot(slot::Plain).color(kBark).cone({0, -0.5f, 0}, {0, 4.2f, 0}, 0.32f, 0.18f, 5, false);
    s.proxy.slot(slot::Plain).color(kBark).cone({0, -0.5f, 0}, {0, 7, 0}, 0.42f, 0, 3, false);
    if (kind == Tree::Pine) {
        for (int tier = 0; tier < 3; ++tier) {
            const float from = 1.8f + 2.1f * tier, to = 6 + 2.1f * tier, radius = 2.9f - 0.65f * tier;
            addPineTier(s.detail, from, to, radius, 5);
            // The tips droop below the tier's foot.
            s.canopy({-radius, from - 0.3f, -radius}, {radius, to, radius});
        }
        addPineTier(s.proxy, 1.8f, 10.2f, 2.9f, 4);
    } else if (kind == Tree::Poplar) {
        addCrown(s, {0, 6.2f, 0}, {1.8f, 4.3f, 1.8f}, leaves, random, 6);
    } else {
        addCrown(s, {0, 5.8f, 0}, {3.1f, 2.6f, 3.1f}, leaves, random, 7);
    }
    addShade(s.detail, {0, 0.04f, 0}, Vec2(2.6f), 0.3f);
    s.solid({Vec2(-0.28f), Vec2(0.28f)}, 4);
    return s.finish({Vec2(-2.2f), Vec2(2.2f)});
}

} // namespace

const Model& tree(Tree kind) {
    static const auto trees = [] {
        std::array<Model, static_cast<size_t>(Tree::Count)> models;
        for (size_t i = 0; i < models.size(); ++i) models[i] = makeTree(static_cast<Tree>(i));
        return models;
    }();
    return trees[static_cast<size_t>(kind)];
}

const Model& wood() {
    static const Model model = [] {
        Random random(11);
        Sketch s;
        for (const Vec3& spot : ringOf({0, 6, 0}, Vec2(17), 3, 0.2f)) {
            addBush(s.shell, spot, Vec3{17, 12, 17} * random.range(0.85f, 1.15f), Leaves::Deep, random);
        }
        for (const Vec3& spot : ringOf({0, -6, 0}, Vec2(24), 3, 0.7f)) {
            const auto scope = s.shell.at(spot);
            addPineTier(s.shell, 0, 32, 9, 5);
        }
        return s.finish({Vec2(-22), Vec2(22)});
    }();
    return model;
}

const Model& shrubbery() {
    static const Model model = [] {
        Random random(12);
        Sketch s;
        addBush(s.detail, {-0.7f, 0.6f, 0.5f}, {1.3f, 1.1f, 1.3f}, Leaves::Deep, random, 6);
        addBush(s.detail, {0.9f, 0.45f, 0.3f}, {1, 0.8f, 1}, Leaves::Lime, random, 6);
        addFlowerBed(s.detail, {0, 0, -1}, 1.1f, random);
        return s.finish({Vec2(-1.9f), Vec2(1.9f)});
    }();
    return model;
}

const Model& gardenTree(Random& random) {
    constexpr std::array kMix{Tree::Oak,  Tree::Oak,    Tree::Oak,    Tree::Lime, Tree::Lime,   Tree::Lime,
                              Tree::Lime, Tree::Poplar, Tree::Poplar, Tree::Pine, Tree::Cherry, Tree::Maple};
    return tree(random.pick(kMix));
}

void addBush(MeshBuilder& b, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int sides) {
    addClump(b, centre, radii, massOf(centre, radii), leaves, 1, random, sides);
}

void addThicket(MeshBuilder& b, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int clumps) {
    const Mass mass = massOf(centre, radii);
    addClump(b, centre, radii * Vec3{0.6f, 0.75f, 0.6f}, mass, leaves, 0.92f, random, 6);
    for (int i = 0; i < clumps; ++i) {
        const float around = 2 * kPi * (static_cast<float>(i) + random.range(-0.2f, 0.2f)) / static_cast<float>(clumps);
        const Vec2 spot = Vec2{std::cos(around), std::sin(around)} * random.range(0.42f, 0.56f);
        const Vec3 size = radii * random.range(0.44f, 0.56f);
        const Vec3 middle = centre + Vec3{spot.x * radii.x, random.range(-0.15f, 0.25f) * radii.y, spot.y * radii.z};
        addClump(b, middle, size, mass, leaves, random.range(0.96f, 1.06f), random, 5);
    }
}

void addLeafTier(MeshBuilder& b, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int sides) {
    // Height and breadth of each ring, from the underside up: a flat rim, then a low dome. Ragged sideways far more
    // than up and down, so that the layer stays flat.
    constexpr std::array<Vec2, 4> kRings{{{-0.6f, 0}, {0, 1}, {0.6f, 0.62f}, {1, 0}}};
    constexpr Vec3 kRagged{0.18f, 0.06f, 0.18f};
    const float twist = random.value();
    std::vector<Points> rings;
    for (const Vec2& ring : kRings) {
        Points points = ringOf(centre + kUp * radii.y * ring.x, Vec2{radii.x, radii.z} * ring.y, sides, twist);
        if (ring.y > 0) {
            for (Vec3& point : points) point += random.insideUnitSphere() * radii * kRagged;
        }
        rings.push_back(std::move(points));
    }
    const auto scope = b.scope();
    b.slot(slot::Foliage).color(kWhite.shaded(random.range(0.94f, 1.04f)));
    addFoliage(b, rings, centre, massOf(centre, radii), leaves);
}

void addHedge(Sketch& sketch, const Rect& plan, float height) {
    constexpr float kSeenFromFar = 16; // m long
    MeshBuilder& b = glm::length(plan.size()) > kSeenFromFar ? sketch.shell : sketch.detail;
    const auto scope = b.scope();
    b.slot(slot::Foliage).color(kWhite);
    // Clipped leaves, a cell of them about as wide as the hedge is tall, each the last one mirrored so that they
    // meet without a seam; the sides shaded below, the top in the sun.
    const float cell = std::max(0.8f, height * 0.9f);
    const auto cellsAlong = [&](float length) { return std::max(1, roundToInt(length / cell)); };
    const auto uAt = [](int i) { return static_cast<float>(i % 2); };
    const Vec3 up{0, height, 0};
    const std::array corners{onGround(plan.min), Vec3{plan.max.x, 0, plan.min.y}, onGround(plan.max),
                             Vec3{plan.min.x, 0, plan.max.y}};
    for (size_t side = 0; side < corners.size(); ++side) {
        const Vec3 left = corners[side], right = corners[(side + 1) % corners.size()];
        const int cells = cellsAlong(glm::distance(left, right));
        for (int i = 0; i < cells; ++i) {
            const Vec3 from = glm::mix(left, right, static_cast<float>(i) / cells);
            const Vec3 to = glm::mix(left, right, static_cast<float>(i + 1) / cells);
            b.uvArea(leafUv(Leaves::Hedge, {uAt(i), 0}), leafUv(Leaves::Hedge, {uAt(i + 1), 0.8f}))
                .quad(from, from + up, to + up, to);
        }
    }
    const bool isLong = plan.size().x > plan.size().y;
    const int topCells = cellsAlong(isLong ? plan.size().x : plan.size().y);
    for (int i = 0; i < topCells; ++i) {
        const float from = static_cast<float>(i) / topCells, to = static_cast<float>(i + 1) / topCells;
        const Vec2 min = isLong ? Vec2{lerp(plan.min.x, plan.max.x, from), plan.min.y}
                                : Vec2{plan.min.x, lerp(plan.min.y, plan.max.y, from)};
        const Vec2 max = isLong ? Vec2{lerp(plan.min.x, plan.max.x, to), plan.max.y}
                                : Vec2{plan.max.x, lerp(plan.min.y, plan.max.y, to)};
        const Vec2 low = leafUv(Leaves::Hedge, {isLong ? uAt(i) : 0.f, isLong ? 0.8f : 1 - uAt(i) * 0.2f});
        const Vec2 high = leafUv(Leaves::Hedge, {isLong ? uAt(i + 1) : 1.f, isLong ? 1.f : 1 - uAt(i + 1) * 0.2f});
        b.uvArea(low, high).floor(rectangle(min, max), height + 0.02f);
    }
    sketch.solid(plan, height);
    if (&b == &sketch.shell) return;
    // Near by, its clipped top is leafy: low tufts along the ridge soften the box's edge.
    constexpr float kTuft = 1.1f; // m apart
    const bool isAlongX = plan.size().x > plan.size().y;
    const float length = isAlongX ? plan.size().x : plan.size().y, depth = isAlongX ? plan.size().y : plan.size().x;
    const int tufts = std::max(1, roundToInt(length / kTuft));
    Random random(static_cast<unsigned>(std::abs(plan.min.x * 31 + plan.min.y * 17)) + 3);
    for (int i = 0; i < tufts; ++i) {
        const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(tufts);
        const Vec2 spot = isAlongX ? Vec2{lerp(plan.min.x, plan.max.x, along), plan.centre().y}
                                   : Vec2{plan.centre().x, lerp(plan.min.y, plan.max.y, along)};
        const Vec3 radii = isAlongX ? Vec3{length / tufts * 0.66f, 0.24f, depth * 0.58f}
                                    : Vec3{depth * 0.58f, 0.24f, length / tufts * 0.66f};
        const Vec3 middle = onGround(spot, height - 0.06f);
        addClump(b, middle, radii, {middle, height - 0.3f, height + 0.1f, depth}, Leaves::Hedge,
                 random.range(0.95f, 1.05f), random, 4);
    }
}

void addFlowerBed(MeshBuilder& b, Vec3 centre, float radius, Random& random) {
    constexpr std::array kBlooms{Color::hex(0xF2607A), kYellow, kChalk, Color::hex(0xB07BE0), kOrange};
    addBush(b, centre, {radius, 0.45f, radius}, Leaves::Fresh, random, 6);
    b.slot(slot::Plain).color(random.pick(kBlooms));
    for (const Vec3& spot : ringOf(centre, Vec2(radius * 0.55f), 5, random.value())) {
        b.cone(spot + kUp * 0.28f, spot + kUp * 0.55f, radius * 0.26f, 0, 4, false);
    }
}

} // namespace kb::art
