#include "playtest/level_conditions.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/props/breakable_object.hpp"
#include "game/vehicle/cars.hpp"

#include <fmt/format.h>

namespace kb::playtest {
namespace {

struct Measure {
    std::string_view name;
    float (*take)(const GameManager& level);
};

/// Degrees from rest, either way.
float turnOf(const Object& dial) { return std::abs(deltaAngle(0, dial.localEulerAngles().z)); }

float cameraOffset(const GameManager& level) {
    return level.myCar->object().inverseTransformPoint(Camera::main()->object().position()).x;
}

float darkStreetLamps(const GameManager&) {
    const auto isDark = [](const BreakableObject* prop) {
        return prop->breakableLight && !prop->breakableLight->activeSelf();
    };
    return static_cast<float>(std::ranges::count_if(findAllOfType<BreakableObject>(), isDark));
}

constexpr Measure kMeasures[] = {
    {"health", [](const GameManager& level) { return static_cast<float>(level.mCurrentDamage); }},
    {"heading", [](const GameManager& level) { return headingOf(level.myCar->object().forward()); }},
    {"speed_mps", [](const GameManager& level) { return level.myCarRigidbody->speed(); }},
    {"needle", [](const GameManager& level) { return turnOf(*level.curCar->speedometer); }},
    {"cabin_wheel", [](const GameManager& level) { return turnOf(*level.curCar->steeringWheel); }},
    {"camera_offset", cameraOffset},
    {"dark_lamps", darkStreetLamps},
};

} // namespace

Condition carCondition(Words& words) {
    const std::string name = words.take("a measure");
    const Measure* measure = std::ranges::find(kMeasures, name, &Measure::name);
    if (measure == std::end(kMeasures)) throw Failure("unknown measure " + name);
    const bool above = words.accept("above"), below = !above && words.accept("below");
    if (!above && !below && !words.accept("is")) throw Failure("expected is, above or below");
    const double limit = words.takeNumber("a number");

    const auto value = [measure] {
        const GameManager* level = GameManager::gameManager.get();
        return level && level->myCar ? measure->take(*level) : std::numeric_limits<float>::quiet_NaN();
    };
    return {[=] { return above   ? value() > limit
                         : below ? value() < limit
                                 : value() == limit; },
            [=] { return fmt::format("it is {}", value()); }};
}

Condition soundCondition(const std::string& clipName) {
    const AudioClipPtr clip = AudioClip::named(clipName);
    if (!clip) throw Failure("there is no sound " + clipName);
    const auto playsIt = [clip](const AudioSource* source) {
        return source->isPlaying(*clip) && !source->mute && source->volume > 0;
    };
    return {[playsIt] { return std::ranges::any_of(findAllOfType<AudioSource>(), playsIt); }};
}

} // namespace kb::playtest
