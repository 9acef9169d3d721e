#pragma once

namespace kb {

/// Answers what the lower folders ask of the rewards.
void linkRewards();

} // namespace kb
