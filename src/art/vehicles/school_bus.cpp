/*
 * Turns a finished bus body into a school bus by laying ribs, lamps, lettering and roof fittings
 * over it. dressAsSchoolBus runs the steps: ribs, both end caps, the rear, the roof, then the
 * banner's area and, with full detail, the stop arm and crossing mirrors. The body shell is read
 * but not altered: strips are cut from copies of it, and lamps find their depth by probing its
 * surface. Positions come from BusShape and from work.marks, which must be filled in beforehand.
 */
#include "art/vehicles/bus_body.hpp"
#include "art/vehicles/fittings.hpp"

namespace kb::art::vehicles {
namespace {

using namespace finish;

constexpr Color kInk = Color::hex(0x15171C);
constexpr Color kStopRed = Color::hex(0xD8232A);

/// The point of an end of the body behind (x, y).
Vec3 onEnd(const Shell& body, View view, Vec2 point) { return body.hit(view, point).value_or(Vertex{}).position; }

/// Black ribs along the sides and round the rear corners, broken by the door and the arches.
void fitRubRails(Coachwork& work, const BusShape& shape, const Shell& body) {
    const float belt = shape.windows.bottom, half = 0.028f;
    for (const float y : {belt - 0.11f, belt - 0.5f, shape.sill + 0.42f, shape.sill + 0.06f}) {
        // A fresh copy for each rib, as cut() removes what it returns. Facets on the rounded rear
        // corners can face both the side and the rear, so the corner pieces are cut from what the
        // side strip left over and no facet is taken twice.
        Shell rest = body;
        Shell rail =
            rest.cut({View::Sides, rectangle({-shape.length, y - half}, {work.marks.hull.front - 0.2f, y + half})});
        const Stencil corner{View::Rear, rectangle({0.5f, y - half}, {shape.width, y + half})};
        // With the belt at 1.5 the limit is 1.3: the rib at 1.39 turns the corner, the one at 1.0
        // stops at the side. A rib measured from the sill would turn it too if the belt lay close
        // enough above the sill, under 0.62 for the upper one.
        if (y > belt - 0.2f) rail.add(rest.cut(corner)).add(rest.cut(corner.mirrored()));
        work.keep(rail.lift(0.012f).refinish(kBlackTrim));
    }
}

/// The name board and the amber and red warning lamps over the windows of one end.
void fitEndCap(Coachwork& work, const BusShape& shape, const Shell& body, View view) {
    // The lamps set the board's width: on a body 2.4 wide the red lamp is at 0.95, the amber at
    // 0.73, and the board runs from -0.59 to 0.59, ending 0.14 short of the amber lamp's centre.
    const float facing = view == View::Front ? 1 : -1, y = shape.windows.top + 0.2f;
    const float outer = shape.width / 2 - 0.25f, inner = outer - 0.22f;
    work.letter(body, view, {{0.14f - inner, y - 0.1f}, {inner - 0.14f, y + 0.14f}}, work.design.sign, kInk);
    // Both points must land on bodywork that faces the view. In an opening or past the edge the
    // probe finds nothing, and onEnd falls back to a default vertex's position.
    const Vec3 red = onEnd(body, view, {outer, y}), amber = onEnd(body, view, {inner, y});
    const Vec3 proud{0, 0, facing * 0.03f};
    work.roundLamps(kRightIndicator, amber + proud, facing, 0.08f);
    // At the rear the red pair goes in as brake lamps; at the front it is a lens of fixed red.
    if (view == View::Rear) {
        work.roundLamps(kBrakeLamp, red + proud, facing, 0.08f);
    } else {
        work.roundLenses(red + proud, facing, 0.08f, kStopRed);
    }
    if (!work.detailed) return;
    for (const float x : {-0.2f, 0.f, 0.2f}) {
        const Finish marker{kEnamelSlot, view == View::Front ? Color::hex(0xF08A12) : kStopRed};
        work.solid(marker).box(onEnd(body, view, {x, shape.height - 0.09f}), {0.08f, 0.04f, 0.06f});
    }
}

void fitRear(Coachwork& work, const BusShape& shape, const Shell& body) {
    const float belt = shape.windows.bottom, rear = work.marks.rear, outer = shape.width / 2 - 0.27f;
    // Rear lamps are set a centimetre behind the surface, -z being backwards.
    const auto place = [&](float x, float y) { return onEnd(body, View::Rear, {x, y}) - Vec3(0, 0, 0.01f); };
    work.roundLamps(kRightIndicator, place(outer, belt - 0.33f), -1, 0.095f);
    work.roundLamps(kBrakeLamp, place(outer - 0.26f, belt - 0.33f), -1, 0.095f);
    // The bumper's back face comes to rear + 0.08 - 0.2 = rear - 0.12, and the plate sits a
    // centimetre beyond it. Its top, at sill + 0.20, is the lower limit for the lettering that
    // follows.
    work.block(kBlackTrim, {0, shape.sill + 0.08f, rear + 0.08f}, {shape.width + 0.05f, 0.24f, 0.4f}, 0.06f);
    fitPlate(work, {0, shape.sill + 0.08f, rear - 0.13f}, -1);
    // As large as the band between the bumper and the door's surround allows: a follower sees it a few pixels tall.
    work.letter(body, View::Rear, {{-0.9f, shape.sill + 0.215f}, {0.9f, shape.sill + 0.405f}}, "CHILDREN ON BOARD",
                kInk);
    if (!work.detailed) return;
    work.roundLamps(kBrakeLamp, place(outer, belt - 0.62f), -1, 0.06f);
    work.roundLamps(kReverseLamp, place(outer - 0.26f, belt - 0.62f), -1, 0.06f);

    const Vec2 min{-0.45f, shape.sill + 0.42f}, max{0.45f, shape.windows.top + 0.04f};
    // The surround is a ring 16 mm wide: a copy slightly larger than the door, from which the
    // door's own outline is then cut and dropped. Lifting it 4 mm keeps it from lying in the same
    // plane as the panel beneath.
    Shell surround = body.copy({View::Rear, rectangle(min - 0.016f, max + 0.016f)});
    surround.cut({View::Rear, rectangle(min, max)});
    work.keep(surround.lift(0.004f).refinish(kBlackTrim));
    work.letter(body, View::Rear, {{-0.4f, belt - 0.12f}, {0.4f, belt - 0.02f}}, "EMERGENCY DOOR", kInk);
    work.solid(kBlackTrim).box({-0.3f, belt - 0.21f, rear - 0.02f}, {0.18f, 0.035f, 0.04f});
    for (const float y : {min.y + 0.25f, belt - 0.2f, max.y - 0.2f})
        work.solid(kBlackTrim).box({max.x, y, rear}, {0.06f, 0.1f, 0.04f});

    work.solid(kSteel).cylinder({-0.85f, shape.sill - 0.09f, rear + 0.6f}, {-0.85f, shape.sill - 0.09f, rear - 0.08f},
                                0.045f, 8);
    const WheelLayout& wheels = work.model.wheels;
    work.bothSides([&] {
        work.solid(kBlackTrim)
            .box({wheels.halfTrack - 0.1f, shape.sill - 0.08f, wheels.rearZ - wheels.radius - 0.14f},
                 {0.46f, 0.5f, 0.02f});
    });
}

/// The octagon that lies folded against the driver's side.
void fitStopArm(Coachwork& work, const BusShape& shape) {
    constexpr float kRadius = 0.26f;
    MeshBuilder& builder = work.solid(kBlackTrim);
    // From here on, coordinates are in the sign's own frame, beside the driver's eye and turned to
    // lie along the flank. In that frame -z points away from the bus.
    const auto placed =
        builder.at({-shape.width / 2 - 0.05f, shape.windows.bottom - 0.32f, work.model.cockpit.eye.z - 0.2f}, 90);
    builder.box({-kRadius - 0.04f, 0, 0.02f}, {0.14f, 0.3f, 0.08f});
    work.solid(kWhiteEnamel).extrude(ellipse({0, 0}, Vec2(kRadius), 8, 22.5f), 0, 0.02f);
    // The layers step outwards so that none share a plane: white at 0, red at -0.004, letters at
    // -0.008. The red octagon's smaller radius leaves the white one showing as a border, and the
    // 22.5 degree start gives both a flat top.
    work.solid({kStopSignSlot, kStopRed}).panel(ellipse({0, 0}, Vec2(kRadius - 0.025f), 8, 22.5f), -0.004f);
    builder.translate({0, 0, -0.008f});
    work.letterPanel({0.4f, 0.18f}, "STOP", kWhite);
    for (const float y : {-0.15f, 0.15f})
        work.solid({kEnamelSlot, Color::hex(0x8E1016)}).cone({0, y, 0}, {0, y, -0.025f}, 0.042f, 0.025f, 8);
}

/// The roof is what the chase camera sees most: a white panel with seams, hatches, a strobe and the fleet number.
void fitRoof(Coachwork& work, const BusShape& shape, const Shell& body, Shell& roof) {
    // These bounds repeat those of schoolRoofPanel and must change with them, or seams and hatches
    // will no longer fit the panel.
    const float rear = work.marks.roofRear + 0.25f, front = work.marks.roofFront - 0.3f, reach = shape.width / 2 - 0.3f,
                y = shape.height;
    // An empty roof shell means that no panel was cut out for this purpose, so one is laid over
    // the body. Otherwise the pieces handed in become the panel themselves.
    if (roof.facets().empty()) {
        work.overlay(body, schoolRoofPanel(work, shape), work.accent());
    } else {
        work.keep(roof.refinish(work.accent()));
    }
    // The fleet number is what follows the plate's first space: "AB 1234" gives "1234". Without a
    // space, find() returns npos, adding 1 wraps it to 0, and the whole plate is used.
    work.letter(body, View::Top, {{-0.55f, rear + 0.45f}, {0.55f, rear + 1.35f}},
                work.design.plate.substr(work.design.plate.find(' ') + 1), kInk);
    if (!work.detailed) return;
    const int bays = shape.windows.count + 1;
    // Six windows make seven bays and so six seams, none of them on the panel's front or rear
    // edge.
    for (int seam = 1; seam < bays; ++seam) {
        const float z = glm::mix(rear, front, float(seam) / float(bays));
        work.overlay(body, {View::Top, rectangle({-reach, z - 0.012f}, {reach, z + 0.012f})},
                     {kEnamelSlot, work.design.accent.shaded(0.8f)}, 2);
    }
    for (const float share : {0.42f, 0.8f}) {
        const Vec3 hatch{0, y, glm::mix(rear, front, share)};
        work.solid(kPlastic).box(hatch, {0.7f, 0.04f, 0.7f});
        work.block({kEnamelSlot, Color::hex(0xDDE1E4)}, hatch + Vec3(0, 0.04f, 0), {0.62f, 0.09f, 0.62f}, 0.04f);
    }
    work.solid(kBlackTrim).cylinder({0, y, rear + 0.2f}, {0, y + 0.04f, rear + 0.2f}, 0.085f, 8);
    work.solid({kEnamelSlot, Color::hex(0xF59A1B)})
        .cone({0, y + 0.04f, rear + 0.2f}, {0, y + 0.14f, rear + 0.2f}, 0.07f, 0.055f, 8);
}

/// Round mirrors on stalks at the nose, which show the driver a child crossing in front.
void fitCrossingMirrors(Coachwork& work, const BusShape& shape) {
    const Vec3 foot{shape.width / 2 - 0.2f, shape.wheels.archTop() + 0.1f, work.marks.front - 0.6f};
    const Vec3 head = foot + Vec3(0.14f, 0.52f, 0.36f);
    work.bothSides([&] {
        work.solid(kBlackTrim).tube({foot, head - Vec3(0, 0.2f, 0.02f), head}, 0.012f, 4, false);
        work.solid(kBlackTrim).cone(head, head + Vec3(0, 0, 0.05f), 0.1f, 0.06f, 10);
        // The chrome cone points backwards, towards the driver, while the black housing tapers
        // forwards from the same centre.
        work.solid(kChrome).cone(head, head - Vec3(0, 0, 0.035f), 0.085f, 0, 10, false);
    });
}

} // namespace

Stencil schoolRoofPanel(const Coachwork& work, const BusShape& shape) {
    const float rear = work.marks.roofRear + 0.25f, front = work.marks.roofFront - 0.3f, reach = shape.width / 2 - 0.3f;
    return {View::Top, roundedRectangle({-reach, rear}, {reach, front}, 0.25f)};
}

void dressAsSchoolBus(Coachwork& work, const BusShape& shape, const Shell& body, Shell roof) {
    fitRubRails(work, shape, body);
    for (const View end : {View::Front, View::Rear}) fitEndCap(work, shape, body, end);
    fitRear(work, shape, body);
    fitRoof(work, shape, body, roof);
    // The banner fits between the two upper ribs, whose facing edges are at 0.138 and 0.472 below
    // the windows, with about 3 cm to spare on either side. Its front end stops half a metre
    // behind the stop arm's centre. Its rear end, min.x, keeps the value it had. This precedes the
    // detail check, so simple buses get it too.
    work.marks.banner.min.y = shape.windows.bottom - 0.44f;
    work.marks.banner.max = {work.model.cockpit.eye.z - 0.7f, shape.windows.bottom - 0.17f};
    if (!work.detailed) return;
    fitStopArm(work, shape);
    if (shape.bonnet > 0) fitCrossingMirrors(work, shape);
}

} // namespace kb::art::vehicles
