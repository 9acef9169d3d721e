#pragma once

// The analytics of a video that could not be shown, chosen by the reward flag that asked for it.
namespace kb {

void logFailedVideoSearch();
void logOfflineVideoRequest();

} // namespace kb
