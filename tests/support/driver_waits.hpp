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
/// Clears both, and the draws sent, and the scenes.
void clearDriverWaits();

/// A software rasteriser fills the pixels of what was drawn into one target as one scene, on all its threads at once:
/// woken to begin it and met twice at its barriers, whatever it holds. A scene is sent where a call hands over what
/// was drawn (a flush, a finish, a fence, a wait that flushes), where pixels are read or copied, and where something is
/// drawn or cleared into another target.
struct SceneSent {
    int draws = 0;
    int clears = 0;
    std::string endedBy; ///< the call that sent it
    int readsBefore = 0; ///< the reads of pixels made since the count was cleared, before it began
};
/// Those sent since the count was last cleared, in order, and the one still open if any is not among them.
std::vector<SceneSent>& scenesSent();

/// A call that binds the indices' buffer, draws from it, sets or waits for a fence, or copies a depth
/// (`glBlitFramebuffer`), with the buffer that it binds or draws from: 0 for a fence or a copy, or for a draw from a
/// vertex array's own indices.
struct IndexCall {
    std::string name;
    unsigned buffer = 0;
    unsigned framebuffer = 0; ///< what a draw or a copy draws into
    unsigned program = 0;     ///< what a draw draws with
};
/// Those made since the count was last cleared, in order.
std::vector<IndexCall>& indexCallsInOrder();
/// The reads of pixels made since the count was last cleared.
int pixelReadsMade();
/// The pixels read into the bound pixel pack buffer, and sent from the bound pixel unpack buffer into a texture, since
/// the count was last cleared.
struct PixelsThroughBuffers {
    long read = 0, sent = 0;
};
PixelsThroughBuffers pixelsThroughBuffers();

} // namespace kb
