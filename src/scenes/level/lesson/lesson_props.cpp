// A lesson's "props": what stands in and beside the way.
#include "scenes/level/characters/characters.hpp"
#include "scenes/level/city/street_furniture.hpp"
#include "scenes/level/lesson/lesson_draft.hpp"
#include "scenes/level/traffic/traffic.hpp"

namespace kb::scenes {
namespace {

// Metres.
constexpr float kConePitch = 3;
constexpr float kPassingLead = 22;
/// Half of the longest vehicle, and a little.
constexpr float kPassingMargin = 6;

void addConeRow(Object& parent, const Polyline& line, Sturdiness sturdiness) {
    // A 10 metre line gets 3 gaps, so four cones 3.33 apart, with one at either end. A line too
    // short for a gap gets a single cone at its start, and the `max` keeps the division from being
    // by zero.
    const int gaps = roundToInt(line.length() / kConePitch);
    for (int i = 0; i <= gaps; ++i) addCone(parent, line.pointAt(line.length() * i / std::max(gaps, 1)), sturdiness);
}

void addCones(const LessonDraft& draft, const Json& prop) {
    prop.allowOnly({"cones", "row", "solid", "lot"});
    const Sturdiness sturdiness = prop["solid"].asBool(false) ? Sturdiness::Solid : Sturdiness::Breakable;
    std::vector<Vec3> points;
    for (const Json& point : prop["cones"].items())
        points.push_back(poseInLot(draft.course.lotOf(prop), point).position);
    if (points.empty()) prop["cones"].fail("expected a list of [x, z]");
    // In a row the points are the corners of a line that is filled with cones; otherwise each
    // point gets one cone. An empty list has failed above, so the line has a point to start from.
    if (prop["row"].asBool(false)) return addConeRow(draft.scenery, Polyline(points), sturdiness);
    for (const Vec3& point : points) addCone(draft.scenery, point, sturdiness);
}

void addCar(const LessonDraft& draft, const Json& prop) {
    constexpr float kHalfLength = 2.5f, kNearerKerb = 0.5f, kPassingOffset = 2.6f;
    prop.allowOnly({"parked_car", "lot"});
    const Json where = prop["parked_car"];
    // The variant is the number of things already in the scenery, so a change in the order of the
    // props can change which one a car gets.
    const int variant = draft.scenery.childCount();
    // An array is a place in a lot, where the path is left alone; anything else is a place along
    // the road, where the path must pass the car.
    if (where.isArray()) {
        addParkedCar(draft.scenery, poseInLot(draft.course.lotOf(prop), where), variant);
        return;
    }
    const float along = draft.course.locate(where);
    const float toKerbside = draft.course.toKerbside(along);
    addParkedCar(draft.scenery, draft.course.poseAt(along).moved(toKerbside + kNearerKerb, 0), variant);
    // A car at 100 bends the path from 91.5 to 108.5. Negative is left, and the `min` with 0 keeps
    // a car well to the right from pulling the path towards it: a kerbside of 1.8 gives -0.8, one
    // of 3 gives 0.
    const float reach = kHalfLength + kPassingMargin;
    draft.path.add(
        {along - reach, along + reach, std::min(toKerbside - kPassingOffset, 0.0f), kPassingLead, kPassingLead});
}

/// Closes the route's lane, which then goes by in the next one to the left.
void addRoadworks(const LessonDraft& draft, const Json& prop) {
    constexpr float kUsualLength = 14, kTaper = 8, kSignAhead = 26, kEdge = kLaneWidth / 2 - 0.8f;
    prop.allowOnly({"roadworks", "length"});
    const Course& course = draft.course;
    const float from = course.locate(prop["roadworks"]);
    const float to = from + prop["length"].asFloat(kUsualLength);
    for (const float end : {from, to}) addBarriers(draft.scenery, course.poseAt(end).moved(0.6f, 0), kLaneWidth);
    // For works from 100 to 114 the cones start at 92 on the lane's right, cross to its left by 99
    // and go along it to 113.
    const Polyline cones({course.poseAt(from - kTaper).moved(kEdge, 0).position,
                          course.poseAt(from - 1).moved(-kEdge, 0).position,
                          course.poseAt(to - 1).moved(-kEdge, 0).position});
    addConeRow(draft.scenery, cones, Sturdiness::Breakable);
    // The sign stands 26 metres ahead, but at the earliest 8 metres into the street, so that it
    // isn't back before the last junction.
    addSign(draft.scenery, Sign::RoadWorks,
            course.signPostAt(std::max(from - kSignAhead, course.legAt(from).start + kTaper)));
    // The detour outlasts the works by 6 metres before and 3 after.
    draft.path.add({from - kPassingMargin, to + kPassingMargin / 2, -kLaneWidth, kPassingLead, kPassingLead});
}

void addMovingCar(const LessonDraft& draft, const Json& prop) {
    prop.allowOnly({"moving_car"});
    std::vector<std::string> names;
    for (const Json& name : prop["moving_car"].items()) names.push_back(name.asText());
    const std::optional<Route> route = draft.course.map.route(names);
    if (!route) prop["moving_car"].fail("there is no such route");
    addAiCar(draft.scenery, route->path, draft.scenery.childCount());
}

void addLotBarriers(const LessonDraft& draft, const Json& prop) {
    prop.allowOnly({"barriers", "width", "lot"});
    addBarriers(draft.scenery, poseInLot(draft.course.lotOf(prop), prop["barriers"]),
                prop["width"].asFloat(kLaneWidth));
}

void closeRoad(const LessonDraft& draft, const Json& prop) {
    constexpr float kSetBack = 2;
    prop.allowOnly({"closed", "side"});
    // `armBeside` fails if the route itself takes that arm, so the way on from this junction stays
    // open.
    const JunctionArm& arm = armBeside(draft.course, draft.course.legInto(prop["closed"]), prop["side"]);
    const float halfWidth = draft.course.map.roads[arm.road].halfWidth();
    // A mouth heads away from the junction, so the half turn makes the barriers face the drivers
    // in it.
    addBarriers(draft.scenery, arm.mouth.moved(0, kSetBack).turned(180), 2 * halfWidth - 1);
    addSign(draft.scenery, Sign::NoVehicles, arm.mouth.moved(0, kSetBack + 1).turned(180));
}

void addRoadSign(const LessonDraft& draft, const Json& prop) {
    prop.allowOnly({"sign", "at"});
    const std::optional<Sign> sign = art::signNamed(prop["sign"].asText());
    if (!sign) prop["sign"].fail("there is no such sign");
    addSign(draft.scenery, *sign, draft.course.signPostAt(draft.course.locate(prop["at"])));
}

void addPeople(const LessonDraft& draft, const Json& prop) {
    constexpr float kBehindSigns = -0.6f, kPastLastBay = 28;
    prop.allowOnly({"bystanders", "lot"});
    const Json where = prop["bystanders"];
    const RoadPose pose =
        where.isArray() ? poseInLot(draft.course.lotOf(prop), where)
                        : draft.course.signPostAt(draft.course.locate(where, kPastLastBay)).moved(kBehindSigns, 0);
    addBystanders(draft.scenery.addChild("Bystanders", pose.position, pose.rotation()));
}

// A name has to be here to be accepted, even with a builder that does nothing, since `addEntries`
// fails on one it can't find.
constexpr EntryKind kProps[] = {
    {"cones", addCones},
    {"parked_car", addCar},
    {"roadworks", addRoadworks},
    {"barriers", addLotBarriers},
    {"closed", closeRoad},
    {"sign", addRoadSign},
    {"bystanders", addPeople},
    {"moving_car", addMovingCar},
    {"key", addKey},
    {"checkpoints", addCheckpointRow},
    // Laid after the rules, beside its sign.
    {"wrong_approach", [](const LessonDraft&, const Json&) {}},
};

} // namespace

void addProps(const LessonDraft& draft, const Json& props) { addEntries(draft, props, kProps); }

} // namespace kb::scenes
