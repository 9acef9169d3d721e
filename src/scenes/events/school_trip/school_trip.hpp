#pragma once

namespace kb::scenes {

/// The school trips' levels, from assets/events/school_trip, their HUD and their intro.
void registerSchoolTripScenes();

} // namespace kb::scenes
