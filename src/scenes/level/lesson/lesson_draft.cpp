/*
 * Puts triggers, cues and entries in place for the builders of a lesson's props and rules.
 * Positions come in as distances along the road and are passed on as distances along the laid
 * path, which differ once the drive goes round something. A JSON entry goes to the builder that
 * its first field names, and an unknown name fails with a list of those known.
 */
#include "scenes/level/lesson/lesson_draft.hpp"

#include "engine/core/strings.hpp"
#include "engine/physics/collider.hpp"

namespace kb::scenes {

Object& LessonDraft::addZones(std::string name, float from, float to) const {
    Object& zones = route.object().addChild(std::move(name));
    route.activateAlong(zones, path.distanceAt(from), path.distanceAt(to));
    return zones;
}

void LessonDraft::addCue(RoadCue::Kind kind, float from, float to, float speed) const {
    route.cues.push_back({kind, path.distanceAt(from), path.distanceAt(to), speed});
}

Object& addTrigger(Object& parent, std::string name, const RoadPose& pose, Vec2 size) {
    constexpr float kHeight = 8; // tall enough for a bridge's hump
    Object& trigger = parent.addChild(std::move(name));
    trigger.setPose(pose.pose());
    trigger.add<BoxCollider>(Vec3{size.x, kHeight, size.y}).setTrigger(true);
    return trigger;
}

void addEntries(const LessonDraft& draft, const Json& list, std::span<const EntryKind> kinds) {
    for (const Json& entry : list.items()) {
        const auto kind = std::ranges::find(kinds, headOf(entry).first, &EntryKind::name);
        if (kind != kinds.end()) {
            kind->add(draft, entry);
            continue;
        }
        std::vector<std::string> names;
        for (const EntryKind& known : kinds) names.emplace_back(known.name);
        entry.fail("expected the first field to be one of " + join(names, ", "));
    }
}

const JunctionArm& armBeside(const Course& course, const Route::Leg& leg, const Json& side) {
    constexpr float kTurns[] = {-90, 0, 90};
    constexpr float kWidestMiss = 45;
    // A leg that ends at heading 90 with "left" looks towards 0, so the first arm whose mouth
    // heads within 45 degrees of that is taken.
    const float heading = course.poseAt(leg.end).heading + kTurns[side.asOneOf({"left", "ahead", "right"})];
    // The legs lie side by side in the route's list, so `leg` has to be an element of it, and not
    // the last.
    const int roadTaken = course.map.lanes[(&leg + 1)->lane].road;
    for (const JunctionArm& arm : course.junctionAfter(leg).arms) {
        if (std::abs(deltaAngle(heading, arm.mouth.heading)) > kWidestMiss) continue;
        if (arm.road == roadTaken) side.fail("the route itself goes that way");
        return arm;
    }
    side.fail("the junction has no road on that side");
}

} // namespace kb::scenes
