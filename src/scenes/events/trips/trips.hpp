#pragma once

namespace kb {
class Object;
} // namespace kb

namespace kb::scenes {

/// The trips' scenes: the school trips' levels, from assets/events/school_trip, their HUD and their intro; the
/// premium rides' levels from assets/events/premium_trip, their passengers, who wait at the markers and ride, and
/// the ride's intro; and the results screen that ends either.
void registerTripScenes();

// Each variant's part of it.
void registerSchoolTripScenes();
void registerPremiumTripScenes();

/// The way up to a trip's marker below its visuals, its nearest point where the developer's marker skip sets the
/// car down.
void addTripApproach(Object& marker);

} // namespace kb::scenes
