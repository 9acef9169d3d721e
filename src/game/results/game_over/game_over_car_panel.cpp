/*
 * Offers one car at the level end and carries out what the player does with it: lend it for videos
 * or with the pass, unlock it for videos, buy it for coins, or view it in the garage.
 * `SetupCarPanel` picks the car and copies its record into `car`, which the button handlers and
 * text updates then read, so it has to run before them. Video rewards come back through callbacks
 * that count the ad in a saved tally first and then take one off the videos still due. Once a car
 * is lent, or an unlocked one is driven, `DriveNow` leaves for the next or the same level. The
 * links at the end let other screens refresh this panel while it is open.
 */
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/profile.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/tables.hpp"
#include "game/data/test_drive.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/offers/offer_links.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/results/game_over/game_over_upsell.hpp"
#include "game/results/game_over/test_drive_upsell.hpp"
#include "game/results/results_state.hpp"
#include "game/results/stage/car_stage.hpp"
#include "game/results/upsells/vehicle_upsell.hpp"
#include "game/rewards/crates/crate_car.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kTestDrivePlacement = "test_drive_video_levelend";
constexpr auto kUnlockPlacement = "car_video_levelend";
// One tally serves the test-drive videos of all cars, and is emptied when the last video starts
// the drive.
constexpr auto kTestDriveTally = "TestDrive_AdFill";
constexpr auto kSource = "levelend";

// Buses and cars keep separate saved positions, so changing between the two kinds of vehicle does
// not lose the place in either rotation.
const Saved<int> kBusCounter{"BusUpsellOrderCounter", 0};
const Saved<int> kCarCounter{"CarUpsellOrderCounter", 0};

// Counts down, whatever its key suggests: it starts at the car's full price in videos and reaches
// 0 when the last one is watched. The result is a handle to the saved value, so assigning to it
// saves.
SavedAt<int> unlockVideosLeft(const _DynamicCarProperties& car) {
    return SavedAt<int>{car._CarName + "_NoAdsWatched", car._AdsValue};
}

// Level plays left of a test drive, saved per car. A car with nothing saved yet reads as having
// the full allowance.
SavedAt<int> playsLeft(const _DynamicCarProperties& car) {
    return SavedAt<int>{car._CarName + KEY_TESTDRIVEUNLOCKEDLEVELPLAYEDCOUNT, testDriveLevelsCount.get()};
}

// The tally's name holds the car's name, so videos watched towards one car are not reported for
// another.
std::string unlockTally(const _DynamicCarProperties& car) { return car._CarName + "_Unlock_AdFill"; }

// Fills the fields that attempts and unlocks share. The callers add the action, type, count and
// what was spent, which differ between the ways of getting a car.
UnlockDetails carItem(const _DynamicCarProperties& car, const char* itemType, bool lowerName = false) {
    return {.item_type = itemType,
            .source = kSource,
            .item_category = CurrentCarCategory.get(),
            .item_name = lowerName ? toLower(car._CarName) : car._CarName,
            .item_no = std::to_string(Last_Current_Index + 1)};
}

AnalyticsEvent carEvent(const char* name, const _DynamicCarProperties& car) {
    AnalyticsEvent event(name);
    event.comboTag().add("car_name", car._CarName).add("car_no", car._CarNumbInGarage);
    return event;
}

} // namespace

// Choosing the car.

int GameOver::CarUpsellOrderCounter() const { return upsellBus ? kBusCounter.get() : kCarCounter.get(); }

// A position outside the list goes back to 0, so the rotation wraps and a list that has become
// shorter does no harm. In a list of 5, position 4 is kept and 5 becomes 0.
void GameOver::setCarUpsellOrderCounter(int position) const {
    const TextList& list = upsellBus ? displayBusList : displayCarsList;
    (upsellBus ? kBusCounter : kCarCounter) = position > 0 && position < std::ssize(list) ? position : 0;
}

std::string GameOver::GetCarToShow(CarUpsellStatus state) {
    // A repair offers the car that the level was driven in.
    if (state == CarUpsellStatus::REPAIR) return CurrentCar.get();
    // The coin offer has a rotation of its own, so the saved position used below is left alone.
    if (state == CarUpsellStatus::IAP_COINS) return GameOverVehicleUpsellManager::nextVehicle();
    // The list follows the current car, while the counter is read and written by `upsellBus`. The
    // two must agree, or a position in one list would be applied to the other.
    const bool bus = IsBusCategory(CarDynamicData::find(CurrentCar)._CarCategory, CurrentCar);
    const bool allOwned = bus ? AreAllBusUpsellUnlocked() : AreAllCarUpsellUnlocked();
    const TextList& list = bus ? displayBusList : displayCarsList;
    const auto [chosen, next] = walkRotation(list, CarUpsellOrderCounter(), [allOwned](const std::string& car) {
        // Once the whole list is owned the filters are dropped. Otherwise each entry would be
        // refused as unlocked and the panel would stay empty.
        if (allOwned) return true;
        if (car == CurrentCar.get() || isCarUnlocked(car)) return false;
        const _DynamicCarProperties& record = CarDynamicData::find(car);
        if (record._CarName.empty()) return false;
        // A lent car with plays left is skipped, since the player can still drive it. One whose
        // plays are used up is offered again without asking the stage; a car never lent must be
        // one the stage can display.
        const bool lent = keys::testDriveUnlocked(car);
        if (lent && playsLeft(record) >= 1) return false;
        return lent || CarStage::canDisplay(car);
    });
    // The position is saved as soon as a car is chosen, so each call moves the rotation on, even
    // if the car is then not shown.
    setCarUpsellOrderCounter(next);
    return chosen;
}

// The panel.

void GameOver::SetupCarPanel() {
    // The test-drive item is opened before a car is known, which is why the branch without a car
    // has to switch it off again.
    if (upsellHandler) upsellHandler->ShowUpsell(GameOverItem::TestDrive, false, false);
    if (stage) stage->clear();
    // A test drive just ended offers its car to keep, once; otherwise the rotation's next car.
    const std::string tried = VehicleForPurchaseUpsell.get();
    // The tried car must have a record and must not be owned yet. If either fails, the rotation is
    // used as on an ordinary level end.
    const bool offerTried = resultsState().showPurchaseUpsellPostTD && !CarDynamicData::find(tried)._CarName.empty() &&
                            !isCarUnlocked(tried);
    CarToShow = offerTried ? tried : GetCarToShow(CarUpsellStatus::TEST_DRIVE);
    // The order of the tests matters: the stage is asked to show a car only when there is both a
    // name and a stage. A refusal by the stage counts as having no car.
    if (CarToShow.empty() || !stage || !stage->show(CarToShow)) {
        // Nothing left to offer: the panel makes way for the open world.
        Log::info("The level end has no car to offer");
        if (upsellHandler) {
            setActiveIfAny(upsellHandler->upsellItems[static_cast<std::size_t>(GameOverItem::TestDrive)], false);
            setActiveIfAny(upsellHandler->garageSetup, false);
            upsellHandler->ShowUpsell(GameOverItem::OpenWorld, false, false);
        }
        // An empty name tells the code behind `links::levelEndShownCar` that no car is on offer.
        CarToShow.clear();
        return;
    }
    // The record is copied before the faces and texts are filled, because the update calls below
    // read `car` and not `CarToShow`.
    car = CarDynamicData::find(CarToShow);
    currentCarCategory = nameOf(car._CarCategory);
    lastLevelUpsellCar = CarToShow;
    if (carNameText) carNameText->setText(car._DisplayName);
    AnalyticsEvent(isBonusLevelPlayed ? "display_levelend_rightpanel_bonus_level" : "display_levelend_rightpanel")
        .add("content_name", GetCurrentChapterName())
        .level()
        .source(kSource)
        .action("shown")
        .add("item_name", CarToShow)
        .add("item_type", "testdrive")
        .send();
    // The flag holds the real decision just while the upsell writes its texts, then drops. The
    // offer to keep the tried car is thus made once, and the next setup goes back to the rotation.
    resultsState().showPurchaseUpsellPostTD = offerTried;
    if (TestDriveUpsell::_instance) TestDriveUpsell::_instance->ShowLocalisedTexts();
    resultsState().showPurchaseUpsellPostTD = false;
    if (nextButtonGraphic) nextButtonGraphic->color = yellowButton;
    UpdateCarUpsellDisplayUI();
    UpdateTestDriveButtonText();
    UpdateTextLocalisation();
}

void GameOver::SetupRightPanelSimulateNext() {
    isInterestShownInCarUpsell = false;
    if (stage) stage->clear();
    SetupCarPanel();
}

void GameOver::SetupRightPanelSimulatePrevious() {
    isInterestShownInCarUpsell = false;
    SetupCarPanel();
}

// Decides the face afresh from saved state each time, so it can be called after a video, a
// purchase or a closed popup without knowing what changed.
void GameOver::UpdateCarUpsellDisplayUI() {
    if (car._CarName.empty()) return;
    if (isCarUnlocked(car._CarName)) return showUnlockedFace();
    setActiveIfAny(iApUpsellPanel, false);
    setActiveIfAny(TestDrivePanel, true);
    setActiveIfAny(LockedCarPanel, false);
    setActiveIfAny(UnlockedCarPanel, false);
    // The pass lends the car without a video; the coin price shows only where coins buy it.
    setActiveIfAny(testDriveVideoButton, !AllAccessPassOwned);
    setActiveIfAny(testDriveFreeButton, AllAccessPassOwned);
    // After a test drive the tuning says which ways of keeping the car are offered.
    const bool purchase = TestDriveUpsell::_instance && TestDriveUpsell::_instance->showsPurchase();
    // The video button needs a car sold for videos with at least one still due. After a test drive
    // the tuning value must also be 1; on an ordinary offer the tuning is not looked at.
    setActiveIfAny(unlockVideoButton, car._UnlockByAds && unlockVideosLeft(car) > 0 &&
                                          (!purchase || PurchaseUsingVideoPostTestDrive == 1));
    setActiveIfAny(coinPurchaseButton, car._UnlockByCoin && (!purchase || PurchaseUsingCoinPostTestDrive == 1));
    if (coinPriceText) coinPriceText->setNumber(car._CoinValue);
    // The deal card gets the same record as the buttons, so both describe one car.
    if (vehicleCard) vehicleCard->AssignData(car);
}

void GameOver::showUnlockedFace() {
    setActiveIfAny(LockedCarPanel, false);
    setActiveIfAny(TestDrivePanel, false);
    setActiveIfAny(UnlockedCarPanel, true);
    setActiveIfAny(iApUpsellPanel, false);
}

void GameOver::UpdateTestDriveButtonText() {
    if (!TestDriveWatchAdButtonText || car._CarName.empty()) return;
    // A finished test drive leaves 0 saved, but a new one still costs a video, so the label shows
    // at least 1.
    const int left = std::max(keys::testDriveVideosLeft(car._CarName, car._TestDriveAdsValue).get(), 1);
    TestDriveWatchAdButtonText->setKey(left > 1 ? "Videos.Text" : "Video.Text", {std::to_string(left)});
}

void GameOver::UpdateTextLocalisation() {
    if (car._CarName.empty()) return;
    // These are the videos that unlock the car for good, not those for a test drive. Zero and one
    // both take the singular text.
    const int videos = unlockVideosLeft(car);
    if (NoOfVideos) NoOfVideos->setKey(videos < 2 ? "Video.Text" : "Videos.Text", {std::to_string(videos)});
    const int plays = testDriveLevelsCount;
    if (TestDriveInfo)
        TestDriveInfo->setKey(plays == 1 ? "LevelEnd.TestDriveLevel.Text" : "LevelEnd.TestDriveLevels.Text",
                              {std::to_string(plays)});
}

// Test drives.

void GameOver::WatchAdForTestDrive() {
    if (car._CarName.empty()) return;
    panelEvent()
        .add("item_type", "testdrive")
        .action("tap")
        .chapter()
        .level()
        .add("item_name", toLower(car._CarName))
        .add("item_no", currentCarPositionInThatCategory + 1)
        .source(kSource)
        .add("session", SessionCounter.get())
        .addIf(isTestDriving, "button_name", "drive_now")
        .add("item_category", currentCarCategory)
        .send();
    // A count left at 0 by an earlier test drive makes this video the last one due.
    const int left = std::max(keys::testDriveVideosLeft(car._CarName, car._TestDriveAdsValue).get(), 1);
    // Videos already watched before this one. For a car that needs 3 with 2 left it is 1. The
    // floor at 0 covers a car whose record asks for no videos, where 0 - 1 would be negative.
    const int earlier = std::max(car._TestDriveAdsValue - left, 0);
    rewardsystemClickedFrom = "end_screen";
    isInterestShownInCarUpsell = true;
    // The ad is counted before `TestDriveCarbyAds` runs, because that method loads the tally to
    // report which kinds of ad were watched.
    requestRewardedVideo(
        this, {.placement = kTestDrivePlacement, .from = "end_screen", .onWatched = [this, earlier](AdsType watched) {
                   testDriveAdType_ = watched;
                   VideoTally::count(kTestDriveTally, watched, earlier);
                   TestDriveCarbyAds();
               }});
}

void GameOver::TestDriveCarbyAds() {
    if (car._CarName.empty()) return;
    isClickedOnTestDrive = 1;
    resultsState().isTestDriveUnlockedFromLevelEnd = true;
    isTestDriveCarFromGarage = false;
    // The same floor of 1 as when the video was requested, less the one just watched. With 3 due,
    // 2 are left and the attempt is reported as number 3 - 2 = 1.
    const int left = std::max(keys::testDriveVideosLeft(car._CarName, car._TestDriveAdsValue).get(), 1) - 1;
    const VideoTally tally = VideoTally::load(kTestDriveTally);
    UnlockDetails attempt = carItem(car, "test_drive");
    attempt.action = tally.action();
    attempt.type = kTestDrivePlacement;
    attempt.count = std::to_string(car._TestDriveAdsValue - left);
    ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent(attempt);
    // The new count is saved before the panel is refreshed, since the button text reads it back
    // from there.
    keys::testDriveVideosLeft(car._CarName) = left;
    if (left > 0) {
        UpdateTestDriveButtonText();
        return UpdateCarUpsellDisplayUI();
    }
    // Reached with no videos left. The drive begins before the events are sent, and `DriveNow`
    // comes last because it leaves this screen.
    TestDrive::begin(car._CarName);
    AnalyticsEvent("test_drive_video")
        .add("car_name", car._CarName)
        .add("car_no", car._CarNumbInGarage)
        .chapter()
        .level()
        .source("end_screen")
        .add("session", SessionCounter.get())
        .add("gameplays", GamePlayCounter.get())
        .add("video_cumulative", car._TestDriveAdsValue)
        .add("vehicle_category", currentCarCategory)
        .send();
    // Empties the saved tally so the next test drive counts from nothing. The events below still
    // use the copy loaded earlier.
    VideoTally::take(kTestDriveTally);
    ZivFirebaseEventsManager::UnlockItemEventCustom(
        {{"count_rv", std::to_string(tally.videos)}, {"count_interstitials_ads", std::to_string(tally.interstitials)}},
        ZivFirebaseEventsManager::UnlockStage::Unlock);
    UnlockDetails details = carItem(car, "test_drive");
    details.action = tally.action();
    details.type = kTestDrivePlacement;
    details.count = std::to_string(car._TestDriveAdsValue);
    details.coins_spent = "video";
    ZivFireBaseHelper::UnlockItemFirebaseEvent(details);
    DriveNow();
}

void GameOver::UnlockTestDriveByAds() {
    // The condition itself starts the test drive. If it cannot begin, nothing is reported and the
    // player stays on the panel.
    if (car._CarName.empty() || !TestDrive::begin(car._CarName)) return;
    resultsState().isTestDriveUnlockedFromLevelEnd = true;
    isTestDriveCarFromGarage = false;
    carEvent("test_drive_video", car)
        .source("end_screen")
        .add("car_category", currentCarCategory)
        .add("video_watch_cumulatiive", car._AdsValue)
        .add("video_count", std::to_string(car._TestDriveAdsValue))
        .send();
    UnlockDetails details = carItem(car, "test_drive");
    details.action = "testdrive";
    details.type = kTestDrivePlacement;
    details.count = std::to_string(car._TestDriveAdsValue);
    details.coins_spent = "all_access_pass";
    ZivFireBaseHelper::UnlockItemFirebaseEvent(details);
    DriveNow();
}

// The shared last step of the test drives and of driving an unlocked car. The car to drive has to
// be settled before this call, which only reports the tap and picks the level.
void GameOver::DriveNow() {
    panelEvent()
        .addIf(!isTestDriving, "drive", "tap")
        .button(isTestDriving ? "test_drive" : "drive_now")
        .action("tap")
        .chapter()
        .level()
        .add("car_name", toLower(car._CarName))
        .add("car_number", currentCarPositionInThatCategory + 1)
        .source(kSource)
        .add("item_type", "test_drive")
        .add("session", SessionCounter.get())
        .add("gameplays", GamePlayCounter.get())
        .add("vehicle_category", currentCarCategory)
        .send();
    // Going on needs a win and a visible Next button; a loss, or a win with Next hidden, plays the
    // same level again. A bonus level always goes on, whatever its result.
    const bool nextShown = nextButton && nextButton->activeInHierarchy();
    if (isBonusLevelPlayed || (nextShown && Level_win_lose)) return OpenNextLevel();
    Replay();
}

// Unlocks.

void GameOver::WatchVideoButton() {
    // With no videos due there is nothing left to earn, so no ad is requested.
    if (car._CarName.empty() || unlockVideosLeft(car) < 1) return;
    panelEvent()
        .action("tap")
        .add("item_type", "car")
        .add("videos", car._AdsValue)
        .chapter()
        .level()
        .add("item_name", car._CarName)
        .add("item_no", currentCarPositionInThatCategory + 1)
        .source(kSource)
        .add("item_category", currentCarCategory)
        .send();
    rewardsystemClickedFrom = "garage";
    // Taken before the ad runs, while the saved count still leaves it out: a car priced at 5
    // videos with 3 left gives 2.
    const int earlier = car._AdsValue - unlockVideosLeft(car);
    // The order inside matters: the tally is counted, then the unlock step loads it and lowers the
    // videos left, and last the text shows the lowered number.
    requestRewardedVideo(this, {.placement = kUnlockPlacement, .onWatched = [this, earlier](AdsType watched) {
                                    testDriveAdType_ = watched;
                                    VideoTally::count(unlockTally(car), watched, earlier);
                                    UnlockCarbyAds();
                                    UpdateTextLocalisation();
                                }});
}

void GameOver::UnlockCarbyAds() {
    const int left = unlockVideosLeft(car);
    if (car._CarName.empty() || left < 1) return;
    // Includes the video just watched. At a price of 5 with 3 left this is number 3; with 1 left
    // it is number 5, the one that unlocks the car.
    const int watched = car._AdsValue - left + 1;
    carEvent("car_unlock_by_watchvideo", car)
        .chapter()
        .level()
        .add("video_count", watched)
        .add("vehicle_category", currentCarCategory)
        .send();
    const VideoTally tally = VideoTally::load(unlockTally(car));
    UnlockDetails attempt = carItem(car, "car");
    attempt.action = tally.action();
    attempt.type = kUnlockPlacement;
    attempt.count = std::to_string(watched);
    ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent(attempt);
    unlockVideosLeft(car) = left - 1;
    // `left` is the count before this video, so 2 or more means that at least one is still due.
    // Progress is saved by now and the unlock waits.
    if (left >= 2) return;
    // A running test drive is closed first, so that the car becomes current as the player's own
    // and not as a lent one.
    TestDrive::end();
    UnlockCar(car._CarName);
    showUnlockedFace();
    SetCurrentVehicle(car._CarName);
    carEvent("car_unlock", car)
        .chapter()
        .level()
        .source("end_screen")
        .add("session", SessionCounter.get())
        .add("gameplays", GamePlayCounter.get())
        .add("videos", car._AdsValue)
        .add("vehicle_category", currentCarCategory)
        .send();
    UnlockDetails details = carItem(car, "car", true);
    details.action = tally.action();
    details.type = kUnlockPlacement;
    details.count = std::to_string(car._AdsValue);
    details.coins_spent = "video";
    ZivFireBaseHelper::UnlockItemFirebaseEvent(details);
}

void GameOver::CoinPurchaseButton() {
    if (car._CarName.empty()) return;
    panelEvent()
        .action("tap")
        .add("item_type", "car")
        .level()
        .add("item_name", toLower(car._CarName))
        .add("item_no", Last_Current_Index + 1)
        .source("endscreen")
        .add("item_category", currentCarCategory)
        .add("coins", car._CoinValue)
        .send();
    // The tap is reported even when the car is not sold for coins, but a price below 1 never
    // reaches the purchase.
    if (!car._UnlockByCoin || car._CoinValue < 1) return;
    // A copy, so that the purchase and the events after it keep naming the same car even if the
    // panel's record changes meanwhile.
    const _DynamicCarProperties bought = car;
    const int balanceBefore = ScoreManager::GetCoinBalance();
    const AnalyticsParameters pairs = {
        {"source", kSource}, {"car_name", bought._CarName}, {"number", std::to_string(Last_Current_Index + 1)}};
    // The lambda borrows this method's locals by reference, so it may run only within this call.
    // It holds what a paid purchase does: the reports, the owned count and the unlock.
    const bool spent =
        spendOrHandOff({.reason = "NoCoins.vehicle",
                        .price = bought._CoinValue,
                        .eventData = pairs,
                        .carName = bought._CarName,
                        .fromLevelEnd = true},
                       [&](const std::string& spendType) {
                           ZivFireBaseHelper::UserProperty("total_coins_spent", std::to_string(balanceBefore));
                           Profile::CarsOwned = Profile::CarsOwned + 1;
                           AnalyticsEvent("car_unlock")
                               .comboTag()
                               .chapter()
                               .level()
                               .add("car_name", toLower(bought._CarName))
                               .add("car_number", Last_Current_Index + 1)
                               .source("endscreen")
                               .add("session", SessionCounter.get())
                               .add("gameplays", GamePlayCounter.get())
                               .add("vehicle_category", currentCarCategory)
                               .add("coin_used", spendType)
                               .add("coins", bought._CoinValue)
                               .send();
                           UnlockDetails details = carItem(bought, "car", true);
                           details.type = "car_coins";
                           details.count = std::to_string(bought._CoinValue);
                           details.coins_spent = spendType;
                           ZivFireBaseHelper::UnlockItemFirebaseEvent(details);
                           UnlockCar(bought._CarName);
                       });
    // Without payment nothing about the car changes. When the shortfall popup closes, its link
    // calls `LaterCar`, which draws the face again.
    if (!spent) return;
    // A car bought while it was lent is the player's own now, and drives on as such.
    if (TestDrive::car() == bought._CarName) TestDrive::end();
    isInterestShownInCarUpsell = false;
    resultsState().isTestDriveUnlockedFromLevelEnd = false;
    // What is left of a lending is cleared, the plays and the flag, so the bought car is no longer
    // treated as a lent one.
    playsLeft(bought) = 0;
    keys::testDriveUnlocked(bought._CarName) = false;
    showUnlockedFace();
    panelEvent()
        .button("drive")
        .action("shown")
        .add("item_type", "car")
        .chapter()
        .level()
        .add("item_name", bought._CarName)
        .add("item_no", currentCarPositionInThatCategory + 1)
        .source("endscreen")
        .add("item_category", currentCarCategory)
        .leavePending();
}

// The face is worked out again from saved state, so a car unlocked while the popup was open shows
// as unlocked.
void GameOver::LaterCar() { UpdateCarUpsellDisplayUI(); }

void GameOver::DriveNowUnlockedCar() {
    panelEvent()
        .action("tap")
        .add("item_type", "car")
        .button("drive")
        .chapter()
        .level()
        .add("item_name", CarToShow)
        .add("item_no", currentCarPositionInThatCategory + 1)
        .source(kSource)
        .add("item_category", currentCarCategory)
        .send();
    // The car is made current before the lines below, which copy `CurrentCar` into the last-used
    // bus settings.
    SetCurrentVehicle(CarToShow);
    const _DynamicCarProperties& record = CarDynamicData::find(CarToShow);
    // The two settings are independent: a bus that the academy allows is remembered in both,
    // another bus only in the first.
    if (record._CarCategory == VehicleCategory::BUS) LastupdatedBus = CurrentCar.get();
    if (isAacademyAllowedBus(record._CarCategory, CarToShow)) LastupdatedAcademyBus = CurrentCar.get();
    DriveNow();
}

void GameOver::DriveNowUnlockedCarVIPCrate(const std::string& carName) {
    CurrentCar = carName;
    DriveNow();
}

// The flags and the car to view are set before the garage scene loads, so that it can find them
// when it starts.
void GameOver::GoToGarage() {
    isInterestShownInCarUpsell = true;
    GarageFromLevelEndVideoUnlockButton = true;
    resultsState().InterimVideoGaragecar = CarToShow;
    // The garage shows the car without making it the player's: a locked car is never driven away from there.
    BaseGarage::CarToView = CarToShow;
    AnalyticsEvent("tap_screen_button").comboTag().chapter().levelOrOne().source("race_end").button("car_panel").send();
    SceneManager::load(BaseGarage::kSceneName);
}

void GameOver::OpenGarageForRequiredCarLevel() { SceneManager::load(BaseGarage::kSceneName); }

// Interest is marked only if the test drive was got on this screen; otherwise the tap leaves the
// flag as it was.
void GameOver::GarageButton() {
    if (resultsState().isTestDriveUnlockedFromLevelEnd) isInterestShownInCarUpsell = true;
}

void GameOver::SetNotInterested() { isInterestShownInCarUpsell = true; }

void GameOver::LevelEndGarage() { isInterestShownInCarUpsell = true; }

// These links can be called when the level end is not open, so each one checks `_inst` first.
void linkGameOverCarPanel() {
    links::levelEndShownCar = [] { return GameOver::_inst ? GameOver::CarToShow : std::string(); };
    // The caller must have unlocked the car beforehand: the refresh asks whether it is owned and
    // otherwise shows the locked face again.
    links::levelEndCarUnlocked = [] {
        if (!GameOver::_inst) return;
        TestDrive::end();
        GameOver::_inst->UpdateCarUpsellDisplayUI();
    };
    links::levelEndShortfallClosed = [] {
        if (GameOver::_inst) GameOver::_inst->LaterCar();
    };
    // The answer tells the caller whether the level end took over. On false no car was changed and
    // no level started.
    links::driveCrateCarOnLevelEnd = [](const std::string& carName) {
        if (!GameOver::_inst) return false;
        GameOver::_inst->DriveNowUnlockedCarVIPCrate(carName);
        return true;
    };
}

} // namespace kb
