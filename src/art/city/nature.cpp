#include "art/city/nature.hpp"

#include <array>

namespace kb::art {
namespace {

using namespace colors;

float swatchOf(Leaves leaves) { return (static_cast<float>(leaves) + 0.5f) / static_cast<float>(Leaves::Count); }

/// Skins rings of points, the lowest first, with facets that are partly shaded as one round mass.
void addFoliage(MeshBuilder& b, const std::vector<Points>& rings, Vec3 centre, Leaves leaves) {
    const float bottom = rings.front().front().y, top = rings.back().front().y;
    const auto facet = [&](Vec3 p, Vec3 q, Vec3 r) {
        const Vec3 flat = normalized(glm::cross(q - p, r - p));
        if (flat == Vec3(0)) return;
        std::vector<Vertex> corners;
        for (const Vec3& corner : {p, q, r}) {
            const Vec3 normal = glm::normalize(flat + normalized(corner - centre) * 0.8f + kUp * 0.35f);
            corners.push_back({corner, normal, {swatchOf(leaves), inverseLerp(bottom, top, corner.y)}});
        }
        b.face(corners);
    };
    b.slot(slot::Foliage).color(kWhite);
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

void addPineTier(MeshBuilder& b, float fromY, float toY, float radius, int sides) {
    const Vec3 base{0, fromY, 0};
    addFoliage(b,
               {ringOf(base, Vec2(0), sides, 0), ringOf(base, Vec2(radius), sides, 0.5f),
                ringOf({0, toY, 0}, Vec2(0), sides, 1)},
               base, Leaves::Pine);
}

/// A bush of leaves near by, with the box round it that cameras keep out of.
void addCrown(Sketch& s, Vec3 centre, Vec3 radii, Leaves leaves, Random& random, int sides) {
    // As far as a bush's lumps reach.
    constexpr Vec3 kReach{1.22f, 1.14f, 1.22f};
    addBush(s.detail, centre, radii, leaves, random, sides);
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
            addPineTier(s.detail, from, to, radius, 7);
            s.canopy({-radius, from, -radius}, {radius, to, radius});
        }
        addPineTier(s.proxy, 1.8f, 10.2f, 2.9f, 5);
    } else if (kind == Tree::Poplar) {
        addCrown(s, {0, 6.2f, 0}, {1.8f, 4.3f, 1.8f}, leaves, random, 8);
        addBush(s.proxy, {0, 6.2f, 0}, {1.9f, 4.3f, 1.9f}, leaves, random);
    } else {
        addCrown(s, {0, 5.9f, 0}, {2.7f, 2.5f, 2.7f}, leaves, random, 8);
        for (const Vec3& bough : ringOf({0, 4.7f, 0}, Vec2(1.8f), 2, random.value()))
            addCrown(s, bough, {1.8f, 1.5f, 1.8f}, leaves, random, 6);
        addBush(s.proxy, {0, 5.6f, 0}, {3.3f, 2.8f, 3.3f}, leaves, random);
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
            for (Vec3& point : ring) point += random.insideUnitSphere() * radii * 0.13f;
        }
        rings.push_back(std::move(ring));
    }
    const auto scope = b.scope();
    addFoliage(b, rings, centre, leaves);
}

void addHedge(Sketch& sketch, const Rect& plan, float height) {
    constexpr float kSeenFromFar = 16; // m long
    MeshBuilder& b = glm::length(plan.size()) > kSeenFromFar ? sketch.shell : sketch.detail;
    const auto scope = b.scope();
    const float swatch = swatchOf(Leaves::Hedge);
    addBlock(b.slot(slot::Foliage).color(kWhite).uvArea({swatch, 0}, {swatch, 0.8f}), plan, 0, height);
    b.uvArea({swatch, 1}, {swatch, 1}).floor(rectangle(plan.min, plan.max), height + 0.02f);
    sketch.solid(plan, height);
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
