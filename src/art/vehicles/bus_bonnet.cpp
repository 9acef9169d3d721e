/*
 * Builds the long nose of a bonneted vehicle from two overlapping volumes, a narrow nose and one
 * wide, low block for the wings, both running back into the body's front. Each becomes a shell
 * that is cut first and then split, so that what lies inside the cabin is kept apart from what
 * shows outside. Grille, lamps, bumper and plate take their places from the same volumes. The
 * landmarks must already hold the hull, sill and front.
 */
#include "art/vehicles/bus_body.hpp"
#include "art/vehicles/fittings.hpp"

namespace kb::art::vehicles {
namespace {

using namespace finish;

// The tail starts 0.16 behind the hull's front, so nose and body overlap. The tops run from rear
// to front: the bonnet drops 0.17 by the time it reaches the grille.
Volume noseOf(const Landmarks& marks, float top) {
    return {.rear = marks.hull.front - 0.16f,
            .front = marks.front - 0.1f,
            .bottom = marks.sill + 0.06f,
            .top = {top, top - 0.04f, top - 0.17f},
            .halfWidth = marks.hull.halfWidth * 0.7f,
            .sideRadius = 0.24f,
            .roofRadius = 0.2f,
            .noseRadius = 0.16f,
            .tailRadius = 0.02f,
            .noseTaper = 0.16f,
            .frontRake = 0.06f,
            .frontBow = 0.03f,
            .crown = 0.03f};
}

/// Both wings as one low block, which the nose rises out of.
Volume wingsOf(const Landmarks& marks, const Volume& nose, float top) {
    return {.rear = nose.rear - 0.08f,
            .front = nose.front - 0.1f,
            .bottom = nose.bottom,
            .top = {top - 0.05f, top + 0.02f, top - 0.05f},
            .halfWidth = marks.hull.halfWidth - 0.02f,
            .sideRadius = 0.16f,
            .roofRadius = 0.16f,
            .noseRadius = 0.16f,
            .tailRadius = 0.02f,
            .noseTaper = 0.03f,
            .frontBow = 0.03f};
}

} // namespace

void fitBonnet(Coachwork& work, const BusShape& shape, float top) {
    const float wingTop = shape.wheels.archTop() + 0.17f;
    const Volume nose = noseOf(work.marks, top), wings = wingsOf(work.marks, nose, wingTop);
    Shell bonnet = work.shell(nose, kPaint, {.along = 3}), guards = work.shell(wings, kPaint, {.along = 3});
    work.cutArches(guards, archFinish(work, shape), 0.06f);
    // The nose's sides would show through the arches.
    bonnet.cut({View::Sides, rectangle({nose.rear - 1, 0}, {nose.front - 0.3f, wingTop - 0.12f})});
    work.marks.top.add(bonnet);
    // Their tails stand within the body's front, in a cabin that only its doorway shows.
    Shell tails;
    if (work.enclosure) {
        const float within = work.marks.hull.front - 0.1f;
        // A facet is taken only if all its corners lie behind the limit, so one that straddles it
        // stays with the outer shell. Without an enclosure nothing is taken and tails stays empty.
        const auto inCabin = [&](const Shell::Facet& facet) {
            return std::ranges::all_of(facet.corners, [&](const Vertex& corner) { return corner.position.z < within; });
        };
        tails = bonnet.take(inCabin).add(guards.take(inCabin));
    }
    work.keep(bonnet);
    work.keep(guards);
    work.enclosed([&] { work.keep(tails); });

    // A hull half-width of 1.2 gives a nose of 0.84 and a grille from -0.48 to 0.48.
    const float half = nose.halfWidth - 0.36f;
    const Outline grille =
        roundedRectangle({-half, nose.bottom + 0.22f}, {half, nose.top.back() - 0.17f}, 0.08f, work.detailed ? 2 : 0);
    fitGrille(work, bonnet, {View::Front, grille}, {.bars = 5, .surround = 0.04f});

    const float lampX = wings.halfWidth - 0.32f, bumperY = nose.bottom + 0.04f;
    work.roundLamps(kHeadLamp, {lampX, wingTop - 0.3f, wings.front - 0.01f}, 1, 0.115f, kChrome);
    work.roundLamps(kRightIndicator, {lampX + 0.1f, wingTop + 0.02f, wings.front - 0.24f}, 1, 0.06f);
    work.block(kBlackTrim, {0, bumperY, nose.front - 0.08f}, {shape.width - 0.02f, 0.25f, 0.36f}, 0.06f);
    fitPlate(work, {0, bumperY, nose.front + 0.11f}, 1);
}

} // namespace kb::art::vehicles
