#pragma once

namespace kb::scenes {

/// Defines the crates' shipped tables, and assigns the rewards' links.
void registerRewards();

} // namespace kb::scenes
