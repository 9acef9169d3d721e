#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/template.hpp"

#include <string>
#include <vector>

namespace kb {

class GameManager;
class InGameCharacterSettings;
class MainParker;
class PSCharacterAnimationSettings;

/// One set of a school trip's spots: set 0 is the main route; each other is a pick-up spot, with its way to the
/// school and back for when its group is left behind.
class CheckPointsData : public Component {
public:
    int pickUpPointID = 0;
    std::vector<Ref<MainParker>> checkpointsToEndPoint;
    std::vector<Ref<MainParker>> checkpointsFromEndPoint;
    /// The live spot of `checkpointsToEndPoint`, kept while this set's route is left.
    int currentParkingNumber = 0;
    /// Seconds on the clock for the way back to this spot.
    int PickUpTimer = 100;
    int StudentsToPickUpCounter = 6;
    /// The group waiting here; none for a spot without one.
    Template characterToBeInstantiated;
    Ref<Object> Character_InGame;
    Ref<InGameCharacterSettings> CharacterManager;
    /// The group counts as on board.
    bool Characters_PickedUp = true;
    /// Layout: when false, a pick-up here counts as a stop visited.
    bool ActuallyPickedUp = false;
    bool Characters_Dropped = false;

    /// Spawns the group at the stop, unless it is there already: whether it spawned.
    bool InstantiateCharactersFortheAPrkingNumber(PSCharacterAnimationSettings& stop);
};

/// Runs a school trip: the groups board at their stops while they fit, one that doesn't is left behind while the
/// bus takes the others to school and comes back for it, and a drop-off with nobody left waiting wins.
class LongTripManager : public Component {
public:
    enum class LONG_TRIP_STATE { STATE_MAIN = 0, STATE_DROPING_STDUENTS = 1, STATE_GOTO_NEXT_CHECKPOINT = 2 };

    static inline Ref<LongTripManager> instance;
    /// Raised whenever the seats taken or the seats may have changed.
    static inline Event<> UpdateSeatsCount;

    LONG_TRIP_STATE longTripState = LONG_TRIP_STATE::STATE_MAIN;
    std::vector<Ref<CheckPointsData>> checkPointData;
    Ref<CheckPointsData> currentCheckPointData;
    /// The groups spawned along the way: the bus's passenger list.
    std::vector<Ref<CheckPointsData>> currentPickedCheckPoints;
    bool isDroppingStudents = false;
    int dropPointsVisited = 0;
    std::vector<int> visitedCheckPointIds;
    int visitedCheckPointsCounter = 0;
    float delayTime = 4;

    void StartLongTrip();
    int CurrentPickedUpStudents() const;
    /// The seats that pupils sit in: those on board but a group that didn't fit and waits at the door for an answer.
    int SeatsTaken() const;
    /// The next spot is a pick-up: its group waits there.
    void sendGroupTo(PSCharacterAnimationSettings& stop);
    /// The bus has stopped at a pick-up: the group boards if it fits, else the seats popup opens.
    void StartCharacterParkingEntryAnim();
    void PickUpCurrentAndContinueWithMainCheckPoints();
    /// The seats were declined: the group stays, and the bus takes those on board to school by this spot's way.
    void NavigateFromCheckPointToEndPoint();
    void StartCharacterExitAnim();
    void NavigateFromEndPointTOCheckPoint();
    void ResetBackToMainCheckpoints();
    bool IsAnyPickupAvailable() const;
    std::string GetVisitedCheckpointsString() const;
    /// The pick-up of the live spot counted, once for each.
    void notePickUp();
    /// The set whose spot is live.
    CheckPointsData* liveSet() const;

private:
    void onAwake() override;
    void onDestroy() override;
    void onUpdate() override;

    GameManager* level() const;
    void showRoute(const std::vector<Ref<MainParker>>& route, int current);
    void hideLiveRoute();
    void backToDriving();
    void EnableOnScreenUI(bool enable);
    void ShowHUD();
    void ShowKeepDrivingToast();
    void LevelCompleted();
    void logPickUp(const std::string& action) const;
    /// Shows the way to the live spot on the map, once the bus has left the main route's order.
    void navigateToLiveSpot();
    Routine dropOff();

    /// Where the map's way back ends.
    Ref<Object> approach_;
    bool navigating_ = false;
    /// The group at the live spot while the seats popup asks what to do with it.
    Ref<CheckPointsData> waitingForSeats_;
};

} // namespace kb
