#pragma once

#include <map>
#include <string>
#include <vector>

namespace kb {

/// How many times each call that waits for the driver has been made since the count was last cleared, by the name of
/// the call. A driver that takes the calls on a thread of its own, as Mesa's can, has that thread catch up with all
/// that was sent before any call that answers (a map, a fence, a read, a new name) or that hands it more memory than
/// it carries along with the call, so the two threads take turns rather than work side by side.
std::map<std::string, int>& driverWaits();

/// What the driver is handed, in order, while `recording`: the triangles of each draw, and `kHandedOver` for each
/// flush, which lets a software rasteriser's threads start on what was drawn before it.
struct DriverSends {
    static constexpr int kHandedOver = -1;
    bool recording = false;
    std::vector<int> sent;
};
DriverSends& driverSends();

} // namespace kb
