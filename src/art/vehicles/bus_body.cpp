#include "art/vehicles/bus_body.hpp"

#include "art/vehicles/fittings.hpp"

namespace kb::art::vehicles {
namespace {

using namespace finish;

constexpr Color kLining = Color::hex(0xE9E4D6);
constexpr Color kDarkLining = Color::hex(0x434A58);
constexpr Finish kFlooring{kMatteSlot, Color::hex(0x535964)};
constexpr Finish kHandrail{kEnamelSlot, Color::hex(0xF5C22B)};
constexpr float kDoorWidth = 0.92f;
/// The width of a door leaf's frame, and of the black seal where two leaves meet.
constexpr float kLeafRail = 0.055f, kLeafSeal = kLeafRail * 0.4f;
constexpr float kRowPitch = 0.78f;
/// Of the light outside, what a bus's long cabin takes under its roof, as the driving body's windows show it: darker
/// than a stand-in's, seen from further off, so that the sky that the glass mirrors reads over it.
constexpr float kCabinShade = 0.4f;

Volume bodyOf(const BusShape& shape) {
    const float front = shape.length / 2 - shape.bonnet;
    const bool cab = shape.load != Load::None;
    return {.rear = cab ? front - shape.cabLength : -shape.length / 2,
            .front = front,
            .bottom = shape.sill,
            .top = {shape.height},
            .halfWidth = shape.width / 2,
            .sideRadius = std::max(shape.roofRadius * 0.85f, shape.cornerRadius * 0.85f),
            .roofRadius = shape.roofRadius,
            .noseRadius = shape.cornerRadius,
            .tailRadius = cab ? 0.08f : shape.cornerRadius * 0.8f,
            .frontRake = shape.frontRake,
            .rearRake = shape.rearRake,
            .rakeCurve = 2.4f,
            .frontBow = shape.frontBow};
}

/// Builds one bus or lorry cab; the steps share its volume and shell.
class BusBuilder {
public:
    BusBuilder(Coachwork& work, const BusShape& shape)
        : work_(work), shape_(shape), volume_(bodyOf(shape)),
          body_(work.shell(volume_, kPaint, {.edge = shape.roofRadius > 0.35f ? 3 : 2, .across = 3, .up = 3})),
          floor_(std::max(shape.wheels.archTop() + 0.1f, shape.windows.bottom - 0.85f)),
          sideFront_(volume_.sidePointAt(1, shape.windows.top).z - 0.04f),
          doorFront_(std::min(volume_.front - shape.doorFromFront, sideFront_)) {
        // The driving camera, behind and above, sees the cabin only through the windows: it is painted on them.
        if (work.detail == Detail::Driving) work.cabinOnGlass = true;
    }

    void build() {
        work_.model.wheels = layWheels(shape_.wheels, volume_.halfWidth + (work_.detailed ? -0.01f : 0.02f));
        markOut();
        glazeEnds();
        if (isCab()) {
            glazeCab();
        } else {
            glazeSaloon();
        }
        if (shape_.openTop) fitOpenDeck();
        lineCabin();
        work_.cutArches(body_, archFinish(work_, shape_), 0.07f);
        furnish();
        fitEnds();
        fitTallMirrors(work_, {volume_.halfWidth, shape_.windows.bottom + 0.22f, frontEdgeAt(shape_.windows.bottom).x});
        // Its top, just under the floor, shows nowhere: the floor covers it, up to the bulkhead on a driving body,
        // behind which nothing looks in but through the glass that hides the cabin. It lies above the arches' tops,
        // and an eye that looks in under them meets its sides.
        fitChassis(work_, shape_.wheels.radius * 0.85f, floor_ - 0.02f, 0.3f, work_.detailed && !isCab());

        // On the driving body the roof's panel takes the place of the paint under it: laid over it, the paint
        // under most of what that camera sees of the roof was shaded and then covered.
        Shell roof;
        if (shape_.school && work_.detail == Detail::Driving) roof = body_.cut(schoolRoofPanel(work_, shape_));
        work_.keep(body_);
        work_.marks.flank.add(body_);
        work_.marks.top.add(body_).add(roof);
        if (shape_.school) dressAsSchoolBus(work_, shape_, Shell(body_).add(roof), roof);
        if (isCab()) fitLoad(work_, shape_);
    }

private:
    bool isCab() const { return shape_.load != Load::None; }
    bool twoDecks() const { return shape_.upperWindows.count > 0 || shape_.openTop; }
    float doorRear() const { return doorFront_ - kDoorWidth; }
    float sideRear() const { return volume_.sidePointAt(0, shape_.windows.top).z + 0.14f; }
    float screenBottom() const {
        constexpr float kRoomForDashboard = 0.38f;
        const float belowSideWindows = shape_.bonnet > 0 ? 0.04f : 0.2f;
        return std::max(shape_.windows.bottom - belowSideWindows, floor_ + kRoomForDashboard);
    }
    Outline pane(Vec2 min, Vec2 max, float radius = 0.06f) const {
        return roundedRectangle(min, max, radius, work_.detailed ? 1 : 0);
    }

    void markOut() {
        Landmarks& marks = work_.marks;
        marks.hull = marks.cabin = volume_;
        marks.front = shape_.length / 2;
        marks.rear = -shape_.length / 2;
        marks.sill = shape_.sill;
        marks.belt = shape_.windows.bottom - 0.1f;
        marks.roofFront = volume_.sidePoint(1, 1).z;
        marks.roofRear = volume_.sidePoint(0, 1).z;
        const float front = std::min(doorRear(), shape_.wheels.frontZ - 0.5f) - 0.3f;
        if (twoDecks()) {
            marks.banner = {{sideRear() + 0.5f, shape_.windows.top + 0.2f},
                            {sideFront_ - 0.5f, shape_.windows.top + 0.64f}};
        } else if (marks.belt - floor_ > 0.3f) {
            marks.banner = {{sideRear() + 0.4f, marks.belt - 0.36f}, {front, marks.belt - 0.04f}};
        } else {
            marks.banner = {{shape_.wheels.rearZ + 0.8f, marks.belt - 0.5f}, {front, marks.belt - 0.14f}};
        }

        // Seen from the pavement, the far row's backs show higher up the glass than they stand.
        const float seatsTop = isCab() ? shape_.windows.bottom + 0.3f : lowerCushion() + kSeatBack + 0.15f;
        work_.cabinTint = {.seats = isCab() ? kPlastic.color : seatColor(),
                           .lining = isCab() ? kDarkLining : kLining,
                           .seatsRise = seatsTop - shape_.windows.bottom,
                           .shade = work_.detailed ? kCabinShade : CabinTint{}.shade};

        VehicleModel& model = work_.model;
        model.size = {shape_.width, shape_.height, shape_.length};
        model.bonnetView = {0, shape_.windows.bottom + 0.35f, volume_.front + 0.1f};
        model.spoilerAnchor = {0, shape_.height - 0.02f, marks.roofRear + 0.2f};
        model.entrance = {volume_.halfWidth, 0, doorFront_ - kDoorWidth / 2};
    }

    void glazeEnds() {
        const WindowBand &band = shape_.windows, &upper = shape_.upperWindows;
        const float reach = volume_.halfWidth - volume_.sideRadius * 0.1f - 0.045f;
        const Stencil windscreen{View::Front, pane({-reach, screenBottom()}, {reach, band.top}, 0.06f)};
        fitWipers(work_, work_.glaze(body_, windscreen, 0.04f), screenBottom(), 0.6f);
        if (upper.count > 0) {
            for (const View view : {View::Front, View::Rear})
                work_.glaze(body_, {view, pane({0.1f - reach, upper.bottom}, {reach - 0.1f, upper.top}, 0.1f)}, 0.04f);
        }
        if (shape_.school) {
            const Stencil quarter{View::Rear, pane({0.58f, band.bottom + 0.04f}, {reach - 0.14f, band.top - 0.04f})};
            for (const Stencil& window : {quarter,
                                          quarter.mirrored(),
                                          {View::Rear, pane({-0.37f, band.bottom + 0.04f}, {0.37f, band.top - 0.04f})},
                                          {View::Rear, pane({-0.33f, floor_ - 0.04f}, {0.33f, floor_ + 0.26f})}}) {
                work_.glaze(body_, window, 0.03f);
            }
        } else if (!isCab()) {
            work_.glaze(
                body_,
                {View::Rear, pane({0.16f - reach, std::max(band.bottom, 1.7f)}, {reach - 0.16f, band.top}, 0.1f)},
                0.04f);
        }
        if (!shape_.school && !work_.design.sign.empty()) {
            const float bottom = band.top + (twoDecks() ? 0.2f : 0.07f);
            const Rect board{{-0.75f, bottom}, {0.75f, bottom + 0.22f}};
            work_.overlay(body_, {View::Front, grow(rectangle(board.min, board.max), 0.02f)}, kGlossBlack, 3);
            work_.letter(body_, View::Front, board, work_.design.sign, Color::hex(0xFFB52E));
        }
    }

    void glazeBand(View view, const WindowBand& band, float rear, float front) {
        const float pitch = (front - rear) / float(band.count), gap = shape_.bonded ? 0.035f : 0.07f;
        for (int i = 0; i < band.count; ++i) {
            const Vec2 min{rear + pitch * float(i) + gap, band.bottom}, max{min.x + pitch - 2 * gap, band.top};
            const bool rounded = !shape_.bonded && !shape_.school;
            const Shell glass =
                work_.glaze(body_, {view, pane(min, max, rounded ? 0.08f : 0)}, shape_.bonded ? 0 : 0.028f);
            if (!work_.detailed || shape_.bonded) continue;
            const float sash = glm::mix(band.bottom, band.top, shape_.school ? 0.55f : 0.75f);
            work_.overlay(glass, {view, rectangle({min.x, sash - 0.014f}, {max.x, sash + 0.014f})}, kSteel);
        }
        if (shape_.bonded)
            work_.overlay(body_, {view, pane({rear - 0.04f, band.bottom - 0.06f}, {front + 0.06f, band.top + 0.06f})},
                          kGlossBlack);
    }

    /// The (z, y) point at which the flat side starts to turn into the front.
    Vec2 frontEdgeAt(float y) const { return project(View::Sides, volume_.sidePointAt(1, y)); }

    /// It reaches right up to the windscreen, to keep the pillar thin.
    void glazeDriversWindow(View view, float rear) {
        const float bottom = shape_.windows.bottom - 0.05f, top = shape_.windows.top;
        const Vec2 clear{0.025f, 0};
        work_.glaze(body_, {view, {{rear, bottom}, frontEdgeAt(bottom) - clear, frontEdgeAt(top) - clear, {rear, top}}},
                    shape_.bonded ? 0.06f : 0.028f);
    }

    /// Pale above and behind; dark round the driver, where it frames the road.
    void lineCabin() {
        if (!work_.detailed) return;
        const float top = shape_.windows.top + 0.05f;
        // Painted on the glass, the cabin is seen only through the open doorway: a lining of the fewest facets, with
        // no openings, closes it.
        Shell pale = work_.cabinOnGlass ? Shell(volume_, {.edge = 1}, kPaint) : body_;
        Shell dark = pale.cut({View::Sides, rectangle({doorRear() - 0.1f, 0}, {volume_.front, shape_.height + 1})});
        dark.add(pale.cut({View::Front, rectangle({-shape_.width, 0}, {shape_.width, top + 0.25f})}));
        if (work_.cabinOnGlass && !isCab()) {
            closeWithLining();
            if (!shape_.openTop) encloseCabin();
        }
        work_.enclosed([&] {
            work_.line(dark, kDarkLining);
            work_.line(pale, kLining);
        });
        if (twoDecks() || work_.cabinOnGlass) return;

        // The header over the windscreen, with the long mirror that watches the passengers. It frames the road as
        // well, and its underside, lit from below, would glow pale at night.
        const float headerTop = std::min(top + 0.24f, shape_.height - 0.12f), z = frontEdgeAt(headerTop).x,
                    reach = volume_.halfWidth - 0.12f;
        work_.solid({kMatteSlot, kDarkLining}).boxBetween({-reach, top, z - 0.08f}, {reach, headerTop, z + 0.03f});
        const Vec3 mirror{-0.05f, top - 0.02f, z - 0.12f};
        work_.block(kBlackTrim, mirror, {0.56f, 0.14f, 0.04f}, 0.018f);
        fitMirrorGlass(work_, mirror - Vec3(0, 0, 0.022f), {0.51f, 0.095f});
    }

    /// The lining closes the cabin all round but at its foot, the sill, so whatever lies in front of the cabin and
    /// above the sill is hidden from an eye behind it that sees it through a section across the cabin: its bonnet,
    /// grille, bumper and lamps, from the driving camera behind and above. The section lies where the sides are
    /// flat, within the lining.
    void closeWithLining() {
        constexpr float kWithin = 0.05f;
        const float low = volume_.bottom + kWithin,
                    high = std::min(shape_.windows.top, volume_.sidePoint(1, 1).y) - kWithin;
        const Vec3 lowFront = volume_.sidePointAt(1, low), highFront = volume_.sidePointAt(1, high);
        const float z = std::min(lowFront.z, highFront.z) - kWithin, x = std::min(lowFront.x, highFront.x) - kWithin;
        work_.linedPart =
            LinedPart{.section = {z, {-x, low}, {x, high}}, .front = volume_.front, .foot = volume_.bottom};
    }

    /// Behind glass that carries the cabin, the body closes it all round but at the sill and the open doorway, which
    /// lies in the right side's flat plane: an eye outside the body that stands further in than that plane and above
    /// the roof, as the driving camera does behind and above, sees nothing of the cabin but through the body. Not
    /// from as low as the sill: the wheel arches' wells stop a centimetre above it, where the skin is cut a
    /// centimetre below it, and the lining's foot shows through the slits. What is built within, the lining, the
    /// floor, the bulkhead and the steps, is left out of such a view.
    void encloseCabin() {
        work_.enclosure = Mesh::Enclosure{.opening = {1, 0, 0, -volume_.halfWidth},
                                          .foot = {0, -1, 0, shape_.height},
                                          .low = {-volume_.halfWidth, shape_.sill, volume_.rear},
                                          .high = {volume_.halfWidth, shape_.height, volume_.front}};
    }

    void glazeSaloon() {
        const WindowBand& band = shape_.windows;
        glazeBand(View::Sides, band, sideRear(), doorRear() - 0.06f);
        glazeDriversWindow(View::Left, doorRear());
        if (shape_.upperWindows.count > 0)
            glazeBand(View::Sides, shape_.upperWindows, sideRear() + 0.1f, volume_.sidePoint(1, 1).z);
        fitEntrance();
    }

    void glazeCab() {
        const WindowBand& band = shape_.windows;
        const float rear = std::max(sideRear() + 0.15f, sideFront_ - 1.1f);
        glazeDriversWindow(View::Sides, rear);
        if (band.count > 1)
            glazeBand(View::Sides, {band.bottom - 0.05f, band.top, band.count - 1}, sideRear() + 0.05f, rear - 0.22f);
        if (!work_.detailed) return;
        const Vec2 min{rear - 0.1f, floor_ + 0.08f};
        const Outline door{min, frontEdgeAt(min.y), frontEdgeAt(band.top + 0.08f), {min.x, band.top + 0.08f}};
        Shell surround = body_.copy({View::Sides, grow(door, 0.014f)});
        surround.cut({View::Sides, door});
        work_.keep(surround.lift(0.003f).refinish(kSeam));
        const Vec2 handle{min.x + 0.2f, band.bottom - 0.2f};
        work_.overlay(body_, {View::Sides, rectangle(handle - Vec2(0.1f, 0.025f), handle + Vec2(0.1f, 0.025f))},
                      kBlackTrim, 5);
        work_.hingeSideDoors(door, volume_.halfWidth - 0.02f);
    }

    /// Two glazed leaves that fold outwards, and the steps behind them.
    void fitEntrance() {
        const float bottom = shape_.sill + 0.03f, top = std::min(shape_.windows.top, shape_.sill + 2.1f),
                    side = volume_.halfWidth;
        const Stencil opening{View::Right, rectangle({doorRear(), bottom}, {doorFront_, top})};
        if (!work_.detailed) {
            paintShutDoors(bottom, top);
            return;
        }
        body_.cut(opening);
        work_.overlay(body_, opening.grown(0.03f), kBlackTrim, 2);
        work_.model.doors = {doorLeaf({side, bottom, doorRear()}, top - bottom, 1),
                             doorLeaf({side, bottom, doorFront_}, top - bottom, -1)};

        work_.enclosed([&] { fitSteps(bottom); });
    }

    /// The step well behind the doorway, its handrails and the posts at its ends.
    void fitSteps(float bottom) {
        const float side = volume_.halfWidth;
        constexpr int kSteps = 3;
        const float tread = kStepWell / (kSteps - 1);
        for (int step = 0; step < kSteps; ++step) {
            const float edge = side - 0.03f - tread * float(step),
                        y = glm::mix(bottom + 0.04f, floor_ - 0.002f, float(step) / (kSteps - 1));
            work_.solid(kFlooring).boxBetween({edge - tread, bottom - 0.02f, doorRear()}, {edge, y, doorFront_});
            work_.solid(kHandrail).boxBetween({edge - 0.05f, y - 0.02f, doorRear()},
                                              {edge + 0.004f, y + 0.006f, doorFront_});
        }
        for (const float z : {doorRear() - 0.01f, doorFront_ + 0.01f}) {
            work_.solid(kPlastic).boxBetween({side - kStepWell - 0.03f, bottom, z - 0.01f},
                                             {side - 0.02f, floor_, z + 0.01f});
        }
        const float z = doorRear() + 0.05f;
        work_.solid(kHandrail).tube({{side - 0.12f, bottom, z},
                                     {side - 0.12f, bottom + 0.85f, z},
                                     {side - 0.7f, floor_ + 0.8f, z},
                                     {side - 0.7f, floor_, z}},
                                    0.018f, 5, false);
    }

    /// The leaves as they look shut, painted on the body: their frames, the seal where they meet, and their panes
    /// with the steps and the cabin behind them.
    void paintShutDoors(float bottom, float top) {
        const float middle = (doorRear() + doorFront_) / 2, height = top - bottom;
        const auto area = [&](float rear, float front, float from, float to) {
            return Stencil{View::Right, rectangle({rear, bottom + from}, {front, bottom + to})};
        };
        const Stencil opening = area(doorRear(), doorFront_, 0, height);
        work_.overlay(body_, opening.grown(0.03f), kBlackTrim, 2);
        work_.overlay(body_, opening, shape_.bonded ? kGlossBlack : kPaint, 3);
        work_.overlay(body_, area(middle - kLeafSeal, middle + kLeafSeal, 0, height), kBlackTrim, 4);
        const CabinTint steps{.seats = kFlooring.color, .lining = kLining, .seatsRise = height / 2};
        for (const auto& [rear, front] : {std::pair{doorRear() + kLeafRail, middle - 3 * kLeafSeal},
                                          std::pair{middle + 3 * kLeafSeal, doorFront_ - kLeafRail}}) {
            for (const auto& [from, to] :
                 {std::pair{0.13f, height * 0.46f}, std::pair{height * 0.46f + 0.08f, height - kLeafRail}})
                work_.tintPane(body_, area(rear, front, from, to), steps, 4);
        }
    }

    /// `reach` is the way along z that the leaf runs from its hinge.
    DoorModel doorLeaf(Vec3 hinge, float height, float reach) const {
        constexpr float kWidth = kDoorWidth / 2 - 0.004f, kRail = kLeafRail, kDepth = 0.03f;
        MeshBuilder leaf;
        leaf.scale({1, 1, reach});
        const auto part = [&](Finish finish, Vec2 min, Vec2 max, float inset = 0) {
            leaf.slot(finish.slot)
                .color(finish.color)
                .boxBetween({inset - kDepth, min.y, min.x}, {-inset, max.y, max.x});
        };
        const Finish frame = shape_.bonded ? kGlossBlack : kPaint;
        part(frame, {0, 0}, {kRail, height});
        part(kBlackTrim, {kWidth - kRail * 0.4f, 0}, {kWidth, height});
        part(frame, {kWidth - kRail * 1.2f, 0}, {kWidth - kRail * 0.4f, height});
        for (const Vec2& rail :
             {Vec2(0, 0.13f), Vec2(height * 0.46f, height * 0.46f + 0.08f), Vec2(height - kRail, height)}) {
            part(frame, {kRail, rail.x}, {kWidth - kRail * 1.2f, rail.y});
        }
        leaf.slot(kGlass.slot)
            .color(kGlass.color)
            .quad({-0.01f, 0, 0}, {-0.01f, height, 0}, {-0.01f, height, kWidth}, {-0.01f, 0, kWidth});
        return {leaf.build(kBodySlotCount), hinge, 82 * reach};
    }

    Color seatColor() const { return shape_.school ? Color::hex(0x2F7D62) : Color::hex(0x3460B4); }
    float lowerCushion() const { return std::max(floor_ + 0.14f, shape_.windows.bottom - 0.26f); }

    /// Those `underGlass` are seen only through the windows.
    void fitSeatRows(float floor, float front, bool lowerDeck, bool underGlass = true) {
        const float width = volume_.halfWidth - 0.3f, x = volume_.halfWidth - 0.08f - width / 2;
        const float cushion = lowerDeck ? lowerCushion() : floor + 0.42f;
        for (float z = front; z > sideRear() + 0.25f; z -= kRowPitch) {
            for (const float side : {x, -x}) {
                if (lowerDeck) work_.model.seats.emplace_back(side, cushion, z);
                if (work_.detailed && !(work_.cabinOnGlass && underGlass))
                    fitSeat(work_, {side, cushion, z}, width, kSeatBack, seatColor());
            }
        }
    }

    /// From `from` forwards, where that lies within the cabin.
    void layFloor(float y, bool notched, float from = -kInfinity) {
        const float side = volume_.halfWidth - 0.02f, corner = volume_.sideRadius,
                    well = volume_.halfWidth - kStepWell - 0.03f;
        const Vec3 front = volume_.sidePointAt(1, y), rear = volume_.sidePointAt(0, y);
        Outline plan{{corner - side, front.z + volume_.noseRadius * 0.9f}, {-side, front.z}};
        if (from > rear.z) {
            plan.insert(plan.end(), {{-side, from}, {side, from}});
        } else {
            plan.insert(plan.end(), {{-side, rear.z},
                                     {corner - side, rear.z - volume_.tailRadius * 0.9f},
                                     {side - corner, rear.z - volume_.tailRadius * 0.9f},
                                     {side, rear.z}});
        }
        if (notched)
            plan.insert(plan.end(), {{side, doorRear()}, {well, doorRear()}, {well, doorFront_}, {side, doorFront_}});
        plan.insert(plan.end(), {{side, front.z}, {side - corner, front.z + volume_.noseRadius * 0.9f}});
        work_.solid(kFlooring).floor(plan, y);
        if (y > shape_.windows.top) work_.solid({kMatteSlot, kLining}).extrudeUp(plan, y - 0.06f, y - 0.01f);
    }

    void fitOpenDeck() {
        const float deck = shape_.windows.top + 0.2f, side = volume_.halfWidth - 0.05f;
        const Outline rim =
            roundedRectangle({-side, work_.marks.roofRear - 0.14f}, {side, work_.marks.roofFront + 0.14f}, 0.25f);
        body_.cut({View::Top, rim});
        Points rail;
        for (const Vec2& point : rim) rail.emplace_back(point.x, shape_.height + 0.28f, point.y);
        rail.push_back(rail.front());
        work_.solid(kHandrail).tube(rail, 0.025f, 5, false);
        for (float z = work_.marks.roofRear + 0.15f; z < work_.marks.roofFront; z += 1.15f) {
            work_.bothSides([&] {
                work_.solid(kHandrail).cylinder({side, shape_.height - 0.05f, z}, {side, shape_.height + 0.28f, z},
                                                0.02f, 4, false);
            });
        }
        layFloor(deck, false);
        fitSeatRows(deck, sideFront_ - 0.6f, false, false);
    }

    /// The shelf between the dashboard and the curve of the windscreen.
    void fitScuttle(float y, float rear) {
        Outline plan{{volume_.halfWidth - 0.02f, rear}};
        for (const float share : {0.93f, 0.75f, 0.3f}) {
            if (const auto wall = body_.hit(View::Front, {share * volume_.halfWidth, y - 0.03f}))
                plan.emplace_back(wall->position.x, wall->position.z - 0.015f);
        }
        work_.solid(kPlastic).floor(mirroredAcross(plan), y);
    }

    void furnish() {
        const float dashTop = screenBottom() - 0.02f, screen = volume_.sidePointAt(1, dashTop).z;
        const Vec3 eye{0.55f - volume_.halfWidth,
                       std::max(dashTop + 0.4f, std::min(dashTop + 0.44f, shape_.windows.top - 0.3f)), screen - 1.08f};
        fitDashboard(work_, eye, dashTop, screen + volume_.noseRadius * 0.4f, volume_.halfWidth - 0.06f, true);
        const Vec3 driverSeat = eye + Vec3(0, -0.68f, 0.05f);
        if (isCab()) {
            work_.model.seats.push_back(driverSeat * Vec3(-1, 1, 1));
        } else {
            fitSeatRows(floor_, std::min(doorRear(), eye.z) - 0.7f, true);
        }
        if (!work_.detailed) return;
        if (work_.cabinOnGlass) {
            work_.enclosed([&] { closeBooth(); });
            return;
        }
        layFloor(floor_, !isCab());
        fitScuttle(dashTop - 0.015f, screen);
        fitSeat(work_, driverSeat, 0.52f, 0.6f, kPlastic.color);
        if (isCab()) fitSeat(work_, work_.model.seats.front(), 0.52f, 0.6f, kPlastic.color);
        if (shape_.upperWindows.count > 0) {
            layFloor(shape_.windows.top + 0.14f, false);
            fitSeatRows(shape_.upperWindows.bottom - 0.66f, sideFront_ - 0.7f, false);
        }
    }

    /// Behind glass that carries the cabin, only the doorway shows the inside: the floor is laid in front of a
    /// bulkhead far enough behind the doorway that a camera looking in at a slant meets it or the floor. Seen from
    /// above and behind, a floor the bus's length hid nothing but cost every block that the body covers.
    void closeBooth() {
        const float from = isCab() ? -kInfinity : doorRear() - kBoothBehindDoor;
        layFloor(floor_, !isCab(), from);
        if (from == -kInfinity) return;
        // Its corners just within the skin, where the side may already be turning into the roof.
        const auto corner = [&](float y) {
            const auto wall = body_.hit(View::Right, {from, y});
            return Vec3(wall ? wall->position.x - 0.01f : volume_.halfWidth - 0.03f, y, from);
        };
        const Vec3 bottom = corner(floor_ - 0.02f), top = corner(shape_.windows.top + 0.05f);
        work_.solid({kMatteSlot, kLining}).quad(bottom, top, top * Vec3(-1, 1, 1), bottom * Vec3(-1, 1, 1));
    }

    void fitEnds() {
        const float reach = volume_.halfWidth - 0.06f;
        if (shape_.bonnet > 0) {
            fitBonnet(work_, shape_, screenBottom() - 0.05f);
        } else {
            fitFace(work_, body_,
                    {reach, shape_.sill, std::min(screenBottom() - 0.04f, shape_.sill + 0.82f), volume_.front});
        }
        if (!shape_.school && !isCab()) {
            fitTail(work_, body_, {reach, shape_.sill, shape_.sill + 0.95f, volume_.rear});
            for (int louvre = 0; louvre < 4 && work_.detailed; ++louvre) {
                const float y = shape_.sill + 0.92f + 0.07f * float(louvre);
                work_.overlay(body_, {View::Rear, rectangle({-0.55f, y}, {0.55f, y + 0.035f})}, kBlackTrim, 3);
            }
        }
    }

    static constexpr float kStepWell = 0.5f;
    /// Metres; a camera that looks in at the doorway from 45 degrees off square meets the far wall this far behind it.
    static constexpr float kBoothBehindDoor = 2.5f;
    static constexpr float kSeatBack = 0.58f;

    Coachwork& work_;
    const BusShape& shape_;
    const Volume volume_;
    Shell body_;
    const float floor_;
    const float sideFront_; ///< where the flat sides end
    const float doorFront_;
};

} // namespace

Finish archFinish(const Coachwork& work, const BusShape& shape) {
    return shape.school || work.design.has("cladding") ? kBlackTrim : kShadedPaint;
}

void buildBus(Coachwork& work, const BusShape& shape) { BusBuilder(work, shape).build(); }

} // namespace kb::art::vehicles
