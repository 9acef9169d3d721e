#pragma once

#include "engine/core/json.hpp"
#include "engine/core/math.hpp"
#include "scenes/events/safari/safari_park.hpp"

#include <string>
#include <vector>

namespace kb {
class Scene;
}

namespace kb::scenes {

/// A herd of one kind of animal, at home in a stretch of one habitat.
struct HerdPlan {
    std::string species;
    int count = 0;
    std::string habitat;
    /// The middle of its ground, as a share of the habitat's half size from its centre.
    Vec2 at{0};
    /// Its ground reaches so far each way, in metres.
    Vec2 range{30, 30};
};

/// Where the calls of the wild are heard, one at a time, while the player's car is near.
struct SoundZonePlan {
    std::string habitat;
    int minDelay = 0; ///< seconds, both inclusive
    int maxDelay = 0;
    Vec2 volume{0.2f, 0.6f};
    std::vector<std::string> clips;
};

/// A patch of a herd's ground where its animals take up another pace: `speed` indexes their speeds, from a stroll (0)
/// to flight.
struct SpeedPointPlan {
    std::string habitat;
    /// The patch's middle, as a share of the habitat's half size from its centre, and its size in metres.
    Vec2 at{0};
    Vec2 size{};
    int speed = 1;
};

/// The park's animals and the sounds of the wild, as the document "Safari_Animals" gives them.
struct SafariAnimals {
    std::vector<HerdPlan> herds;
    std::vector<SoundZonePlan> soundZones;
    std::vector<SpeedPointPlan> speedPoints;

    /// Throws a `DocumentError` that names the field, for a herd or zone that the park could not hold.
    static SafariAnimals read(const Json& document, const SafariPark& park);
};

/// Metres around a herd's ground within which the player's car brings the herd out: enough to take in the road
/// beside it, and to see the herd there from afar.
inline constexpr float kHerdZoneReach = 180;
/// Metres around a habitat within which its calls are heard.
inline constexpr float kCallsZoneReach = 70;

/// Adds the park's herds, each under its zone, the animals' shared configuration, and the zones of the wild's calls.
void addSafariAnimals(Scene& scene, const SafariPark& park, const SafariAnimals& animals);

/// The park's music, over a bed of its ambience.
void addParkMusic(Scene& scene);

/// The scene of the document "Safari_Animals", whose build refuses herds or zones that are wrong, and the animals'
/// shared configuration.
void registerSafariAnimals();

} // namespace kb::scenes
