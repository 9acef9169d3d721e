#pragma once

#include "game/data/level_kind.hpp"
#include "game/events/core/event_base.hpp"

namespace kb {

/// A kind of special event, as every kind of the events' folders is: what they all answer alike. The report of its
/// level's end gives the stars that an event's result counted last.
class SpecialEventKind : public EventKind {
public:
    int reportedStars() const override { return eventResultState().starCountInSpecialPassengerMission; }
};

} // namespace kb
