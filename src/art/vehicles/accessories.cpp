/*
 * Fits optional extras to a vehicle body, from roof loads and lamps to bars, fins and spoilers.
 * Each fitting function takes its position from the landmarks in Coachwork, such as the roof's
 * ends, the sill, the belt and the cabin and hull volumes, so one recipe suits bodies of different
 * sizes. Those landmarks, and the wheel layout for the extras that read it, must therefore be
 * filled in before a fitting runs. Most fittings add to the body's own geometry, while the two
 * spoilers build a separate mesh for the model. The table at the end pairs each fitting with the
 * name it goes by. Across is x, up is y, and z grows towards the front.
 */
#include "art/vehicles/extras.hpp"

#include <tuple>

namespace kb::art::vehicles {
namespace {

using namespace finish;

/// The point of the roof's centre line that lies `share` of the way from its rear to its front.
Vec3 onRoof(const Coachwork& work, float share) {
    const float z = glm::mix(work.marks.roofRear, work.marks.roofFront, share);
    return {0, work.marks.cabin.topAt(z), z};
}

// Turns a distance back from the roof's front edge into a share of its length, never further back
// than the middle. On a roof 3 long, 0.45 gives share 0.85; on one 0.6 long it would give 0.25,
// which is raised to 0.5. The roof's front must lie ahead of its rear, as their difference is the
// divisor.
Vec3 behindWindscreen(const Coachwork& work, float distance) {
    return onRoof(work, std::max(0.5f, 1 - distance / (work.marks.roofFront - work.marks.roofRear)));
}

// Measured halfway along the cabin's top edge, then drawn in by 0.7 of the side radius so that
// fittings stay off the curve where the roof turns down into the side.
float roofHalfWidth(const Coachwork& work) {
    return work.marks.cabin.sidePoint(0.5f, 1).x - work.marks.cabin.sideRadius * 0.7f;
}

void lightBar(Coachwork& work) {
    const Vec3 at = behindWindscreen(work, 0.45f);
    const float reach = roofHalfWidth(work);
    work.block(kBlackTrim, at + Vec3(0, 0.025f, 0), {2 * reach, 0.07f, 0.22f});
    work.block(kChrome, at + Vec3(0, 0.1f, 0), {0.2f, 0.11f, 0.22f});
    // The centre and width are chosen together so that the lenses run from the chrome block's edge
    // to the bar's end: with a reach of 0.6 the centre is 0.35 and the width 0.5, which spans 0.1
    // to 0.6.
    work.beacons(at + Vec3(reach / 2 + 0.05f, 0.11f, 0), {reach - 0.1f, 0.13f, 0.24f});
}

/// A box on the roof with the sign's words on its front and back.
void taxiSign(Coachwork& work) {
    constexpr Vec3 kSize{0.58f, 0.2f, 0.16f};
    const Vec3 at = onRoof(work, 0.55f) + Vec3(0, 0.06f, 0);
    work.block(kWhiteEnamel, at, kSize);
    for (const float facing : {1.f, -1.f}) {
        // The panel stands 0.006 clear of the box, since two surfaces in one plane would flicker.
        // The placement lasts as long as this variable, so it has to stay alive until the letters
        // are drawn.
        const auto placed =
            work.solid(kWhiteEnamel).at(at + Vec3(0, 0, facing * (kSize.z / 2 + 0.006f)), facing > 0 ? 180 : 0);
        work.letterPanel({kSize.x * 0.9f, kSize.y * 0.8f}, work.design.sign, work.design.accent);
    }
}

void roofRails(Coachwork& work) {
    const Vec3 rear = onRoof(work, 0.04f), front = onRoof(work, 0.9f), out{roofHalfWidth(work), 0.05f, 0};
    work.bothSides([&] {
        // The middle point makes the rail follow a bowed roof instead of cutting straight across
        // it. Both ends drop 0.1 from a rail only 0.05 up, which carries them below the centre
        // line's height and into the roof.
        work.solid(kSteel).tube({rear + out - Vec3(0, 0.1f, 0.08f), rear + out, onRoof(work, 0.5f) + out, front + out,
                                 front + out + Vec3(0, -0.1f, 0.08f)},
                                0.022f, 4, false);
    });
}

/// A basket of tubes with luggage in it.
void roofRack(Coachwork& work) {
    const float reach = roofHalfWidth(work), y = work.marks.cabin.peak();
    // The basket stops at 3.2 however long the roof is. On a roof 2 long it runs from 0.12 to 1.6
    // from the rear; on one 8 long it would end at 6.4 but is cut to 3.68.
    const float rear = onRoof(work, 0.06f).z, front = std::min(onRoof(work, 0.8f).z, rear + 3.2f),
                length = front - rear;
    work.solid(kBlackTrim)
        .tube({{reach, y + 0.2f, rear},
               {reach, y + 0.2f, front},
               {-reach, y + 0.2f, front},
               {-reach, y + 0.2f, rear},
               {reach, y + 0.2f, rear}},
              0.024f, 4, false);
    // Counting to 3 inclusive gives four hoops, the first and last lying under the ends of the
    // rim. They dip just below the cabin's peak, and the luggage rests slightly above it.
    for (int bar = 0; bar <= 3; ++bar) {
        const float z = rear + length * float(bar) / 3;
        work.solid(kBlackTrim)
            .tube({{-reach, y + 0.2f, z}, {-reach, y - 0.02f, z}, {reach, y - 0.02f, z}, {reach, y + 0.2f, z}}, 0.02f,
                  4, false);
    }
    // Case and bag overlap along the rack, so they are kept apart across it: the case covers -0.85
    // to 0.15 of the reach, the bag about 0.28 to 0.83. Changing either width or centre means
    // checking the other.
    const Vec3 caseAt{-reach * 0.35f, y + 0.15f, rear + length * 0.22f}, caseSize{reach, 0.28f, length * 0.3f};
    const Vec3 bagAt{reach * 0.55f, y + 0.17f, rear + length * 0.3f}, bagSize{reach * 0.55f, 0.32f, length * 0.26f};
    work.block({kMatteSlot, Color::hex(0xB5652E)}, caseAt, caseSize, 0.06f);
    work.block({kMatteSlot, Color::hex(0x3E7C8C)}, bagAt, bagSize, 0.06f);
    const float bedroll = rear + length * 0.75f, rollRadius = 0.16f;
    work.solid({kMatteSlot, Color::hex(0x76854A)})
        .capsule({-reach * 0.6f, y + 0.16f, bedroll}, {reach * 0.6f, y + 0.16f, bedroll}, rollRadius);
    if (!work.detailed) return;
    // Near by, each piece is strapped down, so that it reads as a bag rather than a painted block.
    constexpr float kStrap = 0.08f, kProud = 0.024f;
    // Each strap is a box around the whole piece, larger by kProud in width and height, so it
    // shows 0.012 on each face instead of sharing the luggage's surface.
    for (const auto& [at, size, strap] :
         {std::tuple{caseAt, caseSize, Color::hex(0x4A2C1A)}, std::tuple{bagAt, bagSize, Color::hex(0x1F3338)}})
        for (const float share : {-0.27f, 0.27f})
            work.solid({kMatteSlot, strap})
                .box(at + Vec3(0, 0, share * size.z), {size.x + kProud, size.y + kProud, kStrap});
    for (const float share : {-0.3f, 0.3f})
        work.solid({kMatteSlot, Color::hex(0x3B2A1C)})
            .cylinder({share * reach - kStrap / 2, y + 0.16f, bedroll},
                      {share * reach + kStrap / 2, y + 0.16f, bedroll}, rollRadius + kProud / 2, 8);
}

void roofLamps(Coachwork& work) {
    const Vec3 at = behindWindscreen(work, 0.05f) + Vec3(0, 0.125f, 0);
    const float reach = roofHalfWidth(work);
    work.solid(kBlackTrim).box(at - Vec3(0, 0.09f, 0.03f), {2 * reach, 0.06f, 0.06f});
    for (const float share : {0.27f, 0.8f})
        work.roundLenses(at + Vec3(share * reach, 0, 0), 1, 0.085f, Color::hex(0xFFF1B8));
}

void airConditioner(Coachwork& work) {
    const Vec3 at = onRoof(work, 0.55f);
    const float width = 1.6f * roofHalfWidth(work);
    work.block({kEnamelSlot, Color::hex(0xE4E7EA)}, at + Vec3(0, 0.04f, 0), {width, 0.3f, 1.9f}, 0.12f);
    // The unit's top is at 0.04 + 0.3 / 2 = 0.19 above the roof point, so discs at 0.196 lie just
    // over it. Change the block's height or offset and this number must follow.
    for (const float z : {-0.45f, 0.45f})
        work.solid(kPlastic).floor(ellipse({0, at.z + z}, Vec2(0.28f), 10), at.y + 0.196f);
}

void batteryPack(Coachwork& work) {
    // Centred on the roof line, each pack is half sunk into it. The centres are 0.47 of the roof
    // apart and each pack is 2.8 long, so there is a gap between them when the roof is longer than
    // about 6.
    for (const float share : {0.25f, 0.72f}) work.block(work.accent(), onRoof(work, share), {1.8f, 0.5f, 2.8f}, 0.2f);
}

void bullBar(Coachwork& work) {
    // The bar rises 85 per cent of the way from its foot to the belt, but by no more than 0.7.
    // With the sill at 0.3 and the belt at 1.0, it runs from 0.42 to about 0.91.
    const float z = work.marks.front + 0.11f, bottom = work.marks.sill + 0.12f,
                top = bottom + std::min(0.7f, (work.marks.belt - bottom) * 0.85f);
    work.solid(kBlackTrim)
        .tube({{-0.42f, bottom, z - 0.1f},
               {-0.42f, top - 0.08f, z},
               {-0.34f, top, z},
               {0.34f, top, z},
               {0.42f, top - 0.08f, z},
               {0.42f, bottom, z - 0.1f}},
              0.034f, 6);
    const float middle = glm::mix(bottom, top, 0.55f);
    // The uprights lean forwards by 0.1 on the way up and are still about 0.035 short of z at this
    // height, so the crossbar is set back to meet them.
    work.solid(kBlackTrim).cylinder({-0.42f, middle, z - 0.03f}, {0.42f, middle, z - 0.03f}, 0.026f, 6, false);
}

void spareWheel(Coachwork& work) {
    const float radius = work.model.wheels.radius * 0.8f;
    MeshBuilder& builder = work.solid(kBlackTrim);
    // Adding the radius to the height keeps the tyre's lowest edge 0.46 above the sill whatever
    // the wheel's size. The turn that follows points the lathe's axis backwards, so its profile
    // grows out from the rear.
    const auto placed = builder.at({0, work.marks.sill + 0.46f + radius, work.marks.rear});
    builder.rotateX(-90).lathe({{radius, 0}, {radius, 0.15f}, {radius - 0.05f, 0.21f}, {radius * 0.6f, 0.21f}}, 14);
    // Starts at the point where the tyre's profile ended, leaving no gap, and relies on the
    // placement above still being in force.
    work.solid(work.accent()).lathe({{radius * 0.6f, 0.21f}, {radius * 0.45f, 0.17f}, {0, 0.2f}}, 14);
}

void snorkel(Coachwork& work) {
    const Volume& cabin = work.marks.cabin;
    const Vec3 out{0.07f, 0, 0.06f}, foot = cabin.sidePointAt(1, work.marks.belt) + out,
                                     head = cabin.sidePoint(1, 1) + out;
    work.solid(kBlackTrim)
        .tube({foot + Vec3(0, -0.08f, 0.3f), foot, head + Vec3(0, 0.08f, 0), head + Vec3(0, 0.16f, 0.16f)}, 0.045f, 6);
}

void exhaustStacks(Coachwork& work) {
    // Set 0.1 behind the cabin's rear wall, so that the pipes can climb straight past it to 0.2
    // above its peak before they bend back.
    const Vec3 foot{work.marks.hull.halfWidth - 0.1f, work.marks.belt - 0.3f, work.marks.cabin.rear - 0.1f};
    const Vec3 head{foot.x, work.marks.cabin.peak() + 0.2f, foot.z};
    work.bothSides([&] { work.solid(kChrome).tube({foot, head, head + Vec3(0.04f, 0.16f, -0.14f)}, 0.07f, 8); });
}

void bonnetScoop(Coachwork& work) {
    const float z = glm::mix(work.marks.cabin.front, work.marks.front, 0.5f), y = work.marks.hull.topAt(z);
    work.solid(kGlossBlack)
        .extrudeAcross({{z - 0.5f, y - 0.03f}, {z + 0.16f, y - 0.06f}, {z + 0.2f, y + 0.08f}, {z - 0.1f, y + 0.075f}},
                       -0.24f, 0.24f);
}

void tailFins(Coachwork& work) {
    // The height is sampled 0.6 ahead of the tail, and the fin's lower corners go beneath it to
    // stay buried in the body.
    const float rear = work.marks.rear, y = work.marks.hull.topAt(rear + 0.6f), x = work.marks.hull.halfWidth - 0.2f;
    work.bothSides([&] {
        work.solid(kPaint).extrudeAcross(
            {{rear + 0.16f, y - 0.25f}, {rear + 1.4f, y - 0.1f}, {rear + 0.1f, y + 0.19f}, {rear + 0.03f, y + 0.16f}},
            x - 0.035f, x + 0.035f);
    });
}

/// Springs and struts between a lifted body and its axles.
void liftKit(Coachwork& work) {
    const WheelLayout& wheels = work.model.wheels;
    for (const float z : {wheels.frontZ, wheels.rearZ}) {
        work.solid(kPlastic).sphere({0, wheels.radius, z}, 0.24f, 8);
        work.bothSides([&] {
            const Vec3 hub{0.55f, wheels.radius, z};
            work.solid(work.accent()).cylinder(hub, {0.45f, work.marks.sill + 0.2f, z * 0.85f}, 0.07f, 6, false);
            // The inner end is at z = 0 for both axles, so the front and rear arms on a side meet
            // at one point. The coloured strut above leans in by just 15 per cent of z.
            work.solid(kChrome).cylinder(hub, {0.4f, work.marks.sill - 0.2f, 0}, 0.04f, 5, false);
        });
    }
}

void pumpkin(Coachwork& work) {
    constexpr int kLobes = 8;
    MeshBuilder& builder = work.solid(kPaint);
    // The lobes are 0.5 in half-height, so lifting the centre by 0.42 sinks the pumpkin 0.08 into
    // the roof.
    const auto placed = builder.at(onRoof(work, 0.62f) + Vec3(0, 0.42f, 0));
    for (int lobe = 0; lobe < kLobes; ++lobe) {
        // Each lobe's angle is counted from zero, 45 degrees apart, because the turn is undone
        // when this variable goes out of scope.
        const auto turned = builder.at({0, 0, 0}, 360.f * float(lobe) / kLobes);
        builder.ellipsoid({0, 0, 0.34f}, {0.3f, 0.5f, 0.38f}, 8);
    }
    work.solid({kMatteSlot, Color::hex(0x3F7D2E)})
        .tube({{0, 0.35f, 0}, {0, 0.62f, 0}, {0.1f, 0.75f, -0.05f}}, 0.07f, 6);
    for (int face = 0; face < 2; ++face) {
        // These turns add up: the first pass carves the face on one side, the second turns a
        // further 180 degrees and carves the opposite one.
        builder.rotateY(180);
        work.bothSides([&] {
            work.solid(kBlackTrim).extrude({{0.08f, 0.06f}, {0.32f, 0.06f}, {0.2f, 0.26f}}, -0.7f, -0.4f);
        });
        work.solid(kBlackTrim)
            .extrude({{-0.34f, -0.08f},
                      {-0.18f, -0.27f},
                      {0.18f, -0.27f},
                      {0.34f, -0.08f},
                      {0.12f, -0.15f},
                      {0, -0.09f},
                      {-0.12f, -0.15f}},
                     -0.73f, -0.4f);
    }
}

/// Spoilers are meshes of their own, so that the garage can swap them.
void fitSpoiler(Coachwork& work, float height, float chord, Finish finish) {
    // A height above 0.1 means a raised wing, which reaches nearly to the hull's sides and gets
    // end plates and legs; a lower one is a lip, kept 0.3 in from them.
    const float reach = work.marks.hull.halfWidth - (height > 0.1f ? 0.12f : 0.3f);
    MeshBuilder wing;
    wing.slot(finish.slot).color(finish.color);
    wing.extrudeAcross(
        {{chord / 2, height}, {chord / 4, height + 0.035f}, {-chord / 2, height + 0.07f}, {-chord / 4, height - 0.01f}},
        -reach, reach);
    if (height > 0.1f) {
        wing.bothSides([&] {
            wing.box({reach, height + 0.03f, 0}, {0.02f, 0.15f, chord + 0.04f});
            wing.slot(kBlackTrim.slot)
                .color(kBlackTrim.color)
                .beam({reach * 0.55f, -0.04f, 0.1f}, {reach * 0.55f, height + 0.01f, 0}, {0.025f, 0.12f});
        });
    }
    // An assignment, so if two spoilers are fitted the later one replaces the earlier.
    work.model.spoiler = wing.build(kBodySlotCount);
}

void wing(Coachwork& work) { fitSpoiler(work, 0.25f, 0.32f, work.accent()); }

void lipSpoiler(Coachwork& work) { fitSpoiler(work, 0.005f, 0.3f, kPaint); }

} // namespace

// The table is static because the span refers to it without owning it, and it must outlive the
// call. A new fitting needs an entry here to be found.
std::span<const Extra> accessories() {
    static constexpr Extra kAccessories[] = {
        {"light_bar", lightBar},
        {"taxi_sign", taxiSign},
        {"roof_rails", roofRails},
        {"roof_rack", roofRack},
        {"roof_lamps", roofLamps},
        {"air_conditioner", airConditioner},
        {"battery_pack", batteryPack},
        {"bull_bar", bullBar},
        {"spare_wheel", spareWheel},
        {"snorkel", snorkel},
        {"exhaust_stacks", exhaustStacks},
        {"bonnet_scoop", bonnetScoop},
        {"tail_fins", tailFins},
        {"lift_kit", liftKit},
        {"pumpkin", pumpkin},
        {"wing", wing},
        {"lip_spoiler", lipSpoiler},
    };
    return kAccessories;
}

} // namespace kb::art::vehicles
