#pragma once

#include "game/services/ads/ads_type.hpp"

// What the reward flags of `ZivGameConstants` pay. Only `ZivAdHelper` calls these.
namespace kb {

/// When the reward is granted: pays the first flag that is set, in a fixed order, and clears it.
void payFlaggedReward(AdsType watched);
/// When an ad that paid closes: the rewards that the player should see happen.
void payRewardOnClose();
void clearRewardFlags();

} // namespace kb
