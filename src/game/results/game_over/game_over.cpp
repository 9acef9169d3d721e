/*
 * Runs the level-end screen: it counts the finished level, works out whether Next, Retry or
 * Continue is offered, reports the result and then brings up the panels. `onAwake` keeps facts
 * that are overwritten later, and `onStart` does the bookkeeping in an order where later steps
 * read what earlier ones wrote. The panels come last, through one callback that is run either by a
 * car offer popup or by `onStart` itself. Much of the state lives in globals and saved values, so
 * moving a line can change what a report or a panel sees.
 */
#include "game/results/game_over/game_over.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/data/test_drive.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/cameras/framing_cameras.hpp"
#include "game/garage/garage_links.hpp"
#include "game/hud/settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/results/game_over/game_over_upsell.hpp"
#include "game/results/results_state.hpp"
#include "game/results/stage/car_stage.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "kits/camera_rig/camera_brain.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

SavedAt<int> timesFinished(GameMode mode, int level) {
    // Mode name and level number are both part of the key, so the same level number is counted
    // separately in each mode.
    return SavedAt<int>{KEY_LEVELCOUNT + nameOf(mode) + std::to_string(level)};
}

bool isChapterLevel() {
    const GameMode mode = gameMode.get();
    return mode != GameMode::FREE_DRIVE && mode != GameMode::Safari;
}

} // namespace

void GameOver::onAwake() {
    if (!_inst) _inst = this;
    registerScreen(GameScreen::GameOver, *this, {noInternetPopup});
    isFreeDriveSampling = false;
    if (isPlayingBonusLevel) {
        // `isPlayingBonusLevel` is cleared once the content is up; this copy lets later reports
        // still tell that a bonus level was played.
        isBonusLevelPlayed = true;
        isBonusChapterActive = isBonusLevelSelectedFromChapterUI;
        setActiveIfAny(replayButton, false);
    } else {
        // Drops a choice left from an earlier bonus level, so that it can't mark this ordinary
        // level's end as a bonus chapter.
        isBonusLevelSelectedFromChapterUI = false;
    }
    totalCoinsEarned = totallevelCoinsEarned();
    // The balance from before the level, from which `CountTo` counts up to the present one.
    score = GameManager::lastLevel().oldCoinsBalance;
    const SavedAt<int> finished = timesFinished(gameMode, GameManager::lastLevel().thisLevelNumber);
    // Assigning writes through to the saved value, which is why it works on a const object. Wins
    // and losses both count.
    finished = finished + 1;
    // Onboarding's first decal offer keeps Next locked until it has been seen, but on the second lesson.
    Settings::closedOver.subscribe(this, [this](const std::string& under) {
        if (under == kSceneName) updateLocalisedTextRightPanel();
    });
    OnBoardFlowEvent.subscribe(this, [this](const std::string& option) {
        if (!(option == "DECAL" && currentLevelNo == 2)) setNextInteractable(true);
    });
}

void GameOver::onStart() {
    ShouldCalculatePauseUpsell = 0;
    isNextButtonDisabledInThisGameOver = false;
    setActiveIfAny(blocker, false);
    dontShowInterstitial = false;
    reviveCounter = 0;
    cameFromGiveUp = false;
    const LevelRecord& last = GameManager::lastLevel();
    nextLevelNo = last.nextLevelNumber;
    // Stamped before the reports go out, because `reportGiveUp` takes the playing time from it.
    GameManager::lastLevel().levelOverTime = Clock::utcNow();
    const bool freeDrive = gameMode.get() == GameMode::FREE_DRIVE;
    for (const Ref<Object>& each : objectsToHideForFreeDrive) setActiveIfAny(each, !freeDrive);
    if (!isPlayingBonusLevel && currentLevelNo == 1 && CurrentCar.get() != defaultBus && !isTestDriving)
        IsOnBoardFlowEnded = true;

    // Has to come before the check below, since this loss may be the one that unlocks the next
    // level.
    if (!Level_win_lose && isChapterLevel()) countRetry();
    if (!ScoreManager::isNextLevelUnlocked(last.thisLevelNumber) && !isPlayingBonusLevel) {
        setNextInteractable(false);
        isNextButtonDisabledInThisGameOver = true;
    }
    // A lost lesson whose next one is still locked offers it again in place of Next.
    setActiveIfAny(failRetryButton, isNextButtonDisabledInThisGameOver && !Level_win_lose);
    // With the next level locked, a loss swaps Next for Retry, while a win leaves Next visible but
    // not pressable. With it unlocked, Next is shown either way.
    setActiveIfAny(nextButton, !(isNextButtonDisabledInThisGameOver && !Level_win_lose));
    run(CountTo(ScoreManager::GetCoinBalance()));
    reportStart();

    CheckTestDriveOver();
    if (!isTestDriving) {
        // A failure here is only logged, so the player still gets the level-end screen.
        try {
            resetTestDriveVehicles();
        } catch (const std::exception& error) {
            Log::warn("The test drives could not be taken back: {}", error.what());
        }
    }
    setActiveIfAny(OWGameOverOverlayForAdsGlitch, ZivAdHelper::isInterstitalAdShowing);
    // Comes after the choice between Next and Retry above, so that Continue takes the place of
    // Next for a bonus level picked from the chapter screen.
    if (isBonusChapterActive) {
        setActiveIfAny(nextButton, false);
        setActiveIfAny(continueButton, true);
    }
    // The rotation is chosen by the car the player drives, so it is known before the right panel is decided.
    upsellBus = IsBusCategory(CarDynamicData::find(CurrentCar)._CarCategory, CurrentCar);

    // The callback may run after the screen is gone, so it holds a reference that it can test
    // instead of a bare `this`.
    const Ref<GameOver> self = this;
    const auto showContent = [self] {
        if (!self) return;
        self->StartShowingGameOverScreenContent();
        // Cleared only after the content is set up, so everything before that still sees a bonus
        // level.
        isPlayingBonusLevel = false;
    };
    // When no popup opens, the content is shown at once; otherwise the popup holds the callback.
    if (!openCarUpsellPopup(showContent)) showContent();
}

void GameOver::countRetry() {
    const LevelRecord& last = GameManager::lastLevel();
    const SavedAt<int> retries = keys::levelRetries(gameMode, last.thisLevelNumber);
    LevelRetryCount = retries + 1;
    retries = LevelRetryCount;
    // With a limit of 3, the first three losses change nothing and the fourth unlocks the next
    // level. A negative limit turns this off.
    if (GlobalRetryCount >= 0 && LevelRetryCount > GlobalRetryCount)
        keys::levelUnlocked(gameMode, last.nextLevelNumber) = true;
}

void GameOver::reportStart() const {
    if (ftue_end_level_1 == 0) {
        // Written before sending, so this report goes out for the first level end only.
        ftue_end_level_1 = 1;
        AnalyticsEvent("ftue_end_level_1").comboTag().chapter().level().send();
    }
    if (isPlayingBonusLevel) {
        if (isEndingBonusLevelFirstTime) {
            isEndingBonusLevelFirstTime = false;
            startLevelSource = "endscreen_lose";
            const links::BonusLevel bonus = links::currentBonusLevel();
            AnalyticsEvent("display_ftue_levelend_bonus")
                .add("bonus_name", bonus.name)
                .add("event_level_type", "bonus_level")
                .add("bonus_level", bonus.index)
                .send();
        }
        // A bonus level sends neither the give-up report nor the ordinary level-end one.
        return;
    }
    // Sent first, so a loss is reported as ended before the screen is reported as shown.
    if (!Level_win_lose) reportGiveUp();
    AnalyticsEvent("gameover_level_screen")
        .chapter()
        .level()
        .action("shown")
        .add("closing_bps_balance", ScoreManager::GetRBPBalance())
        .add("closing_coin_balance", ScoreManager::GetCoinBalance())
        .send();
}

void GameOver::reportGiveUp() const {
    const LevelRecord& last = GameManager::lastLevel();
    // `mCurrentDamage` is what was left: with 3 lives in all and 1 left, 2 are reported as lost.
    AnalyticsEvent event("end_level");
    event.chapter()
        .level()
        .add("closing_coin_balance", ScoreManager::GetCoinBalance())
        .add("closing_bps_balance", ScoreManager::GetRBPBalance())
        .add("total_lives", last.maxDamage)
        .add("lives_lost", last.maxDamage - last.mCurrentDamage);
    startLevelSource = "endscreen_lose";
    const std::string reason = lossReason();
    event.add("end_reason", reason);
    // A loss gives a lent car back, the level it was lent for being over; the report names the car given back.
    const bool lent = isTestDriving;
    TestDrive::end();
    if (lent) {
        event.add("car_name", toLower(CurrentCar.get()))
            .add("car_number", currentCarPositionInThatCategory)
            .source(startLevelSource)
            .add("type", "test_drive")
            .add("session", SessionCounter.get())
            .add("car_name", toLower(CurrentCar.get()))
            .add("car_number", currentCarPositionInThatCategory + 1)
            .add("vehicle_category", currentCarCategoryName());
    }
    event.add("coins_earned", totalCoinsEarned).add("stars", currentStarCount).button("ow_give_up");
    // Counted from 1 and capped at 3: mode 0 gives 1, mode 2 gives 3, and so does any higher one.
    if (GetCurrentChapterName() == "Free_Drive") event.add("level", std::min(ZivGameConstants::mode + 1, 3));
    // A start time that was never set would make this the whole time since the clock's epoch, so
    // the report sends 0 in that case.
    const std::chrono::duration<double> played = last.levelOverTime - last.levelStartTime;
    event.add("controls", CurrentSelectedControlForFirebaseEvents())
        .add("level_time", last.levelStartTime == Clock::TimePoint{} ? 0.0 : played.count())
        .carOptionNumbers()
        .send();
    ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(reason);
}

void GameOver::CheckTestDriveOver() {
    if (!isTestDriving) return;
    const std::string lent = CurrentCar.get();
    // If the car driven is the one from before the test drive, no lent car is in use.
    if (lent == TestDrive::carBefore()) return;
    const _DynamicCarProperties& record = CarDynamicData::find(lent);
    // A car missing from the data has an empty name, and one already unlocked needs no offer.
    if (record._CarName.empty() || isCarUnlocked(record._CarName)) return;
    // Counted before the offer's own conditions, so the level counts even when no offer follows.
    TestDrive::countLevelEnd(toLower(GetCurrentChapterName()), lastUnlockedLevel);
    // The car last chosen for this offer isn't chosen again straight away.
    if (PurchaseUpsellPostTestDrive != 1 || VehicleForPurchaseUpsell.get() == record._CarName) return;
    // Each way of paying needs both the car's own flag and the matching setting. One way is enough
    // for the offer.
    const bool byCoins = record._UnlockByCoin && PurchaseUsingCoinPostTestDrive == 1;
    const bool byVideos = record._UnlockByAds && PurchaseUsingVideoPostTestDrive == 1;
    if (!byCoins && !byVideos) return;
    VehicleForPurchaseUpsell = record._CarName;
    resultsState().showPurchaseUpsellPostTD = true;
}

void GameOver::StartShowingGameOverScreenContent() {
    // The content is set up once, however often the callback is run.
    if (std::exchange(contentShown_, true)) return;
    // Puts the game back to normal speed, whatever scale the level ended with.
    Time::setScale(1);
    setActiveIfAny(leftrightPanelParent, true);
    if (!isRightPanelAlreadyCalledToDisplay) {
        isRightPanelAlreadyCalledToDisplay = true;
        if (rightPanel)
            rightPanel->SetupRightPanel();
        else
            SetupCarPanel();
    }
    showBonusLevelPanels();
    run(ActivateAnimationsAndExtraButtons());
}

Routine GameOver::ActivateAnimationsAndExtraButtons() {
    // The extra buttons wait until no interstitial is showing. The overlay that `onStart` may have
    // put up for that time comes down with their arrival.
    co_await until([] { return !ZivAdHelper::isInterstitalAdShowing; });
    setActiveIfAny(extraButtonsPanel, true);
    setActiveIfAny(OWGameOverOverlayForAdsGlitch, false);
}

Routine GameOver::CountTo(int target) {
    const int start = score;
    float elapsed = 0;
    while (elapsed < duration) {
        // From 1000 to 1600, the count stands at 1300 halfway through. Fractions are cut off, so
        // the exact target is set after the loop. A duration of zero skips the loop and with it
        // the division.
        score = start + static_cast<int>(static_cast<float>(target - start) * clamp01(elapsed / duration));
        if (coinsText) coinsText->setNumber(score);
        co_await nextFrame();
        elapsed += Time::deltaTime();
    }
    score = target;
    if (coinsText) coinsText->setNumber(score);
}

void GameOver::setNextInteractable(bool on) {
    // A missing button, or one without a control, is passed over.
    if (auto* control = nextButton ? nextButton->get<ui::Control>() : nullptr) control->interactable = on;
}

void GameOver::ToggleBlocker(bool shouldShow) { setActiveIfAny(blocker, shouldShow); }

void GameOver::ToggleRigCamera(bool shouldEnable) {
    if (!carCamera) return;
    if (auto* brain = carCamera->get<CameraBrain>()) brain->setEnabled(shouldEnable);
}

void GameOver::SetNextButtonAsPrimary() {
    if (nextButtonGraphic) nextButtonGraphic->color = greenbutton;
}

void GameOver::UpdateTextAfterLocalization() {
    UpdateTestDriveButtonText();
    UpdateTextLocalisation();
}

void GameOver::updateLocalisedTextRightPanel() { UpdateTextAfterLocalization(); }

void GameOver::onDisable() { OnBoardFlowEvent.unsubscribe(this); }

void GameOver::onApplicationQuit() { isInterestShownInCarUpsell = false; }

void GameOver::onDestroy() {
    // Only the screen that holds the slot empties it, so a second one going away doesn't unhook
    // the first.
    if (_inst.get() == this) _inst = nullptr;
}

AnalyticsEvent GameOver::panelEvent() const {
    // Goes by the copy made on waking, since the playing flag may already be cleared when a panel
    // reports.
    AnalyticsEvent event(isBonusLevelPlayed ? "display_levelend_rightpanel_bonus_level"
                                            : "display_levelend_rightpanel");
    event.comboTag();
    return event;
}

void linkGameOver() {
    // The links look the screen up when they are called, not when they are set, so they can be
    // installed before any level-end screen exists.
    links::isLevelEndScreenUp = [] { return static_cast<bool>(GameOver::_inst); };
    links::dropGameOverBlocker = [] {
        if (GameOver::_inst) GameOver::_inst->ToggleBlocker(false);
    };
    links::levelEndFraming = []() -> std::optional<LevelEndFraming> {
        const GameOver* screen = GameOver::_inst.get();
        const CarStage* stage = screen ? screen->carStage() : nullptr;
        // Without a screen or its car stage there is no framing to give, and the caller gets an
        // empty result.
        if (!stage) return std::nullopt;
        return LevelEndFraming{stage->camFOV, stage->camMargin, stage->camHeightOffset};
    };
}

} // namespace kb
