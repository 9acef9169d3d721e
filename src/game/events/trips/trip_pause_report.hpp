#pragma once

#include <string>

namespace kb {

/// "display_ftue_endlevel" of a trip given up from the pause screen, by its end reason: home and restart each
/// time, the garage once an install (both trips share that once). A school trip's reports add its groups.
namespace TripPauseReport {

void premium(const std::string& endReason);
void school(const std::string& endReason);

} // namespace TripPauseReport
} // namespace kb
