#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/input/key.hpp"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kb {

class MainParker;
class Object;
struct _DynamicCarProperties;

/// What the developers' level and car walks share: one measurement of an objective, one drop of a car at the level's
/// start slot, and one end of a level that the end screen's Next carries on from.
namespace LevelChecks {

inline constexpr float kDropLift = 0.55f;
/// A car faster than this after its drop is falling through the level.
inline constexpr float kFallingSpeed = 10;
inline constexpr float kWalkTimeScale = 6;
/// How long a walk waits for the level's car or car slots before it names what is missing and ends the level.
inline constexpr double kPatience = 10;

/// One objective: its trigger box and the ground beneath it.
struct Objective {
    Ref<Object> parkCheck;
    bool hasBox = false;
    /// How far the box reaches below its centre.
    float reach = 0;
    /// From the box down to the ground; none when nothing is below it.
    std::optional<float> ground;
};

/// Shows the objective and measures it. Rays see neither triggers nor the player's car.
Objective measure(MainParker& spot);
/// The distance straight down to the ground, leaving out triggers and the player's car.
std::optional<float> groundBelow(Vec3 from);

/// The level's first car slot, if it has one.
const Object* startSlot();
/// A catalogue car made at the slot, raised a little, and made the level's car; null, with `error` told why, when
/// there is no such template.
Object* dropCar(const std::string& name, const Object& slot, void (*error)(const std::string&));
/// Faster than a car that stands.
bool isFalling(const Object& car);

/// The level is won; the end screen then loads alone.
void endLevelAsWon();
/// The end screen's Next, if it is up.
bool pressNext();
int levelNumber();
/// The sorted catalogue's cars, or none before it has loaded.
std::vector<std::string> catalogueCars();
void hideTraffic();

/// Red and green lines, as a tester reads them in the log.
void red(const std::string& line);
void green(const std::string& line);
/// A measurement, neither red nor green.
void print(const std::string& line);

/// A line of a walk, and where it was written: the chapter and level, or the event, in play.
struct Line {
    bool red = false;
    std::string where;
    std::string text;
};
/// The walks' lines of this run, oldest first; the oldest go past a few thousand.
const std::deque<Line>& lines();
void clearLines();

} // namespace LevelChecks

} // namespace kb
