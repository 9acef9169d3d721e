#include "art/city/model.hpp"

#include "art/paint/painter.hpp"
#include "engine/render/material.hpp"

#include <algorithm>
#include <array>

namespace kb::art {
namespace {

constexpr float kRoofThickness = 0.2f;
/// Boxes that a pitched roof's near model closes under it, in steps up from its foot: for each, how far it reaches
/// out from the ridge or the hips, of the way to the roof's foot, and how high, of the rise. Each lies within the
/// slopes' undersides by a twentieth of the way.
struct UnderRoof {
    float out, up;
};
constexpr std::array<UnderRoof, 5> kUnderRoof{
    {{0.8f, 0.15f}, {0.62f, 0.33f}, {0.45f, 0.5f}, {0.28f, 0.67f}, {0.1f, 0.85f}}};
constexpr float kInsideGables = 0.05f; // m

/// The corners of a plan, so that each wall runs from one to the next, left to right; the front first.
std::array<Vec3, 4> cornersOf(const Rect& plan, float y) {
    return {onGround(plan.min, y), Vec3{plan.max.x, y, plan.min.y}, onGround(plan.max, y),
            Vec3{plan.min.x, y, plan.max.y}};
}

float metresPerRepeat(int groundSlot) {
    switch (groundSlot) {
    case slot::Paving: return 4.8f;
    case slot::Asphalt: return 4;
    case slot::Earth: return 8;
    case slot::Marking: return kPaintRepeat;
    default: return 16;
    }
}

/// m: a wall whose foot lies lower stands on the ground.
constexpr float kOnGround = 0.05f;

/// How many of a facade's bays a storey's wall shows from `left` to `right`: taller storeys have wider bays.
int baysOf(Vec3 left, Vec3 right, float storeyHeight) {
    return std::max(1, roundToInt(glm::distance(left, right) / (kBayWidth * std::max(1.f, storeyHeight / 4))));
}

} // namespace

void addRoofSlope(MeshBuilder& b, const Points& corners, RoofCover cover, float eavesUp) {
    const Vec3 along = glm::normalize(corners.back() - corners.front());
    const Vec3 normal = glm::normalize(glm::cross(corners[1] - corners[0], along));
    std::vector<Vertex> face;
    for (const Vec3& corner : corners) {
        const bool isTop = corner.y > corners.front().y;
        face.push_back({corner,
                        normal,
                        {glm::dot(corner, along) / kRoofRepeat, roofV(cover, isTop ? 1.f : eavesUp)},
                        kWhite.shaded(isTop ? 1 : 0.9f)});
    }
    b.slot(slot::Roof).color(kWhite).face(face);
}

void Sketch::add(const Model& model, Vec3 position, float yaw, float scale) {
    // A tree whose far form stands in for it is drawn so from the middle distance in this model's garden too.
    std::vector<std::pair<MeshBuilder*, const CompactMesh*>> levels;
    if (model.farStandsIn) {
        levels.insert(levels.end(), {{&closeUp(kFarStandsInFrom).near, model.near.get()},
                                     {&closeUp(kFarStandsInFrom).beyond, model.far.get()}});
    } else {
        levels.emplace_back(&detail, model.near.get());
    }
    // A model with a distant version of its own keeps it from the distance here too.
    if (model.distant) {
        levels.insert(levels.end(), {{&farOnly, model.far.get()}, {&distant, model.distant.get()}});
    } else {
        levels.emplace_back(&proxy, model.far.get());
    }
    for (const Model::CloseUp& part : model.closeUps) {
        levels.emplace_back(&closeUp(part.within).near, part.near.get());
        if (part.beyond) levels.emplace_back(&closeUp(part.within).beyond, part.beyond.get());
    }
    if (model.nearLeaves) levels.emplace_back(&nearLeaves, model.nearLeaves.get());
    for (const auto& [builder, mesh] : levels) {
        const auto scope = builder->at(position, yaw);
        builder->scale(Vec3(scale)).slot(0).color(kWhite).add(*mesh);
    }
    const Mat4 placed = composeMatrix(position, angleAxis(yaw, kUp), Vec3(scale));
    for (const Solid& part : model.solids) {
        const Bounds box = Bounds{part.centre - part.size / 2.f, part.centre + part.size / 2.f}.transformed(placed);
        solids_.push_back({box.centre(), box.size(), part.sightOnly});
    }
    // Turned by a part of a right angle, a box's bounds would take in more than its walls.
    constexpr float kSquare = 1e-3f; // degrees
    const float turn = std::fmod(std::abs(yaw), 90.0f);
    if (std::min(turn, 90 - turn) > kSquare) return;
    for (const Walled& walled : model.walled)
        walled_.push_back({walled.box.transformed(placed), walled.roofed, walled.nearOnly,
                           walled.joinsBefore && !walled_.empty() && &walled != &model.walled.front()});
}

void Sketch::solid(const Rect& plan, float height) {
    solids_.push_back({onGround(plan.centre(), height / 2), onGround(plan.size(), height)});
}

void Sketch::canopy(Vec3 low, Vec3 high) { solids_.push_back({(low + high) / 2.f, glm::abs(high - low), true}); }

void Sketch::block(const Rect& plan, float fromY, float toY, Color color) {
    addBlock(shell.slot(slot::Plain).color(color), plan, fromY, toY);
    walls(plan, fromY, toY);
    if (fromY <= 0) solid(plan, toY);
}

void Sketch::block(const Rect& plan, float fromY, float toY, const BareWall& wall) {
    addBareBlock(shell, plan, fromY, toY, wall);
    walls(plan, fromY, toY);
    if (fromY <= 0) solid(plan, toY);
}

void Sketch::block(const Rect& plan, float fromY, float toY, Facade facade, Color tint) {
    const auto corners = cornersOf(plan, fromY);
    for (int side = 0; side < 4; ++side) {
        const Vec3 left = corners[side], right = corners[(side + 1) % 4];
        const int bays = std::max(1, roundToInt(glm::distance(left, right) / kBayWidth));
        addWall(shell, left, right, toY - fromY, facade, bays > 1 ? 1 : 0, bays, tint);
    }
    walls(plan, fromY, toY);
    if (fromY <= 0) solid(plan, toY);
}

float Sketch::storeys(const Rect& plan, float fromY, Facade facade, int count, float storeyHeight, Color tint,
                      float topShade) {
    // Far off, the storeys above a ground floor are one face on each side, which shows the strip once a storey, and
    // near by a face each; the ground floor, darker at its foot, and a top storey darkened under its eaves are the
    // same face at both.
    const int ownBelow = fromY < kOnGround ? 1 : 0, ownAbove = topShade != 1 ? 1 : 0;
    const int stacked = count - ownBelow - ownAbove;
    const bool stacks = stacked >= 2 && stacked <= kMostStackedStoreys;
    const auto bayFrom = [facade](int storey, int side, int bays) {
        // Shifting each storey's bays scatters the lit windows; flats keep their balconies in line.
        const int shift = static_cast<int>(valueNoise(Vec2(storey, side), static_cast<unsigned>(bays)) * 16);
        return facade >= Facade::FlatsWhite && facade <= Facade::FlatsClay ? 1 + 2 * shift : shift;
    };
    for (int storey = 0; storey < count; ++storey) {
        const auto corners = cornersOf(plan, fromY + storey * storeyHeight);
        for (int side = 0; side < 4; ++side) {
            const Vec3 left = corners[side], right = corners[(side + 1) % 4];
            const int bays = baysOf(left, right, storeyHeight);
            const bool inStack = stacks && storey >= ownBelow && storey < ownBelow + stacked;
            addWall(inStack ? detail : shell, left, right, storeyHeight, facade, bayFrom(storey, side, bays), bays,
                    tint, storey + 1 == count ? topShade : 1);
        }
    }
    if (stacks) {
        const auto corners = cornersOf(plan, fromY + ownBelow * storeyHeight);
        for (int side = 0; side < 4; ++side) {
            const Vec3 left = corners[side], right = corners[(side + 1) % 4];
            const int bays = baysOf(left, right, storeyHeight);
            addStackedWall(proxy, left, right, storeyHeight, stacked, facade, bayFrom(ownBelow, side, bays), bays,
                           tint);
        }
    }
    const float top = fromY + count * storeyHeight;
    if (count > 0) walls(plan, fromY, top);
    solid(plan, top);
    return top;
}

void Sketch::walls(const Rect& plan, float fromY, float toY) {
    // A storey on another of the same plan closes one box with it: nothing can be seen through the floor between.
    constexpr float kTouching = 0.01f; // m
    const Bounds box{onGround(plan.min, fromY), onGround(plan.max, toY)};
    if (!walled_.empty()) {
        Bounds& below = walled_.back().box;
        if (glm::all(glm::lessThan(glm::abs(Vec2(below.min.x, below.min.z) - plan.min), Vec2(kTouching))) &&
            glm::all(glm::lessThan(glm::abs(Vec2(below.max.x, below.max.z) - plan.max), Vec2(kTouching))) &&
            std::abs(below.max.y - fromY) < kTouching) {
            below.max.y = toY;
            walled_.back().roofed = false;
            return;
        }
    }
    walled_.push_back({box});
}

void Sketch::roofOver(const Rect& plan, float y) {
    constexpr float kTouching = 0.01f; // m
    for (Walled& walled : walled_) {
        const Bounds& box = walled.box;
        if (std::abs(box.max.y - y) < kTouching && box.min.x > plan.min.x - kTouching &&
            box.min.z > plan.min.y - kTouching && box.max.x < plan.max.x + kTouching &&
            box.max.z < plan.max.y + kTouching)
            walled.roofed = true;
    }
}

void Sketch::underRoof(const Rect& plan, float y, float height, const Rect& roofPlan) {
    if (plan.empty() || height <= 0) return;
    constexpr float kTouching = 0.01f; // m
    const auto within = [&](const Bounds& box, const Rect& outer) {
        return box.min.x > outer.min.x - kTouching && box.min.z > outer.min.y - kTouching &&
               box.max.x < outer.max.x + kTouching && box.max.z < outer.max.y + kTouching;
    };
    const Bounds box{onGround(plan.min, y), onGround(plan.max, y + height)};
    // The slopes rise from the edges of the walls' top, or from beyond them, so the steps under them and the walls that
    // they stand on within lie inside one closed surface, that of the walls and the roof's undersides and gables.
    bool joins = false;
    if (!walled_.empty()) {
        std::size_t first = walled_.size() - 1;
        while (first > 0 && walled_[first].joinsBefore) --first;
        const Walled& walls = walled_[first];
        joins = !walls.nearOnly && walls.roofed && std::abs(walls.box.max.y - y) < kTouching &&
                within(walls.box, roofPlan) &&
                within(box, {{walls.box.min.x, walls.box.min.z}, {walls.box.max.x, walls.box.max.z}});
    }
    walled_.push_back({box, true, true, joins});
}

bool Sketch::walledUpTo(const Rect& plan, float y) const {
    constexpr float kTouching = 0.01f; // m
    return std::ranges::any_of(walled_, [&](const Walled& walled) {
        const Bounds& box = walled.box;
        return !walled.nearOnly && box.min.y < kOnGround && std::abs(box.max.y - y) < kTouching &&
               std::abs(box.min.x - plan.min.x) < kTouching && std::abs(box.min.z - plan.min.y) < kTouching &&
               std::abs(box.max.x - plan.max.x) < kTouching && std::abs(box.max.z - plan.max.y) < kTouching;
    });
}

void Sketch::flatRoof(const Rect& plan, float y, Color parapet) {
    roofOver(plan, y);
    constexpr float kParapet = 0.7f;
    const Rect outer = grown(plan, 0.22f);
    fine.slot(slot::Plain).color(parapet).boxBetween(onGround(outer.min, y), onGround(outer.max, y + kParapet));
    // From the distance, where the parapet is under a pixel, a lid on the walls closes the roof to any camera above.
    shell.slot(slot::Plain)
        .color(parapet)
        .quad(onGround(plan.min, y), {plan.min.x, y, plan.max.y}, onGround(plan.max, y), {plan.max.x, y, plan.min.y});
    const Rect inner = grown(plan, -0.3f);
    addGround(detail, slot::Paving, inner, y + kParapet + 0.05f, Color::hex(0xA4ABBA));
}

void Sketch::gableRoof(const Rect& plan, float y, float rise, RoofCover cover, const BareWall& gable, bool facesStreet,
                       float eaves) {
    roofOver(plan, y);
    const Vec2 half = (facesStreet ? Vec2{plan.size().y, plan.size().x} : plan.size()) / 2.f;
    // Under the ridge, within the gables.
    for (const UnderRoof& step : kUnderRoof) {
        const Vec2 along{half.x - kInsideGables, half.y * step.out};
        const Vec2 reach = facesStreet ? Vec2{along.y, along.x} : along;
        underRoof({plan.centre() - reach, plan.centre() + reach}, y, rise * step.up, plan);
    }
    const float drop = rise * eaves / half.y;
    const float x = half.x + eaves, z = half.y + eaves;
    for (const float turn : {0.f, 180.f}) {
        const float yaw = turn + (facesStreet ? 90 : 0);
        const auto shellScope = shell.at(onGround(plan.centre(), y), yaw);
        const auto detailScope = detail.at(onGround(plan.centre(), y), yaw);
        const Vec3 lift{0, kRoofThickness, 0};
        const Vec3 a{-x, -drop, -z}, b{-x, rise, 0}, c{x, rise, 0}, d{x, -drop, -z};
        addRoofSlope(shell, {a + lift, b + lift, c + lift, d + lift}, cover);
        // The gable in shade up under its verge, a little deeper than a wall under its eaves, as the verge
        // closes over its apex.
        constexpr float kUnderVerge = 0.74f;
        addBareWall(shell, {{half.x, 0, -half.y}, {half.x, rise + 0.1f, 0}, {half.x, 0, half.y}}, gable,
                    {1, kUnderVerge, 1});
        detail.slot(slot::Plain)
            .color(colors::kChalk)
            .quad(a, a + lift, d + lift, d)
            .quad(d, d + lift, c + lift, c)
            .quad(b, b + lift, a + lift, a);
        detail.quad(d, c, b, a);
    }
}

void Sketch::hipRoof(const Rect& plan, float y, float rise, RoofCover cover, float eaves) {
    roofOver(plan, y);
    const Rect outer = grown(plan, eaves);
    const float run = std::min(outer.size().x, outer.size().y) / 2;
    // From the foot of the slab under the eaves, and within the slopes over it.
    for (const UnderRoof& step : kUnderRoof)
        underRoof(grown(outer, -run * (1 - step.out)), y, kRoofThickness + (rise - kRoofThickness) * step.up, plan);
    const auto bottom = cornersOf(outer, y + kRoofThickness);
    const auto top = cornersOf(grown(outer, -run), y + rise);
    std::array<Vec3, 4> normals;
    for (int side = 0; side < 4; ++side) {
        const int next = (side + 1) % 4;
        const bool isPointed = glm::distance(top[side], top[next]) < 0.01f;
        addRoofSlope(shell,
                     isPointed ? Points{bottom[side], top[side], bottom[next]}
                               : Points{bottom[side], top[side], top[next], bottom[next]},
                     cover);
        normals[side] = normalized(glm::cross(top[side] - bottom[side], bottom[next] - bottom[side]));
    }
    // Near by, each hip is capped as the ridge is, by the ridge's own tiles from the roof's picture: a low ridge over
    // the arris, lit along its crown and shaded where it meets the slopes on either side.
    if (cover != RoofCover::Thatch) {
        constexpr float kHalfWidth = 0.18f, kCrownHeight = 0.06f, kTileDepth = 1.f / 8; // of a slope, in its picture
        const float crownV = roofV(cover, 1 - 0.45f * kTileDepth), footV = roofV(cover, 1 - 0.78f * kTileDepth);
        for (int side = 0; side < 4; ++side) {
            const int before = (side + 3) % 4, next = (side + 1) % 4;
            const Vec3 foot = bottom[side], head = top[side], along = normalized(head - foot);
            const float length = glm::distance(foot, head) / kRoofRepeat;
            const Vec3 crown = normalized(normals[side] + normals[before]);
            const auto into = [&](Vec3 way) { return normalized(way - along * glm::dot(way, along)) * kHalfWidth; };
            const std::array<Vec3, 2> edges{into(bottom[next] - foot) + normals[side] * 0.02f,
                                            into(bottom[before] - foot) + normals[before] * 0.02f};
            for (const Vec3& edge : edges) {
                const Vec3 normal = normalized(crown + normalized(edge));
                std::vector<Vertex> face{{foot + edge, normal, {0, footV}},
                                         {foot + crown * kCrownHeight, normal, {0, crownV}},
                                         {head + crown * kCrownHeight, normal, {length, crownV}},
                                         {head + edge, normal, {length, footV}}};
                if (glm::dot(glm::cross(face[1].position - face[0].position, face[2].position - face[0].position),
                             normal) < 0)
                    std::ranges::reverse(face);
                detail.slot(slot::Roof).color(kWhite).face(face);
            }
        }
    }
    // The slab under the eaves, but for its top, which lies under the slopes that rise from its edges and is seen from
    // nowhere.
    const Vec3 low = onGround(outer.min, y), high = onGround(outer.max, y + kRoofThickness);
    detail.slot(slot::Plain)
        .color(colors::kChalk)
        .quad({low.x, low.y, low.z}, {low.x, high.y, low.z}, {high.x, high.y, low.z}, {high.x, low.y, low.z})
        .quad({high.x, low.y, high.z}, {high.x, high.y, high.z}, {low.x, high.y, high.z}, {low.x, low.y, high.z})
        .quad({high.x, low.y, low.z}, {high.x, high.y, low.z}, {high.x, high.y, high.z}, {high.x, low.y, high.z})
        .quad({low.x, low.y, high.z}, {low.x, high.y, high.z}, {low.x, high.y, low.z}, {low.x, low.y, low.z})
        .quad({low.x, low.y, high.z}, {low.x, low.y, low.z}, {high.x, low.y, low.z}, {high.x, low.y, high.z});
}

Model Sketch::finish(const Rect& plot) {
    const MeshPtr common = shell.build();
    const bool hasFine = !fine.mesh().vertices.empty();
    const bool hasDistant = hasFine || !farOnly.mesh().vertices.empty() || !distant.mesh().vertices.empty();
    // Every level ends with the same copy of what is seen from any distance, which they then share; near and far
    // have the fine parts in their own, far its own parts and the distance its own.
    const auto finished = [&](MeshBuilder own, std::initializer_list<const MeshBuilder*> parts,
                              const CompactMesh* sharing) {
        own.slot(0).color(kWhite);
        for (const MeshBuilder* part : parts) own.add(part->mesh());
        const CompactMesh::Mark cut = CompactMesh::Mark::of(own.mesh());
        return std::make_shared<const CompactMesh>(*own.add(*common).build(slot::Count), cut, sharing);
    };
    CompactMeshPtr near = finished(detail, {&fine}, nullptr);
    CompactMeshPtr far = finished(proxy, {&farOnly, &fine}, near.get());
    CompactMeshPtr distantMesh = hasDistant ? finished(proxy, {&distant}, near.get()) : nullptr;
    const auto compact = [](MeshBuilder& part) {
        return part.mesh().vertices.empty() ? nullptr : std::make_shared<const CompactMesh>(*part.build(slot::Count));
    };
    Model model{std::move(near),        std::move(far), std::move(solids_), plot, {}, std::move(walled_),
                std::move(distantMesh), false,          compact(nearLeaves)};
    if (!remote.mesh().vertices.empty()) model.remote = finished(proxy, {&remote}, near.get());
    for (auto& [key, part] : closeUps_) {
        const float within = key.first;
        if (CompactMeshPtr closer = compact(part.near))
            model.closeUps.push_back({within, closer, compact(part.beyond)});
    }
    return model;
}

void addBlock(MeshBuilder& b, const Rect& plan, float fromY, float toY) {
    const auto low = cornersOf(plan, fromY), high = cornersOf(plan, toY);
    for (int side = 0; side < 4; ++side) b.quad(low[side], high[side], high[(side + 1) % 4], low[(side + 1) % 4]);
    b.quad(high[0], high[3], high[2], high[1]);
}

void addBareWall(MeshBuilder& b, const Points& corners, const BareWall& wall, const std::vector<float>& shades) {
    const Vec3 normal = normalized(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    const Vec3 across = std::abs(normal.y) > 0.9f ? Vec3{1, 0, 0} : glm::normalize(glm::cross(kUp, normal));
    const Vec3 up = glm::cross(normal, across);
    std::vector<Vec2> places;
    Vec2 low{kInfinity}, high{-kInfinity};
    for (const Vec3& corner : corners) {
        places.push_back({glm::dot(corner, across), glm::dot(corner, up)});
        low = glm::min(low, places.back());
        high = glm::max(high, places.back());
    }
    const Vec2 strip = facadeRows(wall.facade);
    const Vec2 rows{lerp(strip.x, strip.y, wall.band.x), lerp(strip.x, strip.y, wall.band.y)};
    const float room = (rows.y - rows.x) * kFacadeStrips * kStoreyHeight; // m of the strip between its insets
    const bool isTall = high.y - low.y > room && high.x - low.x < high.y - low.y;
    // A face taller than the strip, and as wide, is squeezed into it.
    const float squeeze = std::max(1.f, (isTall ? high.x - low.x : high.y - low.y) / room);
    std::vector<Vertex> face;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec2 place = isTall ? Vec2{places[i].y, high.x - places[i].x} : places[i] - Vec2{0, low.y};
        face.push_back({corners[i],
                        normal,
                        {place.x / (kBaysPerStrip * kBayWidth), lerp(rows.x, rows.y, place.y / squeeze / room)},
                        kWhite.shaded(i < shades.size() ? shades[i] : 1)});
    }
    b.slot(slot::Facade).color(wall.tint()).face(face);
}

void addBareBlock(MeshBuilder& b, const Rect& plan, float fromY, float toY, const BareWall& wall, float topShade) {
    const auto low = cornersOf(plan, fromY), high = cornersOf(plan, toY);
    const std::vector<float> shades =
        topShade < 1 ? std::vector<float>{1, topShade, topShade, 1} : std::vector<float>{};
    for (int side = 0; side < 4; ++side)
        addBareWall(b, {low[side], high[side], high[(side + 1) % 4], low[(side + 1) % 4]}, wall, shades);
    addBareWall(b, {high[0], high[3], high[2], high[1]}, wall);
}

void addWall(MeshBuilder& b, Vec3 left, Vec3 right, float height, Facade facade, int firstBay, int bays, Color tint,
             float topShade) {
    const Vec2 v = facadeRows(facade);
    const Vec2 u = Vec2(firstBay, firstBay + bays) / static_cast<float>(kBaysPerStrip);
    const Vec3 up{0, height, 0};
    const Vec3 normal = glm::normalize(glm::cross(up, right - left));
    // A wall that stands on the ground darkens towards its foot, as the ground and what stands near shade it.
    const Color foot = kWhite.shaded(std::max(left.y, right.y) < kOnGround ? 0.8f : 1), top = kWhite.shaded(topShade);
    b.slot(slot::Facade).color(tint);
    // A wide wall is laid in equal lengths of at most `kMostBaysAFace` bays, its picture and shade running on across
    // them as over one face: a lamp's pool or beam that reaches one end of a building's side is drawn over the
    // lengths it reaches, not over the whole side.
    const int pieces = std::max(1, (bays + kMostBaysAFace - 1) / kMostBaysAFace);
    for (int piece = 0; piece < pieces; ++piece) {
        const float from = static_cast<float>(piece) / static_cast<float>(pieces);
        const float to = static_cast<float>(piece + 1) / static_cast<float>(pieces);
        const Vec3 l = piece == 0 ? left : glm::mix(left, right, from);
        const Vec3 r = piece + 1 == pieces ? right : glm::mix(left, right, to);
        const float ul = piece == 0 ? u.x : glm::mix(u.x, u.y, from);
        const float ur = piece + 1 == pieces ? u.y : glm::mix(u.x, u.y, to);
        b.face({{l, normal, {ul, v.x}, foot},
                {l + up, normal, {ul, v.y}, top},
                {r + up, normal, {ur, v.y}, top},
                {r, normal, {ur, v.x}, foot}});
    }
}

void addStackedWall(MeshBuilder& b, Vec3 left, Vec3 right, float storeyHeight, int storeys, Facade facade, int firstBay,
                    int bays, Color tint) {
    const Vec2 v{stackedFacadeV(facade, 0), stackedFacadeV(facade, static_cast<float>(storeys))};
    const Vec2 u = Vec2(firstBay, firstBay + bays) / static_cast<float>(kBaysPerStrip);
    const Vec3 up{0, storeyHeight * static_cast<float>(storeys), 0};
    const Vec3 normal = glm::normalize(glm::cross(up, right - left));
    b.slot(slot::Facade)
        .color(tint)
        .face({{left, normal, {u.x, v.x}},
               {left + up, normal, {u.x, v.y}},
               {right + up, normal, {u.y, v.y}},
               {right, normal, {u.y, v.x}}});
}

void addGround(MeshBuilder& b, int groundSlot, const Points& corners, Color tint) {
    addGround(b, groundSlot, corners, std::vector<Color>(corners.size(), tint));
}

void addGround(MeshBuilder& b, int groundSlot, const Points& corners, const std::vector<Color>& tints) {
    std::vector<Vertex> face;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vec3& corner = corners[i];
        face.push_back({corner, kUp, Vec2{corner.x, corner.z} / metresPerRepeat(groundSlot), tints[i]});
    }
    b.slot(groundSlot).color(kWhite).face(face);
}

void layFromAbove(MeshBuilder& b, std::size_t kept, int groundSlot, float finer) {
    const float repeat = metresPerRepeat(groundSlot) / finer;
    b.placeAfter(kept, [repeat](const Vertex& corner) { return Vec2{corner.position.x, corner.position.z} / repeat; });
}

void addGroundAlong(MeshBuilder& b, int groundSlot, const Points& corners, Vec2 along, Vec2 across,
                    const std::vector<Color>& tints) {
    const float repeat = metresPerRepeat(groundSlot);
    const Vec2 u = along / repeat, v = across / repeat;
    b.slot(groundSlot)
        .color(kWhite)
        .face({{corners[0], kUp, {u.x, v.x}, tints[0]},
               {corners[1], kUp, {u.y, v.x}, tints[1]},
               {corners[2], kUp, {u.y, v.y}, tints[2]},
               {corners[3], kUp, {u.x, v.y}, tints[3]}});
}

void addKerbStones(MeshBuilder& b, const Points& corners, Vec2 along, Vec2 across, Color tint) {
    const Vec2 u = along / kKerbStoneLength;
    across /= kKerbStoneBreadth;
    const Vec3 normal = normalized(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    b.slot(slot::Kerb)
        .color(tint)
        .face({{corners[0], normal, {u.x, across.x}},
               {corners[1], normal, {u.y, across.x}},
               {corners[2], normal, {u.y, across.y}},
               {corners[3], normal, {u.x, across.y}}});
}

void addGround(MeshBuilder& b, int groundSlot, const Rect& plan, float y, Color tint) {
    const auto corners = cornersOf(plan, y);
    addGround(b, groundSlot, {corners[0], corners[3], corners[2], corners[1]}, tint);
}

void addShade(MeshBuilder& b, Vec3 centre, Vec2 radii, float strength) {
    const auto scope = b.scope();
    const Vec2 middle{centre.x, centre.z};
    b.slot(slot::Shade).color(kWhite.withAlpha(strength)).floor(rectangle(middle - radii, middle + radii), centre.y);
}

void addFence(MeshBuilder& b, FenceKind kind, Vec3 from, Vec3 to, float height, Color color) {
    const auto scope = b.scope();
    const float bottom = fenceV(kind, 0), top = fenceV(kind, 1);
    const Vec3 up{0, height, 0};
    const float repeats = std::round(glm::distance(from, to));
    // Lit as if it faced up, since it is seen from both sides.
    b.slot(slot::Fence)
        .color(color)
        .face({{from, kUp, {0, bottom}},
               {from + up, kUp, {0, top}},
               {to + up, kUp, {repeats, top}},
               {to, kUp, {repeats, bottom}}});
}

void addLog(MeshBuilder& b, Vec3 from, Vec3 to, float radius, Color color, int sides, bool capped) {
    constexpr float kGrainRepeat = 1.8f; // m along the wood
    // Kept a tenth of the strip in from its edges, where the railing's holes would bleed into the small mipmaps.
    constexpr float kClear = 0.1f;
    const Vec3 axis = glm::normalize(to - from);
    // The strip's edges meet along the underside, where the join shows least.
    Vec3 down = -kUp - axis * glm::dot(-kUp, axis);
    down = glm::length(down) > 0.1f ? glm::normalize(down) : glm::normalize(glm::cross(axis, Vec3{0, 0, 1}));
    const Vec3 side = glm::cross(axis, down);
    const float length = glm::distance(from, to) / kGrainRepeat;
    std::vector<Vertex> corners;
    Mesh::Indices triangles;
    Points capFrom, capTo;
    for (int i = 0; i <= sides; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(sides), turn = share * 2 * kPi;
        const Vec3 out = std::cos(turn) * down + std::sin(turn) * side;
        const float v = fenceV(FenceKind::Timber, lerp(kClear, 1 - kClear, share));
        corners.push_back({from + out * radius, out, {0, v}});
        corners.push_back({to + out * radius, out, {length, v}});
        if (i == sides) break;
        capTo.push_back(to + out * radius);
        capFrom.insert(capFrom.begin(), from + out * radius);
        const auto at = static_cast<std::uint32_t>(2 * i);
        triangles.insert(triangles.end(), {at, at + 2, at + 1, at + 2, at + 3, at + 1});
    }
    const auto scope = b.scope();
    b.slot(slot::Fence).color(color).skinOver(corners, triangles);
    if (!capped) return;
    b.uvArea({0, fenceV(FenceKind::Timber, kClear)}, {0.25f, fenceV(FenceKind::Timber, 1 - kClear)});
    b.polygon(capFrom).polygon(capTo);
}

} // namespace kb::art
