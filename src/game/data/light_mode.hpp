#pragma once

#include "engine/core/event.hpp"
#include "game/data/game_enums.hpp"

/// The time of day of the map, which the level's lighting sets and the cars' lamps follow.
namespace kb::LevelLighting {

/// Lasts across scenes.
inline LightMode Mode = LightMode::Day;
/// At the start of `SwitchLighting`, with `Mode` already set.
inline Event<> onPreLightSwitch;
/// Once the map is lit as `Mode` says.
inline Event<> onLightingChanged;

} // namespace kb::LevelLighting
