/*
 * Switches the car's indicators from the HUD and judges their use at junctions. An arm touched
 * while the junction holds no car is marked as the way in. The middle trigger then notes the car,
 * and an arm touched after that compares the car's indicator flags with the marks on its
 * neighbours. Leaving the middle clears the car and the marks.
 */
#include "game/level/rules/blinkers.hpp"

#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/rules/breach.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/vehicle/cars.hpp"

namespace kb {
namespace {

constexpr auto kSwitchOff = "StopBlinker";

bool wasEntered(const Ref<TurnSubColliders>& arm) { return arm && arm->enterFromThisSide; }

} // namespace

void Blinkers::StartBlinker() {
    // A press while the overlay is lit only switches it off, and reports nothing.
    if (myChild->activeSelf()) return StopBlinker();
    // This must come before this side is lit: the other side's stop also calls the car's shared
    // StopBlinker, which would cut off a tick that had just begun.
    if (otherBlinker) otherBlinker->StopBlinker();
    invoke(kSwitchOff, kOnSeconds, [this] { StopBlinker(); });
    switchIndicator(true);
    if (const AnalyticsParameters level = runningTapBlock(true); !level.empty())
        AnalyticsEvent("tap_screen_button").comboTag().add(level).leavePending();
    ZivFirebaseEventsManager::TapScreenButton(myType == BlinkerType::Left ? "indicator_left" : "indicator_right",
                                              "ingame_screen");
}

void Blinkers::StopBlinker() {
    // A timer left running would silence the other side's tick.
    cancelInvoke(kSwitchOff);
    switchIndicator(false);
}

void Blinkers::switchIndicator(bool on) {
    myChild->setActive(on);
    VehicleControl* vehicle = GameManager::gameManager ? GameManager::gameManager->myCar.get() : nullptr;
    if (!vehicle) return;
    myType == BlinkerType::Left ? vehicle->StartLeftBlinker(on) : vehicle->StartRightBlinker(on);
    if (auto* car = vehicle->object().get<Cars>()) on ? car->StartBlinker() : car->StopBlinker();
}

void BlinkerReward::onTriggerEnter(Collider& other) {
    if (!Rules::isPlayer(other) || myCar) return;
    if (!blinkerTutorialComplete) blinkerTutorialComplete = true;
    myCar = Rules::vehicleOf(other);
    isActive = true;
}

void BlinkerReward::onTriggerExit(Collider& other) {
    if (Rules::isPlayer(other)) forgetCar();
}

void BlinkerReward::forgetCar() {
    myCar = nullptr;
    isActive = false;
    // A mark left behind would pass for the way in at the next crossing.
    for (TurnSubColliders* arm : object().getAllInChildren<TurnSubColliders>()) arm->enterFromThisSide = false;
}

void TurnSubColliders::onTriggerEnter(Collider& other) {
    if (!Rules::isPlayer(other) || !rewardCol) return;
    if (!rewardCol->isActive || !rewardCol->myCar) {
        enterFromThisSide = true;
        return;
    }
    const bool left = rewardCol->myCar->isLeftBlinkerOn;
    const bool right = rewardCol->myCar->isRightBlinkerOn;
    // A car that came in by the right arm has turned left: its left indicator earns the praise,
    // its right one a fine.
    if ((left && wasEntered(rightSide)) || (right && wasEntered(leftSide))) return Rules::verdict(reason2, true);
    // With no indicator on, only a car from straight ahead goes free; with one on, going straight
    // is fined too.
    if (left || right || !wasEntered(straightSide)) fine();
}

void TurnSubColliders::fine() const {
    GameManager* level = GameManager::gameManager.get();
    if (!level || level->isFreeMode) return;
    ScoreManager::UpdateCoinBalance(-ZivGameConstants::BlinkersCoinsPenalty);
    level->totalCreditsDeducted += ZivGameConstants::BlinkersCoinsPenalty;
    Rules::verdict(reason, false);
}

} // namespace kb
