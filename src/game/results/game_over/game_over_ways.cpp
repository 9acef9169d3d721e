/*
 * Carries the player from the level-end screen to the next level, a replay, the level or chapter
 * lists, the settings or free drive. Except for the settings, each exit hands WaysOut::take a
 * table row and a context with two callbacks: one for the exit's own reports and state, one for
 * the actual move. What a callback needs to know about the finished run is copied into it at the
 * tap.
 */
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/garage_links.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level_ui/level_end.hpp"
#include "game/level_ui/ways_out.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kTapSource = "end_screen";

const WayOut& wayOut(Way way) { return WaysOut::row(ExitScreen::GameOver, way); }

// Either callback may be empty, as the level and chapter lists show; they add nothing to their
// table row but the tap source.
ExitContext context(std::function<void()> own, std::function<void()> route) {
    return {.tapSource = kTapSource, .own = std::move(own), .route = std::move(route)};
}

// Bonus levels change the event's name and add the bonus fields; the remaining fields are common
// to both kinds.
void reportNext(bool bonusLevel) {
    AnalyticsEvent event(bonusLevel ? "gameover_level_screen_bonus_level" : "gameover_level_screen");
    if (bonusLevel) {
        const links::BonusLevel bonus = links::currentBonusLevel();
        event.add("bonus_name", bonus.name).add("bonus_level", bonus.index);
    }
    event.comboTag()
        .chapter()
        .level()
        .action("next")
        .add("closing_bps_balance", ScoreManager::GetRBPBalance())
        .add("closing_coin_balance", ScoreManager::GetCoinBalance())
        .send();
    // The second event goes out only while onboarding is unfinished and the current level is 1,
    // which is why its level can be written as a plain 1.
    if (IsOnBoardFlowEnded || currentLevelNo != 1) return;
    AnalyticsEvent("tap_ftue_next_levelend")
        .chapter()
        .add("level", 1)
        .action("next")
        .add("closing_bps_balance", ScoreManager::GetRBPBalance())
        .add("closing_coin_balance", ScoreManager::GetCoinBalance())
        .send();
}

} // namespace

void GameOver::OpenNextLevel() {
    // With Next disabled the tap becomes a replay, so neither the next report nor the choice of a
    // next level happens.
    if (isNextButtonDisabledInThisGameOver) return Replay();
    // Only a win sets the source here; after a loss it keeps its earlier value, and
    // startChosenLevel below receives that.
    if (Level_win_lose) startLevelSource = "end_screen_win";
    const bool bonusLevel = isBonusLevelPlayed;
    WaysOut::take(wayOut(Way::Next), context([bonusLevel] { reportNext(bonusLevel); },
                                             [this] {
                                                 // In free drive there is no next level to choose;
                                                 // OpenFreeDrive takes over with its own connection
                                                 // check and its own table row.
                                                 if (gameMode.get() == GameMode::FREE_DRIVE) return OpenFreeDrive();
                                                 LevelEnd::chooseNextLevel();
                                                 // A false result means the level did not start, and
                                                 // the player gets the no-internet popup instead.
                                                 if (!LevelEnd::startChosenLevel(startLevelSource))
                                                     setActiveIfAny(noInternetPopup, true);
                                             }));
}

void GameOver::Replay() {
    // The result is copied now, so both callbacks agree on it even if the global changes before
    // they run.
    const bool won = Level_win_lose;
    WaysOut::take(wayOut(Way::Replay),
                  context([won] { startLevelSource = won ? "replay_win" : "replay_lose"; },
                          [won] {
                              AnalyticsEvent("screen").comboTag().source(kTapSource).leavePending();
                              if (gameMode.get() == GameMode::FREE_DRIVE) {
                                  // The restart flag and the replay source are set before the
                                  // restart call, and the return keeps a free drive out of the
                                  // level replay below.
                                  isFreeDriveRestart = true;
                                  replayComingFrom = "endscreen";
                                  LevelDataManager::instance->RestartFreeDrive();
                                  return;
                              }
                              LevelEnd::replay(won ? "Win Screen" : "Lose Screen");
                          }));
}

void GameOver::OpenLevelSelect() {
    // While a bonus chapter is active, the way back leads to the bonus levels instead of the
    // ordinary list.
    WaysOut::take(wayOut(isBonusChapterActive ? Way::BonusLevels : Way::LevelList), context({}, {}));
}

void GameOver::OpenChapterSelect() { WaysOut::take(wayOut(Way::Home), context({}, {})); }

void GameOver::OpenSettings() {
    // An option tried on and not bought comes off before the settings cover the screen.
    if (CarCustomisation::instance && links::isDecalUpsellUp()) CarCustomisation::instance->CheckIfDecalNumberChanged();
    if (CarCustomisation::instance && links::isNeonUpsellUp()) CarCustomisation::instance->CheckIfNeonNumberChanged();
    AnalyticsEvent("open_setting").source("endscreen").comboTag().leavePending();
    ZivFirebaseEventsManager::TapScreenButton("setting", kTapSource);
    // The scene is added to the ones already loaded, so the level-end screen remains underneath.
    SceneManager::loadAdditive("Settings");
}

void GameOver::OpenFreeDrive() {
    // The marker source and unlock mode are read again in the route below, where they form the
    // drive's origin, so they must be set before it runs.
    specialEventState().MarkerSource = "end_screen_openworldfree_drive";
    OpenWorldUnlockMode = "end_screen";
    if (!isInternetAvailable()) {
        setActiveIfAny(noInternetPopup, true);
        return;
    }
    // A loss is recognised by the visible retry button, not by Level_win_lose; without a button
    // the run counts as won.
    const bool lost = failRetryButton && failRetryButton->activeInHierarchy();
    WaysOut::take(wayOut(Way::OpenWorld),
                  context(
                      [lost] {
                          isOpenWorldLoadedFromLevelEnd = true;
                          // Must come before the event, whose source is built from it: a lost run
                          // in a chapter named Desert reports loose_desert, a won one win_desert.
                          lastChapterPlayedForFirebase = toLower(GetCurrentChapterName());
                          if (!lost) isOpenWorldLoadedFromLevelEndWin = true;
                          AnalyticsEvent("tap_screen_button")
                              .comboTag()
                              .chapter()
                              .levelOrOne()
                              .source((lost ? "loose_" : "win_") + lastChapterPlayedForFirebase)
                              .button("openworld")
                              .send();
                      },
                      [this] {
                          gameMode = GameMode::FREE_DRIVE;
                          AnalyticsEvent("select_chapter")
                              .comboTag()
                              .add("content_name", "free_drive")
                              .source(kTapSource)
                              .leavePending();
                          run(FreeDriveStart::drive({.light = FreeDriveStart::lightMode(),
                                                     .origin = FreeDriveStart::Origin{specialEventState().MarkerSource,
                                                                                      OpenWorldUnlockMode.get()}}));
                      }));
}

} // namespace kb
