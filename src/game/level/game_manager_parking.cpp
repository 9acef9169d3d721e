/*
 * Leads the player through the parking spots in order and decides when the last one wins the
 * level. InitCheckpoints numbers the spots and shows the first; from then on each report to Parked
 * may complete a spot, reveal the next and serve the passengers. A spot's enabled flag is the
 * shared record of progress: enabled means still to do, disabled means done. The object's active
 * flag only says whether the spot is shown.
 */
#include "engine/core/faults.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/level/rules/time_trail.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

/// Metres a second.
constexpr float kParkedSpeed = 0.2f;
constexpr float kArrowHeight = 5;

/// A car that came in from the far end has its door on the spot's other side.
void turnToSuit(PSCharacterAnimationSettings& stop, const Object& car) {
    Object& spot = stop.object();
    // Nothing to do unless the spot's right axis points the way the car faces. On level ground the
    // half turn reverses that axis, so a second call with the car unmoved changes nothing.
    if (glm::dot(spot.right(), car.forward()) <= 0) return;
    spot.setRotation(angleAxis(180, kUp) * spot.rotation());
    stop.Entry_Exit_side = stop.Entry_Exit_side == VehicleSide::LEFT ? VehicleSide::RIGHT : VehicleSide::LEFT;
}

/// Null if passengers don't get in there.
PSCharacterAnimationSettings* pickUpAt(const MainParker& spot) {
    auto* stop = spot.object().get<PSCharacterAnimationSettings>();
    return stop && stop->parkType == ParkingType::ENTER ? stop : nullptr;
}

} // namespace

void GameManager::InitCheckpoints() {
    // Empty entries go first, so that the numbers run without gaps and match the indexes; the
    // methods below use the entries without a null check.
    std::erase_if(allParkings, [](const Ref<MainParker>& spot) { return !spot; });
    if (allParkings.empty()) return Faults::report(Fault::Kind::Unwired, object().path() + " has no parking spots");
    for (int number = 0; number < std::ssize(allParkings); ++number) {
        allParkings[number]->myParkingNumber = number;
        if (number > 0) allParkings[number]->object().setActive(false);
    }
    headFor(*allParkings.front());
}

void GameManager::headFor(MainParker& spot) {
    spot.object().setActive(true);
    currentParkingspot = spot.object();
    if (!arrow) return;
    arrow->setPosition(spot.object().position() + kArrowHeight * kUp);
    arrow->setActive(true);
}

void GameManager::Parked(int parkingNumber, const std::string& message, bool isCheckpoint) {
    // Recorded even for a report that is then ignored.
    currentParkingNumber = parkingNumber;
    if (currentGameState != AllGameStates::INGAME || !hasSpot(parkingNumber)) return;

    // A bus reports its last bay over and over while the passengers leave; only the first report acts.
    const bool counts = isCheckpoint || (myCarRigidbody && myCarRigidbody->speed() < kParkedSpeed);
    // A checkpoint counts at any speed, while a parking bay needs the car slower than 0.2 metres a
    // second.
    if (counts && !isSpotDone(parkingNumber)) {
        if (!message.empty()) HudLink::praise(Localisation::text(message));
        // Spots are completed in order: number 2 needs number 1 done, and number 0 needs nothing
        // before it.
        if (parkingNumber == 0 || isSpotDone(parkingNumber - 1)) completeSpot(parkingNumber);
        if (!isCheckpoint) servePassengersAt(*allParkings[parkingNumber]);
        // Calls the next stop's passengers forward, unless this spot is itself a pick-up. Past the
        // last spot the number is out of range and is ignored.
        if (!pickUpAt(*allParkings[parkingNumber])) CheckParkingSpotType(parkingNumber + 1);
    }

    // Tested on each accepted report, not just the one that completes a spot, so a repeat from the
    // last bay can still bring the win if the flow then allows it.
    const bool allDone = std::ranges::none_of(allParkings, [](const auto& spot) { return spot->enabled(); });
    if (allDone && flow_->isWonAtLastSpot()) declareWin();
}

bool GameManager::hasSpot(int number) const { return number >= 0 && number < std::ssize(allParkings); }

bool GameManager::isSpotDone(int number) const { return !allParkings[number]->enabled(); }

void GameManager::completeSpot(int number) {
    MainParker& spot = *allParkings[number];
    spot.setEnabled(false);
    const int next = number + 1;
    // The last spot stays shown, so it can go on reporting; declareWin hides it.
    if (!hasSpot(next)) return setActiveIfAny(arrow, false);
    if (isSpotDone(next)) return;

    headFor(*allParkings[next]);
    if (auto* fleet = multiParkingLevel ? object().get<TimeTrail>() : nullptr) fleet->carchanging(next);
    const MainParker& upNext = *allParkings[next];
    if (!spot._checkpoint && upNext.showReversePointer) {
        MainParker::EnablePointer.raise(upNext.refrence_for_compass ? upNext.refrence_for_compass
                                                                    : Ref<Object>(upNext.object()));
    }
    // Hidden but kept, since Parked still reads this spot's passenger settings afterwards.
    spot.object().setActive(false);
}

void GameManager::servePassengersAt(MainParker& spot) {
    auto* stop = spot.object().get<PSCharacterAnimationSettings>();
    // Set even when the spot has no settings, so that those of an earlier stop don't linger.
    if (CharacterManager::instance) CharacterManager::instance->currentSettingsFromParking = stop;
    if (!stop) return;
    if (stop->parkType == ParkingType::ENTER) flow_->pickUpPassengers();
    if (stop->parkType == ParkingType::EXIT) {
        // The spot is turned before the flow lets anyone out, so the drop-off finds the final
        // side. The body exists here, because a spot that is no checkpoint counts only when there
        // is one.
        turnToSuit(*stop, myCarRigidbody->object());
        flow_->dropOffPassengers();
    }
}

void GameManager::CheckParkingSpotType(int parkingNumber) {
    if (!hasSpot(parkingNumber)) return;
    if (auto* stop = pickUpAt(*allParkings[parkingNumber])) flow_->sendPassengersTo(*stop);
}

} // namespace kb
