#pragma once

#include <functional>
#include <string>

namespace kb {

class Component;
struct BonusLevelData;
struct VideoTally;

/// Starts a bonus level as every way into one does: the loading screen over what is showing, and 0.2 s of real
/// time later the level's map and its scene over it, when `onSceneRequested` runs. Runs on `host`.
void loadBonusLevel(Component& host, const BonusLevelData& level, std::function<void()> onSceneRequested = {});
/// Starts the bonus level after the one just played, with its chapter chosen so that the list marks it and the
/// next "next" goes on from it; it counts as played from its start, as one started from the list does.
void loadNextBonusLevel(Component& host);

/// The reports of a bonus level played again for videos: the attempt, with the combo event's tag if asked, then
/// the unlock with the ads that paid. `placement` names the video.
void reportReplayBought(const BonusLevelData& level, const std::string& source, const std::string& placement,
                        const VideoTally& tally, bool tagAttempt = false);

/// Bonus levels need the network unless the all-access pass is owned. False, with the no-internet popup, when
/// one can't be started now.
bool mayStartBonusLevel();

} // namespace kb
