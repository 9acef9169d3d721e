#pragma once

namespace kb::scenes {

/// Defines the academy's levels, from assets/events/driving_rules, and its level list.
void registerDrivingRulesScenes();

} // namespace kb::scenes
