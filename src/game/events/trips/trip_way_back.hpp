#pragma once

#include <string>

namespace kb {

/// The interstitial on a trip's way back to the map, by the screen it is left from: the trip's in-level placement
/// from pause, its end-screen placement from its win screen or revive panel, each with its own button name,
/// "ow_<trip>_back_to_openworld" and the screen's ending.
struct TripWayBack {
    const char* inLevelPlacement;
    const char* endScreenPlacement;
    /// "ow_school_trip", "ow_premium_trip".
    const char* button;
    /// What a trip left from pause calls itself in the drive's start: "ow_school", "ow_premium".
    const char* pauseName;

    void offer() const;
    /// The button that led back, as the free drive that follows reports it: from the win screen, the revive
    /// panel, or else pause.
    std::string exitButton() const;
};

} // namespace kb
