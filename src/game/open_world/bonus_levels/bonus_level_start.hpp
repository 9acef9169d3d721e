#pragma once

#include <functional>

namespace kb {

class Component;
struct BonusLevelData;

/// Starts a bonus level as every way into one does: the loading screen over what is showing, and 0.2 s of real
/// time later the level's map and its scene over it, when `onSceneRequested` runs. Runs on `host`.
void loadBonusLevel(Component& host, const BonusLevelData& level, std::function<void()> onSceneRequested = {});

/// Bonus levels need the network unless the all-access pass is owned. False, with the no-internet popup, when
/// one can't be started now.
bool mayStartBonusLevel();

} // namespace kb
