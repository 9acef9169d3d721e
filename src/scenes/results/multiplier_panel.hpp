#pragma once

#include "engine/ui/node.hpp"

namespace kb::scenes {

/// The level end's multiplier wheel with its `MultiplierUpsell`, whose `itemCollector` and `rewardIconHUD` the
/// screen assigns: a needle sweeping a half dial of multipliers, the coins it would pay, and the tap that stops it
/// for a video.
/// `compact` lays it out in a row, with a smaller dial.
ui::Node multiplierUpsellPanel(bool compact = false);

} // namespace kb::scenes
