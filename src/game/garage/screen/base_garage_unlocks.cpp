/*
 * Unlocks the car on show for coins, blueprints or watched videos, and grants and starts test
 * drives. Purchases go through buyOutright, which either spends the balance or hands over to the
 * shortfall popup. A video request returns later through a callback that adds to a saved tally by
 * video kind, then lowers the saved count of videos due; at zero the car or the test drive is
 * granted. A test-drive video also counts towards owning the car. Except where a test drive starts
 * at once, these paths finish with ReInit and Init to refresh the garage.
 */
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/profile.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/test_drive.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/screen/garage_state.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "game/services/service_links.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Serves both as the ad placement and as the type in the unlock reports, so a change here shows up
// in both.
constexpr auto kUnlockPlacement = "free_cars_garage";
constexpr auto kTestDrivePlacement = "test_drive_video_catalogue";
constexpr auto kTestDriveSource = "garage_rv_testdrive";
/// The video kinds of the test drive in progress, one tally for every car.
constexpr auto kTestDriveTally = "TestDrive_AdFill";

// Holds the videos still due, not those watched. Until something is saved it reads as the car's
// full _AdsValue, and it counts down from there.
SavedAt<int> unlockVideosLeft(const _DynamicCarProperties& car) {
    return SavedAt<int>{car._CarName + "_NoAdsWatched", car._AdsValue};
}

// WatchVideoButton builds the same key by hand from the car's name; the two must stay alike or the
// tally written there won't be found here.
std::string unlockTally(const _DynamicCarProperties& car) { return car._CarName + "_Unlock_AdFill"; }

/// One way of paying for a car outright.
struct Price {
    // Whether the car can be bought this way at all; an amount below 1 also rules the purchase
    // out.
    bool offered;
    int amount;
    // Tells the spending code which currency is meant and why it is asked for.
    std::string_view reason;
    // The type under which the finished purchase is reported.
    std::string_view report;
};

Price coinPrice(const _DynamicCarProperties& car) {
    return {car._UnlockByCoin, car._CoinValue, "NoCoins.vehicle", "car_coins"};
}

Price blueprintPrice(const _DynamicCarProperties& car) {
    return {car._UnlockByBluePrints, car._BluePrintsValue, "NoRbps.vehicle", "car_rbps"};
}

/// The item as the unlock reports name it.
UnlockDetails carItem(const _DynamicCarProperties& car, const char* itemType, bool lowerName = false) {
    // Item numbers start at 1 in the reports, while Last_Current_Index starts at 0: the first car
    // in the list is sent as "1".
    return {.item_type = itemType,
            .source = "catalogue",
            .item_category = CurrentCarCategory.get(),
            .item_name = lowerName ? toLower(car._CarName) : car._CarName,
            .item_no = std::to_string(Last_Current_Index + 1)};
}

// Returned unsent, so that the caller can add its own fields and decide how it goes out.
AnalyticsEvent carEvent(const char* name, const _DynamicCarProperties& car) {
    AnalyticsEvent event(name);
    event.comboTag().add("car_name", car._CarName).add("car_no", Last_Current_Index + 1);
    return event;
}

/// The unlock by the car's own videos names the category "car_category"; the one finished by test-drive videos,
/// "vehicle_category".
void reportUnlocked(const _DynamicCarProperties& car, const std::string& source, const char* categoryName) {
    // The videos field carries the full number the car asks for, not the number counted so far.
    carEvent("car_unlock", car)
        .chapter()
        .level()
        .source(source)
        .add("session", SessionCounter.get())
        .add("gameplays", GamePlayCounter.get())
        .add("videos", car._AdsValue)
        .add(categoryName, CurrentCarCategory.get())
        .send();
}

/// What the shortfall popups are told of a car on show.
AnalyticsParameters shortfallDetails(const _DynamicCarProperties& car) {
    return {{"content_name", toLower(GetCurrentChapterName())},
            {"level", std::to_string(currentLevelNo)},
            {"source", "garage"},
            {"type", "car"},
            {"item_name", car._CarName},
            {"number", std::to_string(Last_Current_Index + 1)}};
}

} // namespace

// Goes straight to the shortfall popup for the car on show. Nothing is spent and the balance isn't
// looked at here, unlike in buyOutright.
void BaseGarage::ReopenBlueprintShortfall() {
    const _DynamicCarProperties* shown = shownRecord();
    if (!shown) return;
    const Price price = blueprintPrice(*shown);
    if (!price.offered || price.amount < 1) return;
    handOffShortfall({.reason = price.reason,
                      .price = price.amount,
                      .eventData = shortfallDetails(*shown),
                      .carName = shown->_CarName});
}

void BaseGarage::CoinPurchaseButton() { buyOutright(false); }
void BaseGarage::BluePrintPurchaseButton() { buyOutright(true); }

// Both purchase buttons end here, and only the price, the balance and the report names differ.
// Unlocking and reporting are done inside the callback given to spendOrHandOff, so a purchase that
// is handed off leaves the car as it was.
void BaseGarage::buyOutright(bool withBlueprints) {
    const _DynamicCarProperties* shown = shownRecord();
    if (!shown) return;
    // Copied, because the unlock and the refresh may change or rebuild the records that the
    // pointer leads to.
    const _DynamicCarProperties car = *shown;
    const Price price = withBlueprints ? blueprintPrice(car) : coinPrice(car);
    if (!price.offered || price.amount < 1) return;
    const AnalyticsParameters pairs = shortfallDetails(car);
    // Read before the spending, since the callback reports the balance as it stood beforehand.
    const int balanceBefore = withBlueprints ? ScoreManager::GetRBPBalance() : ScoreManager::GetCoinBalance();
    const bool bought =
        spendOrHandOff({.reason = price.reason, .price = price.amount, .eventData = pairs, .carName = car._CarName},
                       [&](const std::string& spendType) {
                           UnlockCar(car._CarName);
                           // The test-drive mark is taken off, as the car now belongs to the
                           // player.
                           keys::testDriveUnlocked(car._CarName) = false;
                           Profile::CarsOwned = Profile::CarsOwned + 1;
                           ZivFireBaseHelper::UserProperty(withBlueprints ? "total_rbp_spent" : "total_coins_spent",
                                                           std::to_string(balanceBefore));
                           UnlockDetails details = carItem(car, "car");
                           details.type = std::string(price.report);
                           details.count = std::to_string(price.amount);
                           details.coins_spent = spendType;
                           ZivFireBaseHelper::UnlockItemFirebaseEvent(details, true);
                       });
    // Handed off instead of bought: the customisation code is told which shortage led there, and
    // the garage needs no refresh.
    if (!bought) {
        if (CarCustomisation::instance)
            CarCustomisation::instance->SourceForGA =
                withBlueprints ? "not_enough_rbps_catalog_car" : "not_enough_coins_catalog_car";
        return;
    }
    run(ReInit());
    Init();
}

// Null means that no video should be requested, either because no car is on show or because there
// is no internet. Only the second case raises the panel.
const _DynamicCarProperties* BaseGarage::shownForVideo() {
    const _DynamicCarProperties* shown = shownRecord();
    if (!shown) return nullptr;
    if (isInternetAvailable()) return shown;
    setActiveIfAny(noInternelLevelPanel, true);
    return nullptr;
}

void BaseGarage::WatchVideoButton() {
    const _DynamicCarProperties* shown = shownForVideo();
    if (!shown) return;
    // The name is kept rather than the pointer, because the callback runs after the video, when
    // the record may have moved or another car may be on show.
    const std::string carName = shown->_CarName;
    // Videos watched before this one: a car that asks for 5 with 3 still due gives 2.
    const int earlier = shown->_AdsValue - unlockVideosLeft(*shown);
    requestRewardedVideo(this, {.placement = kUnlockPlacement,
                                .reward = VideoReward::carUnlock,
                                .from = "garage",
                                .onWatched = [this, carName, earlier](AdsType watched) {
                                    // Counted before CarUnlockByVideo runs, because that method
                                    // loads the tally and reports from it with this video
                                    // included.
                                    VideoTally::count(carName + "_Unlock_AdFill", watched, earlier);
                                    CarUnlockByVideo(carName);
                                }});
}

// Takes one video off the car's count and unlocks the car when none is left. The counts are worked
// out first, then the attempt is reported, then the new state is saved, and the unlock is reported
// last.
void BaseGarage::CarUnlockByVideo(const std::string& carName) {
    const _DynamicCarProperties* shown = shownRecord();
    // The car on show may have changed while the video played: what was watched for counts for that car.
    const _DynamicCarProperties car = shown && shown->_CarName == carName ? *shown : CarDynamicData::find(carName);
    if (car._CarName.empty()) return Log::warn("A video was watched for {}, which the catalogue lacks", carName);
    const VideoTally tally = VideoTally::load(unlockTally(car));
    // With _AdsValue 5 and 3 still due, left becomes 2 and watched becomes 3.
    const int left = unlockVideosLeft(car) - 1;
    const int watched = car._AdsValue - left;
    // A car already marked as unlocked sends no further attempt, though its count still goes down.
    if (!car._IsCarUnlocked) {
        carEvent("car_unlock_by_watchvideo", car)
            .chapter()
            .level()
            .add("video_count", watched)
            .add("car_category", CurrentCarCategory.get())
            .send();
        UnlockDetails attempt = carItem(car, "car");
        attempt.action = tally.action();
        attempt.type = kUnlockPlacement;
        attempt.count = std::to_string(watched);
        ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent(attempt);
    }
    {
        // The last video and the car that it unlocks are saved as one.
        const store::Together videoWithTheCar;
        unlockVideosLeft(car) = left;
        if (GarageFromLevelEndVideoUnlockButton) SavedAt<bool>{"connectedInterimToGarageVideo" + car._CarName} = true;
        // Also holds below zero, so a count that was already spent still ends in an unlock.
        if (left <= 0) {
            UnlockCar(car._CarName);
            keys::testDriveUnlocked(car._CarName) = true;
        }
    }
    // Reported outside the block above, once the grouped save has been closed.
    if (left <= 0) {
        reportUnlocked(car, "Garage", "car_category");
        carEvent("car_unlockby_watchvideo_cumulative", car)
            .add("video_count", watched)
            .add("car_category", CurrentCarCategory.get())
            .send();
        UnlockDetails details = carItem(car, "car");
        details.action = tally.action();
        details.type = kUnlockPlacement;
        details.count = std::to_string(watched);
        details.coins_spent = "video";
        ZivFirebaseEventsManager::UnlockItemEventCustom(
            {{"count_rv", std::to_string(tally.videos)},
             {"count_interstitials_ads", std::to_string(tally.interstitials)}},
            ZivFirebaseEventsManager::UnlockStage::Unlock);
        ZivFireBaseHelper::UnlockItemFirebaseEvent(details, true);
    }
    store::save();
    run(ReInit());
    Init();
}

// Asks for a video towards a test drive of the car on show. The count isn't lowered here but in
// UnlockTestDriveByAds, after the video was watched.
void BaseGarage::WatchVideoToTestDrive() {
    const _DynamicCarProperties* shown = shownForVideo();
    if (!shown) return;
    const std::string carName = shown->_CarName;
    // A count already spent makes this video the last one due, as it is counted.
    const int left = std::max(keys::testDriveVideosLeft(carName, shown->_TestDriveAdsValue).get(), 1);
    // With 3 asked for and 2 due, one was watched earlier. A spent count of 0 is read as 1 due,
    // which gives 2. The outer max keeps the result from going negative when the car asks for
    // none.
    const int earlier = std::max(shown->_TestDriveAdsValue - left, 0);
    requestRewardedVideo(
        this,
        {.placement = kTestDrivePlacement, .from = "garage", .onWatched = [this, carName, earlier](AdsType watched) {
             // Kept for CarUnlockByVideoAdsDecrease, which needs the kind of video but isn't
             // passed it, so it must be set before the unlock call.
             testDriveAdType_ = watched;
             VideoTally::count(kTestDriveTally, watched, earlier);
             UnlockTestDriveByAds(carName);
         }});
}

// Counts one watched video twice over: towards the test drive, and through
// CarUnlockByVideoAdsDecrease towards owning the car. The drive starts only once both are done.
void BaseGarage::UnlockTestDriveByAds(const std::string& carName) {
    isInterestShownInCarUpsell = false;
    const _DynamicCarProperties* shown = shownRecord();
    const _DynamicCarProperties car = shown && shown->_CarName == carName ? *shown : CarDynamicData::find(carName);
    if (car._CarName.empty())
        return Log::warn("A test-drive video was watched for {}, which the catalogue lacks", carName);
    // A count left at 0 by an earlier test drive would take the video and give nothing: it is the last one due.
    const int left = std::max(keys::testDriveVideosLeft(car._CarName, car._TestDriveAdsValue).get(), 1) - 1;
    const VideoTally tally = VideoTally::load(kTestDriveTally);
    UnlockDetails attempt = carItem(car, "test_drive");
    attempt.action = tally.action();
    attempt.type = kTestDrivePlacement;
    // The number due before this video, as left is already lowered: with 2 due, left is 1 and "2"
    // is sent.
    attempt.count = std::to_string(left + 1);
    attempt.coins_spent = "video";
    ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent(attempt);
    lastGarageTestDriveUnlockedCar = car._CarName;
    keys::testDriveVideosLeft(car._CarName) = left;
    store::save();
    const bool granted = left == 0;
    if (granted) {
        // Grants before reporting, so the right to the drive is saved before the events are built.
        grantTestDrive(car);
        carEvent("test_drive_video", car)
            .source("garage")
            .add("car_category", CurrentCarCategory.get())
            .add("video_count", car._TestDriveAdsValue)
            .send();
        // The reports below use the local tally loaded earlier, so they don't depend on what is
        // saved after this call.
        VideoTally::take(kTestDriveTally);
        ZivFirebaseEventsManager::UnlockItemEventCustom(
            {{"count_rv", std::to_string(tally.videos)},
             {"count_interstitials_ads", std::to_string(tally.interstitials)}},
            ZivFirebaseEventsManager::UnlockStage::Unlock);
        UnlockDetails details = carItem(car, "test_drive", true);
        details.action = tally.action();
        details.type = kTestDrivePlacement;
        details.count = std::to_string(car._TestDriveAdsValue);
        details.coins_spent = "video";
        ZivFireBaseHelper::UnlockItemFirebaseEvent(details, true);
    }
    // The same video counts towards owning the car.
    CarUnlockByVideoAdsDecrease(car);
    // Comes after the car's own count was lowered, because starting the drive leaves the garage.
    // Without a grant the player stays, and the garage is refreshed instead.
    if (granted) return startTestDrive(car._CarName);
    run(ReInit());
    Init();
}

// Lowers the car's own video count for a test-drive video and unlocks the car on the last one. It
// neither refreshes the garage nor starts anything, which is left to UnlockTestDriveByAds.
void BaseGarage::CarUnlockByVideoAdsDecrease(const _DynamicCarProperties& car) {
    const int left = unlockVideosLeft(car);
    // Nothing is due any more, so the video has nothing to add and no second unlock is reported.
    if (left < 1) return;
    VideoTally tally = VideoTally::load(unlockTally(car));
    // An empty tally can't tell the kinds of the earlier videos, so they are taken as rewarded
    // ones. With 5 asked for and 3 due that makes 2, and the current video is then added to its
    // own kind.
    if (tally.total() == 0) tally.videos = car._AdsValue - left;
    (testDriveAdType_ == AdsType::rewarded_video ? tally.videos : tally.interstitials) += 1;
    UnlockDetails attempt = carItem(car, "car");
    attempt.action = tally.action();
    attempt.type = "car_video";
    attempt.count = std::to_string(car._AdsValue - (left - 1));
    ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent(attempt);
    {
        // The unlock and the lowered count are saved as one, so neither can be stored without the
        // other.
        const store::Together videoWithTheCar;
        // Here left is still the count before this video, so 1 marks the last one. In
        // CarUnlockByVideo it has already been lowered, and the test there is for 0.
        if (left <= 1) UnlockCar(car._CarName);
        unlockVideosLeft(car) = left - 1;
    }
    if (left <= 1) {
        reportUnlocked(car, "garage", "vehicle_category");
        UnlockDetails details = carItem(car, "car", true);
        details.action = tally.action();
        details.type = "car_video";
        details.count = std::to_string(car._AdsValue);
        details.coins_spent = "video";
        ZivFireBaseHelper::UnlockItemFirebaseEvent(details, true);
        carEvent("car_unlocked_by_video_cumulative", car).source("garage").add("video_count", car._AdsValue).send();
    }
}

// Grants and starts the drive at once, with no video and no change to either video count. The
// report names the all-access pass as what was paid with.
void BaseGarage::TestdriveWithoutAds() {
    const _DynamicCarProperties* shown = shownRecord();
    if (!shown) return;
    const _DynamicCarProperties car = *shown;
    grantTestDrive(car);
    carEvent("test_drive_video", car).source("garage").add("car_category", CurrentCarCategory.get()).leavePending();
    UnlockDetails details = carItem(car, "test_drive", true);
    details.action = "testdrive";
    details.type = kTestDrivePlacement;
    details.count = std::to_string(car._TestDriveAdsValue);
    details.coins_spent = "all_access_pass";
    ZivFireBaseHelper::UnlockItemFirebaseEvent(details, true);
    startTestDrive(car._CarName);
}

// Shared by the drive earned with videos and the one without. Everything a drive relies on is
// saved here, before startTestDrive changes the scene.
void BaseGarage::grantTestDrive(const _DynamicCarProperties& car) {
    keys::testDriveUnlocked(car._CarName) = true;
    isInterestShownInCarUpsell = false;
    // Set afresh from testDriveLevelsCount at each grant, so what an earlier drive left under this
    // key is overwritten.
    keys::testDriveLevelsPlayed(car._CarName) = testDriveLevelsCount.get();
    store::save();
    garageState().isAnotherTestDriveCarUnlockedfromGarage = true;
}

void BaseGarage::startTestDrive(const std::string& car) {
    // The flag is shared with SelectCar and the back button, which also stop when it is set. A
    // second tap while the drive is loading therefore does nothing.
    if (isBackToLevsPlayedActionTaken) return;
    isBackToLevsPlayedActionTaken = true;
    specialEventState().CurrentSessionFirstPlay = 0;
    TestDrive::begin(car);
    isTestDriveCarFromGarage = true;
    // Mode, state and sources are set before the routine is started, so that the loading finds
    // them in place.
    gameMode = GameMode::FREE_DRIVE;
    gameState = GameStates::GAME_PLAY;
    startLevelSource = "garage";
    specialEventState().MarkerSource = kTestDriveSource;
    OpenWorldUnlockMode = kTestDriveSource;
    run(FreeDriveStart::drive(
        {.light = FreeDriveStart::lightMode(), .origin = FreeDriveStart::Origin{"home_screen", "garage"}}));
}

void BaseGarage::OpenStore() {
    GAHelper::LogEvent("garage_open_store");
    gameState = GameStates::STORE;
    _storepreference = StorePreference::COINS;
    // The first visit sends two extra events, and the flag is raised first so that later visits
    // skip them.
    if (ftue_open_store == 0) {
        ftue_open_store = 1;
        AnalyticsEvent("ftue_open_store").add("tap", "tap").leavePending();
        AnalyticsEvent("open_store").chapter().level().add("ftue", "tap").source("garage").send();
    }
    AnalyticsEvent("tap_screen_button").chapter().levelOrOne().add("button_name", "store").source("garage").send();
    // Set along with the state and the coins preference before the load, so the store scene can
    // read them as it opens.
    storeComingFrom = "garage";
    // Loaded on top of the garage, whose scene stays in place underneath.
    SceneManager::loadAdditive("Store");
}

} // namespace kb
