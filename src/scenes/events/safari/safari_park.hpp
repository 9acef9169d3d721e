#pragma once

#include "engine/core/json.hpp"
#include "engine/core/math.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "kits/roads/road_map.hpp"

#include <string>
#include <vector>

namespace kb::scenes {

/// A stretch of the park that its animals keep to: a box on the ground, from its centre to each side.
struct Habitat {
    std::string name;
    Vec2 center{};
    Vec2 halfSize{};
    /// Its animals may wade and swim: the river, the water hole.
    bool water = false;
    /// Behind a fence, with a gate to the road.
    bool fenced = false;

    Rect area() const { return {center - halfSize, center + halfSize}; }
};

/// Something built or grown that stands out on the map: the gate, the lodge, a baobab.
struct ParkLandmark {
    std::string model;
    RoadPose pose;
};

/// A bay of a bus-parking event, at a place of the park's roads, by the kerb.
struct ParkBusBay {
    int event = 0;
    std::string place;
};

/// The safari park as its document "Safari" gives it: the roads, the land, and where things are.
struct SafariPark {
    static constexpr int kLeastSpawnPoints = 6;

    RoadMap roads;
    Rect bounds;
    Polyline river;
    float riverWidth = 0;
    Vec2 waterHole{};
    Vec2 waterHoleRadius{};
    /// The place where the track crosses the river.
    std::string ford;
    std::vector<Habitat> habitats;
    std::vector<ParkLandmark> landmarks;
    /// Where a drive may start, in the lane and facing along it. A new player's first drive starts at the sixth.
    std::vector<Pose> spawnPoints;
    /// Each bus-parking event's bays, in the order they are parked in.
    std::vector<ParkBusBay> busBays;
    /// For each kind of mission, the animals that its missions take out of the park while they run.
    std::vector<AnimalsDisbaleHolder> hiddenAnimals;

    /// Throws a `DocumentError` that names the field, for anything that the park could not be built from.
    static SafariPark read(const Json& document);

    /// Null when none has that name.
    const Habitat* findHabitat(std::string_view name) const;
    /// The habitat whose area holds a point on the ground, if any.
    const Habitat* habitatAt(Vec2 point) const;
    /// How far a point on the ground is from the middle of the river.
    float fromRiver(Vec2 point) const;
};

/// The park of the loaded safari pack. Throws while no pack has given one.
const SafariPark& safariPark();
bool hasSafariPark();
/// Set by the pack's reader, and cleared as the pack goes.
void setSafariPark(std::shared_ptr<const SafariPark> park);
/// Goes up with every `setSafariPark`, so that what is made from a park is made again for the next.
int safariParkGeneration();

} // namespace kb::scenes
