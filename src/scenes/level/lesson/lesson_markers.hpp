#pragma once

#include "engine/core/scene.hpp"
#include "kits/roads/polyline.hpp"

// What shows the player where to go.
namespace kb {
class MainParker;
}

namespace kb::scenes {

/// The trail of arrows along the lesson's route.
void addRouteArrows(Scene& scene);

/// A glowing bay, `size` wide and long, for a vehicle that stands at `pose` with at most `slack`
/// metres of it beyond either end.
MainParker& addBay(Scene& scene, const RoadPose& pose, Vec2 size, float slack);

/// A glowing gate to drive through.
MainParker& addCheckpoint(Scene& scene, const RoadPose& pose, float width);

/// Dresses a trigger across the road as a golden gate, its foot `lift` metres below the trigger's middle.
void addGateMarkings(Object& gate, float width, float lift);

/// The golden arrow that floats over the car and points at the next gate of a row.
Object& addCheckpointArrow(Scene& scene, const Pose& pose);

/// A golden key that hovers over the road; its trigger is a sphere, so that it can spin.
Object& addKeyModel(Object& parent, const RoadPose& pose);

} // namespace kb::scenes
