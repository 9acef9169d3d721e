/*
 * Steers a trip through three states by choosing which one of the level's parking spots is live. A
 * stop at a pick-up either boards the group or opens the seats popup, whose answer comes back
 * through PickUpCurrentAndContinueWithMainCheckPoints or NavigateFromCheckPointToEndPoint. The
 * drop-off routine then either wins the level or leads back to a group left behind. Passenger
 * counts are worked out from the flags on each set, and UpdateSeatsCount tells the displays to
 * read them again. StartLongTrip has to run first, because the route changes dereference
 * currentCheckPointData.
 */
#include "game/events/trips/long_trip_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/trips/long_trip_ui.hpp"
#include "game/events/trips/school_trip_data.hpp"
#include "game/events/trips/school_trip_state.hpp"
#include "game/events/trips/seat_upgrades.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/open_world/navigation/navigation_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr Saved<int> KeepDrivingToastShown{"keep_driving_toast", 0};

// Seconds.
constexpr float kShowHudAfter = 0.1f;
constexpr float kBetweenGroups = 1.5f;
constexpr float kResetAnimatorsAfter = 4;
constexpr float kResetAnimatorsAfterWithoutAds = 10;

// Until the level has a current car, the name of the car chosen for loading stands in, so capacity
// can be looked up early.
std::string carName() {
    const GameManager* level = GameManager::gameManager.get();
    return level && level->curCar ? level->curCar->carName : std::string(specialEventState().CarToLoad);
}

} // namespace

// The result is also false when the spawned object holds no InGameCharacterSettings.
// Character_InGame stays set in that case, so a later call returns at once and does not spawn a
// second object.
bool CheckPointsData::InstantiateCharactersFortheAPrkingNumber(PSCharacterAnimationSettings& stop) {
    if (Character_InGame || !characterToBeInstantiated) return false;
    // The spawner makes as many pupils as the group has, up to the places it has for them.
    specialEventState().schoolGroupSize = StudentsToPickUpCounter;
    Character_InGame = characterToBeInstantiated.instantiate(Pose{stop.EntryExitPos()});
    CharacterManager = Character_InGame->getInChildren<InGameCharacterSettings>(Search::IncludeInactive);
    if (!CharacterManager) {
        Log::warn("{} is not a passenger group", Character_InGame->name());
        return false;
    }
    CharacterManager->IsSetInitialPostionFromStart = false;
    CharacterManager->setEntryPositionFromParking(stop.EntryExitPos());
    return true;
}

void LongTripManager::onAwake() {
    instance = this;
    visitedCheckPointIds.clear();
    visitedCheckPointsCounter = 0;
}

void LongTripManager::onDestroy() {
    // Another manager may have taken the slot in its own onAwake by now, so it is cleared only
    // while it still points here.
    if (instance.get() == this) instance = nullptr;
}

void LongTripManager::onUpdate() {
    // Once the bus is on the road before the stop, the level's route takes it in.
    constexpr float kArrived = 15;
    // The distance is measured to the approach point on the road, not to the stop itself.
    // navigating_ is set by navigateToLiveSpot alone, so on the ordinary main route this method
    // ends here.
    const GameManager* running = level();
    if (!navigating_ || !approach_ || !running || !running->myCar) return;
    if (glm::distance(running->myCar->object().position(), approach_->position()) > kArrived) return;
    navigating_ = false;
    if (MinimapUIHandler::instance) MinimapUIHandler::instance->StopNavigation();
}

GameManager* LongTripManager::level() const { return GameManager::gameManager.get(); }

// The live spot and its set are components of one object, so the level's current parking number is
// enough to find the set. Null means no level, an index out of range, an empty entry or a spot
// that carries no set; callers take it as nothing to do.
CheckPointsData* LongTripManager::liveSet() const {
    const GameManager* running = level();
    if (!running) return nullptr;
    const int at = running->currentParkingNumber;
    if (at < 0 || at >= std::ssize(running->allParkings) || !running->allParkings[at]) return nullptr;
    return running->allParkings[at]->object().get<CheckPointsData>();
}

void LongTripManager::StartLongTrip() {
    schoolTripRun().checkPointsVisited = 0;
    schoolTripRun().timeUp = false;
    schoolTripRun().hasDroppedStudents = schoolTripRun().isDropEventsTriggered = false;
    // Without a main route the trip state and the current set stay as they were, although the
    // run's counters above are already cleared.
    if (checkPointData.empty() || !checkPointData.front()) {
        Log::warn("{} has no main route", object().path());
        return;
    }
    currentCheckPointData = checkPointData.front();
    showRoute(currentCheckPointData->checkpointsToEndPoint, currentCheckPointData->currentParkingNumber);
    longTripState = LONG_TRIP_STATE::STATE_MAIN;
}

// Translates a position within a route into a position within the level's full list, since the two
// differ for a set's own way to school or back.
void LongTripManager::showRoute(const std::vector<Ref<MainParker>>& route, int current) {
    GameManager* running = level();
    if (!running || route.empty()) return;
    // A saved position past the end falls back to the last spot: with a route of 4 spots, 6
    // becomes 3. The clamp needs a non-empty route, which the check above ensures.
    const Ref<MainParker>& live = route[std::clamp(current, 0, static_cast<int>(route.size()) - 1)];
    const auto found = std::ranges::find(running->allParkings, live);
    if (!live || found == running->allParkings.end()) {
        Log::warn("{}: a school trip's route leads to a spot that the level lacks", object().path());
        return;
    }
    // The level keeps every spot in the main route's order, so that its guides and numbers stay as laid: a route
    // is shown as its live spot, with those before it done and none other showing.
    const auto at = static_cast<int>(found - running->allParkings.begin());
    // With 6 spots and the live one at 3, spots 0 to 2 are disabled and hidden, 3 is enabled and
    // shown, and 4 and 5 are enabled but hidden.
    for (int i = 0; i < std::ssize(running->allParkings); ++i) {
        MainParker& spot = *running->allParkings[i];
        spot.setEnabled(i >= at);
        spot.object().setActive(i == at);
    }
    running->currentParkingNumber = at;
    running->headFor(**found);
}

void LongTripManager::hideLiveRoute() {
    if (GameManager* running = level())
        for (const Ref<MainParker>& spot : running->allParkings)
            if (spot) spot->object().setActive(false);
}

// Adds up the groups on the passenger list that are flagged as on board and not yet dropped. With
// groups of 6 and 4 on board and another 6 already dropped, the result is 10.
int LongTripManager::CurrentPickedUpStudents() const {
    int students = 0;
    for (const Ref<CheckPointsData>& set : currentPickedCheckPoints)
        if (set && set->Characters_PickedUp && !set->Characters_Dropped) students += set->StudentsToPickUpCounter;
    return students;
}

int LongTripManager::SeatsTaken() const {
    // The waiting group is subtracted only if its flag had it counted in the first place. With 6
    // seated and 6 at the door flagged as picked up, 12 - 6 gives 6; a group met for the second
    // time has its flag cleared, and subtracting it as well would give 0.
    const int waiting =
        waitingForSeats_ && waitingForSeats_->Characters_PickedUp ? waitingForSeats_->StudentsToPickUpCounter : 0;
    return CurrentPickedUpStudents() - waiting;
}

void LongTripManager::sendGroupTo(PSCharacterAnimationSettings& stop) {
    CheckPointsData* set = stop.object().get<CheckPointsData>();
    if (!set) return;
    const bool spawned = set->InstantiateCharactersFortheAPrkingNumber(stop);
    // A group enters the list once, when it spawns; a second entry would count its pupils twice. A
    // group left behind keeps its entry, so returning to it adds nothing.
    if (spawned &&
        std::ranges::find(currentPickedCheckPoints, Ref<CheckPointsData>(set)) == currentPickedCheckPoints.end())
        currentPickedCheckPoints.emplace_back(set);
    UpdateSeatsCount.raise();
}

void LongTripManager::StartCharacterParkingEntryAnim() {
    // On the way back to a left group the main route is not live yet, so stops are ignored until
    // ResetBackToMainCheckpoints restores the main state.
    if (longTripState == LONG_TRIP_STATE::STATE_GOTO_NEXT_CHECKPOINT) return;
    ShowKeepDrivingToast();
    CheckPointsData* set = liveSet();
    if (!set) return;
    // The number of stops visited is capped at the trip's stop count, so coming back to a stop
    // can't push it beyond the total.
    if (!set->ActuallyPickedUp && schoolTripRun().checkPointsVisited < specialEventState().stopsCount)
        ++schoolTripRun().checkPointsVisited;
    // A group that was left here waits for seats again: it counts once it is back on the list.
    const bool wasLeft = !set->Characters_PickedUp;
    // The flag is raised before the check so that the total includes this group. With 10 seats, 6
    // on board and 6 waiting, 12 > 10 opens the popup; with 12 seats the bus is exactly full and
    // they board.
    set->Characters_PickedUp = true;
    if (CurrentPickedUpStudents() > capacityOf(carName())) {
        if (wasLeft) set->Characters_PickedUp = false;
        // Has to be set before the event below, because SeatsTaken uses it to keep the group at
        // the door out of the displayed count.
        waitingForSeats_ = set;
        UpdateSeatsCount.raise();
        EnableOnScreenUI(false);
        if (LongTripUIManager::instance)
            LongTripUIManager::instance->EnableBusCapacityUpgrade(LongTripUpgrade_OPEN_MODE::FLOW);
        return;
    }
    PickUpCurrentAndContinueWithMainCheckPoints();
    // Only a group that fitted straight away is reported here; after the seats popup,
    // LongTripUIManager sends the report for either answer.
    logPickUp("yes");
    notePickUp();
}

void LongTripManager::notePickUp() {
    ++visitedCheckPointsCounter;
    // The ids are running numbers of the pick-ups, starting at 1, and not the pickUpPointID of the
    // sets.
    if (std::ranges::find(visitedCheckPointIds, visitedCheckPointsCounter) == visitedCheckPointIds.end())
        visitedCheckPointIds.push_back(visitedCheckPointsCounter);
}

void LongTripManager::logPickUp(const std::string& action) const {
    AnalyticsEvent("pickup_point")
        .add("content_name", "free_drive")
        .add("event_level_type", "ow_school_trip")
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .action(action)
        .add("parking_spot", schoolTripRun().checkPointsVisited)
        .send();
}

// Boards the group at the live spot, either directly after a stop or once more seats are bought.
// If the group has not spawned, it returns before changing any flag.
void LongTripManager::PickUpCurrentAndContinueWithMainCheckPoints() {
    CheckPointsData* set = liveSet();
    if (!set || !set->Character_InGame || !set->CharacterManager) return;
    // Once nobody waits at the door, SeatsTaken counts this group among the seated.
    waitingForSeats_ = {};
    set->Characters_PickedUp = true;
    if (VehicleCharacterSettings* car = VehicleCharacterSettings::instance.get()) {
        // The car has to be told which group it is dealing with before it starts the boarding
        // animation.
        car->SetCurrentIngameCaractersObject(*set->Character_InGame, *set->CharacterManager);
        car->StartCharacterParkingEntryAnim();
    }
    UpdateSeatsCount.raise();
}

void LongTripManager::NavigateFromCheckPointToEndPoint() {
    CheckPointsData* set = liveSet();
    GameManager* running = level();
    if (!set || !running) return;
    waitingForSeats_ = {};
    // A cleared flag on a spawned group is what IsAnyPickupAvailable looks for, so this line is
    // what makes the bus come back here.
    set->Characters_PickedUp = false;
    hideLiveRoute();
    // The position is saved on the route being left before showRoute overwrites the level's
    // number. ResetBackToMainCheckpoints resumes the main route from it.
    currentCheckPointData->currentParkingNumber = running->currentParkingNumber;
    currentCheckPointData = set;
    showRoute(set->checkpointsToEndPoint, 0);
    backToDriving();
    longTripState = LONG_TRIP_STATE::STATE_DROPING_STDUENTS;
    UpdateSeatsCount.raise();
}

// Gives the car back to the player after a stop. The driving panel is switched on at once, and the
// delayed ShowHUD also lets the clock run on.
void LongTripManager::backToDriving() {
    EnableOnScreenUI(true);
    if (MyCarCamera::instance) MyCarCamera::instance->IsCharacterCam = false;
    if (GameManager* running = level(); running && running->myCar) running->myCar->StartVehicle();
    invoke("ShowHUD", kShowHudAfter, [this] { ShowHUD(); });
}

void LongTripManager::StartCharacterExitAnim() {
    // A repeated call during a running drop-off would unload the same groups twice, so it is
    // refused, as is one on the way back to a pick-up.
    if (longTripState == LONG_TRIP_STATE::STATE_GOTO_NEXT_CHECKPOINT || isDroppingStudents) return;
    run(dropOff());
}

// Lets the groups out one after another and then picks what follows: the win, the way back, or an
// ad break that ends in the way back. It spans many frames, and isDroppingStudents stays set
// throughout, which also holds the trip's clock.
Routine LongTripManager::dropOff() {
    isDroppingStudents = schoolTripRun().hasDroppedStudents = true;
    if (GameManager* running = level(); running && running->myCar) {
        running->myCar->CarAccelBack(0);
        running->myCar->CarAccelForward(0);
        running->myCar->reverseGearActive = false;
    }
    HudLink::showDrivingPanel(false);
    LongTripUIManager* ui = LongTripUIManager::instance.get();
    TimerDetails* clock = ui ? ui->TimerUIDetails.get() : nullptr;
    if (clock) clock->DisableTimerMesageUI();

    const std::string car = carName();
    const bool showingClock = clock && clock->object().activeSelf() && clock->alreadyStarted;
    // The clock's bonus is open only to a car that can still gain seats, and only on a leg with a
    // started clock on screen.
    if (capacityOf(car) < maxSeatsOf(car) && showingClock) {
        // Another leg will follow, so the clock is marked as not started; its next onEnable then
        // loads the new leg's time and does not resume this one.
        if (IsAnyPickupAvailable()) clock->alreadyStarted = false;
        setActiveIfAny(clock->hurryUpText, false);
        if (!schoolTripRun().timeUp && ui) ui->AddBonusEearned(SchoolTripTimer_Bonus, SchoolTripBonusType::TIMER);
    }

    bool first = true;
    // The loop walks a copy because it suspends between groups, and a change to the list during
    // that time would invalidate its iterators.
    for (const Ref<CheckPointsData>& set : std::vector(currentPickedCheckPoints)) {
        if (!set || !set->CharacterManager || set->CharacterManager->IsGettingOut() || !set->Characters_PickedUp ||
            set->Characters_Dropped)
            continue;
        if (VehicleCharacterSettings* bus = VehicleCharacterSettings::instance.get()) {
            bus->SetCurrentIngameCaractersObject(*set->Character_InGame, *set->CharacterManager);
            set->Character_InGame->setActive(true);
            set->CharacterManager->SetParkingEndPositions();
        }
        co_await set->CharacterManager->VehicleExit(first);
        first = false;
        // Set after the group is out, so the counter falls group by group: with 6 and 4 on board
        // it goes from 10 to 4 to 0.
        set->Characters_Dropped = true;
        UpdateSeatsCount.raise();
        co_await seconds(kBetweenGroups);
        if (set->CharacterManager) set->CharacterManager->SetAnimationState("walk");
    }

    if (!IsAnyPickupAvailable()) {
        LevelCompleted();
    } else if (AdBreakManager::skipsBreaks() || !AdBreakManager::Instance) {
        NavigateFromEndPointTOCheckPoint();
    } else if (!schoolTripRun().adBreakCalled) {
        // The flag keeps a second break from starting while one is under way; HandleAdBreak clears
        // it before it calls back.
        schoolTripRun().adBreakCalled = true;
        // The break runs on the ad manager's object, so the callback looks the trip up again and
        // does nothing if it has gone in the meantime.
        AdBreakManager::Instance->run(AdBreakManager::Instance->HandleAdBreak([] {
            if (LongTripManager::instance) LongTripManager::instance->NavigateFromEndPointTOCheckPoint();
        }));
    }
    if (!std::exchange(schoolTripRun().isDropEventsTriggered, true)) {
        schoolTripRun().dropNumber = ++dropPointsVisited;
        AnalyticsEvent("drop_point")
            .add("content_name", "free_drive")
            .add("event_level_type", "ow_school_trip")
            .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
            .add("pickup_points", GetVisitedCheckpointsString())
            .add("parking_spot", dropPointsVisited)
            .send();
    }
    isDroppingStudents = false;
}

// A group counts as left behind if it has spawned, is flagged neither as on board nor as dropped,
// and its spot has a template. By default a set starts flagged as on board, so a spot not reached
// yet does not hold up the win.
bool LongTripManager::IsAnyPickupAvailable() const {
    return std::ranges::any_of(checkPointData, [](const Ref<CheckPointsData>& set) {
        return set && !set->Characters_PickedUp && set->Character_InGame && !set->Characters_Dropped &&
               set->characterToBeInstantiated;
    });
}

std::string LongTripManager::GetVisitedCheckpointsString() const {
    // After three pick-ups this gives "1,2,3"; before the first it is empty.
    return fmt::format("{}", fmt::join(visitedCheckPointIds, ","));
}

void LongTripManager::NavigateFromEndPointTOCheckPoint() {
    LongTripUIManager* ui = LongTripUIManager::instance.get();
    // The clock is hidden first so that StartTimer below really switches it on, which is what
    // makes it load the new time.
    if (ui && ui->TimerUIDetails) ui->TimerUIDetails->object().setActive(false);
    delayTime = AdBreakManager::skipsBreaks() ? kResetAnimatorsAfterWithoutAds : kResetAnimatorsAfter;
    for (const Ref<CheckPointsData>& set : checkPointData) {
        if (!set || !set->Characters_Dropped || !set->CharacterManager) continue;
        // Detached from its parent, so the group no longer moves with it when the bus drives off.
        set->Character_InGame->setParent(nullptr);
        InGameCharacterSettings& group = *set->CharacterManager;
        group.invoke("ResetAnimators", delayTime, [&group] { group.ResetAnimators(); });
        set->CharacterManager->run(set->CharacterManager->DisableObjects());
        // The loop walks checkPointData, so removing entries from the passenger list does not
        // disturb it.
        std::erase(currentPickedCheckPoints, set);
    }
    hideLiveRoute();
    // The current set is still the one whose seats were declined, so its own return route leads to
    // the group left there.
    showRoute(currentCheckPointData->checkpointsFromEndPoint, 0);
    if (GameManager* running = level(); running && running->myCar) running->myCar->TirggerDoorClose();
    backToDriving();
    if (ui) ui->ShowKeepDrivingToast(false);
    longTripState = LONG_TRIP_STATE::STATE_GOTO_NEXT_CHECKPOINT;
    if (ui) {
        ui->StartTimer(currentCheckPointData->PickUpTimer);
        // Opens the next leg for a bonus; while this is set, AddBonusEearned turns every bonus
        // away.
        ui->isTimerBonusAdded = false;
    }
    schoolTripRun().isDropEventsTriggered = false;
    // Comes after showRoute, since the way on the map is laid to the spot that became live there.
    navigateToLiveSpot();
    UpdateSeatsCount.raise();
}

// Puts the trip back on set 0 at the position saved when the bus left it, so the group that waits
// there can be picked up again.
void LongTripManager::ResetBackToMainCheckpoints() {
    hideLiveRoute();
    currentCheckPointData = checkPointData.front();
    showRoute(currentCheckPointData->checkpointsToEndPoint, currentCheckPointData->currentParkingNumber);
    longTripState = LONG_TRIP_STATE::STATE_MAIN;
    // Back where the group waits, the main route's own guides lead on.
    if (std::exchange(navigating_, false) && MinimapUIHandler::instance) MinimapUIHandler::instance->StopNavigation();
}

void LongTripManager::navigateToLiveSpot() {
    GameManager* running = level();
    if (!running || !running->currentParkingspot || !MinimapUIHandler::instance) return;
    // The map's way ends on the road before the stop, so that the bus arrives in its lane, as the level's own
    // route does, and pulls in from there.
    constexpr float kBeforeTheStop = 45;
    const Object& spot = *running->currentParkingspot;
    if (!approach_) approach_ = object().addChild("Way Back");
    // For a spot at x = 100 whose right axis points along +x, the way ends at x = 145. onUpdate
    // ends the guidance within 15 units of that point, so the bus still has some 30 units to go if
    // it comes straight on.
    approach_->setPosition(spot.position() + kBeforeTheStop * spot.right());
    DynamicNavigationManager::Instance().Init(true, false, DynamicNavigationManager::DynamicPathViewType::ARROW);
    MinimapUIHandler::instance->StartNavigation(approach_);
    navigating_ = true;
}

void LongTripManager::LevelCompleted() {
    const int flags = seatFlagsOf(carName());
    if (flags & (UpgradeFlags::Upgrade1 | UpgradeFlags::Upgrade2)) {
        // Both upgrades earn the full bonus and one earns half in whole numbers, so 75 would give
        // 37. Without an upgrade nothing is added.
        const int bonus = flags == (UpgradeFlags::Upgrade1 | UpgradeFlags::Upgrade2) ? SchoolTripUpgrade_Bonus.get()
                                                                                     : SchoolTripUpgrade_Bonus / 2;
        if (LongTripUIManager::instance)
            LongTripUIManager::instance->AddBonusEearned(bonus, SchoolTripBonusType::UPGRADE);
    }
    if (LongTripUIManager* ui = LongTripUIManager::instance.get(); ui && ui->TimerUIDetails) {
        ui->TimerUIDetails->DisableTimerMesageUI();
        // The clock is stopped before the win is declared, so it can't run out behind the end
        // screens.
        ui->TimerUIDetails->PauseTimerState(true);
    }
    if (GameManager* running = level()) running->declareWin();
}

void LongTripManager::EnableOnScreenUI(bool enable) {
    if (GameManager* running = level(); running && running->myCar) {
        // Both pedals and reverse are released, so a button held while the panel goes away leaves
        // no input behind.
        running->myCar->CarAccelBack(0);
        running->myCar->CarAccelForward(0);
        running->myCar->reverseGearActive = false;
    }
    HudLink::showDrivingPanel(enable);
    UpdateSeatsCount.raise();
}

void LongTripManager::ShowHUD() {
    HudLink::showDrivingPanel(true);
    if (LongTripUIManager* ui = LongTripUIManager::instance.get(); ui && ui->TimerUIDetails)
        ui->TimerUIDetails->PauseTimerState(false);
    UpdateSeatsCount.raise();
}

void LongTripManager::ShowKeepDrivingToast() {
    // The existence of the saved value is the test, not its number, so the toast and its report
    // come once per save.
    if (KeepDrivingToastShown.exists()) return;
    if (LongTripUIManager::instance) LongTripUIManager::instance->ShowKeepDrivingToast(true);
    AnalyticsEvent("keep_driving").action("shown").button("").send();
    KeepDrivingToastShown = 1;
}

} // namespace kb
