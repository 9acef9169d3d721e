#pragma once

#include "game/events/core/parking/special_event_intro.hpp"

#include <functional>
#include <string>

namespace kb {

/// Offers that bus-parking event, its first level, on the intro that is up or on a new one over the screen that
/// is up. `closed` hears whether it was started or put off. An event that the document lacks offers nothing.
void ShowBusParkingIntro(int eventId, const std::string& source,
                         SpecialEventIntro::Host host = SpecialEventIntro::Host::Popup,
                         std::function<void(bool started)> closed = {});

} // namespace kb
