/*
 * Runs the results of a won level: it reports the end, shows stars and coins, counts the win, may
 * put a rating or special access popup in between, and then plays the entrance that ends with the
 * ways out. Each way-out button goes through claimThen, which has an unclaimed reward paid before
 * the chosen action runs. The action fills an ExitContext and hands it to WaysOut::take with this
 * screen's row for that way. The shared flag isAlreadyClaimed tells whether CoinMultiplierPanel
 * still has the reward to pay.
 */
#include "game/results/interim_screen.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/data/links.hpp"
#include "game/data/screens.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/level_end.hpp"
#include "game/level_ui/ways_out.hpp"
#include "game/offers/car_upsell/car_upsell_manager.hpp"
#include "game/offers/store/special_access.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/open_world/bonus_levels/bonus_level_start.hpp"
#include "game/results/bottom_buttons_panel.hpp"
#include "game/results/coin_multiplier_panel.hpp"
#include "game/results/interim_screen_animation.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/rewards/vehicle/vehicle_reward_bar.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/popups/rate_us.hpp"

namespace kb {

using namespace ZivGameConstants;
using ZivFirebaseEventsManager::EndLevel;
using ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent;

namespace {

/// By the number of stars, from one.
constexpr const char* kPraise[] = {"InterimScreen.GoodJob.Text", "InterimScreen.Great.Text",
                                   "InterimScreen.Superb.Text"};

const WayOut& wayOut(Way way) { return WaysOut::row(ExitScreen::Results, way); }

} // namespace

void InterimScreen::onAwake() {
    instance = this;
    // Lets code elsewhere have an open reward paid before it moves on. False means nothing was
    // started and `on` will not be called, so the caller goes on by itself; true means `on` was
    // handed to the claim. The screen is looked up at each call instead of being captured, so the
    // hook does not depend on the screen that set it.
    links::payUnclaimedWin = [](const std::function<void()>& on, const std::string& button) {
        InterimScreen* screen = instance.get();
        if (!screen || isAlreadyClaimed || !screen->object().activeInHierarchy()) return false;
        screen->AddTheNonClaimedReward(on, button);
        return true;
    };
    registerScreen(GameScreen::Results, *this, {noInternetPopup, noVideoAvailablePopup});
    InitializeSettings();
}

void InterimScreen::InitializeSettings() {
    CrateSystemManager* crates = Crates::Manager();
    // A bonus level or an open-world event moves neither the VIP crate's unlock nor the car
    // upsell's level count.
    if (!isPlayingBonusLevel && !IsOpenOwrldEventRunning()) {
        if (crates) crates->UpdateVipCrateUnlockByValueBalance(1);
        CarUpsellManager::IncreaseTheCurrentLevelCount(1);
    }
    bottomButtonsPanel->Setup([this] { OnHomeButtonPressed(); }, [this] { OnGarageButtonPressed(); },
                              [this] { OnLevelSelectButtonPressed(); }, [this] { OnReplayButtonPressed(); },
                              [this] { OnNextLevelButtonPressed(); });
    bottomButtonsPanel->SetupMore([this] { OnMoreButtonPressed(); });
}

void InterimScreen::onEnable() {
    // reportEnd reads endReason, so it is set first. Both strings are also what exitContext later
    // gives to every way out.
    endReason = "win";
    placementId = GetInterstitialPlacementIdEndScreen();
    ZivFirebaseEventsManager::LogBreakableEvent();
    reportEnd({});
}

void InterimScreen::onStart() {
    if (AudioManager::instance) AudioManager::instance->applyMenuMusicSetting();
    rewardSystemCoinsEarned = 0;
    if (isPlayingBonusLevel) {
        levelResult->setActive(false);
        setActiveIfAny(bonusLevelResult, true);
        setActiveIfAny(bonusLevelCompleted, true);
        for (const Ref<Object>& panel : lessonSidePanels) setActiveIfAny(panel, false);
    } else {
        SetStars_Coins();
    }
    // Its own panels pay, so the reward is not paid a second time.
    if (runningKind().own().ownResultPanels()) {
        setActiveIfAny(levelReward, false);
        isAlreadyClaimed = true;
    }
    setActiveIfAny(vipProgressionUI, !isPlayingBonusLevel && !AllAccessPassOwned);
    setActiveIfAny(TitleText, AllAccessPassOwned);

    // SpecialAccess hears of this win before CanShowPopup is asked below.
    countWin();
    // When the prompt takes over, it gets the start of the animation as its callback. Returning
    // here keeps the animation from being started a second time at the end.
    if (LevelEnd::promptForRating(*this, [this] { CheckIfInterimScreenAnimationCanBeShown(); })) return;
    if (SpecialAccess::CanShowPopup()) {
        specialAccessPopupSource = "endscreen_auto";
        // The popup keeps this callback, so it holds a Ref that can be tested instead of a bare
        // pointer; if the screen is gone by then, nothing happens.
        const Ref<InterimScreen> self(this);
        const auto goOn = [self] {
            if (self) self->CheckIfInterimScreenAnimationCanBeShown();
        };
        ui::Canvas* canvas = ui::Canvas::rootOf(object());
        if (canvas && ShowSpecialAccessIAPUpsellPopup(canvas->object(), goOn)) return;
    }
    CheckIfInterimScreenAnimationCanBeShown();
}

void InterimScreen::countWin() {
    AnalyticsEvent("interim_screen_show_rateme").comboTag().leavePending();
    if (Level_win_lose && runningKind().results.ratedAsLesson) RateUs::LevelWon();
    if (runningKind().results.ratedAsEvent) RateUs::SpecialLevelWon();
    SpecialAccess::LevelWon();
}

void InterimScreen::SetStars_Coins() {
    // For such a kind, a lost game leaves the praise, the stars and the coins untouched.
    if (runningKind().own().lossHidesScore() && GameManager::isIn(GameManager::AllGameStates::GAMELOSE)) return;
    // A count of zero, or one above the number of praises, leaves the text and the stars as the
    // scene has them. With 2 stars the key is kPraise[1], and the objects at 0 and 1 are shown
    // while the one at 2 is hidden.
    if (currentStarCount >= 1 && currentStarCount <= std::ssize(kPraise)) {
        LevelStatusText->setKey(kPraise[currentStarCount - 1]);
        for (int index = 0; const Ref<Object>& each : star) each->setActive(index++ < currentStarCount);
    }
    if (CoinsEarnedText) CoinsEarnedText->setNumber(totallevelCoinsEarned());
}

void InterimScreen::CheckIfInterimScreenAnimationCanBeShown() {
    interimScreenAnimation->StartAnimation([this] {
        // The bottom panel and the stars come right away without a continue step; with one, they
        // wait for ShowWaysOn.
        if (continueStep) return continueStep->setActive(true);
        ShowBottomPanel();
        flyWonStars();
    });
}

void InterimScreen::ShowWaysOn() {
    // Only a Continue that is on show gets past this line. It is hidden at once, so a second tap
    // does nothing and the stars do not fly twice.
    if (!continueStep || !continueStep->activeSelf()) return;
    continueStep->setActive(false);
    for (const Ref<Object>& each : afterContinue) setActiveIfAny(each, true);
    ShowBottomPanel();
    flyWonStars();
}

void InterimScreen::flyWonStars() {
    constexpr float kBetweenStars = 0.15f;
    const int earned = std::min<int>(currentStarCount, std::ssize(star));
    // Only the newly gained stars fly. With 3 earned and a gain of 1, first is 2 and the last star
    // flies alone; with a gain of 3, first is 0 and they leave at 0, 0.15 and 0.3 seconds. The
    // lower bound keeps a gain larger than the earned count from giving a negative index.
    const int first = std::max(0, earned - lastLessonStarGain);
    for (int index = first; index < earned; ++index)
        invoke("FlyStar" + std::to_string(index), kBetweenStars * static_cast<float>(index - first),
               [shown = star[index]] {
                   if (shown) SpecialEventVehicleRewardProgressionBar::AnimateProgressBar(shown->position());
               });
}

void InterimScreen::ShowBottomPanel() {
    // A kind with result panels of its own gets no bottom buttons from here.
    if (!runningKind().own().ownResultPanels()) bottomButtonsPanel->Show(bottomPanelShowDelay);
}

void InterimScreen::LoadBonusLevel() {
    if (const auto& level = BonusLevelHandler::Instance().CurrentBonusLeveData()) loadBonusLevel(*this, *level);
}

void InterimScreen::claimThen(void (InterimScreen::*action)()) {
    // A paid reward lets the action run at once; otherwise it travels as the claim's callback, and
    // leaving waits for that. All actions but More are virtual, so a derived screen's override is
    // the one that runs.
    if (isAlreadyClaimed) return (this->*action)();
    AddTheNonClaimedReward(std::bind_front(action, this), {});
}

void InterimScreen::AddTheNonClaimedReward(std::function<void()> onClaimCompleted, const std::string& buttonName) {
    if (const LevelKind::Results& kind = runningKind().results; kind.claimName)
        ZivAdHelper::buttonNameForTHisInterestitial = isAlreadyClaimed ? kind.claimedName : kind.claimName;
    // The claimed mark takes the multiplier's place before the claim starts, so the multiplier can
    // no longer be tapped for this reward.
    rewardClaimed->setActive(true);
    multiplierButton->setActive(false);

    CoinMultiplierPanel& panel = *CoinMultiplierPanel::_instance;
    // The panel takes over the callback here, so it must not be called again below.
    if (!isAlreadyClaimed)
        return panel.ClaimTheOriginalReward(buttonName.empty() ? "next_claim" : buttonName,
                                            std::move(onClaimCompleted));
    // Nothing is left to pay on this path, so the callback runs straight after the panel is told
    // of the tap.
    panel.Trigger_DisplayInterimRightPanel(buttonName.empty() ? "next" : buttonName, panel.Reward());
    if (onClaimCompleted) onClaimCompleted();
}

// Needs a CoinMultiplierPanel to exist. It is built anew for each way out, so the coin count is
// the panel's reward at that moment.
ExitContext InterimScreen::exitContext() const {
    return {.tapSource = "interim",
            .tapParameters = {{"count_coins", CoinMultiplierPanel::_instance->Reward()}},
            .endReason = endReason,
            .placement = placementId};
}

void InterimScreen::reportEnd(const std::string& button) const {
    GetEndLevelControlsFirebaseEvent(endReason);
    EndLevel(startLevelSource, button, endReason);
}

void InterimScreen::Replay() {
    ExitContext context = exitContext();
    context.own = [] {
        AnalyticsEvent("interim_and_win_screen")
            .comboTag()
            .chapter()
            .add("level", GameManager::lastLevel().thisLevelNumber)
            .add("tap", "replay")
            .send();
    };
    context.route = [] { LevelEnd::replay("Interim Screen"); };
    WaysOut::take(wayOut(Way::Replay), context);
}

// With neither a step nor a route of its own, this way out is settled by its row and the shared
// context alone.
void InterimScreen::Home() { WaysOut::take(wayOut(Way::Home), exitContext()); }

void InterimScreen::Garage() {
    ExitContext context = exitContext();
    context.route = [this] { bottomButtonsPanel->OpenGarage(); };
    WaysOut::take(wayOut(Way::Garage), context);
}

void InterimScreen::LevelSelect() { WaysOut::take(wayOut(Way::LevelList), exitContext()); }

void InterimScreen::More() {
    ExitContext context = exitContext();
    context.route = [this] { setActiveIfAny(gameOverSwitch, true); };
    WaysOut::take(wayOut(Way::More), context);
}

void InterimScreen::NextLevel() {
    const WayOut& next = wayOut(Way::Next);
    ExitContext context = exitContext();
    // This picks the level that the route below starts, so it has to run before the route.
    context.own = LevelEnd::chooseNextLevel;
    context.route = [this, &next] {
        if (LevelEnd::startChosenLevel(next.startSource)) {
            isPlayingBonusLevel = false;
        } else {
            // A level that did not start keeps the player here: the popup explains it and the
            // buttons work again for another try. The bonus flag is cleared only after a
            // successful start, as until then these are still the bonus level's results.
            noInternetPopup->setActive(true);
            bottomButtonsPanel->Enable();
        }
    };
    WaysOut::take(next, context);
}

} // namespace kb
