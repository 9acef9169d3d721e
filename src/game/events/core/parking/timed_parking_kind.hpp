#pragma once

#include "game/events/core/own_way_kind.hpp"

namespace kb {

/// A bus parked in its bay against the clock, in the city or in the park: its reports carry the time, and the level
/// offers neither the horn nor the small map's routes.
class TimedParkingKind : public OwnWayKind {
public:
    using OwnWayKind::OwnWayKind;

    bool timed() const override { return true; }
    bool horn() const override { return false; }
    bool routes() const override { return false; }
};

} // namespace kb
