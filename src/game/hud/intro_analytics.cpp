/*
 * These functions report the intro's course: the first intro ever, the page shown, the buttons
 * tapped, the level's start and the last page passed. The running level's kind decides whether the
 * ordinary start event is used, and free drive has a variant of its own. Saved marks keep the
 * first-time events from repeating. Much of what is sent is read from global game state at the
 * moment of the call, so callers must report before they change it.
 */
#include "game/hud/intro_analytics.hpp"

#include "engine/core/strings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_dynamic.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"

namespace kb::IntroAnalytics {
namespace {

using namespace ZivGameConstants;

// Both marks count by existing at all, not by their value, so the default of 0 still means
// unreported.
constexpr Saved<int> kFirstIntroReported{"display_ftue_level_intro", 0};
constexpr Saved<int> kFirstStartReported{"display_ftue_start_level_", 0};

void reportStart(int levelNumber) {
    AnalyticsEvent event("start_level");
    event.comboTag().chapter().add("level", levelNumber);
    event.add("opening_coin_balance", ScoreManager::GetCoinBalance())
        .add("opening_bps_balance", ScoreManager::GetRBPBalance());
    event.add("controls", ControlType()).add("car_name", toLower(CurrentCar.get()));
    // Positions count from 0 in the game and from 1 in analytics, so the first car of a category
    // goes out as 1.
    event.add("car_number", currentCarPositionInThatCategory + 1)
        .add("vehicle_category", currentCarCategoryName())
        .internet();

    const std::pair<const char*, int> customisation[] = {{"decal_no", currentCarDecalNumber},
                                                         {"rims_no", currentCarRimNumber},
                                                         {"spoiler_no", currentCarSpoilerNumber},
                                                         {"neon_no", currentCarNeonNumber},
                                                         {"color_no", currentCarColorNumber}};
    // A number of -1 leaves the part out. Others go up by one, so decal 0 is sent as 1.
    for (const auto& [name, number] : customisation) event.addIf(number != -1, name, number + 1);

    // Tagged as a test drive only if the car isn't unlocked, whereas the free drive report below
    // tags every test drive.
    event.addIf(isTestDriving && !isCarUnlocked(CurrentCar), "type", "test_drive");
    event.addUnlessEmpty("source_type", specialEventState().MarkerSource)
        .source(startLevelSource)
        .add("session_count", SessionCounter.get())
        .send();
}

} // namespace

void firstIntro(const std::string& chapterName) {
    // A bonus level neither reports nor sets the mark, so the first ordinary intro after it still
    // counts as the first.
    if (isPlayingBonusLevel || kFirstIntroReported.exists()) return;
    AnalyticsEvent("ftue_chapter_name").add("content_name", chapterName).leavePending();
    AnalyticsEvent("ftue_tap_level_1").chapter().leavePending();
    AnalyticsEvent("display_ftue_level_select").add("content_name", chapterName).leavePending();
    AnalyticsEvent("display_ftue_level_intro").chapter().level().send();
    kFirstIntroReported = 1;
}

void shown(int levelNumber) {
    // Bonus levels have their own report in bonusIntro(), with the bonus's name and index.
    if (isPlayingBonusLevel) return;
    // An event's intro that leaves the start to the event, the academy's, reports itself with the event's parameters.
    if (!runningKind().hud.introReportsStart)
        return ZivFirebaseEventsManager::DisplayLevelIntro({}, {}, {}, {}, "shown");
    AnalyticsEvent("display_level_intro")
        .chapter()
        .add("level", levelNumber)
        .action("shown")
        .source(startLevelSource)
        .send();
}

void tapped(const std::string& button, int levelNumber) {
    AnalyticsEvent event("display_level_intro");
    event.comboTag().eventBlock().chapter().source(startLevelSource).button(button);
    // The level number is sent only in the school chapter, and the source type only when a marker
    // set one.
    event.addIf(gameMode == GameMode::School, "level", levelNumber)
        .addUnlessEmpty("source_type", specialEventState().MarkerSource)
        .action("tap")
        .send();
}

/// An event played in the open world's mode, as the academy is, starts as a drive of the map does.
void reportFreeDriveStart(int levelNumber) {
    AnalyticsEvent event("start_level");
    event.chapter().eventBlock().add("level", levelNumber);
    event.add("opening_coin_balance", ScoreManager::GetCoinBalance())
        .add("opening_bps_balance", ScoreManager::GetRBPBalance());
    event.add("car_name", toLower(CurrentCar.get())).add("car_number", currentCarPositionInThatCategory + 1);
    event.internet().add("vehicle_category", currentCarCategoryName()).addIf(isTestDriving, "type", "test_drive");
    const std::pair<const char*, int> customisation[] = {{"decal_no", currentCarDecalNumber},
                                                         {"rims_no", currentCarRimNumber},
                                                         {"spoiler_no", currentCarSpoilerNumber},
                                                         {"neon_no", currentCarNeonNumber},
                                                         {"color_no", currentCarColorNumber}};
    for (const auto& [name, number] : customisation) event.addIf(number != -1, name, number + 1);
    // Raised before it is read, so a count of 4 is sent as 5. The ordinary start uses a different
    // counter and doesn't change it.
    ++ZivDynamic::session_count;
    event.source(startLevelSource).add("session_count", ZivDynamic::session_count.get()).send();
    ZivFireBaseHelper::UserProperty(nameOf(GameMode::FREE_DRIVE), "0");
}

void levelStarted(int levelNumber) {
    // A level whose kind leaves the report to its event, outside the free drive mode, sends no
    // start event from here. The first-start check runs in every case.
    if (runningKind().hud.introReportsStart)
        reportStart(levelNumber);
    else if (gameMode == GameMode::FREE_DRIVE)
        reportFreeDriveStart(levelNumber);
    firstStart(levelNumber);
}

void firstStart(int levelNumber) {
    // The general flow after a game over neither reports nor sets the mark.
    if (isFollowingGenerlFlowInGameOver || kFirstStartReported.exists()) return;
    if (levelNumber == 1) AnalyticsEvent("display_ftue_start_level_1").action("started").leavePending();
    // Set for any level, though only level 1 reports. A first start at level 3 therefore uses up
    // the mark, and a later level 1 stays silent.
    kFirstStartReported = 1;
}

void lastPagePassed() {
    // Only a replayed bonus level counts here, and the caller must not have cleared the replay
    // flag yet.
    if (isReplay && isPlayingBonusLevel) AnalyticsEvent("replay").comboTag().leavePending();
    AnalyticsEvent("screen").source("start_screen").leavePending();
}

void bonusIntro(const std::string& action, const std::string& carName, const std::string& bonusName, int bonusIndex) {
    const std::string source = startLevelSource;
    AnalyticsEvent("display_level_intro")
        .add("content_name", toLower(LastChapterPlayedByUser.get()))
        .add("item_name", carName)
        .add("level", currentLevelNo == 0 ? 1 : currentLevelNo)
        .add("bonus_name", bonusName)
        .add("event_level_type", "bonus_level")
        .add("bonus_level", bonusIndex)
        .add("source", source.empty() ? "levelend" : source)
        .add("action", action)
        .send();
}

} // namespace kb::IntroAnalytics
