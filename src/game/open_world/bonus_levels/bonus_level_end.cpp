/*
 * Settles a finished bonus level on the results screens and promotes it on the level-end screen.
 * The left panel works out the coins from the run's shared state (items collected, race won, score
 * so far), pays them, and can pay more for a video. The right panel judges the same state as won
 * or lost and leads on to a replay, the next bonus level or the ordinary game.
 * `totalScoreInBonusLevel` ties these steps together: the left panel's `onEnable` must settle it
 * before `onStart` pays it, and a replay sets it back to zero.
 */
#include "game/open_world/bonus_levels/bonus_level_end.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/data/unlocks.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/open_world/bonus_levels/bonus_level_hud.hpp"
#include "game/open_world/bonus_levels/bonus_level_start.hpp"
#include "game/open_world/bonus_levels/bonus_level_state.hpp"
#include "game/open_world/bonus_levels/bonus_level_upsell.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/level_start.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

BonusLevelHandler& handler() { return BonusLevelHandler::Instance(); }

/// The level that has just been played; a blank one if there is none, which pays nothing.
const BonusLevelData& played() {
    // Static because a reference to it is returned. Its fields are the defaults, so it counts as a
    // race worth 0 coins with no name and no texts.
    static const BonusLevelData kNone;
    const auto& level = handler().CurrentBonusLeveData();
    return level ? *level : kNone;
}

/// The events that share the results screen settle their own coins.
bool isEventOnResults() { return runningKind().results.settlesOwnCoins; }

// An empty key means the level has no such text and skips the lookup.
std::string upperText(const std::string& key) { return key.empty() ? "" : toUpper(Localisation::text(key)); }

// Tells the video request which of the two screens the panel was on when the button was pressed.
std::string askingScreen() { return isScreenUp(GameScreen::Results) ? "interim_screen" : "gameover_screen"; }

/// What a video bought on one of the end panels reports, before its coins.
AnalyticsEvent videoBought(const char* name, const BonusLevelData& level, const char* panel, const std::string& type) {
    // Returns the event unsent, so that each caller can add its own coin count and then send it.
    AnalyticsEvent event(name);
    event.comboTag()
        .add("content_name", toLower(GetCurrentChapterName()))
        .add("level", currentLevelNo)
        .add("bonus_name", level.bonusLevelName)
        .add("bonus_level", level.bonusLevelIndex)
        .add("action", "video")
        .add("source", "levelend")
        .add("panel", panel)
        .add("type", type);
    return event;
}

constexpr auto kMultiplyPlacement = "rv_bonus_earned";

} // namespace

// The left panel.

void BonusLevelGameEndInfo::onAwake() {
    // The first panel to wake keeps the slot; a later one leaves it alone while it is set.
    if (!instance) instance = this;
}

void BonusLevelGameEndInfo::onEnable() {
    setActiveIfAny(titlePanel, true);
    // Reads the damage flag and clears it in one step, so the next showing isn't taken for a wreck
    // too. A damaged run skips `ShowInterimWinDetails`, and so neither compares nor saves the
    // player's best.
    if (std::exchange(bonusLevelState().isBonusLevelDamage, false)) {
        for (const Ref<Object>& shown : {youDamagedYourCar, giveUpButton, bonusLevelTryAgain})
            setActiveIfAny(shown, true);
        for (const Ref<Object>& hidden : {nextLevelButton, nexBonusLevel}) setActiveIfAny(hidden, false);
    } else {
        ShowInterimWinDetails();
    }
    // `onStart` has the same test, so during such an event this panel neither works out, reports
    // nor pays coins.
    if (isEventOnResults()) return;
    // Must come before `report`, which sends the `totalScoreInBonusLevel` settled here.
    DisplayLeftPanelDataForBonusLevelCollection();
    report();
}

void BonusLevelGameEndInfo::onStart() {
    if (isEventOnResults()) return;
    const BonusLevelData& level = played();
    // A race's coins are set afresh from its result. A hunt pays what `onEnable` left in
    // `totalScoreInBonusLevel`.
    if (!level.isCollectibleAvailableInThisLevel)
        totalScoreInBonusLevel = isRaceWon ? level.scoreForRaceWin : level.scoreForRaceLose;
    ScoreManager::UpdateCoinBalance(totalScoreInBonusLevel);
    // The balance and the `CoinsEarned` tally are raised by the same amount; the video bonus does
    // likewise, and the two should stay in step.
    CoinsEarned += totalScoreInBonusLevel;
}

void BonusLevelGameEndInfo::ShowInterimWinDetails() {
    const BonusLevelData& level = played();
    const int collected = totalCollectibleCollectedInBonusLevel;
    // A handle on the saved value under the level's name: reading it gives the best so far, and
    // assigning to it replaces that.
    const SavedAt<int> best{level.bonusLevelName, 0, Flush::Later};
    const auto show = [](const Ref<Object>& message) { setActiveIfAny(message, true); };
    // The first result is stored whatever it is, even 0, so later plays always have something to
    // compare with.
    if (!best.exists()) {
        best = collected;
        show(collected == level.totalCollectibles ? youAreTheBest : tryToCollectThemAll);
    } else if (collected == level.totalCollectibles) {
        best = collected;
        // The order of the tests matters. With a target of 10 and a best of 6, collecting 10 is
        // caught above, and 4 shows the old 6 and leaves it saved. 6 or 8 falls through to the
        // last branch and is stored; a count of 0 never gets there.
        show(youAreTheBest);
    } else if (const int previous = best; collected < previous || collected == 0) {
        if (previousBest) {
            previousBest->setNumber(previous);
            previousBest->object().setActive(true);
        }
        show(preViouBestDescription);
        if (previousBestIcon) {
            previousBestIcon->sprite = bonusPicture(level.graphicToDisplayInLoadingTargetIcon);
            previousBestIcon->object().setActive(true);
        }
        show(tryToCollectThemAll);
    } else {
        best = collected;
        show(youCanDoBetter);
    }
}

void BonusLevelGameEndInfo::showStatusLine(int line) const {
    // Walks the whole list so that the line shown before is hidden. An index past the end hides
    // them all.
    for (int index = 0; const Ref<Object>& status : BonusLevelRaceStatus) setActiveIfAny(status, index++ == line);
}

void BonusLevelGameEndInfo::DisplayLeftPanelDataForBonusLevelCollection() {
    const BonusLevelData& level = played();
    const int collected = totalCollectibleCollectedInBonusLevel;
    const int target = level.totalCollectibles;
    if (level.isCollectibleAvailableInThisLevel) {
        // A full hunt is given the whole sum instead of the total counted item by item, which
        // rounding could leave short: 100 coins over 7 items, at 14 each in whole numbers, would
        // come to 98.
        if (collected == target) {
            totalScoreInBonusLevel = level.maximumPointsToEarn;
        } else {
            setActiveIfAny(loseText, true);
            showStatusLine(collected <= 9 ? 0 : 1);
            // With one or more items collected, the score counted during the level stands. Only an
            // empty-handed hunt has it replaced, by the consolation coins.
            if (collected < 1) totalScoreInBonusLevel = level.tokenCoinsIfNothingCollected;
        }
    } else {
        // Hiding comes first, so an object that is in both lists ends up shown.
        for (const Ref<Object>& each : listOfUIThatNeedToDeactivate) setActiveIfAny(each, false);
        for (const Ref<Object>& each : listOfUIThatNeedToActivate) setActiveIfAny(each, true);
        if (isRaceWon) {
            totalScoreInBonusLevel = level.scoreForRaceWin;
            if (raceResultStatusText) raceResultStatusText->setText(upperText(level.winCollectedLocalisationKey));
        } else {
            showStatusLine(collected <= 9 ? 0 : collected == target ? 3 : 1);
            totalScoreInBonusLevel = level.scoreForRaceLose;
            if (raceResultStatusText) raceResultStatusText->setText(upperText(level.loseCollectedLocalisationKey));
        }
    }
    if (collectedText) collectedText->setText(std::to_string(collected) + "/" + std::to_string(target));
    // This is the sum before any video; `ShowPostVideoWatchUI` writes the raised one over it.
    if (totalScoreText) totalScoreText->setNumber(totalScoreInBonusLevel);
    if (themeIcon) themeIcon->sprite = bonusPicture(level.graphicToDisplayInLoadingTargetIcon);
}

void BonusLevelGameEndInfo::report() const {
    const BonusLevelData& level = played();
    AnalyticsEvent("display_interim_leftpanel_bonus")
        .add("bonus_name", level.bonusLevelName)
        .add("event_level_type", "bonus_level")
        .add("bonus_level", level.bonusLevelIndex)
        .add("action", "shown")
        .add("count_coins", totalScoreInBonusLevel)
        .add("count_total_target_score", level.totalCollectibles)
        .add("count_target_score", totalCollectibleCollectedInBonusLevel)
        .send();
}

// The flag is set before the request goes out, so a second press while a video is pending does
// nothing. It is cleared either by `onUnpaid` or, once the video has paid, by
// `ShowPostVideoWatchUI`.
void BonusLevelGameEndInfo::WatchVideoToMultiplyCoin() {
    if (isRewardedAdClicked) return;
    isRewardedAdClicked = true;
    requestRewardedVideo(this, {.placement = kMultiplyPlacement,
                                .from = askingScreen(),
                                .onWatched = [this](AdsType) { GiveMultipledCoins(); },
                                // Nothing was paid, so the button may ask again.
                                .onUnpaid = [this] { isRewardedAdClicked = false; }});
}

void BonusLevelGameEndInfo::GiveMultipledCoins() {
    // The level's coins were already paid once in `onStart`, so only the rest is owed. For 50
    // coins a multiplier of 2 adds 50, and one of 3 would add 100.
    MultiplerCoinAmount = totalScoreInBonusLevel * (rewardMultiplication - 1);
    ShowPostVideoWatchUI();
}

void BonusLevelGameEndInfo::ShowPostVideoWatchUI() {
    isRewardedAdClicked = false;
    // With the button gone the bonus can't be asked for again from this panel, although the click
    // flag has just been cleared.
    setActiveIfAny(multiplyButton, false);
    if (CoinsEarnedText) CoinsEarnedText->setNumber(totalScoreInBonusLevel + MultiplerCoinAmount);
    // Only the extra goes to the balance. The text above shows the whole sum, so 50 coins doubled
    // reads 100 while 50 are added here.
    ScoreManager::UpdateCoinBalance(MultiplerCoinAmount);
    CoinsEarned += MultiplerCoinAmount;
    if (totalScoreText) totalScoreText->setNumber(2 * totalScoreInBonusLevel);
    const BonusLevelData& level = played();
    // Both events carry the same figures, and their `count_coins` is the whole multiplied sum, not
    // the extra just paid.
    for (const char* event : {"unlock_item", "unlock_item_attempt"})
        videoBought(event, level, "left_panel", kMultiplyPlacement)
            .add("multiplier", rewardMultiplication)
            .add("count_coins", rewardMultiplication * totalScoreInBonusLevel)
            .send();
}

// The right panel.

void BonusLevelUIGameOver::onAwake() {
    if (!instance) instance = this;
}

void BonusLevelUIGameOver::onEnable() {
    isReplayingBonusLevel = false;
    // Both panels are hidden first, so a result left from an earlier showing can't stay up beside
    // the new one.
    setActiveIfAny(winPanel, false);
    setActiveIfAny(losePanel, false);
    const BonusLevelData& level = played();
    // A hunt is won by reaching the target, a race by its own flag. 10 of 10 items wins and 9 of
    // 10 loses; the item count plays no part in a race.
    isLevelWin = level.isCollectibleAvailableInThisLevel
                     ? totalCollectibleCollectedInBonusLevel >= level.totalCollectibles
                     : isRaceWon;
    if (isLevelWin) {
        DisplayWinInfo();
        setActiveIfAny(winPanel, true);
    } else {
        DisplayLoseInfo();
        setActiveIfAny(losePanel, true);
    }
}

void BonusLevelUIGameOver::DisplayLoseInfo() {
    const BonusLevelData& level = played();
    // The two pictures share one place in the result: a puzzle shows its own lose picture and
    // hides the character, and other themes do the reverse.
    const bool isPuzzle = level.levelType == BonusLevelType::PUZZLE;
    if (losePuzzleToShow) {
        losePuzzleToShow->object().setActive(isPuzzle);
        losePuzzleToShow->sprite = bonusPicture(level.graphicToDisplayInGameOverLose);
    }
    if (loseCharacterToShow) {
        loseCharacterToShow->object().setActive(!isPuzzle);
        loseCharacterToShow->sprite = bonusPicture(level.characterToShowOnLose);
    }
    showLocalisedLoseText();
}

void BonusLevelUIGameOver::DisplayWinInfo() { showLocalisedWinText(); }

void BonusLevelUIGameOver::showLocalisedWinText() {
    if (winMessageHeaderText) winMessageHeaderText->setText(upperText(played().WinHeaderTagLocalisationKey));
}

void BonusLevelUIGameOver::showLocalisedLoseText() {
    const BonusLevelData& level = played();
    if (loseMessageHeaderText) loseMessageHeaderText->setText(upperText(level.loseHeaderTagLocalisationKey));
    // Puts the coins of a full win into the button's text, so the offer names what a perfect
    // replay would earn. An empty key gives an empty line.
    const auto withCoins = [&level](const std::string& key) {
        return key.empty() ? "" : toUpper(Localisation::format(key, level.maximumPointsToEarn));
    };
    if (losePlayAgainButtonText1)
        losePlayAgainButtonText1->setText(withCoins(level.tryAgainButtonAfterLoseLocalisationkey1));
    if (losePlayAgainButtonText2)
        losePlayAgainButtonText2->setText(withCoins(level.tryAgainButtonAfterLoseLocalisationkey2));
}

// Rewrites the texts of both panels whichever one is up, and leaves their visibility alone.
void BonusLevelUIGameOver::updateLocalisedText() {
    showLocalisedLoseText();
    showLocalisedWinText();
}

void BonusLevelUIGameOver::Continue() {
    // Reached in the course of ordinary play rather than from the chapter list, so the bonus flags
    // are dropped before the ordinary level starts; left set, they would still mark the run as a
    // bonus one.
    if (!isBonusLevelSelectedFromChapterUI) {
        isPlayingBonusLevel = false;
        isBonusLevelSelectedFromChapterUI = isReplayingBonusLevel = false;
        return PlayLastUnlockedLevel();
    }
    // For a level picked from the chapter list, a false answer leads straight to the next bonus
    // level. Otherwise the player goes back to chapter select, with the flag set beforehand so
    // that it is in place when that scene loads.
    if (!handler().GetNextBonusLevelCompletionStatusForLoading()) return PlayNextBonusLevel();
    gameState = GameStates::CHAPTER_SELECT;
    BonusLevelHandler::autoDisplayChapterUI = true;
    SceneManager::load("ChapterSelect");
}

void BonusLevelUIGameOver::PlayNextBonusLevel() {
    // The check for an interstitial comes before the next level is loaded, while this screen is
    // still up.
    ZivAdHelper::CheckForInterstitial("", "");
    startLevelSource = "interim";
    loadNextBonusLevel(*this);
}

void BonusLevelUIGameOver::replay(const std::string& reason, const std::string& placement) {
    // Without a connection nothing is changed: the end reason and the start source are set only
    // once the video can be asked for.
    if (!isInternetAvailable()) return ShowNoInternetPopup();
    endLevelReason = startLevelSource = reason;
    WatchVideoToReplayBonusLevel(placement);
}

void BonusLevelUIGameOver::WatchVideoToReplayBonusLevel(const std::string& placement) {
    isReplayingBonusLevel = true;
    isRewardedAdClicked = true;
    // `onWatched` captures `placement` by value because the parameter is a reference that may be
    // gone by the time the video ends.
    requestRewardedVideo(this, {.placement = placement,
                                .typeForEvents = placement,
                                .from = askingScreen(),
                                .onWatched = [this, placement](AdsType) { ShowPostVideoWatchUI(placement); },
                                .onUnpaid = [this] { isRewardedAdClicked = false; }});
}

void BonusLevelUIGameOver::ShowPostVideoWatchUI(const std::string& placement) {
    isRewardedAdClicked = false;
    // The score and the instant-replay flag are set before `restartLevel` runs, so the new run
    // starts from 0 and not from the last run's coins.
    totalScoreInBonusLevel = 0;
    isInstantReplay = true;
    // Calling an empty `std::function` throws, so a screen that hasn't set one is skipped; the
    // purchase is still reported below.
    if (restartLevel) restartLevel();
    const BonusLevelData& level = played();
    videoBought("unlock_item", level, "right_panel", placement)
        .add("count_coins",
             level.isCollectibleAvailableInThisLevel ? level.tokenCoinsIfNothingCollected : level.scoreForRaceWin)
        .send();
}

// The promos of the level-end screen.

void BonusLevelGameOverPromo::onEnable() {
    // `shown_` is never reset, so a later enabling neither refills the promo nor reports it again.
    if (std::exchange(shown_, true)) return;
    PopulateData();
    report();
}

void BonusLevelGameOverPromo::PopulateData() {
    const BonusLevelData& level = played();
    if (promographic) promographic->sprite = bonusPicture(level.graphicToDisplayInGameOverRightPanel);
    ShowLocalisedText();
}

void BonusLevelGameOverPromo::ShowLocalisedText() {
    const BonusLevelData& level = played();
    // `BonusLevelData::read` refuses an empty name, so one here means the blank level from
    // `played`, and the label is left as it was.
    if (!levelName || level.bonusLevelName.empty()) return;
    // Arabic asks without the question mark.
    const bool asks = kind == Kind::Replay && Localisation::language() != "Arabic";
    // A level called Hoops reads 'HOOPS'? on a replay promo, and 'HOOPS' on a select promo or in
    // Arabic.
    levelName->setText("'" + upperText(level.levelNameLocalisarionKey) + (asks ? "'?" : "'"));
}

void BonusLevelGameOverPromo::report() const {
    const BonusLevelData& level = played();
    // The replay promo reports through the shared upsell event and ends here; the event below is
    // for `Select`.
    if (kind == Kind::Replay)
        return bonusLevelUpsellReport(
                   {.comboTag = false, .bonusName = level.bonusLevelName, .bonusLevel = level.bonusLevelIndex})
            .source("levelend")
            .send();
    // Unlike `videoBought`, this sends the chapter name in its own case, and takes the level as
    // one below the unlocked count: 8 unlocked gives 7.
    AnalyticsEvent("display_bonus_level_indicator")
        .add("content_name", GetCurrentChapterName())
        .add("level", ScoreManager::GetUnlockedLevels() - 1)
        .action("shown")
        .add("text", "Bonus_Level_Gameover")
        .add("bonus_name", level.bonusLevelName)
        .add("bonus_level", level.bonusLevelIndex)
        .source("game_over")
        .send();
}

} // namespace kb
