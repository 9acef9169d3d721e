/*
 * Copies the current car category and three fields of the shared special event state into the
 * caller's event as they stand at the call, so set that state up first.
 */
#include "game/events/trips/trip_stars_info.hpp"

#include "game/data/saved_garage.hpp"
#include "game/data/special_event_state.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

void addTripStarsInfo(AnalyticsEvent& event) {
    using namespace ZivGameConstants;
    event.add("item_category", CurrentCarCategory.get())
        .add("destination", specialEventState().destinationForSpecialPassengerLevel)
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("passenger_type", specialEventState().passengerType);
}

} // namespace kb
