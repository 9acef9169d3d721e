#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kb::playtest {

class Session;

/// How far into a lesson `startLesson` goes before it returns.
enum class Reached {
    /// The first page of its intro is up, over its opening shot.
    Intro,
    /// Its car can be driven.
    Controls
};

/// Unlocks and starts a lesson.
void startLesson(Session& session, const std::string& chapter, int number, Reached reached = Reached::Controls);
/// Lets the autopilot drive for that long, or else until it has won. Throws a `Failure` if it loses.
void drive(Session& session, std::optional<double> seconds, std::function<bool()> until = {});
/// The driven car, as JSON.
std::string describeCar();

} // namespace kb::playtest
