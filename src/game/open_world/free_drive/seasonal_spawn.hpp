#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// Where a first-use free drive puts the car: the player's first look at a pick-up.
class SeasonalEventFtueSpawnPoint : public Component {};

/// The pick-up laid out in view of the first-use point. It stays only in a free drive that is a first use.
class FtueSeasonalEventSpawn : public Component {
    void onStart() override;
};

} // namespace kb
