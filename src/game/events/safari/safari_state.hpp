#pragma once

#include "engine/core/ref.hpp"
#include "game/data/run_states.hpp"
#include "game/data/saved.hpp"

#include <memory>
#include <string>

namespace kb {

class BaseEvent;
class Component;
class IEventResult;
class SafariBusParkingEventManager;
class SafariBusParkingEventlDataCollection;

/// What the safari park keeps of its missions and its bus parking: the one started last, and the intros and
/// markers that lead to the next.
struct SafariState {
    // The intros and markers.

    /// The mission or parking that the intro offers, and where it was opened from.
    int zooPassengereventIdGoingToload = 0;
    std::string zooPassengereventIdGoingToloadSource;
    /// The intro was opened by a marker on the map.
    bool isZooPassengerFromMarker = false;
    /// The last tour and job whose intro showed, so that the next offers another.
    std::string lastTourPassengerIntroShown;
    std::string lastJobsPassengerIntroShown;
    /// The player tapped the park's bus parking before the park was downloaded, and what they played before.
    bool SafariNotDownloadedOnSafariBusParkingClicked = false;
    std::string lastPlayedContentBeforeSafariDownload;

    // The running mission.

    std::string zooPassengerType;
    /// Where the passenger waits, and the destinations that the mission leads to, by name and by text key.
    std::string ZooPassengerMissionStartPoint;
    TextList zooPassengerMissionDestinations;
    TextList zooPassengerMissionDestinationsLocalisation;
    TextList currentDestinationMarkers;
    std::string destinatioName;
    Ref<Component> zooPassengerStartPoint;
    Ref<Component> zooPassengerDestination;
    bool FirstDestinationReached = false;
    /// The passenger leaves the bus with an animation at the end.
    bool zooPassengerMissionHasExitAnim = false;
    /// The running mission's manager.
    std::shared_ptr<BaseEvent> zooMissionEventManager;

    // The running bus parking.

    std::string specialEventSource;
    /// The run made last, registered with `SafariBusParkingEventRegisterManager`, and its result.
    std::shared_ptr<SafariBusParkingEventManager> zooTourEventManager;
    std::shared_ptr<IEventResult> zooTourEventResult;
    /// The collection the run was made from, kept for as long as the run is.
    std::shared_ptr<const SafariBusParkingEventlDataCollection> zooSafariEventData;
};

inline SafariState& safariState() { return runState<SafariState>(); }

} // namespace kb
