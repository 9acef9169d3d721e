#pragma once

#include "engine/core/ref.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_states.hpp"
#include "game/data/saved.hpp"

namespace kb {

class Component;
class Object;

/// What the running event, and the one that its intro or marker offers, hand to the level, the HUD, the results
/// and the reports, for as long as the game runs. Nothing clears it in bulk.
struct SpecialEventState {
    // Which event is being played. The sub-type decides whether one is.

    SPECIAL_EVENT_TYPE sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
    SPECIAL_EVENT_SUB_TYPE sPECIAL_EVENT_SUB_TYPE = SPECIAL_EVENT_SUB_TYPE::NONE;
    SPECIAL_EVENT_TYPE PREV_SPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
    SPECIAL_EVENT_SUB_TYPE PREV_SPECIAL_EVENT_SUB_TYPE = SPECIAL_EVENT_SUB_TYPE::NONE;
    /// The row of the event last started, for ad reports, which the reset functions leave alone; null for none.
    const LevelKind* eventForAds = nullptr;
    SPECIAL_EVENT_SUB_TYPE EVENT_TO_LOAD_AFTER_MAP_LOAD = SPECIAL_EVENT_SUB_TYPE::NONE;
    GameMode SAFARI_EVENT_LOADED_FROM = GameMode::Field;

    // What an event's loader hands to its level, HUD and results.
    // Pictures and sounds are resource names. What only one kind keeps is in that kind's header in game/events/.

    bool IsBackToOpenWEorld = false;
    bool IsBackToOpenWEorldFromSchoolDutyPause = false;
    bool IsBackToOpenWEorldFromOpenWorldEvent = false;
    bool IsReplayingTheSpEventGame = false;
    bool PassengerMissionTrafficRulesBroken = false;
    bool PassengerMissionDamaged = false;
    int SpecialPassengerMissionTotalReward = 0;
    int TotalCollectibleCollected = 0;
    int MaximumCollectible = 0;
    int CurrentSpecialEventId = 0;
    /// The id of the running zoo job, tour or safari bus-parking level.
    int currentZooPassngerEventId = 0;
    int ResPawnCount = 0;
    int SpecialEventIndex = 0;
    int CurrentSessionFirstPlay = 0;
    int CurrentSessionFirstPlayFrompause = 0;
    int CurrentSessionZooSafariFirstPlay = 0;
    int CarNoInGarage = 0;
    int DamageCountToFirebase = 0;
    int MaximumLevelInTheSpecialEventType = 0;
    int SchoolTripEventId = 0;
    int TrafficRulesBrokenForCurrentPassengerMission = 0;
    int OpenWorldEventsCoinEarned = 0;
    /// The same id, by the name the reports use.
    int& CurrentZooPassengerEventId() { return currentZooPassngerEventId; }
    int CurrentZooPassengerLevelNo = 0;
    std::string CarToLoad;
    std::string SpecialEventName;
    std::string SpecialEventType;
    std::string IconToShowInInterim;
    std::string CollectibleName;
    std::string SpecialEventIntroLocalisation;
    std::string MarkerSource = "home_screen";
    std::string SpecialEventSourceForRandomLoading;
    std::string RejectedSpecialEventType;
    MapConfig CitySceneToLoad = MapConfig::City1;

    // The rules broken in the driving-rules academy, which the level counts.

    int noOfRulesNotFollowed = 0;

    // Progress within the running event.

    bool startedFromSeasonEventIntro = false;
    bool isFromComboEventSelect = false;
    bool nextspecialEventChoosen = false;
    bool isFromSpecialEventDirectAcessPopup = false;
    bool gameOverByCopBusting = false;
    bool isCopBustingStarted = false;
    bool isCopBustingDoneForSession = false;
    bool isFunLevelUpsellReplayLose = false;
    bool isFunLevelUpsellResplayWin = false;
    bool nextSpecialEventChooseForFirebase = false;
    bool nextpassengerChooseForFirebase = false;
    bool charcterAlreadyInstantiated = false;
    bool isPopupSourceSpecialEventList = false;
    bool christmasEventMarkerUpsellSchoosen = false;
    bool christmasEventMarkerUpsellSchoosenBannerForFirebase = false;
    bool christmasEventMarkerUpsellSchoosenFeatureUpsellForFirebase = false;
    bool isFromZooSafariSwitch = false;
    bool isFromZooBackToMap = false;
    int passengersCount = 0;
    int stopsCount = 0;
    /// The pupils of the school trip's group being spawned, for its spawner.
    int schoolGroupSize = 0;
    int makerType = 0;
    int passengerMissionLevelNo = 0;
    int replayEventId = 0;
    int eventIdToLoadForDrivingRulesEventId = 0;
    /// The kind of the last event whose intro opened, for the reports of one put off.
    std::string rejectedSpecialEventType;
    /// Where the last way into an event's content was taken, for the reports of what it opened.
    std::string sourceType;
    /// The fun levels' light, 0 day, 1 dusk, 2 night, which their reports call "level".
    int StuntLoadingTimeOfDay = 0;
    /// Where the fun level being played, or its list, was opened from.
    std::string StuntEventSource;
    std::string nextSpecialPassengerMissionSource;
    std::string notInterestedSource;
    std::string loadEventButtonName;
    std::string specialEventPopupSource;
    std::string destinationForSpecialPassengerLevel;
    std::string sceneToLoadForSpecialPassengerLevel;
    std::string passengerType;
    std::string passengerId;
    std::string zoosafarisource;
    std::string passengerMissionLevelName;
    std::string zooDirectAcessSource;
    std::string eventCitySource;
    std::string buttoNameForBusParking;
    std::string toastType;
    Ref<Object> specialPassengerEventCharacter;
    IntList SafariBusParkingLevels;
};

inline SpecialEventState& specialEventState() { return runState<SpecialEventState>(); }

} // namespace kb
