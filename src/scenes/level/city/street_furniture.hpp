#pragma once

#include "art/city/signs.hpp"
#include "engine/core/object.hpp"
#include "kits/roads/road_map.hpp"

#include <array>

// Things for maps and lessons to put in the street. A pose is in the world, and is the way that the thing itself
// faces: a sign at `JunctionArm::signPost`, or at `map.roadside(lane, along).turned(180)`, is read by that lane.
namespace kb::scenes {

using art::Sign;

/// The tags of what can be driven on without harm.
inline constexpr auto kStreetTag = "Street";
inline constexpr auto kKerbTag = "footpath_collider";
inline constexpr auto kObstacleTag = "Obstacle";

/// Whether a hit sends a thing flying for free, or stops the car and costs health.
enum class Sturdiness { Breakable, Solid };

// These are breakable.
Object& addSign(Object& parent, Sign sign, const RoadPose& pose);
/// Faces the road, and lights it at night.
Object& addLampPost(Object& parent, const RoadPose& pose);
Object& addLitterBin(Object& parent, const RoadPose& pose);
Object& addHydrant(Object& parent, const RoadPose& pose);

/// A wide pool of light after dark, with nothing to see or hit: the pose is high over a yard.
Object& addFloodlight(Object& parent, const RoadPose& pose);

Object& addCone(Object& parent, Vec3 position, Sturdiness sturdiness = Sturdiness::Breakable);
/// A row of striped trestles across the pose, about `width` wide.
Object& addBarriers(Object& parent, const RoadPose& pose, float width, Sturdiness sturdiness = Sturdiness::Solid);
/// Solid; `variant` picks its shape and paint.
Object& addParkedCar(Object& parent, const RoadPose& pose, int variant);

/// A pole with a head on it and another over the road, for `JunctionArm::signPost`.
struct TrafficLightModel {
    Object& pole;
    /// Children of the pole, each the lit lamps of one colour. They start inactive.
    Object& red;
    Object& amber;
    Object& green;
};
TrafficLightModel addTrafficLight(Object& parent, const RoadPose& pose);

enum class RoadPaint { StopLine, GiveWayLine, Zebra, Stop, Slow, Bus, ArrowAhead, ArrowLeft, ArrowRight };
/// Here the pose faces as the traffic runs; `width` is for the lines and the zebra.
Object& addRoadPaint(Object& parent, RoadPaint paint, const RoadPose& pose, float width = kLaneWidth);

/// The map has these at every level crossing, in an object of the crossing's name. Its `Animator` holds the booms
/// down while this flag is set; they have no colliders.
inline constexpr auto kCrossingClosedFlag = "closed";
Object& addLevelCrossingBooms(Object& parent, const RoadPose& pose, float roadHalfWidth);
/// About 46 m long and centred, with no collider; `RoadMap::railway` is its track.
Object& addTrain(Object& parent, const RoadPose& pose);

/// Booms across a drive that lift while the player is near.
Object& addParkingBarrier(Object& parent, const RoadPose& pose, float roadHalfWidth);
/// Two leaves across a drive that swing open when the player comes.
Object& addSwingGate(Object& parent, const RoadPose& pose, float roadHalfWidth);

} // namespace kb::scenes
