#include "art/city/markings.hpp"
#include "art/paint/painter.hpp"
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

/// How much of a line's paint is left, `along` m from where it starts: worn thin and greyed in stretches, and here and
/// there worn nearly through to the tar, so that a line a few car lengths off, where the paint's picture has melted
/// into its smaller levels, still reads as old paint rather than a ruled stripe. Taken at the corners that a line has,
/// each dash's ends among them, so that no dash is worn as the next and no corner is added for it. The wear swells and
/// fades over several of a long line's corners, which lie 6 m apart: wandering within a metre or two, it came out as
/// a new share at each corner, and a solid edge line a pixel or two wide, dimmer in one stretch and brighter in the
/// next, read as wavering in width.
float paintLeft(float along) {
    const float thin = art::valueNoise({along / 9.f, 0.5f}, 77), through = art::valueNoise({along / 16.f, 4.5f}, 78);
    return std::min(1.f, (0.94f + 0.1f * thin) * (1 - 0.3f * glm::smoothstep(0.6f, 0.84f, through)));
}

void addLine(CityDraft& city, const Polyline& line, float toRight, Color color = kRoadPaint) {
    // Each line's wear starts at a place of its own, by where it lies.
    const Vec3 start = line.pointAt(0);
    const float offset = std::fmod(std::abs(start.x * 3.7f + start.z * 1.9f + toRight * 5.3f), 1000.f);
    // A long line takes a corner every few metres for its wear, so that it is not one crisp stripe between its ends.
    constexpr float kWornStretch = 6; // m
    addRibbon(city, slot::Marking, line.subdivided(kWornStretch), {toRight - kLineWidth / 2, kPaintLift},
              {toRight + kLineWidth / 2, kPaintLift}, color, color, nullptr,
              [offset](float along, float) { return paintLeft(along + offset); });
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

/// Patches where the tar was mended: a few along the paths that the wheels wear, where a road breaks up first, one
/// now and then across the lane where a trench was dug, and before some stop lines, where braking shoves the tar.
/// None is so dark as to read as a shadow. They draw from a `Random` of their own, so that the town's other placings
/// stay where they were.
void addRepairs(CityDraft& city, const Lane& lane) {
    // The tar as the road's tones leave it where the patch lies: its seam fades into them, where in one tone for every
    // patch it ended in an edge of its own, paler or darker than the road round it, that read as an outline.
    const auto tar = [&](Vec3 at) { return kTarColor * tarWearAt(city.map, lane.road, at); };
    constexpr float kWheelPath = 0.2f * kLaneWidth; // from the lane's middle
    const Vec3 start = lane.path.pointAt(0);
    Random random(static_cast<std::uint64_t>(std::abs(start.x * 131.f + start.z * 17.f)) + 7);
    const float length = lane.path.length();
    for (float along = random.range(30.f, 150.f); along < length - 16; along += random.range(120.f, 260.f)) {
        if (random.chance(0.2f)) {
            const Vec2 half{kLaneWidth / 2 - 0.3f, random.range(0.3f, 0.45f)};
            addTarRepair(city, lane.path.poseAt(along), half, tar, random);
            continue;
        }
        const Vec2 half = Vec2{random.range(0.9f, 1.6f), random.range(2.f, 6.f)} / 2.f;
        const float across = (random.chance(0.5f) ? -kWheelPath : kWheelPath) + random.range(-0.15f, 0.15f);
        addTarRepair(city, lane.path.poseAt(along).moved(across, 0), half, tar, random);
    }
    if (length > 30 && random.chance(0.35f)) {
        const Vec2 half = Vec2{random.range(1.8f, 2.8f), random.range(2.f, 4.f)} / 2.f;
        addTarRepair(city, lane.path.poseAt(length - random.range(5.f, 12.f)), half, tar, random);
    }
}

/// Now and then a patch mended across the middle of a junction, where a trench for a pipe crossed it: a junction is
/// wide tar seen near by from every lane that meets it, and by night, bare, it read as one slab. The trench runs from
/// the junction's polished middle towards its paler rim, and may reach past a mouth onto a road's strips, so it
/// follows the tar's tones under it; in one tone it read as a seam across the road.
void addJunctionRepair(CityDraft& city, const Junction& junction) {
    if (junction.radius > 0 || junction.arms.size() < 3) return;
    const Vec3 at = junction.position;
    Random random(static_cast<std::uint64_t>(std::abs(at.x * 71.f + at.z * 29.f)) + 11);
    if (!random.chance(0.7f)) return;
    const auto fan = junctionTar(city, junction);
    const auto tar = [&](Vec3 point) {
        if (const std::optional<Color> tone = fan(point)) return kTarColor * *tone;
        const auto arm = std::ranges::min_element(junction.arms, {}, [&](const JunctionArm& each) {
            return std::abs(city.map.roads[each.road].centre.project(point).lateral);
        });
        return kTarColor * tarWearAt(city.map, arm->road, point);
    };
    const RoadPose pose =
        RoadPose{at, random.range(0.f, 360.f)}.moved(random.range(-2.f, 2.f), random.range(-2.f, 2.f));
    Vec2 half{random.range(0.6f, 1.1f), random.range(2.5f, 4.f)};
    // Short of the gutters: a trench that ran on over them to the kerb read there as a dark stub against the gutter.
    const auto within = [&] {
        return std::ranges::all_of(std::array{Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}, [&](Vec2 corner) {
            return fan(pose.toWorld({corner.x * (half.x + 0.5f), 0, corner.y * (half.y + 0.5f)})).has_value();
        });
    };
    while (half.y > 1 && !within()) half.y -= 0.25f;
    addTarRepair(city, pose, half, tar, random, true);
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

void addTarRepair(CityDraft& city, const RoadPose& pose, Vec2 half, Color road, Random& random) {
    addTarRepair(
        city, pose, half, [road](Vec3) { return road; }, random);
}

void addTarRepair(CityDraft& city, const RoadPose& pose, Vec2 half, const std::function<Color(Vec3)>& roadAt,
                  Random& random, bool followsTheTar) {
    const float batch = (random.chance(0.75f) ? 1.06f : 0.9f) * random.range(0.97f, 1.03f);
    const Color tint = roadAt(pose.position).shaded(batch);
    constexpr float kSeamShade = 0.96f;
    constexpr float kSeamWidth = 0.12f;
    // Under the manholes and the paint, which lie over a patch where they meet one.
    constexpr float kRepairLift = kPaintLift / 4;
    const auto stray = [&] { return Vec2{random.range(-0.18f, 0.18f), random.range(-0.25f, 0.25f)}; };
    const std::array<Vec2, 4> square{half * Vec2{-1, -1}, half * Vec2{1, -1}, half * Vec2{1, 1}, half * Vec2{-1, 1}};
    const int cut = random.chance(0.4f) ? random.range(0, 4) : -1;
    std::vector<Vec2> corners;
    for (int i = 0; i < 4; ++i) {
        const Vec2 corner = square[static_cast<size_t>(i)];
        if (i != cut) {
            corners.push_back(corner + stray());
            continue;
        }
        // Cut off, as where the saw turned short of the corner.
        const float share = random.range(0.15f, 0.3f);
        corners.push_back(glm::mix(corner, square[static_cast<size_t>((i + 3) % 4)], share));
        corners.push_back(glm::mix(corner, square[static_cast<size_t>((i + 1) % 4)], share));
    }
    const auto vertex = [](Vec2 at, Color color) {
        return Vertex{Vec3{at.x, kRepairLift, at.y}, kUp, at / kPaintRepeat, color};
    };
    const auto road = [&](Vec2 at) { return roadAt(pose.toWorld({at.x, 0, at.y})); };
    const auto patchAt = [&](Vec2 at) { return followsTheTar ? road(at).shaded(batch) : tint; };
    paintAt(city, pose, kWhite, [&](MeshBuilder& b) {
        b.slot(slot::Marking).color(kWhite);
        std::vector<Vertex> patch;
        for (auto it = corners.rbegin(); it != corners.rend(); ++it) patch.push_back(vertex(*it, patchAt(*it)));
        b.face(patch);
        for (size_t i = 0; i < corners.size(); ++i) {
            const Vec2 a = corners[i], b2 = corners[(i + 1) % corners.size()];
            const Vec2 outA = a + glm::normalize(a) * kSeamWidth, outB = b2 + glm::normalize(b2) * kSeamWidth;
            b.face({vertex(a, patchAt(a).shaded(kSeamShade)), vertex(b2, patchAt(b2).shaded(kSeamShade)),
                    vertex(outB, road(outB)), vertex(outA, road(outA))});
        }
    });
}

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
        addJunctionRepair(city, junction);
    }
}

} // namespace kb::scenes
