#include "game/data/special_event_state.hpp"

namespace kb::ZivGameConstants {

std::string CollectibleSound;
std::string CarToLoad;
std::string CollectibeIcon;
std::string SpecialEventName;
std::string SpecialEventType;
std::string IconToShowInInterim;
std::string IconToShowInLevelEnd;
std::string CollectibleName;
std::string SpecialEventIntroLocalisation;
std::string MarkerSource = "home_screen";
std::string SourceType;
std::string SpecialEventSourceForRandomLoading;
std::string RejectedSpecialEventType;
std::string ZooPassengerMissionStartPoint;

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

} // namespace kb::ZivGameConstants
