#include "game/events/trips/trip_stars_info.hpp"

#include "game/data/saved_garage.hpp"
#include "game/data/special_event_state.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

void addTripStarsInfo(AnalyticsEvent& event) {
    using namespace ZivGameConstants;
    event.add("item_category", CurrentCarCategory.get())
        .add("destination", destinationForSpecialPassengerLevel)
        .add("level_name", sceneToLoadForSpecialPassengerLevel)
        .add("passenger_type", passengerType);
}

} // namespace kb
