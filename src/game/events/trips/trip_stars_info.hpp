#pragma once

namespace kb {

class AnalyticsEvent;

/// What the report of a trip's panel of how stars are earned says of either trip: its car, where it goes, the
/// scene and its passengers.
void addTripStarsInfo(AnalyticsEvent& event);

} // namespace kb
