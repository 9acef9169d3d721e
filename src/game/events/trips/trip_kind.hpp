#pragma once

#include "game/events/core/own_way_kind.hpp"

namespace kb {

/// A trip with passengers through the city, the premium ride's or the school's: a red light run counts against the
/// trip, and the revive popup's interstitials name the ride's buttons (the school trip's next names the premium
/// ride's too).
class TripKind : public OwnWayKind {
public:
    using OwnWayKind::OwnWayKind;

    bool tripCounts() const override { return true; }
    const char* reviveReplayAdButton() const override { return "revive_try_again"; }
    const char* reviveNextAdButton() const override { return "ow_premium_lose_next"; }
};

} // namespace kb
