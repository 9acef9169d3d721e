#pragma once

#include "engine/core/json.hpp"
#include "kits/roads/road_map.hpp"

namespace kb::scenes {

/// The roads of one vehicle's drive in a lesson, and the names by which the lesson points at them.
/// `along` is always metres along the lanes. Whatever reads a `Json` throws a `DocumentError` about it.
class Course {
public:
    /// From the fields "start", "route" and "stops".
    explicit Course(const Json& drive);

    const RoadMap& map;
    /// It has no legs if the drive stays in one lot.
    Route route;
    const Lot* startLot = nullptr;
    const Lot* endLot = nullptr;

    /// "elm_2", "market+20", "school_zebra-15", "elm_2#2" for the second pass, "start" or "end".
    /// It may lie up to `overrun` metres past the end.
    float locate(const Json& location, float overrun = 0) const;
    /// The leg that ends at that junction, which the route must go on through.
    const Route::Leg& legInto(const Json& junction) const;
    /// Inside a junction, the leg that led to it.
    const Route::Leg& legAt(float along) const;
    const Lane& laneAt(float along) const { return map.lanes[legAt(along).lane]; }
    const Junction& junctionAfter(const Route::Leg& leg) const { return map.junctions[map.lanes[leg.lane].to]; }

    /// The lot that an entry names, or else the one that the drive ends or starts in.
    const Lot& lotOf(const Json& entry) const;

    /// In the middle of the lane; past the route's end it goes straight on.
    RoadPose poseAt(float along) const;
    /// On the right-hand pavement, facing the traffic.
    RoadPose signPostAt(float along) const;
    /// From the lane's middle to that of a vehicle parked by the kerb.
    float toKerbside(float along) const;

private:
    std::vector<float> passesOf(std::string_view name) const;
};

/// [x, z] or [x, z, heading] in a lot: metres to the right of its gate and in from it, looking in.
RoadPose poseInLot(const Lot& lot, const Json& numbers);

/// The field of a stop that says what happens there, and its value: where.
std::pair<std::string, Json> headOf(const Json& entry);

} // namespace kb::scenes
