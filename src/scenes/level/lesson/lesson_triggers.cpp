// The small triggers among a lesson's "props": keys to pick up, a row of checkpoints with its arrow,
// and the wrong approach to a stop sign.
#include "engine/physics/collider.hpp"
#include "game/level/level_triggers.hpp"
#include "game/level/rules/sign_zones.hpp"
#include "scenes/level/lesson/lesson_draft.hpp"
#include "scenes/level/lesson/lesson_markers.hpp"

namespace kb::scenes {
namespace {

// Metres.
constexpr float kGateWidth = 9;
/// A gate's trigger is this tall, and stands on the road.
constexpr float kGateHeight = 8;

/// On the road at a location, or at a lot position.
RoadPose poseOf(const LessonDraft& draft, const Json& prop, const Json& where) {
    return where.isArray() ? poseInLot(draft.course.lotOf(prop), where)
                           : draft.course.poseAt(draft.course.locate(where));
}

} // namespace

void addKey(const LessonDraft& draft, const Json& prop) {
    prop.allowOnly({"key", "number", "lot"});
    const int number = prop["number"].asInt();
    if (number < 1) prop["number"].fail("a key's number is 1 or more");
    addKeyModel(draft.scenery, poseOf(draft, prop, prop["key"])).add<CollectableKey>().myNumber = number;
}

/// Gates named 1 to n with nothing below them, so that the row leads its arrow from one to the next.
void addCheckpointRow(const LessonDraft& draft, const Json& prop) {
    prop.allowOnly({"checkpoints", "lot"});
    Scene& scene = draft.scenery.scene();
    const auto isRow = [](const Object* root) { return root->name() == "Checkpoints"; };
    if (std::ranges::any_of(scene.roots(), isRow)) prop.fail("a lesson has one row of checkpoints");
    const std::vector<Json> gates = prop["checkpoints"].items();
    if (gates.empty()) prop["checkpoints"].fail("expected a list of locations or lot positions");

    auto& row = scene.add("Checkpoints").add<Checkpointer>();
    for (std::size_t i = 0; i < gates.size(); ++i) {
        const RoadPose pose = poseOf(draft, prop, gates[i]);
        Object& gate = addTrigger(row.object(), std::to_string(i + 1), pose, {kGateWidth, 1});
        gate.setPosition(pose.position + kGateHeight / 2 * kUp);
        gate.add<CheckpointCollision>();
        addGateMarkings(gate, kGateWidth, kGateHeight / 2);
    }
    row.cpPosition = row.object().child(0).position();
    const Vec3 start = draft.path.pose().position;
    row.arrow = addCheckpointArrow(scene, {start, lookRotation(row.cpPosition - start)});
}

/// A trigger over the oncoming half of the street before the sign, and just inside its zone: a driver
/// who comes to the line on the wrong side of the road earns no praise for stopping there.
void addWrongApproach(const LessonDraft& draft, const Json& prop) {
    constexpr float kBefore = 26, kShortOfLine = 1;
    prop.allowOnly({"wrong_approach"});
    const Course& course = draft.course;
    const Route::Leg& leg = course.legInto(prop["wrong_approach"]);
    const auto sign = std::ranges::find(draft.signs, &leg, &SignAt::leg);
    StopSign* zone = sign == draft.signs.end() ? nullptr : sign->zone.get();
    if (!zone || zone->isYieldStopSign) prop["wrong_approach"].fail("the route meets no stop sign here");
    const Lane& lane = course.map.lanes[leg.lane];
    const Road& road = course.map.roads[lane.road];
    if (road.kind != RoadKind::Street && road.kind != RoadKind::Parking)
        prop["wrong_approach"].fail("only a street with one lane each way has a wrong side to come from");

    const float from = std::max(leg.start, leg.end - kBefore), to = leg.end - kShortOfLine;
    const float toOncoming = -2 * (road.halfWidth() - lane.toKerb);
    const RoadPose middle = course.poseAt((from + to) / 2).moved(toOncoming, 0);
    addTrigger(*zone->object().parent(), "Wrong Approach", middle, {kLaneWidth, to - from})
        .add<CorrectEntryForStop>()
        .myStop = *zone;
}

void addStopApproaches(const LessonDraft& draft, const Json& props) {
    for (const Json& prop : props.items())
        if (headOf(prop).first == "wrong_approach") addWrongApproach(draft, prop);
}

} // namespace kb::scenes
