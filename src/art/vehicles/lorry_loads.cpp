/*
 * Builds what a lorry carries behind its cab: a closed box, a fire engine's body with lockers and
 * a ladder, or an open deck with benches under a canopy. fitLoad picks the builder from
 * shape.load, and the builder shapes a Volume, turns it into a Shell and passes that to work.keep.
 * Deck heights come from the wheels and lengths from work.marks, so the cab's marks have to be set
 * before fitLoad runs. The builders finish by recording their side walls in marks.flank and a
 * rectangle on them, in z and y, in marks.banner.
 */
#include "art/vehicles/bus_body.hpp"
#include "art/vehicles/fittings.hpp"

namespace kb::art::vehicles {
namespace {

using namespace finish;

/// A plain block that fills the chassis behind the cab.
Volume loadVolume(const Coachwork& work, float bottom, float top) {
    // z grows towards the cab. The load stops 0.08 short of the hull's rear, and stands 0.02
    // further out on both sides so that its walls do not share a plane with the hull's.
    return {.rear = work.marks.rear,
            .front = work.marks.hull.rear - 0.08f,
            .bottom = bottom,
            .top = {top},
            .halfWidth = work.marks.hull.halfWidth + 0.02f,
            .sideRadius = 0.06f,
            .roofRadius = 0.06f,
            .noseRadius = 0.06f,
            .tailRadius = 0.06f};
}

// A wheel standing at height 0 reaches 2 * radius, so the deck clears it by 0.2 * radius + 0.08. A
// radius of 0.5 puts the deck at 1.18, which is 0.18 above the tyre.
float deckHeight(const BusShape& shape) { return 2.2f * shape.wheels.radius + 0.08f; }

/// What shows under a high deck: the lamp bar, tanks and mudflaps.
void fitUnderframe(Coachwork& work, const BusShape& shape) {
    const float deck = deckHeight(shape), side = shape.width / 2;
    Volume bar = loadVolume(work, deck - 0.6f, deck);
    // The bar keeps the load's width and rear end but is cut to a depth of 0.2.
    bar.front = bar.rear + 0.2f;
    const Shell shell = work.shell(bar, kPlastic, {.edge = 1});
    work.keep(shell);
    fitTail(work, shell, {side - 0.04f, bar.bottom - 0.05f, deck + 0.06f, bar.rear});
    // The tanks start 0.3 ahead of the rear wheel's front edge and are at most 1.3 long. With
    // rearZ -2, radius 0.5 and the hull's rear at 1, they run from -1.2 to 0.1, well short of the
    // limit at 0.6.
    const float from = shape.wheels.rearZ + shape.wheels.radius + 0.3f, to = work.marks.hull.rear - 0.4f;
    work.bothSides([&] {
        work.solid(kSteel).cylinder({side - 0.36f, deck - 0.42f, from},
                                    {side - 0.36f, deck - 0.42f, std::min(to, from + 1.3f)}, 0.28f,
                                    work.detailed ? 12 : 6);
    });
}

void fitBox(Coachwork& work, const BusShape& shape) {
    const Volume box = loadVolume(work, deckHeight(shape), shape.height + 0.65f);
    const Shell walls = work.shell(box, kWhiteEnamel, {.edge = 1});
    work.keep(walls);
    fitUnderframe(work, shape);
    // Side outlines are given as (z, y), so this painted flash is 0.35 high next to the cab and
    // widens to 0.9 at the rear.
    work.overlay(walls,
                 {View::Sides,
                  {{box.rear, box.bottom},
                   {box.front, box.bottom},
                   {box.front, box.bottom + 0.35f},
                   {box.rear, box.bottom + 0.9f}}},
                 kPaint);
    work.overlay(walls, {View::Rear, rectangle({-0.012f, 0}, {0.012f, box.peak()})}, kPlastic);
    const float cabRoof = shape.height - 0.03f, deflector = work.marks.hull.rear + 0.1f;
    // A wedge on the cab roof that rises backwards to just under the box's peak. Its base lies
    // 0.03 below shape.height, sunk into the roof so that no gap shows.
    work.solid(kPaint)
        .smooth(50)
        .extrudeAcross({{deflector, cabRoof},
                        {work.marks.roofFront - 0.1f, cabRoof},
                        {deflector + 0.6f, box.peak() - 0.2f},
                        {deflector, box.peak() - 0.06f}},
                       -0.95f, 0.95f)
        .smooth();
    if (work.detailed) {
        work.bothSides([&] {
            // The door rods have a radius of 0.018 and centres 0.02 behind the rear face, so they
            // stand just clear of it.
            for (const float x : {0.2f, 0.75f})
                work.solid(kSteel).cylinder({x, box.bottom, box.rear - 0.02f}, {x, box.peak() - 0.1f, box.rear - 0.02f},
                                            0.018f, 5, false);
        });
    }
    work.marks.flank = walls;
    work.marks.banner = {{box.rear + 0.4f, box.bottom + 1.05f}, {box.front - 0.4f, box.peak() - 0.4f}};
    // The box rises above shape.height, so the model's height has to follow it.
    work.model.size.y = box.peak();
}

void fitShutter(Coachwork& work, const Shell& walls, View view, Rect area) {
    work.overlay(walls, {view, rectangle(area.min, area.max)}, {kEnamelSlot, Color::hex(0xCBD2DA)}, 2);
    // Slat lines start one step above the lower edge and are skipped without detail. An area from
    // 1.0 to 1.5 gets lines at 1.12, 1.24, 1.36 and 1.48.
    for (float y = area.min.y + 0.12f; y < area.max.y && work.detailed; y += 0.12f) {
        work.overlay(walls, {view, rectangle({area.min.x, y}, {area.max.x, y + 0.014f})},
                     {kMatteSlot, Color::hex(0x7E8792)}, 3);
    }
}

void fitLadder(Coachwork& work, Vec3 from, Vec3 to) {
    // The rails are mirrored about x = 0 while the rungs are centred on from and to, so both
    // points need x = 0 for the two to meet.
    work.bothSides([&] { work.solid(kSteel).beam(from + Vec3(0.3f, 0, 0), to + Vec3(0.3f, 0, 0), {0.05f, 0.14f}); });
    const int rungs = work.detailed ? 16 : 6;
    for (int rung = 0; rung < rungs; ++rung) {
        // Rungs sit in the middle of equal slots, which keeps them off the rail ends: with 6 rungs
        // the first is 1/12 of the way along and the last 11/12.
        const Vec3 middle = glm::mix(from, to, (float(rung) + 0.5f) / float(rungs));
        work.solid(kSteel).cylinder(middle - Vec3(0.3f, 0, 0), middle + Vec3(0.3f, 0, 0), 0.022f, 4, false);
    }
}

void fitFireBody(Coachwork& work, const BusShape& shape) {
    const Volume body = loadVolume(work, shape.sill, shape.height - 0.1f);
    Shell walls = work.shell(body, kPaint, {.edge = 1});
    // This body reaches down to the sill, beside the wheels, and so needs arches. The loads that
    // sit on a high deck do not.
    work.cutArches(walls, kChrome, 0.06f);
    work.keep(walls);
    fitTail(work, walls, {body.halfWidth - 0.04f, shape.sill, shape.sill + 0.9f, body.rear});
    constexpr int kLockers = 3;
    // Taking 0.2 off before dividing leaves a margin of 0.17 at both ends and 0.14 between
    // shutters. A body 4.4 long has a pitch of 1.4, with shutters 1.26 wide starting 0.17, 1.57
    // and 2.97 from the rear.
    const float pitch = (body.front - body.rear - 0.2f) / kLockers, bottom = deckHeight(shape) + 0.3f,
                top = body.peak() - 0.16f;
    for (int locker = 0; locker < kLockers; ++locker) {
        const float z = body.rear + 0.17f + pitch * float(locker);
        fitShutter(work, walls, View::Sides, {{z, bottom}, {z + pitch - 0.14f, top}});
    }
    fitShutter(work, walls, View::Rear, {{-0.65f, bottom - 0.3f}, {0.65f, top}});
    work.beacons({0.95f, top - 0.1f, body.rear}, {0.22f, 0.16f, 0.08f});
    work.solid(kPlastic).cylinder({0, body.peak(), body.rear + 0.9f}, {0, body.peak() + 0.25f, body.rear + 0.9f}, 0.5f,
                                  10);
    // The ladder starts 0.3 above the roof so that its centre line passes over the drum, which is
    // 0.25 tall.
    fitLadder(work, {0, body.peak() + 0.3f, body.rear + 0.1f}, {0, shape.height + 0.42f, work.marks.roofFront - 0.7f});
    work.marks.flank.add(walls);
    work.marks.banner = {{shape.wheels.rearZ + 0.75f, shape.sill + 0.14f}, {body.front - 0.1f, shape.sill + 0.5f}};
}

/// Open benches under a canvas roof.
void fitSafariDeck(Coachwork& work, const BusShape& shape) {
    const float deck = deckHeight(shape), canopyY = deck + 1.85f;
    const Volume tray = loadVolume(work, deck, deck + 0.68f);
    const float side = tray.halfWidth - 0.05f;
    Shell walls = work.shell(tray, kPaint, {.edge = 1});
    // Opens the tray's top except for a rim of 0.05. The inside then shows, which is why it is
    // lined and given a floor below.
    walls.cut({View::Top, rectangle({-side, tray.rear + 0.05f}, {side, tray.front - 0.05f})});
    work.keep(walls);
    work.line(walls, Color::hex(0x8A6B45));
    work.solid(kPlastic).boxBetween({-side, deck - 0.08f, tray.rear + 0.03f}, {side, deck + 0.04f, tray.front - 0.03f});
    fitUnderframe(work, shape);

    // Benches are set from the cab backwards. A tray 4 long gets them 3.4, 2.5, 1.6 and 0.7 from
    // its rear, with two seats recorded on each, at the same height and z as the bench.
    for (float z = tray.front - 0.6f; z > tray.rear + 0.4f; z -= 0.9f) {
        fitSeat(work, {0, deck + 0.5f, z}, 2 * side - 0.2f, 0.55f, Color::hex(0x9C6B3A));
        for (const float x : {0.55f, -0.55f}) work.model.seats.emplace_back(x, deck + 0.5f, z);
    }
    for (int post = 0; post < 4; ++post) {
        const float z = glm::mix(tray.rear + 0.1f, tray.front - 0.1f, float(post) / 3);
        work.bothSides([&] {
            // The posts overlap the tray and the canopy by 0.05, so no gap opens at either end.
            work.solid(kBlackTrim)
                .cylinder({side, tray.peak() - 0.05f, z}, {side, canopyY + 0.05f, z}, 0.035f, 6, false);
        });
    }
    const Volume canopy{.rear = tray.rear - 0.05f,
                        .front = tray.front + 0.35f,
                        .bottom = canopyY,
                        .top = {canopyY + 0.34f},
                        .halfWidth = tray.halfWidth + 0.03f,
                        .sideRadius = 0.22f,
                        .roofRadius = 0.16f,
                        .noseRadius = 0.16f,
                        .tailRadius = 0.16f,
                        .crown = 0.06f};
    const Shell canvas = work.shell(canopy, {kMatteSlot, work.design.accent}, {.across = 3});
    work.keep(canvas);
    work.line(canvas, work.design.accent);
    work.marks.flank.add(walls);
    work.marks.banner = {{tray.rear + 0.5f, deck + 0.14f}, {tray.front - 0.5f, deck + 0.54f}};
    work.model.size.y = canopy.peak();
}

} // namespace

void fitLoad(Coachwork& work, const BusShape& shape) {
    // Load::None leaves the marks and the model's size as they were.
    switch (shape.load) {
    case Load::Box: return fitBox(work, shape);
    case Load::FireBody: return fitFireBody(work, shape);
    case Load::SafariDeck: return fitSafariDeck(work, shape);
    case Load::None: return;
    }
}

} // namespace kb::art::vehicles
