#include "art/city/buildings.hpp"

#include <array>
#include <optional>

#include "art/city/nature.hpp"
#include "art/city/signs.hpp"
#include "art/vehicles/simple_vehicle.hpp"

namespace kb::art {
namespace {

using namespace colors;

constexpr int kHouseFacades = 6;
constexpr int kTownFacades = 6;
constexpr float kPathHeight = 0.05f;
constexpr std::array kRoofs{RoofCover::RedTile, RoofCover::Slate, RoofCover::RedTile, RoofCover::BrownTile};

/// A house's storey: windows all round, and on the ground floor a door in the middle of the front.
void addHouseStorey(Sketch& s, const Rect& plan, float y, Facade facade, bool hasDoor, bool isTop) {
    const Vec3 corners[] = {
        onGround(plan.min, y), {plan.max.x, y, plan.min.y}, onGround(plan.max, y), {plan.min.x, y, plan.max.y}};
    for (int side = 0; side < 4; ++side) {
        const int bays =
            std::clamp(static_cast<int>(glm::distance(corners[side], corners[(side + 1) % 4]) / kBayWidth), 1, 3);
        addWall(s.shell, corners[side], corners[(side + 1) % 4], kStoreyHeight, facade, side == 0 && hasDoor ? 3 : 1,
                bays, kWhite, isTop ? kUnderEaves : 1);
    }
    s.walls(plan, y, y + kStoreyHeight);
}

constexpr float kStackHalf = 0.42f; // m

void addChimney(Sketch& s, Vec2 at, float fromY, float toY) {
    addBlock(s.detail.slot(slot::Plain).color(kBrick), {at - kStackHalf, at + kStackHalf}, fromY, toY);
    addBlock(s.detail.slot(slot::Plain).color(kStone), {at - 0.52f, at + 0.52f}, toY - 0.1f, toY + 0.12f);
}

/// m over the top of walls that close `plan`: where a chimney's stack at `at` may start, a little under the lowest
/// that the roof's underside lies over it, out of sight in the room that the roof and the walls close. A gable rises
/// `rise` from the walls' edges to its ridge, along x or, if `ridgeAlongZ`, along z; a hip from its eaves, `hipEaves`
/// out from the walls, to its ridge.
float stackFoot(const Rect& plan, Vec2 at, float rise, bool ridgeAlongZ, std::optional<float> hipEaves = {}) {
    constexpr float kUnder = 0.1f; // m
    float share = 0;               // of the rise, at the lowest
    if (hipEaves) {
        const Rect outer = grown(plan, *hipEaves);
        const float run = std::min(outer.size().x, outer.size().y) / 2,
                    in = std::min({at.x - outer.min.x, outer.max.x - at.x, at.y - outer.min.y, outer.max.y - at.y}) -
                         kStackHalf;
        share = std::min(1.f, in / run);
    } else {
        const int across = ridgeAlongZ ? 0 : 1;
        share = 1 - (std::abs(at[across] - plan.centre()[across]) + kStackHalf) / (plan.size()[across] / 2);
    }
    return std::max(0.f, rise * share - kUnder);
}

/// A gabled hood over the door on two posts, tiled as the house is: its slopes in the roof's picture, over a white
/// bargeboard along the verge and a fascia along each eave, a gable of the house's own render or brick set back under
/// the verge, and a ceiling in shade.
void addPorch(Sketch& s, float x, float wallZ, RoofCover cover, const BareWall& gable) {
    constexpr float kEaveX = 1.45f, kEaveY = 2.6f, kRidgeY = 3.32f, kFront = -1.4f, kBoard = 0.11f;
    MeshBuilder& b = s.detail;
    const auto scope = b.at({x, 0, wallZ});
    const float slope = glm::length(Vec2{kEaveX, kRidgeY - kEaveY}), eavesUp = 1 - slope / kRoofRepeat;
    const Vec3 ridgeFront{0, kRidgeY, kFront}, ridgeBack{0, kRidgeY, 0};
    addRoofSlope(b, {{kEaveX, kEaveY, kFront}, ridgeFront, ridgeBack, {kEaveX, kEaveY, 0}}, cover, eavesUp);
    addRoofSlope(b, {{-kEaveX, kEaveY, 0}, ridgeBack, ridgeFront, {-kEaveX, kEaveY, kFront}}, cover, eavesUp);
    const Vec3 drop{0, -kBoard, 0};
    b.slot(slot::Plain).color(kChalk);
    for (const float side : {1.f, -1.f}) {
        const Vec3 eaveFront{side * kEaveX, kEaveY, kFront}, eaveBack{side * kEaveX, kEaveY, 0};
        if (side > 0) {
            b.quad(ridgeFront + drop, ridgeFront, eaveFront, eaveFront + drop)
                .quad(eaveFront + drop, eaveFront, eaveBack, eaveBack + drop);
        } else {
            b.quad(eaveFront + drop, eaveFront, ridgeFront, ridgeFront + drop)
                .quad(eaveBack + drop, eaveBack, eaveFront, eaveFront + drop);
        }
    }
    const float inset = kFront + 0.05f;
    addBareWall(b, {{-kEaveX, kEaveY - kBoard, inset}, {0, kRidgeY - kBoard, inset}, {kEaveX, kEaveY - kBoard, inset}},
                gable, {0.9f, 0.74f, 0.9f});
    b.slot(slot::Plain)
        .color(kChalk.shaded(0.62f))
        .quad({-kEaveX, kEaveY - kBoard, 0}, {-kEaveX, kEaveY - kBoard, kFront}, {kEaveX, kEaveY - kBoard, kFront},
              {kEaveX, kEaveY - kBoard, 0});
    b.color(kChalk).box({0, kEaveY - kBoard - 0.07f, -1.1f}, {2.3f, 0.14f, 0.14f});
    b.bothSides([&] { b.cylinder({1.05f, 0, -1.1f}, {1.05f, kEaveY - kBoard, -1.1f}, 0.09f, 4, false); });
}

void addGarage(Sketch& s, const Rect& plan, const BareWall& wall, RoofCover cover) {
    s.block(plan, 0, 2.8f, wall);
    s.hipRoof(plan, 2.8f, 1.3f, cover, 0.3f);
    const float z = plan.min.y - 0.04f, left = plan.min.x + 0.45f, right = plan.max.x - 0.45f;
    for (int panel = 0; panel < 4; ++panel) {
        s.detail.slot(slot::Plain)
            .color(kChalk.shaded(panel % 2 ? 1 : 0.9f))
            .panel(rectangle({left, 0.58f * panel}, {right, 0.58f * (panel + 1)}), z);
    }
}

/// A rendered front's plinth and string course, which break its plain render as a house painter's bands do: round
/// its foot, standing a little proud of the walls, a plinth in a deeper shade of the wall's colour, open at the door
/// that stands in the front's middle; round the floor over the first storey, if `courseY` is above the ground, a
/// pale band. Near by only, and only their faces: their tops, a few centimetres deep, would be under a pixel.
void addRenderBands(MeshBuilder& b, const Rect& plan, Color wall, float doorHalfWidth, float courseY) {
    constexpr float kProud = 0.03f, kPlinth = 0.42f, kCourse = 0.14f;
    const float doorX = plan.centre().x;
    const Rect outer = grown(plan, kProud);
    const auto band = [&](const std::vector<Vec2>& path, float from, float to) {
        for (size_t i = 0; i + 1 < path.size(); ++i) {
            const Vec3 left = onGround(path[i], from), right = onGround(path[i + 1], from);
            b.quad(left, left + kUp * (to - from), right + kUp * (to - from), right);
        }
    };
    // From the door's right jamb round the house to its left jamb, as its walls run.
    b.slot(slot::Plain).color(wall.shaded(0.74f));
    band({{doorX + doorHalfWidth, outer.min.y},
          {outer.max.x, outer.min.y},
          outer.max,
          {outer.min.x, outer.max.y},
          outer.min,
          {doorX - doorHalfWidth, outer.min.y}},
         0, kPlinth);
    if (courseY <= 0) return;
    b.color(lerp(wall, kChalk, 0.7f));
    band({outer.min, {outer.max.x, outer.min.y}, outer.max, {outer.min.x, outer.max.y}, outer.min},
         courseY - kCourse / 2, courseY + kCourse / 2);
}

/// The boundary along the street, with a gap for the path.
void addFrontBoundary(Sketch& s, float fromX, float toX, float gateX, bool isHedge) {
    for (const Vec2& span : {Vec2{fromX, gateX - 0.8f}, Vec2{gateX + 0.8f, toX}}) {
        if (isHedge) {
            addHedge(s, {{span.x, 0.5f}, {span.y, 1.4f}}, 1.1f);
        } else {
            addFence(s.detail, FenceKind::Picket, {span.x, 0, 0.7f}, {span.y, 0, 0.7f}, 1.15f, kWhite);
            s.solid({{span.x, 0.6f}, {span.y, 0.8f}}, 1.1f);
        }
    }
}

Model makeHouse(int variant, Random& random) {
    const Facade facade = nthFacade(Facade::HouseCream, variant % kHouseFacades);
    const RoofCover cover = random.pick(kRoofs);
    const int form = (variant + variant / kHouseFacades) % 4;
    const int floors = form == 3 ? 1 : 2;
    const float front = random.range(6.f, 7.5f);
    const Rect plan{{-7.2f, front}, {2.6f, front + 8.4f}};
    const float doorX = plan.centre().x, top = floors * kStoreyHeight, rise = form == 0 ? 3 : form == 2 ? 3.1f : 3.8f;

    Sketch s;
    for (int floor = 0; floor < floors; ++floor)
        addHouseStorey(s, plan, floor * kStoreyHeight, facade, floor == 0, floor + 1 == floors);
    addRenderBands(s.detail, plan, wallColor(facade), 0.85f, floors > 1 ? kStoreyHeight : 0);
    s.solid(plan, top);
    const bool walled = s.walledUpTo(plan, top);
    if (form == 2) {
        s.hipRoof(plan, top, rise, cover);
    } else {
        s.gableRoof(plan, top, rise, cover, bareWallOf(facade), form == 1);
    }
    if (form == 1)
        s.detail.slot(slot::Plain)
            .color(kChalk)
            .panel(ellipse({doorX, top + 1.4f}, Vec2(0.6f), 10), front - 0.03f)
            .color(kIron)
            .panel(ellipse({doorX, top + 1.4f}, Vec2(0.45f), 10), front - 0.06f);
    if (form == 3) {
        const Rect dormer{{doorX - 1.4f, front + 0.9f}, {doorX + 1.4f, front + 4.2f}};
        addHouseStorey(s, dormer, top - 0.2f, facade, false, true);
        s.gableRoof(dormer, top + 3, 1, cover, bareWallOf(facade), true, 0.3f);
    }
    const Vec2 stack{plan.min.x + 1.6f, front + 5.2f};
    addChimney(
        s, stack,
        top + (walled ? stackFoot(plan, stack, rise, form == 1, form == 2 ? std::optional(0.5f) : std::nullopt) : 0),
        top + 3.9f);
    addPorch(s, doorX, front, cover, bareWallOf(facade));
    addGround(s.detail, slot::Paving, {{doorX - 0.7f, 0}, {doorX + 0.7f, front}}, kPathHeight);

    const bool hasGarage = variant % 3 != 2;
    addFrontBoundary(s, -8.9f, hasGarage ? 2.9f : 8.9f, doorX, variant % 2 == 1);
    if (hasGarage) {
        addGarage(s, {{2.6f, front + 1.5f}, {6.8f, front + 7.5f}}, bareWallOf(facade), cover);
        addGround(s.shell, slot::Paving, {{3.1f, 0}, {6.4f, front + 1.5f}}, kPathHeight, Color::hex(0xE8CDBB));
        if (variant % 6 == 0 || variant % 7 == 3) s.add(random.pick(parkedCars()), {4.75f, kPathHeight, 4.2f});
        addHedge(s, {{8.1f, 0.5f}, {8.9f, 14}}, 1.3f);
    } else {
        s.add(gardenTree(random), {5.8f, 0, 4.6f}, random.range(0.f, 360.f), 0.8f);
    }
    Sketch::CloseUp& garden = s.closeUp(kCloseUpWithin);
    addFlowerBed(s.detail, {doorX + 2.8f, 0, front - 1.3f}, 1.1f, random, &garden);
    addBush(garden, {plan.min.x + 1, 0.55f, front - 1.2f}, {1.1f, 0.9f, 1},
            variant % 5 ? Leaves::Deep : Leaves::Blossom, random, 6);
    return s.finish(centredPlan(18, 0, 18));
}

void addRoofPlant(Sketch& s, const Rect& plan, float y, Random& random) {
    const Vec2 hut = plan.centre() + random.insideUnitCircle() * plan.size() * 0.15f;
    addBlock(s.shell.slot(slot::Plain).color(kConcrete), {hut - plan.size() * 0.17f, hut + plan.size() * 0.17f}, y,
             y + 3);
}

/// Upper storeys and a roof over a ground floor, for buildings that stand wall to wall.
void addTownTop(Sketch& s, const Rect& plan, float y, Facade facade, int floors, Random& random) {
    const float top = s.storeys(plan, y, facade, floors, kStoreyHeight, kWhite, kUnderEaves);
    const int roof = random.range(0, floors > 2 ? 2 : 4);
    if (roof == 0) {
        s.flatRoof(plan, top, kStone);
        addRoofPlant(s, plan, top, random);
        return;
    }
    s.detail.slot(slot::Plain)
        .color(kStone)
        .boxBetween({plan.min.x, top - 0.35f, plan.min.y - 0.25f}, {plan.max.x, top, plan.min.y});
    const bool walled = s.walledUpTo(plan, top);
    s.gableRoof(plan, top, 3.4f, random.pick(kRoofs), bareWallOf(facade), roof == 2, 0.2f);
    const Vec2 stack{plan.min.x + 1, plan.centre().y};
    addChimney(s, stack, top + (walled ? stackFoot(plan, stack, 3.4f, roof == 2) : 0), top + 4.3f);
}

/// The dressing of the band that carries a shop's board, from `low` to `high` over its front: a stone cornice
/// along its top, lit on its lip and deep in shade under it, a ledge along its foot over the windows, and a console
/// at each end, so that the band reads as a painted fascia rather than a sheet. Near by only.
void addFascia(MeshBuilder& b, const Rect& plan, float low, float high, Color band) {
    const float front = plan.min.y;
    b.slot(slot::Plain)
        .color(kStone)
        .boxBetween({plan.min.x, high - 0.04f, front - 0.26f}, {plan.max.x, high + 0.1f, front})
        .color(kStone.shaded(0.62f))
        .boxBetween({plan.min.x, high - 0.12f, front - 0.16f}, {plan.max.x, high - 0.04f, front})
        .color(band.shaded(0.72f))
        .boxBetween({plan.min.x, low - 0.03f, front - 0.1f}, {plan.max.x, low + 0.06f, front});
    for (const float x : {plan.min.x + 0.16f, plan.max.x - 0.16f}) {
        b.color(kStone.shaded(0.9f))
            .boxBetween({x - 0.14f, low - 0.35f, front - 0.2f}, {x + 0.14f, high - 0.12f, front});
    }
}

Model makeShop(int variant, int floors, Random& random) {
    constexpr float kFrontHeight = 3.4f, kGroundFloor = 4.6f;
    const int bays = variant % 3 == 0 ? 4 : 3;
    const float width = bays * 3.3f;
    const Rect plan = centredPlan(width, 0.6f, 12);
    const auto board = static_cast<Board>(variant % kShopBoards);
    const Facade upstairs = nthFacade(Facade::TownBrick, (variant * 5 + floors) % kTownFacades);
    // The draw that once chose the front now chooses the band over it, so that the street keeps its colours.
    const Color band = shopBandColor(board, random.range(0, 4));
    const Facade shopFront = art::shopFront(goodsSoldBy(board));

    Sketch s;
    const Vec3 corners[] = {
        onGround(plan.min), {plan.max.x, 0, plan.min.y}, onGround(plan.max), {plan.min.x, 0, plan.max.y}};
    addWall(s.shell, corners[0], corners[1], kFrontHeight, shopFront, 3 - variant % 2, bays);
    for (int side = 1; side < 4; ++side)
        addWall(s.shell, corners[side], corners[(side + 1) % 4], kFrontHeight, upstairs, 0, 4);
    addBareBlock(s.shell, plan, kFrontHeight, kGroundFloor, {Facade::BareRender, band}, kUnderEaves);
    addFascia(s.detail, plan, kFrontHeight, kGroundFloor, band);
    s.walls(plan, 0, kGroundFloor);
    addBoard(s.detail, board, {0, 4.02f, plan.min.y - 0.14f}, 1);
    if (variant % 4 != 3) addAwning(s, width - 0.8f, kFrontHeight, plan.min.y, boardColor(board));
    addTownTop(s, plan, kGroundFloor, upstairs, floors, random);
    addGround(s.detail, slot::Paving, centredPlan(width, 0, 0.7f), 0.15f);
    return s.finish(centredPlan(width, 0, 13));
}

Model makeTerrace(int variant, Random& random) {
    constexpr float kWidth = 9.6f;
    const Rect plan = centredPlan(kWidth, 3, 10);
    const Facade facade = nthFacade(Facade::TownBrick, variant % kTownFacades);
    Sketch s;
    s.storeys(plan, 0, facade, 1);
    addRenderBands(s.detail, plan, wallColor(facade), 1.05f, kStoreyHeight);
    addTownTop(s, plan, kStoreyHeight, facade, random.range(1, 3), random);
    addBlock(s.detail.slot(slot::Plain).color(kStone), centredPlan(2.1f, 2.75f, 0.3f), 0, 3);
    addBlock(s.detail.color(kChalk), centredPlan(2.5f, 2.45f, 0.55f), 3, 3.18f);
    // The door is borrowed from the first bay of a house.
    const Facade door = nthFacade(Facade::HouseCream, variant / 2 % kHouseFacades);
    const Vec2 rows = facadeRows(door);
    s.detail.slot(slot::Facade).color(kWhite).uvArea({0.072f, rows.x}, {0.178f, lerp(rows.x, rows.y, 0.76f)});
    s.detail.panel(rectangle({-0.72f, 0}, {0.72f, 2.75f}), 2.72f).uvArea({0, 0}, {1, 1});
    addGround(s.detail, slot::Paving, centredPlan(1.8f, 0, 3), kPathHeight);
    for (const float side : {-1.f, 1.f}) {
        addFence(s.detail, FenceKind::Railing, {side * 0.9f, 0, 0.6f}, {side * kWidth / 2, 0, 0.6f}, 1.2f, kIron);
        addBush(s.detail, {side * 3, 0.4f, 1.9f}, {1.2f, 0.7f, 0.8f}, side > 0 ? Leaves::Hedge : Leaves::Deep, random,
                5, &s.detail);
    }
    return s.finish(centredPlan(kWidth, 0, 13));
}

void addEntranceCanopy(Sketch& s, float wallZ, float y, Color color) {
    s.detail.slot(slot::Plain).color(color).box({0, y, wallZ - 1.2f}, {6.4f, 0.35f, 2.4f});
    s.detail.color(kSteel).bothSides([&] {
        s.detail.cylinder({2.9f, 0, wallZ - 2.1f}, {2.9f, y, wallZ - 2.1f}, 0.1f, 5, false);
    });
}

Model makeFlats(int variant, Random& random) {
    const int bays = variant % 2 ? 7 : 5;
    const Rect plan = centredPlan(bays * kBayWidth, 4, 15);
    const Facade facade = nthFacade(Facade::FlatsWhite, variant % 3);
    const int floors = random.range(3, 7);
    Sketch s;
    const float top = s.storeys(plan, s.storeys(plan, 0, Facade::Lobby, 1), facade, floors);
    s.flatRoof(plan, top, kChalk);
    addRoofPlant(s, plan, top, random);
    addEntranceCanopy(s, plan.min.y, 3, kIron);
    for (int floor = 1; floor <= floors; ++floor) {
        s.detail.slot(slot::Plain)
            .color(kChalk)
            .box({0, floor * kStoreyHeight + 0.1f, plan.min.y - 0.3f}, {plan.size().x, 0.2f, 0.6f});
    }
    addHedge(s, {{plan.min.x, 1}, {-3.6f, 2}}, 1);
    addHedge(s, {{3.6f, 1}, {plan.max.x, 2}}, 1);
    addGround(s.detail, slot::Paving, centredPlan(6.4f, 0, 4), kPathHeight);
    return s.finish(centredPlan(plan.size().x + 5, 0, 20));
}

/// Near by, an office's corner pier stands on a plinth course of darker coursed stone, 0.1 m proud of it, under a
/// moulded foot: the plinth's lit weathering, a roll, its lit top and a cove in shade under the pier's face, round the
/// three faces that stand clear of the walls (the fourth is within them). Each band of the foot runs from one outline
/// round the pier to another, as far out from its faces and as high as `profile` gives, in the shade of its light.
void addPierFoot(MeshBuilder& b, const Rect& pier, Color stone) {
    constexpr float kPlinth = 0.1f, kPlinthTop = 0.7f;
    struct Step {
        float out, y, shade;
    };
    constexpr std::array<Step, 5> kProfile{{{kPlinth, kPlinthTop, 0},
                                            {0.06f, 0.76f, 1.18f},
                                            {0.06f, 0.86f, 1},
                                            {0.02f, 0.9f, 1.26f},
                                            {0.02f, 0.98f, 0.5f}}};
    const auto facesAt = [&](float out) {
        const Rect round = grown(pier, out);
        return std::array<std::pair<Vec2, Vec2>, 3>{{{{round.max.x, round.min.y}, round.min},
                                                     {round.min, {round.min.x, round.max.y}},
                                                     {round.max, {round.max.x, round.min.y}}}};
    };
    const BareWall plinth{Facade::BareStone, stone.shaded(0.72f)};
    for (const auto& [right, left] : facesAt(kPlinth))
        addBareWall(b, {onGround(left), onGround(left, kPlinthTop), onGround(right, kPlinthTop), onGround(right)},
                    plinth, {0.9f, 1, 1, 0.9f});
    b.slot(slot::Plain);
    for (std::size_t band = 1; band < kProfile.size(); ++band) {
        const Step &from = kProfile[band - 1], &to = kProfile[band];
        const auto low = facesAt(from.out), high = facesAt(to.out);
        b.color(stone.shaded(to.shade));
        for (std::size_t face = 0; face < low.size(); ++face)
            b.quad(onGround(low[face].second, from.y), onGround(high[face].second, to.y),
                   onGround(high[face].first, to.y), onGround(low[face].first, from.y));
    }
}

Model makeOffice(int variant, Random& random) {
    const Rect plan = centredPlan(kBayWidth * random.range(6, 9), 3.5f, 21);
    const Facade facade = nthFacade(Facade::OfficeBlue, variant % 4);
    const Color frame = wallColor(facade);
    Sketch s;
    float top = s.storeys(plan, 0, Facade::Lobby, 1, 4.6f);
    // A band over the lobby, a little proud of the walls: from the distance, where that is under a pixel, its sides
    // alone close the walls' joint.
    const Rect band = grown(plan, 0.4f);
    const float bandFoot = top - 0.2f, bandTop = top + 0.6f;
    const std::array<Vec2, 4> corners{band.min, Vec2{band.max.x, band.min.y}, band.max, Vec2{band.min.x, band.max.y}};
    s.shell.slot(slot::Plain).color(frame);
    for (size_t side = 0; side < 4; ++side) {
        const Vec2 left = corners[side], right = corners[(side + 1) % 4];
        s.shell.quad(onGround(left, bandFoot), onGround(left, bandTop), onGround(right, bandTop),
                     onGround(right, bandFoot));
    }
    s.fine.slot(slot::Plain)
        .color(frame)
        .quad(onGround(band.min, bandTop), onGround(corners[3], bandTop), onGround(band.max, bandTop),
              onGround(corners[1], bandTop))
        .quad(onGround(corners[3], bandFoot), onGround(band.min, bandFoot), onGround(corners[1], bandFoot),
              onGround(band.max, bandFoot));
    top = s.storeys(plan, bandTop, facade, random.range(4, 10));
    s.flatRoof(plan, top, frame);
    // Its corner piers are clad in dressed stone; near by they stand on a plinth and a moulded foot under a
    // projecting cap. From the distance, under a metre across, they are under a pixel.
    for (const float x : {plan.min.x, plan.max.x}) {
        const Rect pier = grown({{x, plan.min.y}, {x, plan.min.y}}, 0.45f);
        addBareBlock(s.fine, pier, 0, top, {Facade::BareStone, frame});
        addPierFoot(s.detail, pier, frame);
        addBlock(s.detail.slot(slot::Plain).color(frame.shaded(1.05f)), grown(pier, 0.12f), top, top + 0.35f);
    }
    Rect crown = plan;
    if (variant % 3 != 0) {
        crown = grown(plan, -3);
        top = s.storeys(crown, top, facade, random.range(3, 8));
        s.flatRoof(crown, top, frame);
    }
    addRoofPlant(s, crown, top, random);
    if (variant % 4 == 1)
        s.shell.slot(slot::Plain)
            .color(kChalk)
            .cone(onGround(crown.centre(), top), onGround(crown.centre(), top + 14), 0.5f, 0, 4, false);
    addEntranceCanopy(s, plan.min.y, 3.7f, random.pick(std::array{kRed, kIron, kTeal}));
    // Planters of cast stone by the door, laid in courses: a darker plinth, a coping weathered pale that overhangs the
    // sides, and dark earth in which a row of plants flowers. Beyond the close-up distance of each, its plants are in
    // fewer faces, as a garden's are.
    for (const float x : {-6.f, 6.f}) {
        Sketch::CloseUp& planted = s.closeUp(kCloseUpWithin, x > 0 ? 1 : 0);
        const Rect planter{{x - 1.5f, 1.4f}, {x + 1.5f, 2.6f}};
        addBlock(s.detail.slot(slot::Plain).color(kConcrete.shaded(0.7f)), grown(planter, 0.04f), 0, 0.12f);
        addBareBlock(s.detail, planter, 0.12f, 0.52f, {Facade::BareStone, kConcrete}, 0.86f);
        addBlock(s.detail.slot(slot::Plain).color(kStone.shaded(1.04f)), grown(planter, 0.07f), 0.52f, 0.64f);
        addBlock(s.detail.color(kBark.shaded(0.6f)), grown(planter, -0.12f), 0.64f, 0.66f);
        addPlanting(planted, grown(planter, -0.12f), 0.66f, random);
    }
    return s.finish(centredPlan(plan.size().x + 4, 0, 25));
}

Model makeWarehouse(int variant, Random& random) {
    constexpr std::array kTints{Color::hex(0x8FB8E0), Color::hex(0xE8E0CC), Color::hex(0xE09A80), Color::hex(0x9CCBB0)};
    const Color tint = kTints[variant % kTints.size()];
    const int spans = 1 + variant % 2;
    const Rect plan{{-7.5f * spans - 4, 9}, {7.5f * spans - 1, 31}};
    Sketch s;
    const float top = s.storeys(plan, 0, Facade::Shed, 1, 6.5f, tint);
    for (int span = 0; span < spans; ++span) {
        const float width = plan.size().x / spans, left = plan.min.x + span * width, middle = left + width / 2;
        s.gableRoof({{left, plan.min.y}, {left + width, plan.max.y}}, top, 2.8f, RoofCover::Slate,
                    {Facade::Shed, wallColor(Facade::Shed) * tint, {0.2f, 0.55f}}, true, 0.3f);
        addWall(s.shell, {middle - 5, 0, plan.min.y - 0.1f}, {middle + 5, 0, plan.min.y - 0.1f}, 5.6f,
                Facade::ShedDoors, 0, 2, tint);
        if (span == 0)
            addBoard(s.detail, variant % 3 ? Board::Freight : Board::Timber, {middle, 6.7f, plan.min.y - 0.2f}, 1.2f);
    }
    const Rect plot = centredPlan(15.f * spans + 13, 0, 32);
    addGround(s.shell, slot::Paving, plot, kPathHeight, Color::hex(0xD0D4DC));
    addContainers(s, {plot.max.x - 3.6f, 16}, random.range(1, 4), variant);
    addHedge(s, {{plan.max.x - 2, 0.6f}, {plot.max.x - 0.5f, 1.7f}}, 1.2f);
    for (int crate = 0; crate < 3; ++crate) {
        addBlock(s.detail.slot(slot::Plain).color(kWood.shaded(random.range(0.85f, 1.1f))),
                 grown({Vec2{plan.min.x + 1.4f * crate, 7}, Vec2{plan.min.x + 1.4f * crate, 7}}, 0.6f), 0,
                 crate == 1 ? 2.2f : 1.2f);
    }
    return s.finish(plot);
}

Model makeBuilding(BuildingKind kind, int variant) {
    Random random(static_cast<unsigned>(kind) * 100 + variant);
    switch (kind) {
    case BuildingKind::House: return makeHouse(variant, random);
    case BuildingKind::Shop: return makeShop(variant, random.range(1, 3), random);
    case BuildingKind::CityShop: return makeShop(variant, random.range(3, 5), random);
    case BuildingKind::Terrace: return makeTerrace(variant, random);
    case BuildingKind::Flats: return makeFlats(variant, random);
    case BuildingKind::Office: return makeOffice(variant, random);
    default: return makeWarehouse(variant, random);
    }
}

} // namespace

Color shopBandColor(Board board, int draw) {
    // Nearer than this, as red under a pizzeria's red or green under a grocer's, the board is lost against its band.
    constexpr float kLeastContrast = 0.3f;
    const Color band = wallColor(nthFacade(Facade::ShopGreen, draw)), ground = boardColor(board);
    const float apart = glm::length(Vec3{band.r - ground.r, band.g - ground.g, band.b - ground.b});
    return apart < kLeastContrast ? wallColor(Facade::ShopCream) : band;
}

Goods goodsSoldBy(Board board) {
    switch (board) {
    case Board::Flowers:
    case Board::Grocer: return Goods::Fruit;
    case Board::Fashion:
    case Board::Sports: return Goods::Clothes;
    case Board::Books:
    case Board::Toys:
    case Board::Music:
    case Board::Cycles:
    case Board::Post:
    case Board::Pets: return Goods::Boxes;
    default: return Goods::Bottles;
    }
}

const std::vector<Model>& buildings(BuildingKind kind) {
    constexpr std::array kVariants{24, kShopBoards, 12, kShopBoards, 9, 12, 6};
    static std::array<std::vector<Model>, static_cast<size_t>(BuildingKind::Count)> library;
    const auto index = static_cast<size_t>(kind);
    for (int variant = static_cast<int>(library[index].size()); variant < kVariants[index]; ++variant) {
        library[index].push_back(makeBuilding(kind, variant));
    }
    return library[index];
}

Model parkedVehicle(std::string_view kind, Color paint) {
    const Vec3 size = simpleVehicle(kind).size;
    const Vec2 half{size.x / 2, size.z / 2};
    Sketch s;
    addParkedVehicle(s.detail.slot(slot::Plain), kind, paint);
    addShade(s.detail, {0, 0.02f, 0}, half * 1.5f, 0.75f);
    const bool isBus = size.z > 7;
    const float sill = size.y * 0.58f, roof = size.y * (isBus ? 0.85f : 0.95f);
    const Rect cabin{-half * Vec2{0.88f, isBus ? 0.98f : 0.62f}, half * Vec2{0.88f, isBus ? 0.9f : 0.32f}};
    addBlock(s.proxy.slot(slot::Plain).color(kInk), {-half * 0.85f, half * 0.85f}, 0, 0.35f);
    addBlock(s.proxy.color(kIron), cabin, sill, roof);
    addBlock(s.proxy.color(paint), {-half, half}, 0.3f, sill);
    addBlock(s.proxy, cabin, roof, size.y);
    s.solid({-half, half}, size.y);
    return s.finish({-half, half});
}

const std::vector<Model>& parkedCars() {
    static const std::vector<Model> cars = [] {
        constexpr size_t kCount = 20;
        std::vector<Model> models;
        for (size_t i = 0; i < kCount; ++i) {
            models.push_back(parkedVehicle(townCarKinds()[i % townCarKinds().size()],
                                           townPaints()[(i + i / 8) % townPaints().size()]));
        }
        return models;
    }();
    return cars;
}

void addContainers(Sketch& sketch, Vec2 centre, int count, unsigned seed) {
    constexpr Vec2 kHalf{1.25f, 4.5f};
    constexpr float kHeight = 2.6f;
    Random random(seed);
    for (int level = 0; level < count; ++level) {
        const Color paint = random.pick(std::array{kRed, kBlue, kOrange, kTeal, kYellow});
        const Vec2 at = centre + Vec2{0, random.range(-0.4f, 0.4f)};
        const std::size_t kept = sketch.shell.vertexCount();
        sketch.block({at - kHalf, at + kHalf}, level * kHeight, (level + 1) * kHeight, Facade::Container, paint);
        // Light and shade of its own, which the night's even light would leave flat: its doors' end darker than its
        // long sides, and each box darker towards its foot, where the one below meets it.
        sketch.shell.shadeAfter(kept, [foot = level * kHeight](const Vertex& corner) {
            const float end = std::abs(corner.normal.z) > 0.5f ? 0.7f : 1.0f;
            return end * (0.74f + 0.26f * std::clamp((corner.position.y - foot) / kHeight, 0.f, 1.f));
        });
        // Its roof, paler than its sides as it faces the sky: the walls alone left a stack open at its top, and from
        // above it read as a hollow with no edge along its rim.
        const Rect plan{at - kHalf, at + kHalf};
        const float roof = (level + 1) * kHeight;
        sketch.shell.slot(slot::Plain)
            .color(paint.shaded(1.12f))
            .quad({plan.min.x, roof, plan.min.y}, {plan.min.x, roof, plan.max.y}, {plan.max.x, roof, plan.max.y},
                  {plan.max.x, roof, plan.min.y});
        for (float z = -3.6f; z < 4; z += 1.8f) {
            addBlock(sketch.detail.slot(slot::Plain).color(paint.shaded(0.8f)),
                     {at + Vec2{-1.3f, z - 0.2f}, at + Vec2{1.3f, z + 0.2f}}, level * kHeight + 0.2f,
                     (level + 1) * kHeight - 0.2f);
        }
    }
}

void addAwning(Sketch& s, float width, float y, float z, Color color) {
    constexpr float kReach = 1.5f, kDrop = 0.6f, kValance = 0.25f;
    const int stripes = static_cast<int>(width / 1.7f) * 2 + 1;
    const float low = y - kDrop, edge = z - kReach;
    s.canopy({-width / 2, low - kValance, edge}, {width / 2, y, z});
    MeshBuilder& b = s.detail;
    b.slot(slot::Plain);
    for (int i = 0; i < stripes; ++i) {
        const float left = width * (static_cast<float>(i) / stripes - 0.5f), right = left + width / stripes;
        b.color(i % 2 ? kChalk : color).quad({left, low, edge}, {left, y, z}, {right, y, z}, {right, low, edge});
        b.panel(rectangle({left, low - kValance}, {right, low}), edge);
    }
    b.color(color).bothSides([&] { b.triangle({width / 2, low, edge}, {width / 2, y, z}, {width / 2, low, z}); });
    b.color(color.shaded(0.7f))
        .quad({width / 2, low, edge}, {width / 2, low, z}, {-width / 2, low, z}, {-width / 2, low, edge});
}

} // namespace kb::art
