#pragma once

#include "game/data/level_kind.hpp"

namespace kb {

/// A map cruised at will, the city's free drive or the safari park: the player goes anywhere, seasonal
/// collectibles may appear, the car's health fills at a stop, the open world's ad breaks run, the map's mark is
/// not kept for the next map, and there is no level to restart.
class RoamingKind : public EventKind {
public:
    bool roams() const override { return true; }
    bool collectibles() const override { return true; }
    bool refillsAtStops() const override { return true; }
    bool mapMarkCarries() const override { return false; }
    bool adBreaks() const override { return true; }
    bool pauseRestarts() const override { return false; }
};

} // namespace kb
