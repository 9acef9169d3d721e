#include "game/data/special_event_state.hpp"

#include "game/data/links.hpp"
#include "game/data/saved_progress.hpp"

namespace kb::ZivGameConstants {

std::string CollectibleSound;
std::string StuntSpecailLevelSceneToLoad;
std::string CarToLoad;
std::string CollectibeIcon;
std::string SpecialEventName;
std::string StuntlevelName;
std::string SpecialEventType;
std::string IconToShowInInterim;
std::string IconToShowInLevelEnd;
std::string CollectibleName;
std::string SpecialEventIntroLocalisation;
std::string MarkerSource = "home_screen";
std::string SourceType;
std::string SpecialEventSourceForRandomLoading;
std::string SchoolTripSceneToLoad;
std::string SchoolTripSpecialEventDestination;
std::string PremiumTripSceneToLoad;
std::string PremiumTripSpecialEventDestination;
std::string RejectedSpecialEventType;
std::string ZooPassengerMissionStartPoint;
std::string DriveingRuleslevelToLoad;
std::string BusParkinglevelToLoad;

std::string copBustSource;
std::string lastPlayedContentBeforeSafariDownload;
std::string nextSpecialPassengerMissionSource;
std::string notInterestedSource;
std::string loadEventButtonName;
std::string specialEventPopupSource;
std::string destinationForSpecialPassengerLevel;
std::string sceneToLoadForSpecialPassengerLevel;
std::string passengerType;
std::string passengerId;
std::string zoosafarisource;
std::string zooPassengerType;
std::string lastTourPassengerIntroShown;
std::string lastJobsPassengerIntroShown;
std::string passengerMissionLevelName;
std::string premiumCarToLoadForFirebase;
std::string premiumLoadButtonName;
std::string zooPassengereventIdGoingToloadSource;
std::string destinatioName;
std::string zooDirectAcessSource;
std::string eventCitySource;
std::string buttoNameForBusParking;
std::string toastType;
Ref<Object> specialPassengerEventCharacter;
Ref<Component> zooPassengerStartPoint;
Ref<Component> zooPassengerDestination;
TextList currentDestinationMarkers;
TextList zooPassengerMissionDestinations;
TextList zooPassengerMissionDestinationsLocalisation;
IntList SafariBusParkingLevels;

void CacheEventTypes() {
    PREV_SPECIAL_EVENT_TYPE = sPECIAL_EVENT_TYPE;
    PREV_SPECIAL_EVENT_SUB_TYPE = sPECIAL_EVENT_SUB_TYPE;
}

bool IsSafariEventRunning() { return isZooJobsMission() || isZooTourMission() || isZooSafariBusParking(); }

bool IsOpenOwrldEventRunning() { return IsAnyOfTheSpecialEventRunning() && !IsSafariEventRunning(); }

bool IsCollectableEventRunning() {
    if (!links::isSeasonalEventOpen() || IsAnyOfTheSpecialEventRunning()) return false;
    return gameMode == GameMode::FREE_DRIVE || gameMode == GameMode::Safari;
}

} // namespace kb::ZivGameConstants
