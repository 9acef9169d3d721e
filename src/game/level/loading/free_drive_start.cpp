/*
 * Takes the player into free drive and reports how they came there. `drive` puts up the loading
 * screen, sets the run's state and then loads the map and a spawn scene. The report functions
 * build their events from the current car, the balances and the run's flags. Each "start_level"
 * report raises the saved session count, and some clear the flags that they read, so a report is
 * to be made once for each drive.
 */
#include "game/level/loading/free_drive_start.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_dynamic.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/map_loader.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ga_helper.hpp"

#include <fmt/format.h>

namespace kb::FreeDriveStart {

using namespace ZivGameConstants;

namespace {

// Seconds between putting up the loading screen and starting the heavier loading.
constexpr float kStartDelay = 0.1f;
constexpr int kSpawnScenes = 3;
// The highest trip number; the saved keys run from 1 to this.
constexpr int kPremiumTrips = 11;
// The count lives under this key in saved data, so renaming the key would start the turns of the
// spawn scenes again.
constexpr Saved<int> kDrivesStarted{"spawnPoints", 0};

/// A count that has gone negative starts again.
int drivesStarted() { return std::max(kDrivesStarted.get(), 0); }

/// As analytics counts them.
int numberOf(FreeDriveModes mode) { return std::min(static_cast<int>(mode) + 1, 3); }

// The position in the category counts from 0 and is reported from 1. Returns the same event, so
// that calls can be chained.
AnalyticsEvent& addCar(AnalyticsEvent& event) {
    return event.add("car_name", toLower(CurrentCar.get())).add("car_number", currentCarPositionInThatCategory + 1);
}

} // namespace

void reportStart(FreeDriveModes mode, const Origin& origin) {
    AnalyticsEvent event("start_level");
    event.comboTag()
        .chapter()
        .add("opening_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
        .add("opening_bps_balance", ScoreManager::GetRBPBalance());
    addCar(event).add("vehicle_category", currentCarCategoryName()).add("gameplay", "cruise").internet();
    // Both conditions are needed: a car that is already unlocked is reported as an ordinary drive
    // even while `isTestDriving` is set.
    if (isTestDriving && !isCarUnlocked(CurrentCar)) {
        event.add("type", "test_drive").chapter().level();
        addCar(event).add("session", SessionCounter.get()).add("vehicle_category", currentCarCategoryName());
        event.carOptionNumbers();
    }
    event.add("source_type", origin.type).button("drive").source(origin.source).add("level", numberOf(mode));
    event.carOptionNumbers();
    // Raised before it is read, so the number sent includes this drive: after 4 earlier ones it is
    // 5.
    ++ZivDynamic::session_count;
    event.add("session_count", ZivDynamic::session_count.get()).send();
}

/// What a return to free drive reports after the car: a test drive's own values, the button of the level left that
/// led here (its end screens', when `endScreens`, then its exit), then the drive's.
void addDrive(AnalyticsEvent& event, FreeDriveModes mode, bool endScreens) {
    if (isTestDriving && !isCarUnlocked(CurrentCar)) {
        event.add("type", "test_drive").add("content_name", "free_drive").level();
        addCar(event).add("session", SessionCounter.get()).add("vehicle_category", currentCarCategoryName());
        event.carOptionNumbers();
    }
    // The buttons come from the flow of the level being left, so the report must be made while
    // that level still exists. Without one, no button is added.
    const GameManager* left = GameManager::gameManager.get();
    if (left && endScreens) event.button(left->flow().openWorldReturnButton());
    const std::string exit = left ? left->flow().openWorldExitButton() : std::string();
    // The exit button follows the return button and is left out when the flow has none, as a
    // lesson's does.
    event.addIf(!exit.empty(), "button_name", exit);
    event.add("gameplay", "cruise").add("level", numberOf(mode));
    event.carOptionNumbers();
    ++ZivDynamic::session_count;
    event.add("session_count", ZivDynamic::session_count.get()).add("source_type", specialEventState().MarkerSource);
}

void reportReturn(FreeDriveModes mode) {
    AnalyticsEvent event("start_level");
    event.add("content_name", "free_drive")
        .add("opening_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
        .add("opening_bps_balance", ScoreManager::GetRBPBalance());
    addCar(event).add("vehicle_category", currentCarCategoryName());
    addDrive(event, mode, true);
    // An entry from the special event popup outranks the pause flag. The flag is then left set,
    // since it is cleared only when it has supplied the source.
    const bool fromPause = isOpenWorldEntryFromPause && !specialEventState().isFromSpecialEventDirectAcessPopup;
    if (fromPause) isOpenWorldEntryFromPause = false;
    event.source(fromPause ? "pause" : startLevelSource).send();
}

// Sends two events in order: the tap on the revive popup, then the start of the drive that follows
// from it.
void reportReturnFromRevive(FreeDriveModes mode) {
    AnalyticsEvent popup("display_revive_popup");
    popup.comboTag().chapter().level();
    // The chapter's name is joined to the button with nothing between: a chapter called "School"
    // gives "back_to_openworldschool".
    addCar(popup)
        .add("end_reason", lossReason())
        .action("tap")
        .button("back_to_openworld" + toLower(GetCurrentChapterName()))
        .add("session", SessionCounter.get())
        .add("vehicle_category", currentCarCategoryName())
        .send();

    AnalyticsEvent event("start_level");
    event.comboTag()
        .add("content_name", "free_drive")
        .add("opening_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
        .add("opening_bps_balance", ScoreManager::GetRBPBalance());
    addCar(event).add("vehicle_category", currentCarCategoryName()).internet();
    // The end screens' button is left out, as the popup's event has already named the one that was
    // tapped.
    addDrive(event, mode, false);
    const std::string unlockMode = OpenWorldUnlockMode;
    // The source is settled by rank: the special event popup first, then pause, then the unlock
    // mode, and "home" when that is empty. The pause flag is cleared only if the popup has not
    // already decided.
    std::string source = unlockMode.empty() ? "home" : unlockMode;
    if (specialEventState().isFromSpecialEventDirectAcessPopup)
        source = startLevelSource;
    else if (std::exchange(isOpenWorldEntryFromPause, false))
        source = "pause";
    event.source(source).send();
}

// Here "level" is the park's level and not the number of the light, and `isTestDriving` alone
// marks a test drive, whether or not the car is unlocked.
void reportReturnFromThePark(int parkLevel, const std::string& sourceType) {
    AnalyticsEvent event("start_level");
    event.comboTag()
        .add("content_name", "free_drive")
        .add("level", parkLevel)
        .add("opening_coin_balance", ScoreManager::GetCoinBalance())
        .add("opening_bps_balance", ScoreManager::GetRBPBalance());
    addCar(event)
        .internet()
        .add("vehicle_category", currentCarCategoryName())
        .addIf(isTestDriving, "type", "test_drive");
    event.carOptionNumbers();
    ++ZivDynamic::session_count;
    event.add("source_type", sourceType)
        .source(startLevelSource)
        .add("session_count", ZivDynamic::session_count.get())
        .send();
}

void reportStartAfterEventList(FreeDriveModes mode, const std::string& sourceType) {
    AnalyticsEvent event("start_level");
    event.comboTag()
        .chapter()
        .add("opening_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
        .add("opening_bps_balance", ScoreManager::GetRBPBalance());
    addCar(event).add("gameplay", "cruise");
    event.add("vehicle_category", currentCarCategoryName()).internet();
    if (isTestDriving && !isCarUnlocked(CurrentCar)) {
        event.add("type", "test_drive").chapter().level();
        addCar(event).add("session", SessionCounter.get()).add("vehicle_category", currentCarCategoryName());
        event.carOptionNumbers();
    }
    event.button("auto_popup_event_list_close_button");
    std::string source = startLevelSource;
    // A drive that follows a level's end is named by its result and chapter: a win in chapter
    // "abc" gives "level_end_winabc". The win flag and the chapter are used up along with the
    // first flag, so the next drive does not repeat them; if the first flag is not set, both are
    // left alone.
    if (std::exchange(isOpenWorldLoadedFromLevelEnd, false)) {
        source = (std::exchange(isOpenWorldLoadedFromLevelEndWin, false) ? "level_end_win" : "level_end_loose") +
                 std::exchange(lastChapterPlayedForFirebase, std::string());
    }
    event.source(source).addUnlessEmpty("source_type", sourceType).add("level", numberOf(mode));
    event.carOptionNumbers();
    ++ZivDynamic::session_count;
    event.add("session_count", ZivDynamic::session_count.get()).send();
}

void forgetPremiumTrips() {
    // Erases two saved keys for each trip, from "ispremiumAlreadyReached1" to
    // "ispremiumLoadedDirectly11".
    for (int trip = 1; trip <= kPremiumTrips; ++trip)
        for (const char* key : {"ispremiumAlreadyReached", "ispremiumLoadedDirectly"})
            store::erase(key + std::to_string(trip));
    specialEventState().charcterAlreadyInstantiated = false;
}

// The cast relies on the map mode and `FreeDriveModes` numbering the lights alike.
FreeDriveModes lightMode() { return static_cast<FreeDriveModes>(SeasonalEvent::GetMapMode()); }

std::string nextSpawnScene(FreeDriveModes mode) {
    // Counts 0, 1 and 2 give S1, S2 and S3, and 3 comes round to S1. The count is only read here,
    // so the answer stays the same until `drive` raises it.
    return fmt::format("FreeDrive_{}_S{}", nameOf(mode), drivesStarted() % kSpawnScenes + 1);
}

// Reports the choice alone: the session count is not raised, as no drive has started yet.
void reportChoice(FreeDriveModes mode, const std::string& source) {
    AnalyticsEvent("select_chapter")
        .comboTag()
        .add("content_name", "free_drive")
        .source(source)
        .add("select_mode", numberOf(mode))
        .add("chapter_state", "unlocked")
        .send();
}

// The entry is taken by value because the routine outlives the call: a reference could be dangling
// after the wait.
Routine drive(Entry entry) {
    // Added to the scenes already loaded, so the component that runs this routine is still there
    // after the wait.
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    co_await seconds(kStartDelay);
    ResetSpecialEventSubType();
    // Free drive is never a bonus level, whichever way out of one led here.
    isPlayingBonusLevel = false;
    gameState = GameStates::GAME_PLAY;
    gameMode = GameMode::FREE_DRIVE;
    freeDrive_mode = entry.light;
    if (entry.origin) {
        // The report depends on the session, but the premium trips are forgotten for every entry
        // with an origin, reported or not.
        if (specialEventState().CurrentSessionFirstPlay == 0 || specialEventState().christmasEventMarkerUpsellSchoosen)
            reportStart(entry.light, *entry.origin);
        forgetPremiumTrips();
    }

    MapLoader::LoadMap(MapConfig::OpenWorld, static_cast<LightMode>(entry.light));
    hasenterdOpenWorld = true;
    // An entry that brings its own scene leaves the count alone, so the next ordinary drive still
    // gets the spawn scene whose turn it is.
    if (entry.scene.empty()) {
        SceneManager::loadAdditive(nextSpawnScene(entry.light));
        // Raised only after the scene has been named from the old count. Going through
        // `drivesStarted` also mends a negative saved value, which becomes 1.
        kDrivesStarted = drivesStarted() + 1;
    } else {
        SceneManager::loadAdditive(entry.scene);
    }
    // Logged for a drive taken up again too, unlike the report above, which needs an origin.
    GAHelper::LogEvent("start_free_drive", "coin_balance", std::to_string(ScoreManager::GetCoinBalance()));
}

} // namespace kb::FreeDriveStart
