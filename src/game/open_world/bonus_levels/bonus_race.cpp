/*
 * Runs a bonus level's hunt or race, from the instruction panel to the finish line. Closing the
 * panel switches on a race's countdown, which frees the rival at its end; the finish line holds
 * the rival beforehand, ranks both cars by distance and settles the winner in isRaceWon. The
 * pieces find the rival through raceAiCar, and the panel tells a race from a hunt by the current
 * level's collectible flag.
 */
#include "game/open_world/bonus_levels/bonus_race.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_progress.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/traffic/smart_ai_car.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

const std::optional<BonusLevelData>& current() { return BonusLevelHandler::Instance().CurrentBonusLeveData(); }

bool isRace() { return current() && !current()->isCollectibleAvailableInThisLevel; }

void holdStill(SAICSmartAICar& car, bool held) {
    if (RigidBody* body = car._rigidBody()) body->setKinematic(held);
}

} // namespace

SAICSmartAICar* raceAiCar() { return findOfType<SAICSmartAICar>(Search::IncludeInactive); }

void BonusCollectible::onTriggerEnter(Collider& other) {
    if (!GameManager::isIn(GameManager::AllGameStates::INGAME) || !other.hasTag(PLAYER_TAG)) return;
    if (particleEffect) particleEffect.instantiate(object().pose());
    // Without a UI to count it the item stays in place, so an item is removed only once it has
    // been counted.
    if (!UIManager::ui) return;
    UIManager::ui->UpdateCollectibleCount();
    object().destroy();
}

void BonusRaceWinnerDetector::onStart() {
    // The rival is held 3 s after the start and the first ranking comes at 3 + 2 = 5 s, then one a
    // second. The countdown lets the rival go 4 s after it begins, so the hold has to land before
    // that: a later one would freeze the rival again with no countdown left to free it.
    constexpr float kSettleSeconds = 3, kFirstTick = 2, kTick = 1;
    invoke("DetectRacingVehicles", kSettleSeconds, [this] {
        DetectRacingVehicles();
        invokeRepeating("DetectVehiclePositions", kFirstTick, kTick, [this] { DetectVehiclePositions(); });
    });
}

void BonusRaceWinnerDetector::DetectRacingVehicles() {
    const Cars* player = findOfType<Cars>();
    playerCar = player ? &player->object() : nullptr;
    SAICSmartAICar* ai = raceAiCar();
    AICar = ai ? &ai->object() : nullptr;
    if (ai) holdStill(*ai, true);
}

void BonusRaceWinnerDetector::DetectVehiclePositions() {
    // A tick with either car missing is spent on finding both again; ranking waits for the next
    // tick.
    if (!playerCar || !AICar) {
        const Cars* player = findOfType<Cars>();
        playerCar = player ? &player->object() : nullptr;
        const SAICSmartAICar* ai = raceAiCar();
        AICar = ai ? &ai->object() : nullptr;
        return;
    }
    const Vec3 finish = object().position();
    if (!RaceStatManaer::instance) return;
    RaceStatManaer::instance->FindPlayerRank(distance(playerCar->position(), finish),
                                             distance(AICar->position(), finish));
}

void BonusRaceWinnerDetector::onTriggerEnter(Collider& other) {
    // A car crosses the line with its body: the sensors that the rival carries reach far ahead of it.
    if (other.isTrigger()) return;
    const bool isAi = other.hasTag(kRaceCarTag);
    // The first car settles the result for good. If the player crosses and the rival follows,
    // isRaceWon stays true, but the rival is still stopped below.
    if (!winnerDetected && (isAi || other.hasTag(PLAYER_TAG))) {
        winnerDetected = true;
        isRaceWon = !isAi;
    }
    if (isAi) stopAiCar();
}

void BonusRaceWinnerDetector::stopAiCar() {
    SAICSmartAICar* ai = raceAiCar();
    if (!ai) return;
    ai->speed = 0;
    ai->setEnabled(false);
    // Disabling the script leaves the body its momentum, so the car may roll on past the line
    // until the routine takes its velocity a second later.
    run(StopBusCompletely());
}

Routine BonusRaceWinnerDetector::StopBusCompletely() {
    constexpr float kStoppedDrag = 10;
    co_await seconds(1);
    SAICSmartAICar* ai = raceAiCar();
    if (!ai) co_return;
    if (RigidBody* body = ai->_rigidBody()) {
        body->setVelocity({});
        body->drag = kStoppedDrag;
    }
}

void RaceStatManaer::onAwake() {
    if (!instance) instance = this;
}

void RaceStatManaer::FindPlayerRank(float distanceOfPlayerCarFromTarget, float distanceOfAICarFromTarget) {
    if (!UIManager::ui || !UIManager::ui->IsOnScreenUIPanelActive() || !playerPositionText) return;
    playerPositionText->setText(distanceOfPlayerCarFromTarget < distanceOfAICarFromTarget ? "1" : "2");
}

void CountDownTimer::onAwake() {
    if (instance && instance.get() != this) return object().destroy();
    instance = this;
}

void CountDownTimer::onStart() {
    // A duplicate must not run a countdown of its own, even if it gets this far after onAwake
    // asked for its destruction.
    if (instance.get() != this) return;
    if (SAICSmartAICar* ai = raceAiCar()) ai->setEnabled(true);
    StartCountDownTimer();
}

void CountDownTimer::StartCountDownTimer() { run(PerformCountDown()); }

Routine CountDownTimer::PerformCountDown() {
    if (UIManager::ui) UIManager::ui->ToggleOnScreenUIPanel(false);
    // Shows 3, 2 and 1 for a second each and leaves counter at 1; "GO" takes the fourth second.
    countDownText->setNumber(counter);
    co_await seconds(1);
    countDownText->setNumber(--counter);
    co_await seconds(1);
    countDownText->setNumber(--counter);
    co_await seconds(1);
    countDownText->setText("GO");
    co_await seconds(1);
    if (UIManager::ui) UIManager::ui->ToggleOnScreenUIPanel(true);
    if (SAICSmartAICar* ai = raceAiCar()) {
        holdStill(*ai, false);
        ai->setEnabled(true);
        // It is on its way, so the lights that hold it let it go again.
        ai->isActive = true;
    }
    object().setActive(false);
}

void PuzzleOverlay::onStart() {
    if (!current()) return;
    AnalyticsEvent("display_tutorial_bonus_puzzle")
        .add("bonus_name", current()->bonusLevelName)
        .add("bonus_level", current()->bonusLevelIndex)
        .add("action", "shown")
        .send();
    introText->setText(
        toUpper(Localisation::format(current()->introTextLocalisationKey, current()->totalCollectibles)));
}

void BonusLevelInstructionPanel::onEnable() {
    const SavedAt<int> seen{kSeenKey, 0, Flush::Later};
    SetLocalisedText();
    // The saved key's existence counts, not its value. On later plays the panel closes at once,
    // which still starts a race's countdown.
    if (seen.exists()) return CloseBonusInstructionPanel();
    seen = 1;
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) {
        level->myCar->StopVehicle();
        holdsTheCar_ = true;
    }
}

void BonusLevelInstructionPanel::SetLocalisedText() {
    if (!isPlayingBonusLevel || !current() || !indicatorText) return;
    indicatorText->setKey(isRace() ? localisationKeyForRacingBonusLevel : localisationKeyForNormalBonusLevel);
}

void BonusLevelInstructionPanel::CloseBonusInstructionPanel() {
    if (isRace() && counDownTimer) counDownTimer->setActive(true);
    object().setActive(false);
    // The exchange comes first in the condition so that the flag is cleared even with no car to
    // start, and a car this panel did not stop is left alone.
    if (GameManager* level = GameManager::gameManager.get();
        std::exchange(holdsTheCar_, false) && level && level->myCar)
        level->myCar->StartVehicle();
}

} // namespace kb
