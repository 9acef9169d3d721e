/*
 * Fills the city draft with street furniture in two separate passes that draw on its shared random
 * numbers. planStreetFurniture walks the map's roads, junctions, crossings and places; a road is
 * handled as two kerbs, each measured from its own start, so the same helpers serve both sides.
 * planYards lays a lot's tar, reserves its ground, then adds edges, markings, trees and vehicles
 * in the frame of the gate. Level crossing booms and yard gates are queued as functions that refer
 * back to the map and the lots, which must outlive them.
 */
#include "art/city/buildings.hpp"
#include "art/city/furniture.hpp"
#include "art/city/markings.hpp"
#include "art/city/nature.hpp"
#include "art/paint/painter.hpp"
#include "art/vehicles/simple_vehicle.hpp"
#include "scenes/level/city/city_plan.hpp"

// Signs, lamps, shelters and parked cars, in the streets and in the lots.
namespace kb::scenes {
namespace {

using art::slot::Asphalt;
using art::slot::Marking;

constexpr float kLampPitch = 36;    // m between lamps on one side; those across the road come in between
// A stop's own pieces are set from 9.5 m behind it to 11 m ahead, so 13 keeps lamps off that
// stretch.
constexpr float kClearOfPosts = 13; // m each way from a place
constexpr float kClearOfCars = 32;
constexpr float kClearOfJunction = 12;
constexpr float kCarPitch = 6.6f;
constexpr float kBayWidth = 3;

/// One side of a road, in the direction that has it on the right.
struct Kerb {
    // Must refer to the element of `city.map.roads` itself, since `addAvenue` works out the road's
    // index from its address.
    const Road& road;
    Polyline line;

    // A positive `fromKerb` is on the pavement and raised by the kerb's height; zero or less stays
    // at road level, as the parked cars at -1.3 need.
    RoadPose at(float along, float fromKerb) const {
        const RoadPose pose = line.poseAt(along);
        return {pose.toWorld({fromKerb, fromKerb > 0 ? kKerbHeight : 0, 0}), pose.heading};
    }
};

// Tests a box round each place, `ofPlaces` along the road either way but only 6 m to the sides, so
// that a place does not block the far pavement of a wide road. Crossings count by distance from
// either end.
bool isClear(const RoadMap& map, Vec3 position, float ofPlaces) {
    constexpr float kOfCrossings = 8, kSameSide = 6;
    const auto isByPlace = [&](const Place& place) {
        const Vec3 offset = position - place.kerbside.position;
        return std::abs(glm::dot(offset, place.kerbside.forward())) < ofPlaces &&
               std::abs(glm::dot(offset, place.kerbside.right())) < kSameSide;
    };
    const auto isByCrossing = [&](const Crossing& crossing) {
        return std::min(glm::distance(position, crossing.leftEnd), glm::distance(position, crossing.rightEnd)) <
               kOfCrossings;
    };
    return std::ranges::none_of(map.places, isByPlace) && std::ranges::none_of(map.crossings, isByCrossing);
}

void addLamps(CityDraft& city, const Kerb& kerb) {
    const float usable = kerb.line.length() - 2 * kClearOfJunction;
    // A short road would round to zero lamps, hence the minimum of one.
    const int count = std::max(1, roundToInt(usable / kLampPitch));
    for (int i = 0; i < count; ++i) {
        // The half in the divisor ends the row half a step before the far margin, so the other
        // kerb's lamps, counted from its own start, fall in between. On a straight 132 m road,
        // `usable` is 108 and `count` 3: steps of 43.2 give lamps at 12, 55.2 and 98.4, and
        // opposite them at 120, 76.8 and 33.6.
        const float along = kClearOfJunction + usable * i / (count - 0.5f);
        if (!isClear(city.map, kerb.at(along, 0.6f).position, kClearOfPosts)) continue;
        // The road is on the kerb's left, so -90 points the lamp across it.
        city.addProp(addLampPost, kerb.at(along, 0.6f).turned(-90));
        if (kerb.road.rise > 0 || city.scenery.styleAt(kerb.line.pointAt(along)) == DistrictStyle::Country) continue;
        if (city.random.chance(0.45f))
            city.addProp(city.random.chance(0.6f) ? addLitterBin : addHydrant, kerb.at(along + 1.6f, 0.7f));
    }
}

/// Trees and benches at the back of the pavement, where no shop front is in the way.
void addAvenue(CityDraft& city, const Kerb& kerb) {
    constexpr float kPitch = 19;
    constexpr art::Tree kStreetTrees[] = {art::Tree::Lime, art::Tree::Oak, art::Tree::Cherry, art::Tree::Lime,
                                          art::Tree::Maple};
    // The road's index picks the species, so both kerbs match and no random number is spent: road
    // 7 gives 7 % 5 = 2, a cherry. With a copy of the road the subtraction would be meaningless.
    const art::Tree streetTree = kStreetTrees[(&kerb.road - city.map.roads.data()) % std::size(kStreetTrees)];
    for (float along = 10; along < kerb.line.length() - 6; along += kPitch) {
        const RoadPose spot = kerb.at(along, kPavementWidth - 0.3f);
        const DistrictStyle style = city.scenery.styleAt(spot.position);
        const bool isLeisurely = style == DistrictStyle::Park || style == DistrictStyle::Promenade;
        if (kerb.road.rise > 0 || !isClear(city.map, spot.position, kClearOfPosts + 4)) continue;
        if (style == DistrictStyle::Shops || style == DistrictStyle::CityShops || isLeisurely) {
            if (city.random.chance(0.4f))
                city.place(art::bench(), kerb.at(along + 6, kPavementWidth - 0.5f).turned(-90));
        }
        if (style == DistrictStyle::Offices || style == DistrictStyle::Flats || style == DistrictStyle::Terraces) {
            const Vec2 at{spot.position.x, spot.position.z};
            city.place(art::tree(streetTree, at), spot.turned(along * 31), art::treeScale(0.72f, at));
        }
        if (isLeisurely) {
            // Behind the pavement something may already stand, so the oak goes through `tryPlace`
            // and may be left out.
            const RoadPose oak = kerb.at(along, kPavementWidth + 3);
            city.tryPlace(art::tree(art::Tree::Oak, {oak.position.x, oak.position.z}), oak.turned(along * 31), 0.95f);
        }
        // Tables and snowmen go into seasonal lists, apart from the year-round placements, so both
        // can use the stretch 9 m on, about half way to the next tree.
        if (style == DistrictStyle::Promenade)
            city.plan.inSummer.push_back({&art::cafeTable(), kerb.at(along + 9, kPavementWidth + 4)});
        if (isLeisurely || (style == DistrictStyle::Houses && city.random.chance(0.3f))) {
            city.plan.inWinter.push_back({&art::snowman(), kerb.at(along + 9, kPavementWidth + 2.4f).turned(-90)});
        }
    }
}

void addParkingStrip(CityDraft& city, const Kerb& kerb) {
    for (float along = kClearOfJunction; along < kerb.line.length() - kClearOfJunction; along += kCarPitch) {
        const RoadPose spot = kerb.at(along, -1.3f);
        // The clearance test comes first, so a blocked spot spends no random number.
        if (isClear(city.map, spot.position, kClearOfCars) && city.random.chance(0.55f))
            city.placeParked(city.random.pick(art::parkedCars()), spot);
    }
}

// `isWithTraffic` is false only for the reversed kerb of a one-way road.
void addRoadSigns(CityDraft& city, const Kerb& kerb, bool isWithTraffic) {
    constexpr float kFromKerb = 0.9f;
    constexpr int kUsualLimit = 50;
    const Road& road = kerb.road;
    const float length = kerb.line.length();
    if (road.kind == RoadKind::Access) return;
    if (road.kind == RoadKind::OneWay) {
        // Both kerbs carry both signs, which face out of the street at its two ends.
        city.addSign(isWithTraffic ? Sign::OneWay : Sign::NoEntry,
                     kerb.at(isWithTraffic ? 6 : 3, kFromKerb).turned(180));
        // The reversed kerb starts at the road's end, so its NoEntry at 3 m joins this kerb's
        // NoEntry there, while both OneWay signs stand 6 m in from the road's start. Signs at a
        // kerb's start are turned back to face out; those at its end already do.
        city.addSign(isWithTraffic ? Sign::NoEntry : Sign::OneWay,
                     kerb.at(length - (isWithTraffic ? 0.5f : 6), kFromKerb + 0.3f));
    }
    if (isWithTraffic && road.speedLimit != kUsualLimit)
        city.addSign(art::speedLimitSign(road.speedLimit), kerb.at(18, kFromKerb).turned(180));
}

void dressRoad(CityDraft& city, const Road& road) {
    for (const bool isForward : {true, false}) {
        // Reversing the centre line before the offset puts the second kerb on the right as well,
        // so the helpers need no left-hand case.
        const Kerb kerb{road, (isForward ? road.centre : road.centre.reversed()).offset(road.halfWidth())};
        addRoadSigns(city, kerb, isForward || road.kind != RoadKind::OneWay);
        // Access roads end up bare, as `addRoadSigns` returns early for them too.
        if (road.kind == RoadKind::Access) continue;
        addLamps(city, kerb);
        addAvenue(city, kerb);
        if (road.kind == RoadKind::Parking) addParkingStrip(city, kerb);
    }
}

void dressJunction(CityDraft& city, const Junction& junction) {
    for (const JunctionArm& arm : junction.arms) {
        // No traffic arrives by this arm, so there is nobody to read its signs.
        if (arm.incoming.empty()) continue;
        if (arm.rightOfWay == RightOfWay::Stop) city.addSign(Sign::Stop, arm.signPost);
        if (arm.rightOfWay == RightOfWay::GiveWay) city.addSign(Sign::GiveWay, arm.signPost);
        // The post faces arriving drivers, so 16 m forward from it is where they pass first. The
        // chevron stands on the island, 1.2 m inside its edge.
        if (junction.radius > 0) {
            city.addSign(Sign::Roundabout, arm.signPost.moved(0, 16));
            city.addSign(Sign::Chevron, {RoadPose{junction.position, arm.mouth.heading}.toWorld(
                                             {-2, -1, junction.islandRadius() - 1.2f}),
                                         arm.mouth.heading});
        }
    }
    // Also protects the loop below, which reads `arms[0]` of a junction without a radius even if
    // it has no arms.
    if (junction.arms.size() < 2) return;
    // One lamp on the outside of a corner lights the junction itself; a roundabout needs one on each.
    for (size_t i = 0; i < (junction.radius > 0 ? junction.arms.size() : 1); ++i) {
        const Polyline& kerb = junction.arms[i].kerb;
        const RoadPose corner = kerb.poseAt(kerb.length() / 2);
        city.addProp(addLampPost,
                     RoadPose{corner.toWorld({kPavementWidth - 0.4f, kKerbHeight, 0}), corner.heading}.turned(-90));
    }
}

void dressCrossing(CityDraft& city, const Crossing& crossing) {
    if (crossing.junction != kNoIndex) return;
    const float half = city.map.roads[crossing.road].halfWidth();
    // Turning the pose round treats both directions alike: the sign is on the driver's right, 26 m
    // before rails or 3 m before a zebra, and the lamp is 7.5 m beyond, so the two lamps stand
    // diagonally.
    for (const float turn : {0.f, 180.f}) {
        const RoadPose approach = crossing.pose.turned(turn);
        const Vec3 post = approach.toWorld({half + 0.9f, kKerbHeight, crossing.isRailway ? -26 : -3.f});
        city.addSign(crossing.isRailway ? Sign::LevelCrossing : Sign::Zebra,
                     RoadPose{post, approach.heading}.turned(180));
        const Vec3 lamp = approach.toWorld({half + kPavementWidth - 0.3f, kKerbHeight, 7.5f});
        city.addProp(addLampPost, RoadPose{lamp, approach.heading}.turned(-90));
    }
    if (!crossing.isRailway) return;
    // `crossing` is held by reference until the function runs, so `map.crossings` must not be
    // reordered or reallocated before then; `half` is a local and is copied.
    city.regionAt(crossing.pose.position).props.emplace_back([&crossing, half](Object& parent) {
        addLevelCrossingBooms(parent, crossing.pose, half).setName(crossing.name);
    });
}

void dressPlace(CityDraft& city, const Place& place) {
    // Beside the waiting vehicle's middle: ahead of it, the lamp would stand in front of the boarding shot's camera.
    city.addProp(addLampPost, city.map.roadside(place.lane, place.along - 3, kPavementWidth - 0.3f).turned(-90));
    if (!place.hasShelter) return;
    city.place(art::busShelter(), city.map.roadside(place.lane, place.along - 9.5f, kPavementWidth - 0.8f).turned(-90));
    city.addSign(Sign::BusStop, city.map.roadside(place.lane, place.along + 11, 1).turned(180));
}

void addYardEdge(CityDraft& city, const Lot& lot, float driveHalfWidth) {
    const float half = lot.width / 2, gap = driveHalfWidth + kPavementWidth;
    art::Sketch s;
    s.shell.slot(art::slot::Plain).color(art::colors::kConcrete);
    art::addBlock(s.shell, {{-half, lot.depth}, {half, lot.depth + 1.5f}}, kGroundLevel, 0.02f);
    for (const float side : {-1.f, 1.f}) {
        // Middle plus and minus half the length keeps each rectangle's min below its max on both
        // sides: with `half` 20 and `gap` 6, the front hedges run from 6 to 20 and from -20 to -6.
        const float middle = side * (half + gap) / 2;
        art::addHedge(s, {{side * (half + 0.7f) - 0.6f, -1.3f}, {side * (half + 0.7f) + 0.6f, lot.depth}}, 1.3f);
        art::addHedge(s, {{middle - (half - gap) / 2, -1.3f}, {middle + (half - gap) / 2, -0.1f}}, 1);
    }
    // The city must `keep` the model, because a placement only points to it.
    city.place(city.keep(s.finish({})), lot.gate);
}

/// Patches, drains and a line round the clear part, which is left for lessons to mark out.
void addYardWear(CityDraft& city, const Lot& lot) {
    constexpr float kAreaPerPatch = 260; // square metres
    const Rect clear = art::centredPlan(lot.width - 2 * Lot::kParkedMargin - 1, 1, lot.depth - 2);
    art::Sketch s;
    // Comparing with a fraction rounds the count up: 40 by 60 m gives 2400 / 260 = 9.2, so 10
    // patches.
    for (int i = 0; i < lot.width * lot.depth / kAreaPerPatch; ++i) {
        const Vec2 at{city.random.range(clear.min.x, clear.max.x), city.random.range(clear.min.y, clear.max.y)};
        const Vec2 radii{city.random.range(1.5f, 5.f), city.random.range(1.5f, 5.f)};
        art::addShade(s.detail, art::onGround(at, art::kPaintLift), radii, city.random.range(0.08f, 0.2f));
    }
    s.shell.color(art::kYellowPaint);
    // Lines go along the far end and both sides; the gate end stays open.
    art::addPaint(s.shell, {{clear.min.x, clear.max.y - 0.2f}, clear.max});
    for (const float x : {clear.min.x, clear.max.x})
        art::addPaint(s.shell, {{x - 0.1f, clear.min.y}, {x + 0.1f, clear.max.y}});
    // The gate's heading points into the lot, so the right-hand arrow leads in and the left one,
    // turned round, leads out.
    for (const float side : {-1.f, 1.f}) {
        const auto scope = s.shell.at({side * kLaneWidth / 2, 0, 5}, side > 0 ? 0 : 180);
        art::addLaneArrow(s.shell.color(art::kRoadPaint), false, true, false);
    }
    city.place(city.keep(s.finish(clear)), lot.gate);
}

/// The tracks of long vehicles that have turned here, which also show how fast the ground goes by.
void addTyreMarks(CityDraft& city, const Lot& lot) {
    constexpr float kAreaPerTurn = 900, kTrack = 1;
    for (int i = 0; i < lot.width * lot.depth / kAreaPerTurn; ++i) {
        // The margin keeps the whole circle 3 m inside the lot: radius 12 gives 15, so in a lot 60
        // m wide and 80 m deep the centre is at most 15 m off the middle line and 15 to 65 m from
        // the gate. The widest turn needs 36 m each way.
        const float radius = city.random.range(9.f, 15.f), margin = radius + 3;
        const Vec3 centre = lot.gate
                                .moved(city.random.range(-1.f, 1.f) * (lot.width / 2 - margin),
                                       city.random.range(margin, lot.depth - margin))
                                .position;
        const Polyline turn = arcAbout(centre, radius, city.random.range(0.f, 360.f), city.random.range(70.f, 170.f));
        for (const float wheel : {-kTrack, kTrack}) {
            // Half the paint's lift puts the marks above the tar and below the painted lines, so
            // that no two surfaces share a height and flicker.
            addRibbon(city, Marking, turn, {wheel - 0.16f, art::kPaintLift / 2}, {wheel + 0.16f, art::kPaintLift / 2},
                      Color::hex(0x5A5F6A));
        }
    }
}

/// A yard's tar, in strips down it whose tones change across it: pale along its edges, darker where the parked
/// engines drip, polished down the two wheel paths of the way in and out along its middle, worn lighter and darker
/// in patches along it and mended here and there, so that near by, and by night, it is not one even slab.
void addYardTar(CityDraft& city, const Lot& lot) {
    // The cap of half of `half` stops the bays of the two sides from meeting in the middle.
    const float half = lot.width / 2, bays = std::min(Lot::kParkedMargin, half / 2);
    // Offsets across the lot with the tone at each. Neighbouring entries are the two edges of a
    // strip, so they must run from left to right.
    const std::array<std::pair<float, float>, 9> tones{{{-half, 1.1f},
                                                        {-half + bays * 0.45f, 0.92f},
                                                        {-half + bays, 1.06f},
                                                        {-1.5f, 0.88f},
                                                        {0, 1.f},
                                                        {1.5f, 0.88f},
                                                        {half - bays, 1.06f},
                                                        {half - bays * 0.45f, 0.92f},
                                                        {half, 1.1f}}};
    const Polyline drive = Polyline({lot.gate.position, lot.gate.moved(0, lot.depth).position}).subdivided(8);
    const Vec3 gate = lot.gate.position;
    // Taken from the gate, so a yard looks the same on each run: x 100 and z -50 give 1300 - 350 =
    // 950. `abs` comes before the cast because converting a negative float to unsigned is
    // undefined.
    const auto seed = static_cast<unsigned>(std::abs(gate.x * 13.f + gate.z * 7.f));
    const auto worn = [seed](float along, float across) {
        // Noise from 0 to 1 gives a factor from 0.86 to 1.14, centred on 1, in patches longer down
        // the yard than across it.
        return 0.86f + 0.28f * art::valueNoise({along / 9.f, across / 4.f}, seed);
    };
    for (size_t i = 1; i < tones.size(); ++i) {
        const auto [from, fromTone] = tones[i - 1];
        const auto [to, toTone] = tones[i];
        // On a very narrow lot the offsets cross: with `half` 2 and `bays` 1, the strip from -1 to
        // -1.5 would be inside out.
        if (to <= from) continue;
        addRibbon(city, Asphalt, drive, {from, 0}, {to, 0}, kWhite.shaded(fromTone), kWhite.shaded(toTone), nullptr,
                  worn);
    }
    // Its own draws, so that what the town places after the yards stays where it was.
    constexpr float kAreaPerRepair = 350; // square metres
    Random random(seed + 5);
    for (int i = 0; i < lot.width * lot.depth / kAreaPerRepair; ++i) {
        const RoadPose at = lot.gate.moved(random.range(-half + 2, half - 2), random.range(3.f, lot.depth - 3));
        addTarRepair(city, at.turned(random.chance(0.5f) ? 0 : 90),
                     Vec2{random.range(0.8f, 2.f), random.range(1.2f, 3.f)}, kTarColor, random);
    }
}

/// A row of trees outside each side's hedge.
void plantYard(CityDraft& city, const Lot& lot) {
    constexpr float kPitch = 13;
    for (float z = 4; z < lot.depth; z += kPitch) {
        for (const float side : {-1.f, 1.f}) {
            const RoadPose spot = lot.gate.moved(side * (lot.width / 2 + 5.5f), z);
            // The row is beyond the 1.5 m border reserved round the lot, so a neighbour may hold
            // the spot; the row then has a gap.
            city.tryPlace(art::gardenTree(city.random, Vec2{spot.position.x, spot.position.z}), spot.turned(z * 23),
                          1.1f);
        }
    }
}

/// Bays down one side of a lot, with cars nose to the hedge or large vehicles in line.
void addYardSide(CityDraft& city, const Scenery::Yard& yard, float side, const art::Model* large) {
    constexpr float kLargePitch = 14;
    const Lot& lot = *yard.lot;
    const float edge = side * lot.width / 2;
    // Lamps come before the test for "none", so an empty yard is lit too. The sign of `side` turns
    // them inwards from either edge.
    for (float z = 8; z < lot.depth; z += 20)
        city.addProp(addLampPost, lot.gate.moved(edge - side * 0.3f, z).turned(-90 * side));
    if (yard.parked == "none") return;
    const float pitch = large ? kLargePitch : kBayWidth, depth = large ? 4.6f : Lot::kParkedMargin - 0.3f;
    for (float z = 2; z < lot.depth - 1; z += pitch) {
        const Polyline line({lot.gate.moved(edge, z).position, lot.gate.moved(edge - side * depth, z).position});
        addRibbon(city, Marking, line, {-0.08f, art::kPaintLift}, {0.08f, art::kPaintLift}, art::kRoadPaint);
        // The last line only closes the bay before it. With large vehicles and a depth of 30,
        // lines fall at 2 and 16; the first bay may be filled, but the second would end at 30,
        // past the limit of 29.
        if (z + pitch >= lot.depth - 1 || !city.random.chance(large ? 0.8f : 0.45f)) continue;
        const RoadPose spot = lot.gate.moved(edge - side * (depth / 2 + 0.3f), z + pitch / 2);
        // Large vehicles point back at the gate, cars at the edge they stand by.
        city.placeParked(large ? *large : city.random.pick(art::parkedCars()), spot.turned(large ? 180 : 90 * side));
    }
}

} // namespace

// The loops bind by reference because `addAvenue` uses a road's address and the queued booms keep
// a crossing's.
void planStreetFurniture(CityDraft& city) {
    for (const Road& road : city.map.roads) dressRoad(city, road);
    for (const Junction& junction : city.map.junctions) dressJunction(city, junction);
    for (const Crossing& crossing : city.map.crossings) dressCrossing(city, crossing);
    for (const Place& place : city.map.places) dressPlace(city, place);
}

void planYards(CityDraft& city) {
    for (const Scenery::Yard& yard : city.scenery.yards) {
        const Lot& lot = *yard.lot;
        const float half = lot.width / 2;
        // The first arm of the lot's junction sets the width of the drive, so that junction needs
        // at least one arm.
        const float driveHalfWidth = city.map.roads[city.map.junctions[lot.junction].arms.front().road].halfWidth();
        addYardTar(city, lot);
        // Taken before the trees, so that `tryPlace` finds the yard occupied. The border covers
        // the hedges, which reach 1.3 m out, and the concrete strip behind.
        city.ground.take(lot.gate, {{-half - 1.5f, -1.5f}, {half + 1.5f, lot.depth + 1.5f}});
        addYardEdge(city, lot, driveHalfWidth);
        addYardWear(city, lot);
        addTyreMarks(city, lot);
        plantYard(city, lot);
        for (float z = 22; z < lot.depth; z += 45) city.addProp(addFloodlight, {lot.gate.toWorld({0, 14, z})});
        const bool hasLarge = yard.parked != "cars" && yard.parked != "none";
        // One model per yard serves both sides; the city keeps it, as the parked vehicles outlast
        // this loop.
        const art::Model* large =
            hasLarge ? &city.keep(art::parkedVehicle(yard.parked, yard.parked == "school_bus" ? art::colors::kYellow
                                                                                              : art::colors::kTeal))
                     : nullptr;
        for (const float side : {-1.f, 1.f}) addYardSide(city, yard, side, large);
        city.addSign(
            Sign::Parking,
            RoadPose{lot.gate.toWorld({driveHalfWidth + 1.6f, kKerbHeight, -4}), lot.gate.heading}.turned(180));
        if (yard.gate == Scenery::Yard::Gate::None) continue;
        const auto addGate = yard.gate == Scenery::Yard::Gate::Barrier ? addParkingBarrier : addSwingGate;
        // `&lot` refers to the lot itself, not to this loop's name for it, so it stays valid after
        // the iteration; `driveHalfWidth` would not, and is copied.
        city.regionAt(lot.gate.position).props.emplace_back([addGate, &lot, driveHalfWidth](Object& parent) {
            // 0.7 m out is the middle of the front hedges, which span 0.1 to 1.3 m, so the gate
            // stands in line with them.
            addGate(parent, lot.gate.moved(0, -0.7f), driveHalfWidth);
        });
    }
}

} // namespace kb::scenes
