/*
 * Turns words of a script into conditions on the running level. The builders read their words once
 * and refuse an unknown measure or sound at once, then return a Condition made of a check and,
 * except for sounds, a text saying how things stand. Both look up the level and its objects again
 * at each call, so a condition can be built before a level is loaded and outlive it. A missing
 * level or named object makes the check false instead of throwing.
 */
#include "playtest/level_conditions.hpp"

#include "engine/audio/audio.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/props/breakable_object.hpp"
#include "game/vehicle/cars.hpp"
#include "kits/roads/road_map.hpp"
#include "kits/traffic/lane_signal.hpp"

#include <fmt/format.h>

namespace kb::playtest {
namespace {

struct Measure {
    std::string_view name;
    // A plain function pointer, so the lambdas in the table can capture nothing. The level passed
    // in must have its car, which carCondition checks first.
    float (*take)(const GameManager& level);
};

/// Degrees from rest, either way.
float turnOf(const Object& dial) { return std::abs(deltaAngle(0, dial.localEulerAngles().z)); }

// Measured sideways in the car's own frame, so turning the car with its camera leaves it
// unchanged.
float cameraOffset(const GameManager& level) {
    return level.myCar->object().inverseTransformPoint(Camera::main()->object().position()).x;
}

// Counts over the whole scene and ignores the level passed in. Props without a light are left out;
// a lamp is dark when its light object is inactive.
float darkStreetLamps(const GameManager&) {
    const auto isDark = [](const BreakableObject* prop) {
        return prop->breakableLight && !prop->breakableLight->activeSelf();
    };
    return static_cast<float>(std::ranges::count_if(findAllOfType<BreakableObject>(), isDark));
}

/// The light over the lane that the car drives along: 0 green, 1 amber, 2 red, -1 none.
float laneSignal(const GameManager& level) {
    const Object& car = level.myCar->object();
    const auto aspect = LaneSignal::aspectOf(RoadMap::named().nearestLane(car.position(), car.forward()).lane);
    return aspect ? static_cast<float>(*aspect) : -1;
}

constexpr Measure kMeasures[] = {
    {"health", [](const GameManager& level) { return static_cast<float>(level.mCurrentDamage); }},
    {"heading", [](const GameManager& level) { return headingOf(level.myCar->object().forward()); }},
    {"speed_mps", [](const GameManager& level) { return level.myCarRigidbody->speed(); }},
    {"needle", [](const GameManager& level) { return turnOf(*level.curCar->speedometer); }},
    {"cabin_wheel", [](const GameManager& level) { return turnOf(*level.curCar->steeringWheel); }},
    {"camera_offset", cameraOffset},
    {"dark_lamps", darkStreetLamps},
    {"signal", laneSignal},
};

/// "near OBJECT": seen from above, the car stands within a few metres of the object.
Condition nearCondition(Words& words) {
    constexpr float kNear = 5;
    const std::string target = words.take("an object");
    const auto distance = [=]() -> std::optional<float> {
        const GameManager* level = GameManager::gameManager.get();
        const Object* to = findObject(target);
        if (!level || !level->myCar || !to) return std::nullopt;
        return glm::length(flattened(level->myCar->object().position() - to->position()));
    };
    // A missing car or object counts as infinitely far. At 4.9 m the condition holds, at 5.1 m it
    // doesn't.
    return {[=] { return distance().value_or(kInfinity) <= kNear; },
            [=] {
                const auto metres = distance();
                return metres ? fmt::format("it is {:.1f} m away", *metres) : std::string("there is no such object");
            }};
}

} // namespace

Condition carCondition(Words& words) {
    const std::string name = words.take("a measure");
    if (name == "near") return nearCondition(words);
    const Measure* measure = std::ranges::find(kMeasures, name, &Measure::name);
    if (measure == std::end(kMeasures)) throw Failure("unknown measure " + name);
    // Once above is accepted, below is not tried, so at most one comparison word is taken.
    const bool above = words.accept("above"), below = !above && words.accept("below");
    if (!above && !below && !words.accept("is")) throw Failure("expected is, above or below");
    const double limit = words.takeNumber("a number");

    const auto value = [measure] {
        const GameManager* level = GameManager::gameManager.get();
        // Comparing with NaN is false for above, below and is alike, so without a car no measure
        // holds.
        return level && level->myCar ? measure->take(*level) : std::numeric_limits<float>::quiet_NaN();
    };
    return {[=] { return above   ? value() > limit
                         : below ? value() < limit
                                 : value() == limit; },
            [=] { return fmt::format("it is {}", value()); }};
}

Condition drivingCondition(const std::string& car) {
    const auto driven = [] {
        const GameManager* level = GameManager::gameManager.get();
        return level && level->curCar ? level->curCar->carName : std::string();
    };
    return {[=] { return driven() == car; }, [=] { return fmt::format("the car is \"{}\"", driven()); }};
}

Condition pointingCondition(Words& words) {
    constexpr float kWidestMiss = 30;
    const std::string pointer = words.take("an object");
    if (!words.accept("at")) throw Failure("expected at");
    const std::string target = words.take("an object");
    const auto miss = [=]() -> std::optional<float> {
        const Object* from = findObject(pointer);
        const Object* to = findObject(target);
        if (!from || !to) return std::nullopt;
        // The heading from the pointer to the target is set against the one it faces. deltaAngle
        // takes the short way round, so 350 and 10 are 20 degrees apart and count as pointing.
        return std::abs(deltaAngle(headingOf(from->forward()), headingOf(to->position() - from->position())));
    };
    return {[=] { return miss().value_or(kInfinity) <= kWidestMiss; },
            [=] {
                const auto degrees = miss();
                return degrees ? fmt::format("it is {:.0f} degrees off", *degrees)
                               : std::string("there is no such pair");
            }};
}

Condition soundCondition(const std::string& clipName) {
    // Looked up now and not in the check, so a misspelt name fails at once instead of never being
    // heard.
    const AudioClipPtr clip = AudioClip::named(clipName);
    if (!clip) throw Failure("there is no sound " + clipName);
    // A source held by the global pause, as under the pause screen, is silent however far into its clip it stands.
    const auto playsIt = [clip](const AudioSource* source) {
        return source->isPlaying(*clip) && !source->mute && source->volume > 0 &&
               (!Audio::paused() || source->ignoresGlobalPause);
    };
    return {[playsIt] { return std::ranges::any_of(findAllOfType<AudioSource>(), playsIt); }};
}

Condition emittingCondition(const std::string& objectName) {
    const auto named = [objectName](const ParticleSystem* system) {
        // The climb to the root lets the name of a parent stand for all the systems beneath it.
        for (const Object* at = &system->object(); at; at = at->parent())
            if (at->name() == objectName) return true;
        return false;
    };
    const auto emitting = [](const ParticleSystem* system) {
        // Being switched on is not enough: a system with no live particles yet doesn't count, nor
        // does one whose last particles linger after it stopped.
        return system->activeAndEnabled() && system->isEmitting() && system->emissionEnabled &&
               system->particleCount() > 0;
    };
    const auto systems = [named] {
        std::vector<const ParticleSystem*> found;
        for (const ParticleSystem* system : findAllOfType<ParticleSystem>())
            if (named(system)) found.push_back(system);
        return found;
    };
    return {[=] { return std::ranges::any_of(systems(), emitting); },
            [=] {
                std::string states;
                // Two systems read as 12 particles, emitting; 0 particles, not emitting.
                for (const ParticleSystem* system : systems())
                    states +=
                        fmt::format("{}{} particles, {}", states.empty() ? "" : "; ", system->particleCount(),
                                    system->isEmitting() && system->emissionEnabled ? "emitting" : "not emitting");
                return states.empty() ? "there is no such particle system" : states;
            }};
}

} // namespace kb::playtest
