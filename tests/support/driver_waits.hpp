#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kb {

/// How many times each call that waits for the driver has been made since the count was last cleared, by the name of
/// the call. A driver that takes the calls on a thread of its own, as Mesa's can, has that thread catch up with all
/// that was sent before any call that answers (a map, a fence, a read, a new name) or that hands it more memory than
/// it carries along with the call, so the two threads take turns rather than work side by side.
std::map<std::string, int>& driverWaits();
/// The same calls in the order made since the count was last cleared, each with how many draws had been sent before
/// it since then.
std::vector<std::pair<std::string, int>>& driverWaitsInOrder();
/// Clears both, and the draws sent.
void clearDriverWaits();

} // namespace kb
