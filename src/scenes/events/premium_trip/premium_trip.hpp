#pragma once

namespace kb::scenes {

/// Defines the premium rides' levels from assets/events/premium_trip, their passengers, who wait at the markers
/// and ride, and the ride's intro.
void registerPremiumTripScenes();

} // namespace kb::scenes
