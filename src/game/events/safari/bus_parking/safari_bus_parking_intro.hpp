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
/// The home's own safari bus-parking button: the intro, on the home's panel, of an event drawn at random from those
/// not yet drawn in this run, so that every event shows once before any repeats. False, offering nothing, until the
/// pack's events are read.
bool ShowDrawnSafariBusParking(const std::string& source);

} // namespace kb
