#pragma once

#include "game/events/core/parking/special_event_intro.hpp"

#include <functional>
#include <string>

namespace kb {

/// Offers that safari bus-parking event, its first level, on the intro that is up or on a new one over the screen
/// that is up; false, logged, when the safari pack lacks it.
bool ShowSafariBusParking(int eventId, const std::string& source,
                          SpecialEventIntro::Host host = SpecialEventIntro::Host::Home,
                          std::function<void(bool started)> closed = {});

} // namespace kb
