#pragma once

#include "engine/core/time.hpp"

#include <optional>
#include <string>
#include <string_view>

// How the rewards' clocks write, read and show moments.
namespace kb::RewardTimes {

/// The form that reads back exactly: "2025-06-02T10:00:00.0000000+01:00", in the device's zone.
std::string roundTrip(Clock::TimePoint moment);
/// That form, or any ISO 8601 date and time such as "2025-06-02T05:00-05:00". A time without a zone is the
/// device's. None for anything else.
std::optional<Clock::TimePoint> parse(std::string_view text);
/// The day on the device's calendar.
std::chrono::sys_days localDay(Clock::TimePoint moment);
/// "hh:mm:ss", counting every hour; "00:00:00" at or below zero.
std::string countdown(std::chrono::milliseconds remaining);

} // namespace kb::RewardTimes
