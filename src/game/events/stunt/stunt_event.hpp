#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/stunt/stunt_data.hpp"
#include "game/events/stunt/stunt_state.hpp"

#include <array>
#include <memory>
#include <string>

namespace kb {

struct SpecialEventVehicleReward;

/// The stars and coins of a fun level, from the items collected. The level ends and the multiplier read the
/// class-wide rules; the run holds the interface's.
class StuntSpecialEventResult {
public:
    /// Shares of the items, in percent, for one, two and three stars.
    static constexpr std::array<float, 3> starPercentageForStars{30, 60, 100};
    /// Coins an item, at one, two and three stars.
    static constexpr std::array<float, 3> coinsMultiplierForstar{20, 20, 20};

    /// The items needed for the first star (0) and the second (1); 0 for any other.
    static int GetStarsRequiedForStar(int starIndex, int maxCollectableCount);
    /// Also kept as the run's stars of the event.
    static int GetStarsEarned(float collectedItems, float maxItems);
    static int GetCoinsEarned(int starEarned, int collectedItems);
    /// The coins of the run being played.
    static int GetCoinsEarnedForEvents();

    static int CalculateStars() { return 1; }
    static int CalculateBaseReward(int starCount);
    /// The kind's tuned reward by the share collected; the token coins at 9 or less.
    static int CalculateTotalReward(int starCount);
};

/// A run of a fun level.
class StuntSpecialEventManager final : public EventManagerOf<StuntSpecialEventData> {
public:
    using EventManagerOf::EventManagerOf;
};

/// Holds the fun-level runs registered since the game started.
using StuntSpecialEventRegisterManager = EventRegisterManager<StuntSpecialEventManager, StuntSpecialEventData>;

/// The fun levels' stars towards their grand reward, a car.
class StuntStars {
public:
    static int GetCollectedStars();
    /// The grand reward's goal; 100 without one.
    static int GetMaxStars();
    static std::string GetGrandRewardCarName();
    static bool isRewardPopupShown();
    static void RewardPopupShown();
    /// Adds nothing once the grand reward has been handed out.
    static void AddStarsToEvent(int starToAdd);
    /// The grand reward as the reward bar and its popups show it.
    static SpecialEventVehicleReward vehicleReward();
};

/// Starts a fun level: writes the run's state, and loads the map and the level behind the loading screen.
class StuntSpecialEventLoader {
public:
    using TimeOfDay = StuntTimeOfDay;

    /// False, and logged, for a kind or a level that the data lacks.
    static bool LoadEvent(int eventId, int levelNo, const std::string& source);

    /// The light of the run: 0 day, 1 dusk, 2 night; analytics' "level".
    static inline int& timeOfThdayLoadingInt = specialEventState().StuntLoadingTimeOfDay;
    static inline std::string& specialEventSource = specialEventState().StuntEventSource;
};

/// The type name of the kind with that id, as the run's `SpecialEventType` holds it; empty for none.
std::string stuntTypeName(int eventId);

/// Makes a level of items the running one: what its HUD, intro and end screens read of it. Fun levels and
/// Christmas hunts share it, each with its own document's types.
template <class Kind, class Level> void publishItemLevel(const Kind& kind, const Level& level, int eventId) {
    using namespace ZivGameConstants;
    stuntState().CollectibleSound = level.collectibleSound;
    specialEventState().CarToLoad = level.carNameToLoad;
    stuntState().CollectibeIcon = level.graphicToDisplayInGameOverRightPanel;
    specialEventState().MaximumCollectible = level.maximumPointsToEarn;
    specialEventState().IconToShowInInterim = level.graphicToDisplayInInterim;
    stuntState().IconToShowInLevelEnd = level.graphicToDisplayInLevelEnd;
    specialEventState().SpecialEventType = nameOf(kind.levelType);
    specialEventState().CurrentSpecialEventId = kind.eventId;
    specialEventState().MaximumLevelInTheSpecialEventType = kind.noOfLevelsInThisLevelType;
    specialEventState().CollectibleName = level.collectibleName;
    specialEventState().SpecialEventIntroLocalisation = level.introTextLocalisationKey;
    specialEventState().CitySceneToLoad = level.mapConfig;
    specialEventState().SpecialEventIndex = level.levelNo;
    stuntState().SpecialEventLevel = eventId;
    specialEventState().CarNoInGarage = level.carNo;
    stuntState().RewardCoinsIfNothingCollected = level.tokenCoinsIfNothingCollected;
}

} // namespace kb
