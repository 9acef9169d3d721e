#pragma once

#include "engine/core/scene.hpp"
#include "scenes/level/lesson/path_layer.hpp"

#include <span>

namespace kb {
class GameManager;
class StopSign;
} // namespace kb

namespace kb::scenes {

/// A stop or give-way zone that the builder has laid, and the leg that leads to its line.
struct SignAt {
    const Route::Leg* leg;
    Ref<StopSign> zone;
};

/// What the parts of the lesson builder share while one vehicle's drive is laid out.
struct LessonDraft {
    GameManager& level;
    LessonRoute& route;
    const Course& course;
    PathLayer& path;
    /// The parent of what is always there.
    Object& scenery;
    std::vector<SignAt>& signs;

    /// A parent for triggers, which is active only while the player is about that stretch of the road.
    Object& addZones(std::string name, float from, float to) const;
    void addCue(RoadCue::Kind kind, float from, float to, float speed = 0) const;
};

/// An upright trigger on the ground, `size` wide and long.
Object& addTrigger(Object& parent, std::string name, const RoadPose& pose, Vec2 size);

/// One kind of rule or prop: the field that its entries start with, and what builds them.
struct EntryKind {
    std::string_view name;
    void (*add)(const LessonDraft& draft, const Json& entry);
};
void addEntries(const LessonDraft& draft, const Json& list, std::span<const EntryKind> kinds);

// In the order that they are needed.
/// Before the path is laid, which goes round those that stand in the lane.
void addProps(const LessonDraft& draft, const Json& props);
/// Lays the path through them. The lesson's last stop, and no other, is its drop-off.
void addStops(const LessonDraft& draft, const Json& stops, bool endsLesson);
/// The lesson's own, those of the signs that the map has on the way, and the save points.
void addRules(const LessonDraft& draft, const Json& rules);
/// The props that belong to a sign, once the rules have laid it.
void addStopApproaches(const LessonDraft& draft, const Json& props);

// Of `addProps`.
void addKey(const LessonDraft& draft, const Json& prop);
void addCheckpointRow(const LessonDraft& draft, const Json& prop);

// Of `addRules`.
void addZebraCrossing(const LessonDraft& draft, float along);
void addLevelCrossing(const LessonDraft& draft, const Json& crossing);
/// The arm on that side, "left", "right" or "ahead", of a junction that the route goes through.
const JunctionArm& armBeside(const Course& course, const Route::Leg& leg, const Json& side);

} // namespace kb::scenes
