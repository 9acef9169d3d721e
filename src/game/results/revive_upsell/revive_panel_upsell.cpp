/*
 * Offers one car at a time from a saved rotation on the revive panel, as a test drive for videos,
 * a test drive with the all-access pass, or a purchase with coins. Enabling the panel usually
 * moves the rotation on, chooseCar finds the next car that may be offered, and CarName and
 * CarToShow carry it to the button handlers. Each paid video lowers the car's saved count, and the
 * last one begins the test drive. DriveNow and Replay then leave the level, sending their reports
 * and setting the start source before the restart. An empty CarName means that there is no offer.
 */
#include "game/results/revive_upsell/revive_panel_upsell.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/profile.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/tables.hpp"
#include "game/data/test_drive.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level_ui/level_end.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/results/results_state.hpp"
#include "game/results/stage/car_stage.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/shell/back_key.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Given as the end reason when the player leaves the level for a car from this panel.
constexpr auto kAbandoned = "revive_test_drive_abandoned";

// Callers take an empty _CarName in the record to mean that the car is unknown.
const _DynamicCarProperties& recordOf(const std::string& car) { return CarDynamicData::find(car); }

std::string revivePanelSource() {
    return GameManager::isIn(GameManager::AllGameStates::GAMEWIN) ? "endscreen" : "revive";
}

/// A lent car counts one play of the level the player has reached.
void countTestDrivePlay() { TestDrive::countLevelEnd(toLower(GetCurrentChapterName()), lastUnlockedLevel.get()); }

} // namespace

void RevivePanelUpsell::onAwake() {
    if (!_instance) _instance = this;
    // The back key is taken only while the explanation popup is really on show; otherwise it is
    // left to other layers.
    ZivBackButtonHelper::closes(
        BackLayer::ScreenPopup, *this, [this] { return ftuetestDrivePopup && ftuetestDrivePopup->activeInHierarchy(); },
        [this] { CloseFTUETestdrivePopup(); });
    if (stage && view) {
        // The stage places the model; the view draws it over the level.
        stage->placed.subscribe(this, [this](Object& model) {
            // The view is looked at again because the model may be placed long after the
            // subscription.
            if (view) view->show(model);
        });
    }
}

void RevivePanelUpsell::onEnable() {
    if (GameManager::gameManager && GameManager::gameManager->myCar) GameManager::gameManager->myCar->StopVehicle();
    setActiveIfAny(carSpawnArea, true);
    // After a won event the car stands on the car's layer, else on the one the level's cameras leave alone.
    const bool wonEvent = runningKind().isEvent() && GameManager::isIn(GameManager::AllGameStates::GAMEWIN);
    // Set before SetupRightPanel, which puts the car on the stage.
    if (stage) stage->layer = wonEvent ? PLAYER_LAYER : CarCameraSystem::kIntroCharacterLayer;
    if (isTestDriving) countTestDrivePlay();
    // Read again instead of using else, so that a drive which ends with the count above is reset
    // here as well.
    if (!isTestDriving) resetTestDriveVehicles();
    SetupRightPanel();
}

void RevivePanelUpsell::onDisable() {
    setActiveIfAny(carSpawnArea, false);
    // A player who has shown interest in the car keeps the click flag, just as SetupRightPanel
    // keeps the car.
    if (!isInterestShownInCarUpsell) isClickedOnTestDrive = 0;
    if (stage) stage->clear();
}

void RevivePanelUpsell::advanceCounter() {
    const int next = CarUpsellOrderCounter + 1;
    // With 4 cars the counter goes 2, 3, 0. A negative result also starts over at 0.
    CarUpsellOrderCounter = next >= std::ssize(CarUpsellOrder) || next < 0 ? 0 : next;
}

std::string RevivePanelUpsell::chooseCar() {
    const int size = static_cast<int>(CarUpsellOrder.size());
    // The counter is kept between calls, so it may not fit the present rotation; it has to be in
    // range before it is used as an index.
    if (CarUpsellOrderCounter >= size || CarUpsellOrderCounter < 0) CarUpsellOrderCounter = 0;
    // One pass over the rotation at most: with nothing to offer there is no car.
    for (int tried = 0; tried < size; ++tried, advanceCounter(), CarUpsellState = CarUpsellStatus::RESET) {
        const std::string listed(trimmed(CarUpsellOrder[static_cast<std::size_t>(CarUpsellOrderCounter.get())]));
        const std::string car = recordOf(listed)._CarName;
        if (car.empty()) continue;
        const bool owned = keys::carOwned(car);
        if (keys::testDriveUnlocked(car)) {
            Log::info("CAR UPSELL--> {} test drive already unlocked", car);
            continue;
        }
        // The owned car in use is never offered. Another owned car is returned only when
        // isAllCarUpsellUnlocked is set; a car not owned is returned either way.
        if (owned && car == CurrentCar.get()) continue;
        if (!owned || isAllCarUpsellUnlocked) return car;
    }
    return {};
}

void RevivePanelUpsell::SetupRightPanel() {
    // Has to be worked out before SetupCarPanel, because chooseCar reads it to decide about owned
    // cars.
    isAllCarUpsellUnlocked = AreAllCarUpsellUnlocked();
    // Without interest the rotation moves one car on each time the panel is set up; with it, the
    // same car is tried first again.
    if (!isInterestShownInCarUpsell) {
        advanceCounter();
        ZivGameConstants::CarUpsellState = static_cast<int>(CarUpsellStatus::RESET);
    }
    if (stage) stage->clear();
    SetupCarPanel();
}

void RevivePanelUpsell::SetupCarPanel() {
    CarUpsellState = CarUpsellStatus::TEST_DRIVE;
    const std::string car = chooseCar();
    // Both names are set even when no car was found, so the handlers see an empty name and do
    // nothing.
    CarToShow = CarName = car;
    lastLevelUpsellCar = car;
    if (car.empty()) {
        // Nothing left to offer: the stage goes, and so do its buttons.
        setActiveIfAny(carSpawnArea, false);
        return;
    }
    if (stage) stage->show(car);
    currentCarCategory = nameOf(recordOf(car)._CarCategory);
    UpdateDisplay();
    ZivFirebaseEventsManager::Dispaly_revive_TestDrive(CarName, "shown");
}

int RevivePanelUpsell::videosDue() const {
    const _DynamicCarProperties& car = recordOf(CarName);
    return keys::testDriveVideosLeft(car._CarName, car._TestDriveAdsValue);
}

void RevivePanelUpsell::UpdateDisplay() {
    const _DynamicCarProperties& car = recordOf(CarName);
    const bool owned = keys::carOwned(car._CarName);
    setActiveIfAny(UnlockedCarPanel, owned);
    setActiveIfAny(iApUpsellPanel, false);
    setActiveIfAny(driveNowPanel, false);
    // For a car not yet owned exactly one of the two test drive buttons shows, chosen by the pass.
    // An owned car shows neither of them, nor the coin price.
    setActiveIfAny(TestDriveWatchAdButton, !owned && !AllAccessPassOwned);
    setActiveIfAny(TestDriveWithoutAdButton, !owned && AllAccessPassOwned);
    setActiveIfAny(CoinPurchasePanel, !owned && car._UnlockByCoin);
    if (priceText) priceText->setNumber(car._CoinValue);
    if (carNameText) carNameText->setText(car._DisplayName);
    if (!owned) UpdateTestDriveButtonText();
}

void RevivePanelUpsell::UpdateTestDriveButtonText() {
    if (testDriveText) testDriveText->setNumber(videosDue());
    if (ftueVideosText) ftueVideosText->setKey("TestDrive.Info.Text", {std::to_string(videosDue())});
}

bool RevivePanelUpsell::explainFirst() {
    // The saved key's existence is the whole test, so the explanation opens once per player and
    // not once per car.
    if (ftueTestDrive.exists()) return false;
    UpdateTestDriveButtonText();
    setActiveIfAny(ftuetestDrivePopup, true);
    ZivFirebaseEventsManager::Dispaly_TestDrive_Info(CarName, "shown");
    // Has to be set here: the popup's own button calls WatchAdForTestDrive, which would otherwise
    // open the popup again instead of asking for a video.
    ftueTestDrive = 1;
    return true;
}

void RevivePanelUpsell::WatchAdForTestDrive() {
    // When the explanation opens, this tap is used up by it and no video is requested.
    if (CarName.empty() || explainFirst()) return;
    // Taken at the time of asking and passed on, so the tally starts from the count that the
    // player saw.
    const int remaining = videosDue();
    rewardsystemClickedFrom = "end_screen";
    isInterestShownInCarUpsell = false;
    const std::string placement = GetTestDrivelPlacementIdRevive();
    // Nothing is counted or set until a video has paid.
    requestRewardedVideo(this,
                         {.placement = placement, .from = "end_screen", .onWatched = [this, remaining](AdsType paidBy) {
                              TestDriveCarbyAds(paidBy, remaining);
                          }});
}

void RevivePanelUpsell::TestDriveCarbyAds(AdsType paidBy, int videosLeftWhenAsked) {
    const _DynamicCarProperties& car = recordOf(CarName);
    if (car._CarName.empty()) return;
    // The difference is the number of videos already watched: a car that needs 3, with 2 still
    // due, passes 1.
    const VideoTally tally = VideoTally::count(kTestDriveTally, paidBy, car._TestDriveAdsValue - videosLeftWhenAsked);
    isClickedOnTestDrive = 1;
    isTestDriveCarFromGarage = false;
    const int left = videosDue() - 1;
    // A car that needs 3 videos with 3 due has 2 left after this one, and the attempt is counted
    // as 3 - 2 = 1. Were the saved count already 0, left would be -1 and 0 is stored.
    const int stored = std::max(left, 0);
    const UnlockDetails details{.action = tally.action(),
                                .item_type = "test_drive",
                                .source = revivePanelSource(),
                                .item_category = CurrentCarCategory.get(),
                                .item_name = car._CarName,
                                .item_no = std::to_string(Last_Current_Index + 1),
                                .type = GetTestDrivelPlacementIdRevive()};
    // The count goes on a copy, so the unlock report further down does not carry it.
    UnlockDetails attempt = details;
    attempt.count = std::to_string(car._TestDriveAdsValue - stored);
    ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent(attempt);
    keys::testDriveVideosLeft(car._CarName) = stored;
    // Every paid video reports an attempt and saves the count; only the last one goes past this
    // line to begin the drive.
    if (left >= 1) return UpdateTestDriveButtonText();

    TestDrive::begin(car._CarName);
    CarToShow = car._CarName;
    LastChapterPlayed = GetCurrentChapterName();
    VideoTally::take(kTestDriveTally);
    UnlockDetails unlocked = details;
    unlocked.coins_spent = "video";
    ZivFireBaseHelper::UnlockItemFirebaseEvent(unlocked);
    ZivFirebaseEventsManager::Dispaly_revive_TestDrive(CarName, "tap");
    // Comes last because it restarts the level; the drive and its reports must be settled by then.
    DriveNow("testdrive");
}

void RevivePanelUpsell::logPass() const {
    ZivFireBaseHelper::UnlockItemFirebaseEvent({.action = "all_access_pass",
                                                .item_type = "test_drive",
                                                .source = revivePanelSource(),
                                                .item_category = CurrentCarCategory.get(),
                                                .item_name = CarName,
                                                .item_no = std::to_string(Last_Current_Index + 1)},
                                               true);
    ZivFirebaseEventsManager::Dispaly_revive_TestDrive(CarName, "tap");
}

void RevivePanelUpsell::TestdriveWithOutAd() {
    if (CarName.empty() || explainFirst()) return;
    logPass();
    // The pass lends the car with the same books as the last video: a car to go back to, and no videos due.
    TestDrive::begin(CarName);
    DriveNow("testdrive");
}

void RevivePanelUpsell::FTUETEstDriveWatchAd() {
    ZivFirebaseEventsManager::Dispaly_TestDrive_Info(CarName, "tap", "lets_go");
    setActiveIfAny(ftuetestDrivePopup, false);
    // The explanation has been seen by now, so this goes straight to the video. A pass owner gets
    // the same steps as TestdriveWithOutAd, without its check.
    if (!AllAccessPassOwned) return WatchAdForTestDrive();
    logPass();
    TestDrive::begin(CarName);
    DriveNow("testdrive");
}

void RevivePanelUpsell::CloseFTUETestdrivePopup() {
    ZivFirebaseEventsManager::Dispaly_TestDrive_Info(CarName, "tap", "close");
    // Closing does not undo ftueTestDrive, so the next tap on the button asks for the video
    // directly.
    setActiveIfAny(ftuetestDrivePopup, false);
}

std::string RevivePanelUpsell::GetSource(const std::string& button) {
    // The button "replay" with a suffix of "_x" gives "revive_replay_x".
    return "revive_" + button + runningKind().analytics.reviveSuffix;
}

void RevivePanelUpsell::DriveNow(const std::string& type) {
    isTestDriving = true;
    // Both reports go out before the event type is reset, while the level being left is still the
    // running one.
    ZivFirebaseEventsManager::EndLevel(kAbandoned);
    ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(kAbandoned);
    if (gameMode.get() != GameMode::Safari) {
        isFreeDriveRestart = true;
        // GetSource reads the running kind's suffix, so it has to be called before the resets
        // below. Safari keeps its earlier source and is not marked as a free drive restart.
        replayComingFrom = startLevelSource = GetSource(type);
    }
    ResetSpecialEventSubType();
    ResetSpecialEventType();
    if (LevelDataManager::instance) LevelDataManager::instance->RestartFreeDrive();
}

void RevivePanelUpsell::CoinPurchaseButton() {
    const _DynamicCarProperties& car = recordOf(CarName);
    if (car._CarName.empty() || !car._UnlockByCoin) return;
    const std::string source = revivePanelSource();
    const AnalyticsParameters data = {
        {"popup_type", "coins"}, {"source", source}, {"car_name", car._CarName}, {"number", Last_Current_Index + 1}};
    // Read before the spending, since the callback runs when the price is already being dealt
    // with.
    const int balanceBefore = ScoreManager::GetCoinBalance();
    spendOrHandOff({.reason = "NoCoins.vehicle",
                    .price = car._CoinValue,
                    .eventData = data,
                    .carName = car._CarName,
                    .fromLevelEnd = true},
                   [&](const std::string& spendType) {
                       links::setUserProperty("total_coins_spent", std::to_string(balanceBefore));
                       Profile::CarsOwned = Profile::CarsOwned + 1;
                       ZivFireBaseHelper::UnlockItemFirebaseEvent({.item_type = "car",
                                                                   .source = source,
                                                                   .item_category = CurrentCarCategory.get(),
                                                                   .item_name = toLower(car._CarName),
                                                                   .item_no = std::to_string(Last_Current_Index + 1),
                                                                   .type = "car_coins",
                                                                   .count = std::to_string(car._CoinValue),
                                                                   .coins_spent = spendType});
                       UnlockCar(car._CarName);
                   });
    // Ownership is the sign that the purchase went through. If the player was handed off for want
    // of coins, the panel and any test drive stay as they were.
    if (!keys::carOwned(car._CarName)) return;
    // Bought: whatever test drive it had is over, and the player keeps the car.
    if (TestDrive::running() && TestDrive::car() == car._CarName) keys::testDriveCarSelected = false;
    isTestDriving = false;
    isInterestShownInCarUpsell = false;
    resultsState().isTestDriveUnlockedFromRevivePanel = false;
    oldCarName = car._CarName;
    keys::testDriveLevelsPlayed(car._CarName) = 0;
    keys::testDriveUnlocked(car._CarName) = false;
    // The unlocked panel stands in only where there is no drive-now panel; otherwise it is hidden
    // in favour of that one.
    setActiveIfAny(UnlockedCarPanel, !driveNowPanel);
    setActiveIfAny(driveNowPanel, true);
    setActiveIfAny(iApUpsellPanel, false);
    setActiveIfAny(CoinPurchasePanel, false);
    setActiveIfAny(TestDriveWatchAdButton, false);
    setActiveIfAny(TestDriveWithoutAdButton, false);
}

void RevivePanelUpsell::DriveNowUnlockedCar() {
    if (CarToShow.empty()) return;
    SetCurrentVehicle(CarToShow);
    Replay();
}

void RevivePanelUpsell::ActualDriveNow() {
    if (CarName.empty()) return;
    // Unlike DriveNowUnlockedCar, this drives the car in CarName and also sends the report on the
    // abandoned level's controls.
    SetCurrentVehicle(CarName);
    ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(kAbandoned);
    Replay();
}

void RevivePanelUpsell::CHnageCarCheat() {
    advanceCounter();
    SetupRightPanel();
}

void RevivePanelUpsell::DetectWhatToShowInRightPanel() {
    // Clears the stage and draws the offer again without moving the rotation on first.
    if (stage) stage->clear();
    SetupCarPanel();
}

void RevivePanelUpsell::SetDrivingText(ui::Text& text) { text.setKey("Garage.Driving.Button"); }

void RevivePanelUpsell::Replay() {
    GAHelper::LogEvent("game_over_replay");
    const LevelKind& kind = runningKind();
    // A provisional source for a kind that takes the replay itself on the next line; the branches
    // further down replace it.
    startLevelSource = "revive_panel";
    // The running kind is asked first and told whether the level was won. True means that it has
    // started something, so nothing else may restart the level.
    if (kind.own().replayOrNext(GameManager::isIn(GameManager::AllGameStates::GAMEWIN))) return;
    if (kind.isEvent() || gameMode.get() == GameMode::FREE_DRIVE || gameMode.get() == GameMode::Safari) {
        isFreeDriveRestart = true;
        // Taken before the event resets for the same reason as in DriveNow.
        replayComingFrom = startLevelSource = GetSource("replay");
        if (kind.isEvent()) {
            ResetSpecialEventSubType();
            ResetSpecialEventType();
        }
        if (LevelDataManager::instance) LevelDataManager::instance->RestartFreeDrive();
        return;
    }
    // Only an ordinary lesson gets this far, and its source tells a win from a loss.
    replayComingFrom = startLevelSource = Level_win_lose ? "Win Screen" : "Lose Screen";
    LevelEnd::replay(replayComingFrom);
}

} // namespace kb
