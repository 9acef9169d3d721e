#pragma once

#include <map>
#include <string>
#include <typeinfo>

// What each kind of component costs in its updates, for a profile of a stretch of play. Off unless asked for, as
// reading the clock round every update would itself cost.
namespace kb::updateTiming {

void setEnabled(bool enabled);
bool enabled();
/// Adds one update's time, in milliseconds, to its kind's.
void add(const std::type_info& kind, double milliseconds);
/// Each kind's milliseconds since the last call, by its readable name. Starts the next count.
std::map<std::string, double> take();

} // namespace kb::updateTiming
