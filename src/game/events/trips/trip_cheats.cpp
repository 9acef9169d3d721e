/*
 * Opens a trip's intro from a developer's button: the base class subscribes to the tap, and a
 * subclass's open() passes the event and level to its loader.
 */
#include "game/events/trips/trip_cheats.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "game/events/trips/premium_trip_loader.hpp"
#include "game/events/trips/school_trip_loader.hpp"

namespace kb {

void TripEventButtonCheat::onStart() {
    // Without a Button on the same object nothing is subscribed.
    if (auto* button = object().get<ui::Button>())
        button->onTap.subscribe(this, [this] {
            open();
            setActiveIfAny(panel, false);
        });
}

void PremiumlTripSpecialEventButtonCheat::open() const {
    PremiumTripSpecialEventLoader::LoadEventCheat(eventId, levelNo);
}

void SchoolTripSpecialEventButtonCheat::open() const { SchoolTripSpecialEventLoader::LoadEventCheat(eventId, levelNo); }

} // namespace kb
