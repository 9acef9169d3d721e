#include "art/city/markings.hpp"
#include "scenes/level/city/city_plan.hpp"

namespace kb::scenes {
namespace {

using namespace art;

constexpr float kLineWidth = 0.17f;
constexpr float kDash = 3, kDashPitch = 7.5f;
constexpr float kSolidApproach = 16; // m of unbroken centre line before a junction

/// Runs `draw` with the builder standing at a pose.
template <class Draw> void paintAt(CityDraft& city, const RoadPose& pose, Color color, Draw draw) {
    MeshBuilder& tile = city.tileAt(pose.position);
    const auto scope = tile.at(pose.position, pose.heading);
    draw(tile.color(color));
}

void addLine(CityDraft& city, const Polyline& line, float toRight, Color color = kRoadPaint) {
    addRibbon(city, slot::Marking, line, {toRight - kLineWidth / 2, kPaintLift}, {toRight + kLineWidth / 2, kPaintLift},
              color);
}

void addDashes(CityDraft& city, const Polyline& line, float toRight, Color color = kRoadPaint) {
    const int count = floorToInt(line.length() / kDashPitch);
    for (int i = 0; i < count; ++i) {
        const float middle = line.length() * (i + 0.5f) / count;
        addLine(city, line.slice(middle - kDash / 2, middle + kDash / 2), toRight, color);
    }
}

/// The stretches of a road's centre line between its junctions' stop lines and its crossings.
std::vector<Polyline> stretchesOf(const RoadMap& map, int road) {
    constexpr float kClear = kZebraWidth / 2 + 1.6f;
    const Polyline& centre = map.roads[road].centre;
    std::vector<float> crossings{centre.length() + kClear - 0.6f};
    for (const Crossing& crossing : map.crossings) {
        if (crossing.road == road) crossings.push_back(centre.project(crossing.pose.position).along);
    }
    std::ranges::sort(crossings);
    std::vector<Polyline> stretches;
    float from = 0.6f;
    for (const float crossing : crossings) {
        if (crossing - kClear > from + 1) stretches.push_back(centre.slice(from, crossing - kClear));
        from = crossing + kClear;
    }
    return stretches;
}

void addCentreLine(CityDraft& city, const Polyline& line) {
    const float length = line.length();
    if (length < 2 * kSolidApproach + kDashPitch) return addLine(city, line, 0, kYellowPaint);
    addLine(city, line.slice(0, kSolidApproach), 0, kYellowPaint);
    addDashes(city, line.slice(kSolidApproach + 2, length - kSolidApproach - 2), 0, kYellowPaint);
    addLine(city, line.slice(length - kSolidApproach, length), 0, kYellowPaint);
}

void addLaneLines(CityDraft& city, const Road& road, const Polyline& line) {
    if (road.kind == RoadKind::OneWay) {
        addDashes(city, line, 0);
    } else if (road.kind != RoadKind::Dual) {
        addCentreLine(city, line);
    }
    for (const float side : {-1.f, 1.f}) {
        if (road.kind == RoadKind::Dual) addDashes(city, line, side * (road.medianHalfWidth() + kLaneWidth));
        addLine(city, line, side * (road.kind == RoadKind::Parking ? kLaneWidth : road.halfWidth() - 0.6f));
    }
}

void addApproach(CityDraft& city, const Lane& lane) {
    const RoadPose line = lane.stopLine();
    const RoadKind kind = city.map.roads[lane.road].kind;
    if (lane.rightOfWay == RightOfWay::GiveWay)
        paintAt(city, line, kRoadPaint, [](MeshBuilder& b) { addGiveWayLine(b, kLaneWidth - 0.3f); });
    if (lane.rightOfWay == RightOfWay::Stop || lane.rightOfWay == RightOfWay::Lights) {
        paintAt(city, line, kRoadPaint, [](MeshBuilder& b) { addStopLine(b, kLaneWidth); });
    }
    if (lane.rightOfWay == RightOfWay::Stop)
        paintAt(city, line.moved(0, -3.4f), kRoadPaint, [](MeshBuilder& b) { addRoadWord(b, "STOP"); });

    const bool hasTwoLanes = kind == RoadKind::OneWay || kind == RoadKind::Dual;
    if (kind == RoadKind::Access || (!hasTwoLanes && lane.rightOfWay != RightOfWay::Lights)) return;
    const auto goes = [&](Turn turn) {
        return std::ranges::any_of(lane.exits, [&](int exit) {
            const Connector& connector = city.map.connectors[exit];
            return connector.turn == turn && city.map.roads[city.map.lanes[connector.to].road].kind != RoadKind::Access;
        });
    };
    paintAt(city, line.moved(0, -10), kRoadPaint,
            [&](MeshBuilder& b) { addLaneArrow(b, goes(Turn::Left), goes(Turn::Straight), goes(Turn::Right)); });
    if (kind == RoadKind::OneWay)
        paintAt(city, lane.path.poseAt(12), kRoadPaint, [](MeshBuilder& b) { addLaneArrow(b, false, true, false); });
}

void addCrossing(CityDraft& city, const Crossing& crossing) {
    constexpr float kWaitFromTrack = 8;
    const float half = city.map.roads[crossing.road].halfWidth();
    if (!crossing.isRailway)
        return paintAt(city, crossing.pose, kRoadPaint,
                       [&](MeshBuilder& b) { addZebraStripes(b, 2 * half, kZebraWidth); });
    for (const float turn : {0.f, 180.f}) {
        paintAt(city, crossing.pose.turned(turn).moved(kLaneWidth / 2, -kWaitFromTrack), kRoadPaint,
                [](MeshBuilder& b) { addStopLine(b, kLaneWidth); });
        paintAt(city, crossing.pose.turned(turn), kYellowPaint,
                [&](MeshBuilder& b) { addPaint(b, centredPlan(2 * half, 2.4f, 0.3f)); });
    }
}

/// Patches where the tar was cut out and laid again, square to the lane, inside the dark line of their sealed seam:
/// most weathered a little paler than the road round them, a few fresh ones a little darker, none so dark as to read
/// as a shadow. They draw from a `Random` of their own, so that the town's other placings stay where they were.
void addRepairs(CityDraft& city, const Lane& lane) {
    constexpr Color kWeathered = Color::hex(0x7A7F8A), kFresh = Color::hex(0x636771), kSeam = Color::hex(0x4A4E57);
    constexpr float kSeamWidth = 0.06f;
    // Under the manholes and the paint, which lie over a patch where they meet one.
    constexpr float kRepairLift = kPaintLift / 4;
    const Vec3 start = lane.path.pointAt(0);
    Random random(static_cast<std::uint64_t>(std::abs(start.x * 131.f + start.z * 17.f)) + 7);
    for (float along = random.range(8.f, 40.f); along < lane.path.length() - 12; along += random.range(40.f, 110.f)) {
        const Vec2 half = Vec2{random.range(1.2f, 3.2f), random.range(1.5f, 6.f)} / 2.f;
        const float across = random.range(-1.f, 1.f) * (kLaneWidth / 2 - half.x) * 0.8f;
        const Color tint = (random.chance(0.75f) ? kWeathered : kFresh).shaded(random.range(0.97f, 1.03f));
        const RoadPose pose = lane.path.poseAt(along).moved(across, 0);
        paintAt(city, pose, tint,
                [&](MeshBuilder& b) { b.slot(slot::Marking).floor(rectangle(-half, half), kRepairLift); });
        // The seam round it, its four sides meeting at the corners.
        paintAt(city, pose, kSeam, [&](MeshBuilder& b) {
            const Vec2 outer = half + kSeamWidth;
            b.slot(slot::Marking)
                .floor(rectangle({-outer.x, -outer.y}, {outer.x, -half.y}), kRepairLift)
                .floor(rectangle({-outer.x, half.y}, {outer.x, outer.y}), kRepairLift)
                .floor(rectangle({-outer.x, -half.y}, {-half.x, half.y}), kRepairLift)
                .floor(rectangle({half.x, -half.y}, {outer.x, half.y}), kRepairLift);
        });
    }
}

/// Manhole covers and mended patches, so that no road is bare for long.
void addWear(CityDraft& city, const Lane& lane) {
    if (city.map.roads[lane.road].rise > 0) return;
    for (float along = city.random.range(20.f, 70.f); along < lane.path.length() - 25;
         along += city.random.range(50.f, 110.f)) {
        paintAt(city, lane.path.poseAt(along).moved(city.random.range(-0.8f, 0.8f), 0), Color::hex(0x4C505A),
                [](MeshBuilder& b) {
                    b.slot(slot::Marking).floor(ellipse({0, 0}, Vec2(0.45f), 8), kPaintLift / 2);
                });
    }
    addRepairs(city, lane);
}

} // namespace

void planRoadPaint(CityDraft& city) {
    const RoadMap& map = city.map;
    for (int road = 0; road < std::ssize(map.roads); ++road) {
        for (const Polyline& stretch : stretchesOf(map, road)) addLaneLines(city, map.roads[road], stretch);
    }
    for (const Lane& lane : map.lanes) {
        addApproach(city, lane);
        addWear(city, lane);
    }
    for (const Crossing& crossing : map.crossings) addCrossing(city, crossing);
    for (const Junction& junction : map.junctions) {
        if (junction.radius > 0) addLine(city, arcAbout(junction.position, junction.islandRadius() + 0.7f, 0, 360), 0);
    }
}

} // namespace kb::scenes
