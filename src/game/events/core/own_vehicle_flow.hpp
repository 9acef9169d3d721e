#pragma once

#include "game/data/saved.hpp"
#include "game/level/level_flow.hpp"

namespace kb {

/// An event driven in its own vehicle, whose lives are the event's whatever the vehicle, shipped or from a pack.
class OwnVehicleFlow : public LevelFlow {
public:
    OwnVehicleFlow(GameManager& level, const Saved<int>& lives) : LevelFlow(level), lives_(lives) {}

    int healthOf(const _DynamicCarProperties& /*car*/) const override { return lives_; }
    int fallbackHealthOf(const _DynamicCarProperties& /*car*/) const override { return lives_; }

private:
    const Saved<int>& lives_;
};

} // namespace kb
