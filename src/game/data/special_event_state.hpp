#pragma once

#include "engine/core/ref.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved.hpp"

namespace kb {
class Component;
class Object;
} // namespace kb

namespace kb::ZivGameConstants {

// Which event is being played. The sub-type decides whether one is.

inline SPECIAL_EVENT_TYPE sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
inline SPECIAL_EVENT_SUB_TYPE sPECIAL_EVENT_SUB_TYPE = SPECIAL_EVENT_SUB_TYPE::NONE;
inline SPECIAL_EVENT_TYPE PREV_SPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
inline SPECIAL_EVENT_SUB_TYPE PREV_SPECIAL_EVENT_SUB_TYPE = SPECIAL_EVENT_SUB_TYPE::NONE;
/// A copy for ad reports, which the reset functions leave alone.
inline SPECIAL_EVENT_SUB_TYPE specialEventSubTypeForAds = SPECIAL_EVENT_SUB_TYPE::NONE;
inline SPECIAL_EVENT_SUB_TYPE EVENT_TO_LOAD_AFTER_MAP_LOAD = SPECIAL_EVENT_SUB_TYPE::NONE;
inline GameMode SAFARI_EVENT_LOADED_FROM = GameMode::Field;

// What an event's loader hands to its level, HUD and results. Nothing clears these in bulk.
// Pictures and sounds are resource names. What only one kind keeps is in that kind's header in game/events/.

inline bool IsBackToOpenWEorld = false;
inline bool IsBackToOpenWEorldFromSchoolDutyPause = false;
inline bool IsBackToOpenWEorldFromOpenWorldEvent = false;
inline bool IsReplayingTheSpEventGame = false;
inline bool PassengerMissionTrafficRulesBroken = false;
inline bool PassengerMissionDamaged = false;
inline int SpecialPassengerMissionTotalReward = 0;
inline int TotalCollectibleCollected = 0;
inline int MaximumCollectible = 0;
inline int CurrentSpecialEventId = 0;
/// The id of the running zoo job, tour or safari bus-parking level.
inline int currentZooPassngerEventId = 0;
inline int ResPawnCount = 0;
inline int SpecialEventIndex = 0;
inline int CurrentSessionFirstPlay = 0;
inline int CurrentSessionFirstPlayFrompause = 0;
inline int CurrentSessionZooSafariFirstPlay = 0;
inline int CarNoInGarage = 0;
inline int DamageCountToFirebase = 0;
inline int MaximumLevelInTheSpecialEventType = 0;
inline int SchoolTripEventId = 0;
inline int TrafficRulesBrokenForCurrentPassengerMission = 0;
inline int OpenWorldEventsCoinEarned = 0;
/// The same id, by the name the reports use.
inline int& CurrentZooPassengerEventId = currentZooPassngerEventId;
inline int CurrentZooPassengerLevelNo = 0;
extern std::string CarToLoad;
extern std::string SpecialEventName;
extern std::string SpecialEventType;
extern std::string IconToShowInInterim;
extern std::string CollectibleName;
extern std::string SpecialEventIntroLocalisation;
extern std::string MarkerSource;
extern std::string SpecialEventSourceForRandomLoading;
extern std::string RejectedSpecialEventType;
inline MapConfig CitySceneToLoad = MapConfig::City1;

// The rules broken in the driving-rules academy, which the level counts.

inline int noOfRulesNotFollowed = 0;

// Progress within the running event.

inline bool startedFromSeasonEventIntro = false;
inline bool isFromComboEventSelect = false;
inline bool nextspecialEventChoosen = false;
inline bool isFromSpecialEventDirectAcessPopup = false;
inline bool gameOverByCopBusting = false;
inline bool isCopBustingStarted = false;
inline bool isCopBustingDoneForSession = false;
inline bool isFunLevelUpsellReplayLose = false;
inline bool isFunLevelUpsellResplayWin = false;
inline bool nextSpecialEventChooseForFirebase = false;
inline bool nextpassengerChooseForFirebase = false;
inline bool charcterAlreadyInstantiated = false;
inline bool isPopupSourceSpecialEventList = false;
inline bool christmasEventMarkerUpsellSchoosen = false;
inline bool christmasEventMarkerUpsellSchoosenBannerForFirebase = false;
inline bool christmasEventMarkerUpsellSchoosenFeatureUpsellForFirebase = false;
inline bool isFromZooSafariSwitch = false;
inline bool isFromZooBackToMap = false;
inline int passengersCount = 0;
inline int stopsCount = 0;
/// The pupils of the school trip's group being spawned, for its spawner.
inline int schoolGroupSize = 0;
inline int levelNoSpecialPassengerMission = 0;
inline int starCountInSpecialPassengerMission = 0;
inline int makerType = 0;
inline int passengerMissionLevelNo = 0;
inline int passengerMissionEventId = 0;
inline int replayEventId = 0;
inline int eventIdToLoadForDrivingRulesEventId = 0;
/// The kind of the last event whose intro opened, for the reports of one put off.
inline std::string rejectedSpecialEventType;
/// Where the last way into an event's content was taken, for the reports of what it opened.
inline std::string sourceType;
/// The fun levels' light, 0 day, 1 dusk, 2 night, which their reports call "level".
inline int StuntLoadingTimeOfDay = 0;
/// Where the fun level being played, or its list, was opened from.
inline std::string StuntEventSource;
extern std::string nextSpecialPassengerMissionSource;
extern std::string notInterestedSource;
extern std::string loadEventButtonName;
extern std::string specialEventPopupSource;
extern std::string destinationForSpecialPassengerLevel;
extern std::string sceneToLoadForSpecialPassengerLevel;
extern std::string passengerType;
extern std::string passengerId;
extern std::string zoosafarisource;
extern std::string passengerMissionLevelName;
extern std::string zooDirectAcessSource;
extern std::string eventCitySource;
extern std::string buttoNameForBusParking;
extern std::string toastType;
extern Ref<Object> specialPassengerEventCharacter;
extern IntList SafariBusParkingLevels;

} // namespace kb::ZivGameConstants
