#include "art/city/landmarks.hpp"

#include <array>
#include <map>

#include "art/city/buildings.hpp"
#include "art/city/furniture.hpp"
#include "art/city/nature.hpp"
#include "art/paint/painter.hpp"
#include "art/safari/park_art.hpp"

namespace kb::art {
namespace {

using namespace colors;

constexpr float kYardHeight = 0.05f;

/// A flag on its pole: a stone foot, a pole that tapers to a gilt ball, and a cloth that the wind ripples, striped
/// across its middle and seen from either side; near by, a ring round the foot and the halyard's cleat. From afar,
/// where the pole is a pixel or two across and the cloth a few, the pole has three sides, the ball is a block and
/// the cloth ripples in two folds where it has five near by.
void addFlag(Sketch& s, Vec3 foot, Color color) {
    constexpr float kWidth = 2.1f, kLow = 7.55f, kHigh = 8.85f;
    s.shell.slot(slot::Plain).color(kStone.shaded(0.9f)).box(foot + kUp * 0.15f, {0.5f, 0.3f, 0.5f});
    s.detail.slot(slot::Plain).color(kStone.shaded(0.75f)).box(foot + kUp * 0.03f, {0.9f, 0.06f, 0.9f});
    s.detail.color(kIron).box(foot + Vec3{0, 1.3f, 0.1f}, {0.05f, 0.2f, 0.06f});
    // Rows from the foot of the cloth to its top, in three bands: the colour, a white stripe, the colour.
    const std::array<float, 4> rows{kLow, kLow + 0.45f, kHigh - 0.45f, kHigh};
    const auto addPoleAndCloth = [&](MeshBuilder& b, int folds, bool isNear) {
        b.slot(slot::Plain)
            .color(kChalk)
            .cone(foot + kUp * 0.3f, foot + kUp * 9.f, 0.09f, 0.05f, isNear ? 5 : 3, false);
        if (isNear)
            b.color(kYellow).sphere(foot + kUp * 9.1f, 0.13f, 5);
        else
            b.color(kYellow).box(foot + kUp * 9.1f, Vec3(0.22f));
        const auto at = [&](int fold, float y) {
            const float x = kWidth * static_cast<float>(fold) / static_cast<float>(folds);
            return foot + Vec3{0.06f + x, y, 0.16f * x / kWidth * std::sin(2.8f * x)};
        };
        for (int band = 0; band < 3; ++band) {
            b.color(band == 1 ? kChalk : color);
            for (int fold = 0; fold < folds; ++fold) {
                const Vec3 a = at(fold, rows[band]), c = at(fold, rows[band + 1]);
                const Vec3 d = at(fold + 1, rows[band + 1]), e = at(fold + 1, rows[band]);
                b.quad(a, c, d, e).quad(e, d, c, a);
            }
        }
    };
    addPoleAndCloth(s.detail, 5, true);
    addPoleAndCloth(s.proxy, 2, false);
}

void addCanopy(Sketch& s, const Rect& plan, float y, Color color, int bays) {
    s.shell.slot(slot::Plain).color(color).boxBetween(onGround(plan.min, y), onGround(plan.max, y + 0.5f));
    for (int i = 0; i <= bays; ++i) {
        const Vec2 post{lerp(plan.min.x + 0.5f, plan.max.x - 0.5f, static_cast<float>(i) / bays), plan.min.y + 0.5f};
        s.block({post - 0.16f, post + 0.16f}, 0, y, kChalk);
    }
}

/// The dressed stone of the portico's columns and the arrises of its steps: a pale limestone, barely warm. A cold
/// white read as grey in the shade beside the cream walls, and a cream as warm as theirs read as timber there.
constexpr Color kDressedStone = Color::hex(0xF1EEE8);

/// The lit arris along the front of a stone step, over the shadow that it casts on its riser. Its middle, where feet
/// have trodden it for years, is worn back and down and polished paler than its sharp ends. Its top stands proud of
/// the tread that it lies on, the worn middle by a few millimetres: level with the tread, the two faces fought over
/// each pixel they share, and the tread broke the nosing's lit line into specks wherever their depths rounded apart.
void addStepNosing(MeshBuilder& b, const Rect& tread, float y) {
    const float worn = tread.size().x * 0.3f;
    b.slot(slot::Plain);
    for (const int part : {0, 1, 2}) {
        const float from = part == 0 ? tread.min.x : part == 1 ? tread.min.x + worn : tread.max.x - worn;
        const float to = part == 0 ? tread.min.x + worn : part == 1 ? tread.max.x - worn : tread.max.x;
        const bool isWorn = part == 1;
        b.color(isWorn ? lerp(kDressedStone, kWhite, 0.45f) : kDressedStone)
            .boxBetween(onGround({from, tread.min.y - (isWorn ? 0.015f : 0.03f)}, y - 0.035f),
                        onGround({to, tread.min.y + 0.1f}, y + (isWorn ? 0.004f : 0.01f)));
    }
    b.color(kStone.shaded(0.5f))
        .boxBetween(onGround({tread.min.x, tread.min.y - 0.02f}, y - 0.09f),
                    onGround({tread.max.x, tread.min.y}, y - 0.035f));
}

/// A step of stone from the ground up to `y`, solid: its riser in the shade of the nosing over it and darker than
/// the tread, which the sky lights, so that a flight reads as steps from across the street.
void addStep(Sketch& s, const Rect& tread, float y, const BareWall& stone) {
    const Vec3 a = onGround(tread.min), b = onGround({tread.max.x, tread.min.y}), c = onGround(tread.max),
               d = onGround({tread.min.x, tread.max.y});
    const Vec3 up{0, y, 0};
    addBareWall(s.shell, {a, a + up, b + up, b}, stone, {0.74f, 0.6f, 0.6f, 0.74f});
    addBareWall(s.shell, {b, b + up, c + up, c}, stone, {0.9f, 0.82f, 0.82f, 0.9f});
    addBareWall(s.shell, {d, d + up, a + up, a}, stone, {0.9f, 0.82f, 0.82f, 0.9f});
    addBareWall(s.shell, {a + up, d + up, c + up, b + up}, stone);
    s.walls(tread, 0, y);
    s.solid(tread, y);
}

/// A column of the portico from the step at `foot` up to its entablature at `top`: a square plinth and a round base
/// under a fluted shaft that tapers and is shaded darker towards its foot, and under the entablature a capital, its
/// echinus flaring out to a square abacus; its shaft takes the `tint` of the steps' stone. From afar a plain shaft of
/// eight sides alone runs from the step to the entablature.
void addColumn(Sketch& s, Vec3 foot, float top, Color tint) {
    constexpr float kShaft = 0.5f;
    constexpr int kFarColumnSides = 8;
    const Vec3 base = foot + kUp * 0.42f, neck = Vec3{foot.x, top - 0.5f, foot.z};
    {
        constexpr int kFlutes = 12;
        MeshBuilder column;
        // Round in its light, and fluted in its colours: each of its twelve flutes darker down its hollow than on
        // the arrises either side, which the light shades softly between; gently, as even stripes any deeper read
        // as the grain of boards.
        column.smooth()
            .color(kDressedStone)
            .cone(foot, Vec3{foot.x, top, foot.z}, kShaft, kShaft * 0.8f, 2 * kFlutes, false);
        column.shadeNearGround(foot.y, 2, 0.14f);
        Mesh shaft = column.mesh();
        for (Vertex& corner : shaft.vertices) {
            const float around = std::atan2(corner.position.z - foot.z, corner.position.x - foot.x);
            corner.color = corner.color.shaded(0.92f + 0.08f * std::cos(kFlutes * around));
            // Under the capital, in its shade and where rain has run down some flutes more than others, the shaft
            // darkens towards its head: it reads as a round stone in the light, not a painted tube.
            if (corner.position.y > top - 0.1f) {
                const int flute = static_cast<int>(std::floor((around / (2 * kPi) + 0.5f) * kFlutes)) % kFlutes;
                corner.color = corner.color.shaded(0.78f + 0.12f * valueNoise(Vec2(flute, foot.x), 43));
            }
        }
        s.detail.slot(slot::Plain).color(tint).add(shaft);
    }
    {
        // From afar, where a flute is under a pixel, a plain round shaft in the flutes' mean shade.
        MeshBuilder column;
        column.smooth()
            .color(kDressedStone.shaded(0.92f))
            .cone(foot, Vec3{foot.x, top, foot.z}, kShaft, kShaft * 0.8f, kFarColumnSides, false);
        column.shadeNearGround(foot.y, 2, 0.14f);
        s.proxy.slot(slot::Plain).color(tint).add(column.mesh());
    }
    // The plinth a darker block, worn at its foot, under a lit cap that overhangs it a little.
    s.detail.slot(slot::Plain)
        .color(kStone.shaded(0.66f))
        .box(foot + kUp * 0.09f, {2.4f * kShaft, 0.18f, 2.4f * kShaft})
        .color(kDressedStone)
        .box(foot + kUp * 0.21f, {2.52f * kShaft, 0.06f, 2.52f * kShaft})
        .color(kDressedStone.shaded(0.94f))
        .cone(foot + kUp * 0.24f, base, kShaft * 1.2f, kShaft, 12, false)
        .color(kDressedStone)
        .cone(neck, neck + kUp * 0.3f, kShaft * 0.84f, kShaft * 1.2f, 12, false)
        .color(kStone)
        .box(neck + kUp * 0.4f, {2.6f * kShaft, 0.2f, 2.6f * kShaft});
}

/// A public building with a portico; the grander ones have a dome.
Model civic(Board board, float width, int floors, bool hasDome) {
    constexpr float kFloorHeight = 4.8f;
    const Rect plan = centredPlan(width, 10, 18);
    Random random(static_cast<unsigned>(board));
    Sketch s;
    const float top = s.storeys(plan, 0, Facade::Civic, floors, kFloorHeight);
    s.hipRoof(plan, top, 4, hasDome ? RoofCover::Copper : RoofCover::Slate);
    // It stands on a plinth of darker stone, a little proud of its walls, rusticated: near by, its two courses part
    // at a deep joint, the lower block's lit chamfer under the upper one's in shade, and its top arris is worn pale.
    const Rect plinth = grown(plan, 0.14f);
    addBareBlock(s.shell, plinth, 0, 0.9f, {Facade::BareStone, kStone.shaded(0.82f)}, 0.9f);
    const Rect proud = grown(plinth, 0.01f);
    const std::array<std::pair<Vec2, Vec2>, 3> faces{{{{proud.max.x, proud.min.y}, proud.min},
                                                      {{proud.min.x, proud.min.y}, {proud.min.x, proud.max.y}},
                                                      {{proud.max.x, proud.max.y}, {proud.max.x, proud.min.y}}}};
    s.detail.slot(slot::Plain);
    for (const auto& [right, left] : faces) {
        const auto band = [&](float from, float to, Color color) {
            s.detail.color(color).quad(onGround(left, from), onGround(left, to), onGround(right, to),
                                       onGround(right, from));
        };
        band(0.39f, 0.43f, kStone.shaded(0.9f));
        band(0.43f, 0.48f, kStone.shaded(0.42f));
        band(0.86f, 0.9f, kDressedStone);
    }
    const float half = std::min(width * 0.25f, 8.f);
    const BareWall steps{Facade::BareStone, kStone.shaded(0.9f)};
    for (int step = 0; step < 3; ++step) {
        const Rect tread = centredPlan(2 * half + 2 - step, 4 + 0.5f * step, 6);
        const float y = 0.25f * (step + 1);
        addStep(s, tread, y, steps);
        addStepNosing(s.detail, tread, y);
        // The tread in shade where the riser of the step above stands on it.
        if (step > 0) {
            s.detail.slot(slot::Plain)
                .color(kStone.shaded(0.68f))
                .boxBetween(onGround({tread.min.x, tread.min.y - 0.16f}, y - 0.25f),
                            onGround({tread.max.x, tread.min.y - 0.02f}, y - 0.245f));
        }
    }
    const int columns = half > 6 ? 6 : 4;
    for (int i = 0; i < columns; ++i)
        addColumn(s, {lerp(0.8f - half, half - 0.8f, i / (columns - 1.f)), 0.75f, 6.2f}, top - 1.7f, steps.tint());
    // The entablature over the columns, its soffit in their shade; near by, under the pediment a cornice that
    // stands out over the frieze, lit along its top and dark beneath, where it shades the frieze.
    const std::size_t entablature = s.shell.vertexCount();
    s.shell.slot(slot::Plain)
        .color(kStone)
        .extrude({{-half, top - 1.7f}, {half, top - 1.7f}, {half, top}, {0, top + half * 0.38f}, {-half, top}}, 5.5f,
                 14);
    s.shell.shadeAfter(entablature, [](const Vertex& corner) { return corner.normal.y < -0.5f ? 0.6f : 1.f; });
    const std::size_t cornice = s.detail.vertexCount();
    s.detail.slot(slot::Plain)
        .color(kDressedStone)
        .boxBetween({-half - 0.25f, top - 0.34f, 5.22f}, {half + 0.25f, top, 5.6f});
    s.detail.shadeAfter(cornice, [](const Vertex& corner) {
        return corner.normal.y < -0.5f ? 0.5f : corner.normal.y > 0.5f ? 1.05f : 1.f;
    });
    s.gableRoof(centredPlan(2 * half, 5.52f, 13), top, half * 0.38f, hasDome ? RoofCover::Copper : RoofCover::Slate,
                {Facade::BareStone, kStone}, true);
    s.detail.slot(slot::Plain).color(kBark).panel(roundedRectangle({-1.5f, 0}, {1.5f, 4.2f}, 0.6f), plan.min.y - 0.05f);
    addBoard(s.shell, board, {0, top - 0.8f, 5.35f}, 1.3f);
    if (hasDome) {
        const auto scope = s.shell.at(onGround(plan.centre(), top));
        s.shell.slot(slot::Plain).color(kStone).cylinder({0, 0, 0}, {0, 7, 0}, 5.4f, 12);
        s.shell.color(Color::hex(0x5FAE98)).lathe({{5.7f, 7}, {5, 9.6f}, {3.2f, 11.8f}, {0.9f, 12.8f}, {0.8f, 15}}, 12);
        s.shell.color(kYellow).cone({0, 15, 0}, {0, 17.5f, 0}, 1, 0, 6);
    }
    addGround(s.shell, slot::Paving, centredPlan(2 * half + 2, 0, 5), kYardHeight);
    for (const float side : {-1.f, 1.f}) {
        addFlag(s, {side * (half + 2.5f), 0, 3}, side < 0 ? kBlue : kYellow);
        addFlowerBed(s.detail, {side * (half + 2.5f), 0, 6.5f}, 1.8f, random);
    }
    return s.finish(centredPlan(width + 4, 0, 30));
}

} // namespace

void addClockTurret(Sketch& s, Vec3 base, float width, Color wall, RoofCover cover, float spire) {
    const Vec2 middle{base.x, base.z};
    const Rect plan{middle - width / 2, middle + width / 2};
    addBlock(s.shell.slot(slot::Plain).color(wall), plan, base.y, base.y + width);
    for (int side = 0; side < 4; ++side) {
        const auto scope = s.shell.at(base + kUp * width / 2.f, 90.f * side);
        addSignPlate(s.shell, Sign::Clock, {0, 0, -width / 2 - 0.08f}, width * 0.75f);
    }
    s.hipRoof(plan, base.y + width, spire, cover, 0.35f);
}

Model landmarks::school() {
    Random random(1);
    Sketch s;
    const Rect hall = centredPlan(54, 16, 12);
    s.hipRoof(hall, s.storeys(hall, 0, Facade::School, 2, 3.8f), 4, RoofCover::Slate);
    for (const float x : {-24.f, 0.f, 24.f}) {
        const Rect wing{{x - 6, x == 0 ? 13.f : 9.f}, {x + 6, 22}};
        s.gableRoof(wing, s.storeys(wing, 0, Facade::School, 2, 3.8f), 3.6f, RoofCover::Slate,
                    {Facade::BareStone, kStone}, true);
    }
    addClockTurret(s, {0, 11, 18}, 3.4f, kChalk, RoofCover::Copper, 3.5f);
    addBoard(s.shell, Board::School, {0, 4.5f, 10.1f}, 1.5f);
    addCanopy(s, centredPlan(9.4f, 10.2f, 2.8f), 3.2f, kChalk, 3);
    s.detail.slot(slot::Plain).color(kBlue).panel(rectangle({-1.5f, 0}, {1.5f, 3}), 12.94f);
    addGround(s.shell, slot::Paving, centredPlan(10, 0, 13), kYardHeight, Color::hex(0xF0D2B8));
    addFlag(s, {-8, 0, 5}, kYellow);
    for (const float side : {-1.f, 1.f}) {
        addFence(s.detail, FenceKind::Railing, {side * 5, 0, 0.8f}, {side * 33, 0, 0.8f}, 1.6f, kBlue);
        s.solid({{side * 19 - 14, 0.7f}, {side * 19 + 14, 0.9f}}, 1.6f);
        s.block({{side * 5 - 0.4f, 0.4f}, {side * 5 + 0.4f, 1.2f}}, 0, 2.1f, kBrick);
        addFlowerBed(s.detail, {side * 9, 0, 10}, 2, random);
        s.add(tree(Tree::Cherry), {side * 14, 0, 6.5f}, 40 * side, 0.8f);
    }
    return s.finish(centredPlan(68, 0, 30));
}

Model landmarks::depot() {
    const Color tint = Color::hex(0xBFD6EE);
    Sketch s;
    const float top = s.storeys(centredPlan(54, 1, 24), 0, Facade::Shed, 1, 7, tint);
    for (const float x : {-18.f, 0.f, 18.f}) {
        s.gableRoof({{x - 9, 1}, {x + 9, 25}}, top, 3.6f, RoofCover::Slate, {.color = Color::hex(0x1F3158)}, true,
                    0.4f);
        addWall(s.shell, {x - 7, 0, 0.9f}, {x + 7, 0, 0.9f}, 6.6f, Facade::ShedDoors, 0, 2);
    }
    addBoard(s.shell, Board::Depot, {0, 7.7f, 0.7f}, 1.8f);
    const Rect office{{27, 2}, {39, 14}};
    s.flatRoof(office, s.storeys(office, 0, Facade::TownBrick, 2), kStone);
    s.shell.slot(slot::Plain).color(kYellow).cylinder({-32, 0, 6}, {-32, 6, 6}, 3, 12);
    s.solid({{-35, 3}, {-29, 9}}, 6);
    return s.finish(centredPlan(80, 0, 26));
}

Model landmarks::supermarket() {
    Sketch s;
    const Rect plan = centredPlan(56, 4, 24);
    const float top = s.storeys(plan, 0, Facade::ShopCream, 1, 4.2f);
    s.block(grown(plan, 0.3f), top, top + 2.4f, kChalk);
    s.flatRoof(grown(plan, 0.2f), top + 2.4f, kRed);
    addBoard(s.shell, Board::Supermarket, {0, top + 2.2f, 3.2f}, 3.2f);
    addAwning(s, 50, top, 3.7f, kGreen);
    addGround(s.shell, slot::Paving, centredPlan(60, 0, 4), kYardHeight);
    return s.finish(centredPlan(60, 0, 30));
}

Model landmarks::station() {
    constexpr float kPlatformEdge = 64.2f;
    Sketch s;
    const Rect hall = centredPlan(36, 42, 12), porch = centredPlan(12, 40, 14);
    s.hipRoof(hall, s.storeys(hall, 0, Facade::TownBrick, 1, 4.4f), 3.4f, RoofCover::Slate, 0.9f);
    s.hipRoof(porch, s.storeys(porch, 0, Facade::Civic, 2, 4.4f), 3, RoofCover::Slate);
    addClockTurret(s, {0, 10.4f, 46}, 3.2f, kStone, RoofCover::Copper, 3);
    addBoard(s.shell, Board::Station, {0, 4.6f, 39.8f}, 1.6f);
    s.block({{-40, 55}, {40, kPlatformEdge}}, 0, 0.9f, kConcrete);
    addCanopy(s, {{-28, 57}, {28, kPlatformEdge}}, 4.6f, kGreen.shaded(0.8f), 8);
    addGround(s.shell, slot::Paving, centredPlan(26, 0, 42), kYardHeight, Color::hex(0xF0DCC6));
    s.add(*landmark("fountain"), {0, kYardHeight, 18}, 0, 0.8f);
    for (const float z : {6.f, 18.f, 30.f}) {
        for (const float side : {-1.f, 1.f}) {
            s.add(tree(Tree::Lime), {side * 16, 0, z}, z * 9);
            s.add(bench(), {side * 11.5f, kYardHeight, z}, -90 * side);
        }
    }
    return s.finish(centredPlan(44, 0, kPlatformEdge));
}

Model landmarks::church() {
    Sketch s;
    const Rect nave = centredPlan(13, 13, 26), tower = centredPlan(6, 8, 6);
    s.gableRoof(nave, s.storeys(nave, 0, Facade::Civic, 1, 7), 6, RoofCover::Slate, {Facade::BareStone, kStone}, true);
    s.block(tower, 0, 5, kStone);
    addClockTurret(s, {0, s.storeys(tower, 5, Facade::Civic, 2, 5), 11}, 6, kStone, RoofCover::Slate, 13);
    s.detail.slot(slot::Plain).color(kBark).panel(roundedRectangle({-1.3f, -1.3f}, {1.3f, 4}, 1.29f, 4), 7.95f);
    addGround(s.shell, slot::Paving, centredPlan(3.5f, 0, 8), kYardHeight);
    for (const float side : {-1.f, 1.f}) {
        s.block({{side * 9.5f - 7.5f, 0.6f}, {side * 9.5f + 7.5f, 1.1f}}, 0, 0.9f, kStone.shaded(0.85f));
        s.add(tree(Tree::Poplar), {side * 12, 0, 7});
    }
    return s.finish(centredPlan(36, 0, 42));
}

Model landmarks::drivingSchool() {
    Sketch s;
    const Rect plan = centredPlan(24, 3, 9), lookout = centredPlan(6, 4, 6);
    const float top = s.storeys(plan, 0, Facade::OfficeRibbon, 1, 4);
    s.flatRoof(plan, top, kYellow);
    s.hipRoof(lookout, s.storeys(lookout, top, Facade::Lobby, 2), 1.8f, RoofCover::RedTile, 0.8f);
    addBoard(s.shell, Board::DrivingSchool, {0, 5.2f, 2.5f}, 2.2f);
    for (const float x : {-22.f, -16.f, 16.f, 22.f}) addFlag(s, {x, 0, 3}, std::abs(x) > 20 ? kRed : kYellow);
    return s.finish(centredPlan(50, 0, 14));
}

Model landmarks::hotel() {
    Sketch s;
    const Rect plan = centredPlan(48, 6, 18), middle = centredPlan(18, 5, 20);
    s.hipRoof(plan, s.storeys(plan, s.storeys(plan, 0, Facade::Civic, 1, 5), Facade::TownStone, 5), 4.5f,
              RoofCover::Copper);
    const float top = s.storeys(middle, s.storeys(middle, 0, Facade::Lobby, 1, 5), Facade::TownStone, 7);
    s.hipRoof(middle, top, 7, RoofCover::Copper);
    addCanopy(s, centredPlan(14, 0.5f, 4.5f), 4, Color::hex(0x8E2438), 3);
    addBoard(s.shell, Board::Hotel, {0, 5.4f, 0.6f}, 1.8f);
    addGround(s.shell, slot::Paving, centredPlan(56, 0, 6), kYardHeight);
    addGround(s.detail, slot::Marking, centredPlan(3.2f, 0, 5), kYardHeight + 0.02f, kRed);
    for (const float x : {-20.f, -13.f, 13.f, 20.f}) addFlag(s, {x, 0, 2}, std::abs(x) > 15 ? kBlue : kRed);
    return s.finish(centredPlan(56, 0, 26));
}

Model landmarks::hospital() {
    Sketch s;
    const Rect base = centredPlan(60, 8, 22), ward = centredPlan(39, 12, 16);
    float top = s.storeys(base, s.storeys(base, 0, Facade::Lobby, 1, 4), Facade::OfficeRibbon, 1);
    s.flatRoof(base, top, kTeal);
    top = s.storeys(ward, top, Facade::OfficeRibbon, 5);
    s.flatRoof(ward, top, kTeal);
    addSignPlate(s.shell, Sign::Hospital, {0, top - 2, 11.5f}, 6);
    addCanopy(s, centredPlan(16, 2.5f, 5.5f), 3.8f, kChalk, 3);
    addBoard(s.shell, Board::Hospital, {0, 5.2f, 2.6f}, 1.8f);
    addGround(s.shell, slot::Paving, centredPlan(18, 0, 8), kYardHeight);
    addHedge(s, {{-30, 1}, {-10, 2}}, 1);
    addHedge(s, {{10, 1}, {30, 2}}, 1);
    return s.finish(centredPlan(64, 0, 32));
}

Model landmarks::arena() {
    constexpr int kSides = 24;
    constexpr Vec2 kCentre{0, 40}, kRadii{42, 30};
    Sketch s;
    const Outline ring = ellipse(kCentre, kRadii, kSides, 180.f / kSides);
    for (int i = 0; i < kSides; ++i) {
        const Vec2 left = ring[i], right = ring[(i + 1) % kSides];
        addWall(s.shell, onGround(left), onGround(right), 5, Facade::Lobby, 0, 2);
        for (const float y : {5.f, 9.f})
            addWall(s.shell, onGround(left, y), onGround(right, y), 4, Facade::OfficeBlue, i, 3);
        const Vec2 out = kCentre + (left - kCentre) * 1.12f;
        s.shell.slot(slot::Plain).color(kOrange).beam(onGround(left), onGround(out, 15), {0.8f, 0.8f});
        s.solid(grown({glm::min(left, right), glm::max(left, right)}, 0.2f), 13);
    }
    {
        const auto scope = s.shell.at(onGround(kCentre));
        s.shell.scale(onGround(kRadii, 1))
            .color(kChalk)
            .lathe({{0.98f, 13}, {1.16f, 15}, {1.16f, 16}, {0.85f, 20}, {0.4f, 22.5f}, {0, 23}}, kSides);
    }
    addBoard(s.shell, Board::Arena, {0, 15.5f, 4.6f}, 3.4f);
    addGround(s.shell, slot::Paving, centredPlan(96, 0, 76), kYardHeight);
    return s.finish(centredPlan(98, 0, 76));
}

Model landmarks::coachStation() {
    Sketch s;
    const Rect plan = centredPlan(45, 7, 12);
    s.flatRoof(plan, s.storeys(plan, s.storeys(plan, 0, Facade::Lobby, 1, 4.6f), Facade::OfficeTeal, 1), kChalk);
    addCanopy(s, centredPlan(66, 0.5f, 6.5f), 4.8f, kTeal, 8);
    addBoard(s.shell, Board::Coaches, {0, 6.5f, 0.6f}, 2.3f);
    addGround(s.shell, slot::Paving, centredPlan(70, 0, 7), kYardHeight);
    for (const float x : {-20.f, -12.f, 12.f, 20.f}) s.add(bench(), {x, kYardHeight, 5.5f}, 180);
    return s.finish(centredPlan(70, 0, 20));
}

Model landmarks::barn() {
    const Color paint = Color::hex(0xC0453A);
    Sketch s;
    const Rect plan = centredPlan(14, 8, 22);
    s.block(plan, 0, 5.5f, BareWall{.color = paint});
    s.gableRoof(plan, 5.5f, 5, RoofCover::Slate, {.color = paint}, true);
    s.shell.slot(slot::Plain).color(kChalk).bothSides([&] {
        s.shell.beam({-2.5f, 0, 7.95f}, {2.5f, 4.5f, 7.95f}, {0.1f, 0.3f})
            .box({2.5f, 2.25f, 7.95f}, {0.3f, 4.5f, 0.1f});
    });
    s.shell.translate({12, 0, 16}).color(kSteel).lathe({{3.4f, 0}, {3.4f, 13}, {2.2f, 15}, {0, 15.8f}}, 12);
    s.solid({{9, 13}, {15, 19}}, 13);
    return s.finish(centredPlan(34, 0, 32));
}

const Model* landmark(std::string_view name) {
    using namespace landmarks;
    static const std::map<std::string_view, Model (*)()> kMakers{
        {"school", school},
        {"depot", depot},
        {"supermarket", supermarket},
        {"station", station},
        {"church", church},
        {"driving_school", drivingSchool},
        {"hotel", hotel},
        {"hospital", hospital},
        {"arena", arena},
        {"coach_station", coachStation},
        {"barn", barn},
        {"zoo_gate", [] { return *parkModel("safari_gate"); }},
        {"pond", pond},
        {"bandstand", bandstand},
        {"playground", playground},
        {"football_pitch", footballPitch},
        {"park_gate", parkGate},
        {"fountain", fountain},
        {"plaza", plaza},
        {"clock_tower", clockTower},
        {"big_wheel", bigWheel},
        {"water_tower", waterTower},
        {"wind_turbine", windTurbine},
        {"crane", crane},
        {"boat", boat},
        {"tunnel", tunnel},
        {"field", field},
        {"hill", hill},
        {"library", [] { return civic(Board::Library, 25, 2, false); }},
        {"clinic", [] { return civic(Board::Clinic, 22, 2, false); }},
        {"bank", [] { return civic(Board::Bank, 32, 3, false); }},
        {"theatre", [] { return civic(Board::Theatre, 36, 3, false); }},
        {"college", [] { return civic(Board::College, 50, 2, true); }},
        {"museum", [] { return civic(Board::Museum, 61, 2, true); }},
        {"city_hall", [] { return civic(Board::CityHall, 54, 3, true); }},
    };
    static std::map<std::string_view, Model> made;
    const auto maker = kMakers.find(name);
    if (maker == kMakers.end()) return nullptr;
    if (!made.contains(name)) made.emplace(maker->first, maker->second());
    return &made.at(name);
}

} // namespace kb::art
