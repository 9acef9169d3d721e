#pragma once

#include "game/data/level_kind.hpp"
#include "game/data/run_states.hpp"

#include <memory>
#include <string>

namespace kb {

class IEventResult;
class StuntSpecialEventManager;

/// The light that a fun level is played in.
enum class StuntTimeOfDay { NIGHT, DAY, DUSK };

/// What the fun levels keep of the level started last, between its scenes and on to the next start.
struct StuntState {
    std::string StuntSpecailLevelSceneToLoad;
    /// The level's name, as its intro heads it.
    std::string StuntlevelName;
    /// The coins for every item of the level collected.
    int StuntSpecialEventCurrentReward = 0;
    StuntTimeOfDay timeOfDay = StuntTimeOfDay::DAY;
    /// The run, registered with `StuntSpecialEventRegisterManager`, and its result.
    std::shared_ptr<StuntSpecialEventManager> stuntSpecialEventManager;
    std::shared_ptr<IEventResult> stuntSpecialEventResult;

    // What a level of items (a fun level's, or a Christmas hunt's) gives its HUD, intro and end screens.

    /// The coins of the level won.
    int TotalReward = 0;
    /// The event (the document's list of kinds) that the level belongs to.
    int SpecialEventLevel = 0;
    /// The coins of a level won with no item collected.
    int RewardCoinsIfNothingCollected = 0;
    /// Resource names of the item's sound, and of its pictures on the game-over panel and the level's end.
    std::string CollectibleSound;
    std::string CollectibeIcon;
    std::string IconToShowInLevelEnd;
    /// Where the level was started from, for the reports of its end.
    std::string SourceType;
};

inline StuntState& stuntState() { return runState<StuntState>(); }

} // namespace kb

namespace kb::ZivGameConstants {

inline bool IsStuntSpecialEvent() { return runningKind().event == SPECIAL_EVENT_SUB_TYPE::STUNT; }

} // namespace kb::ZivGameConstants
