#pragma once

#include <map>
#include <ostream>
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
/// The pixels read into the bound pack buffer (`glReadPixels`) and sent from the bound unpack buffer
/// (`glTexSubImage2D`), which wait for nothing, in the order made since the count was last cleared: each call's name,
/// how many draws had been sent before it since then, and how many rows it moved.
struct PixelsMoved {
    std::string call;
    int drawsBefore = 0;
    int rows = 0;
};
std::vector<PixelsMoved>& pixelsMovedInOrder();
inline void PrintTo(const PixelsMoved& moved, std::ostream* out) {
    *out << moved.call << " of " << moved.rows << " rows after " << moved.drawsBefore << " draws";
}
/// Clears the three, and the draws sent.
void clearDriverWaits();

} // namespace kb
