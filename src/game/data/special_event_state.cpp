/*
 * Defines namespace-level event strings, a character reference and a level list, all separate
 * objects from the fields of the same names in `SpecialEventState`: a write to one does not reach
 * the other.
 */
#include "game/data/special_event_state.hpp"

namespace kb::ZivGameConstants {

std::string CarToLoad;
std::string SpecialEventName;
std::string SpecialEventType;
std::string IconToShowInInterim;
std::string CollectibleName;
std::string SpecialEventIntroLocalisation;
// Starts with the same text as the field in `SpecialEventState`; a change of the default has to be
// made in both.
std::string MarkerSource = "home_screen";
std::string SpecialEventSourceForRandomLoading;
std::string RejectedSpecialEventType;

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

} // namespace kb::ZivGameConstants
