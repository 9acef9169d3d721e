#pragma once

#include <optional>
#include <string>

namespace kb::playtest {

class Session;

/// Unlocks and starts a lesson, and returns when its car can be driven.
void startLesson(Session& session, const std::string& chapter, int number);
/// Lets the autopilot drive for that long, or else until it has won. Throws a `Failure` if it loses.
void drive(Session& session, std::optional<double> seconds);
/// The driven car, as JSON.
std::string describeCar();

} // namespace kb::playtest
