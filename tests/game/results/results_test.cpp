/*
 * Runs the level-end results and the revive screen inside a simulated level and checks what a
 * player would see and be paid. A test sets global run state such as the star count, game mode or
 * saved counters, loads the results or wrecks a car, taps widgets by name and lets game time pass.
 * It then reads the shown texts, loaded scenes, saved values and coin balance. That state has to
 * be in place before the screen loads, because the screen makes its choices from it as it opens.
 * Coin checks compare with the balance at the start of the test, so the saved balance itself does
 * not matter.
 */
#include "engine/render/environment.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/tables.hpp"
#include "game/data/test_drive.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/level_end.hpp"
#include "game/offers/multiplier/multiplier_wheel.hpp"
#include "game/offers/store/special_access.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/results/coin_multiplier_panel.hpp"
#include "game/results/interim_companions.hpp"
#include "game/results/interim_screen.hpp"
#include "game/results/interim_screen_xp_manager.hpp"
#include "game/results/interim_upsell.hpp"
#include "game/results/multiplier_upsell.hpp"
#include "game/results/revive_companions.hpp"
#include "game/results/revive_popup.hpp"
#include "game/results/revive_upsell/revive_panel_upsell.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/shell/widgets/onboarding_pointer.hpp"
#include "scenes/results/results.hpp"
#include "support/fingers.hpp"
#include "support/hud_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using testing::Contains;

// Fixture for the results and revive tests. Video tests call startAds first, directly or through
// showWheel. The other helpers can be called repeatedly within a test, and each showResults loads
// the scene again and so stands for another finished level.
class ResultsTest : public HudTest {
protected:
    ResultsTest() {
        scenes::registerResults();
        scenes::addLevelServices(SceneManager::active());
        // These destinations are defined with empty builders, so a test can ask whether the game
        // went there without building the real screens.
        for (const char* scene : {"LevelSelect", "Garage", "GameOver"}) SceneManager::define(scene, [](Scene&) {});
        // The all-access pass has had today's prompts, which would open over the third results.
        SpecialAccess::PromptCount = 3;
        SpecialAccess::PromptTime = std::to_string(Clock::utcNow().time_since_epoch().count() / 1000);
    }

    /// The results of a level that paid 120 coins, once their buttons are in.
    void showResults(int stars = 3) {
        // The screen takes its stars and coins from these globals, so they are written before the
        // load. Tests that need other state, such as the pass or a bonus level, set it before
        // calling this.
        currentStarCount = stars;
        rewardedCoinsEarned = 120;
        bonusCoinsEarned = 1;
        SceneManager::load("InterimScreen");
        runSeconds(3.5);
    }

    /// The ad network up, its first videos loaded.
    void startAds() {
        // The helper object and the consent value are in place before the network is initialised,
        // and the four seconds that follow give its first videos time to load.
        Object::create("Ads").add<ZivAdHelper>();
        ZivConsentShown = 2;
        ZivAdHelper::InitADNetwork();
        runSeconds(4);
    }

    /// The results with the multiplier's wheel in their slot, its videos ready.
    void showWheel() {
        startAds();
        // With the offer list switched off the slot falls to the wheel; left on, an offer from the
        // rotation could take the place and SpinStop would not be there to tap.
        InterimUpsell::useUpsellList = false;
        showResults();
    }

    // Opens the revive screen for any chapter without simulating a crash. The level driven is a
    // School one whatever the chapter; the mode is changed only once the level runs, and before
    // offerRevive, so the popup acts for the chapter asked for. The final second lets the popup
    // come up.
    void wreck(GameMode chapter, int number) {
        gameMode = GameMode::School;
        startDriving(number);
        gameMode = chapter;
        currentLevelNo = number;
        level().offerRevive();
        runSeconds(1);
    }

    /// Since the test began.
    int coins() const { return ScoreManager::GetCoinBalance() - openingBalance_; }

private:
    // Read as the fixture is constructed, before its constructor body and before any test pays, so
    // a level paying 120 makes coins() 120 whatever balance was saved.
    int openingBalance_ = ScoreManager::GetCoinBalance();
};

TEST_F(ResultsTest, StarsAndPraiseFollowTheResult) {
    // Only the first pair spells out its type. The list's element type is deduced from it, and the
    // other braces convert to it.
    for (const auto& [stars, praise] : {std::pair{1, "Good job!"}, {2, "Great!"}, {3, "Superb!"}}) {
        showResults(stars);
        // 120 is what the level paid and 240 the doubled sum on offer beside it, so both amounts
        // have to be on screen together with the praise.
        EXPECT_THAT(shownTexts(), testing::IsSupersetOf({praise, "120", "240"}));
        EXPECT_EQ(std::ranges::count_if(findAllOfType<ui::Star>(), &ui::Star::earned), stars);
    }
}

TEST_F(ResultsTest, TheResultsSmallButtonsCloseTheNoticeHoldNextAndGiveACar) {
    showResults();
    InterimScreen& results = *InterimScreen::instance;
    ASSERT_TRUE(results.noInternetPopup);
    // The notice is opened by hand, since with a network nothing here would raise it and closing
    // it would prove nothing.
    results.noInternetPopup->setActive(true);
    results.CloseNoInternetPopUp();
    EXPECT_FALSE(results.noInternetPopup->activeSelf());

    InterimUpsell* upsell = findOfType<InterimUpsell>(Search::IncludeInactive);
    ASSERT_TRUE(upsell);
    // The panel is given a button made here, so the two calls below act on a known object whose
    // state starts out interactable.
    upsell->nextButton = Object::create("Next").add<ui::Button>();
    upsell->DisableNonUpsellButtons();
    EXPECT_FALSE(upsell->nextButton->interactable);
    upsell->EnableNonUpsellButtons();
    EXPECT_TRUE(upsell->nextButton->interactable);

    InterimScreenXPManager* experience = findOfType<InterimScreenXPManager>(Search::IncludeInactive);
    ASSERT_TRUE(experience);
    experience->UnlockDefaultCar("vk_bus_001");
    EXPECT_TRUE(isCarUnlocked("vk_bus_001"));
}

// The first lesson ends at the park gate and the tenth by night: the results show each where and when it ended.
TEST_F(ResultsTest, TheResultsStandWhereTheLessonEndedAndInItsLight) {
    for (const LightMode light : {LightMode::Day, LightMode::Night}) {
        // The light is chosen before the level starts, and the results must then repeat it without
        // being told.
        LevelLighting::Mode = light;
        startDriving();
        // Accelerating while steering takes the car away from its start in both place and heading,
        // so a stage left at the start position would fail. After the release three more seconds
        // let the car settle, because the pose is read once here and must still hold when the
        // results load.
        hold(Key::Up);
        hold(Key::Right);
        runSeconds(3);
        hold(Key::Up, false);
        hold(Key::Right, false);
        runSeconds(3);
        const Pose ended = car().object().pose();
        showResults();
        const Object& stage = *findObject("Stage");
        EXPECT_LT(glm::distance(stage.position(), ended.position), 0.01);
        // Headings are compared through an angle difference and not by plain subtraction, since
        // two directions a hair apart can read as nearly 360 and nearly 0. Half a degree is
        // allowed.
        EXPECT_NEAR(deltaAngle(headingOf(stage.forward()), headingOf(ended.rotation * kForward)), 0, 0.5);
        // Two truth values are compared, so the check fails both when the night lesson ends in
        // light and when the day lesson ends in the dark.
        EXPECT_EQ(environment().night > 0.5f, light == LightMode::Night);
    }
}

// Two exits are tapped in a row. The first decides the destination, so LevelSelect opens and not
// the scene that Home leads to, and the second tap must not pay another 120.
TEST_F(ResultsTest, LeavingPaysFirstAndGoesOnceTheCoinsHaveFlown) {
    showResults();
    tapWidget("Levels");
    tapWidget("Home");
    // The balance rises at the tap itself while the results are still up; only the change of scene
    // waits for the coins' flight. A player who quits during the animation therefore has the coins
    // already.
    EXPECT_EQ(coins(), 120);
    EXPECT_TRUE(SceneManager::isLoaded("InterimScreen"));
    runSeconds(2);
    EXPECT_TRUE(SceneManager::isLoaded("LevelSelect"));
    EXPECT_EQ(coins(), 120);
}

// With the pass owned before the load, the doubled sum of 2 x 120 = 240 is paid without a tap.
// Calling the claim again and leaving by Home must both add nothing.
TEST_F(ResultsTest, ThePassClaimsDoubleByItselfAndNothingPaysAgain) {
    AllAccessPassOwned = true;
    showResults();
    EXPECT_EQ(coins(), 240);
    CoinMultiplierPanel::_instance->GiveMultipledCoins();
    tapWidget("Home");
    // Two frames are enough here, where an unpaid exit takes up to two seconds: the coins were
    // paid earlier, so leaving has no flight to wait for.
    runFrames(2);
    EXPECT_TRUE(SceneManager::isLoaded("ChapterSelect"));
    EXPECT_EQ(coins(), 240);
}

// Its own panel pays what the level counted, and the level's reward, which would pay it again, is left out.
TEST_F(ResultsTest, ABonusLevelIsPaidItsScoreOnceAndEndsOnLeaving) {
    BonusLevelData hunt;
    hunt.bonusLevelName = "hunt";
    hunt.isCollectibleAvailableInThisLevel = true;
    hunt.totalCollectibles = 4;
    hunt.maximumPointsToEarn = 140;
    // The level's data is handed to the handler before the results load. The panel's "2/4" joins
    // the collected count set below to the total of 4 given here.
    BonusLevelHandler::Instance().SetCheatBonusLevelData(hunt);
    isPlayingBonusLevel = true;
    totalCollectibleCollectedInBonusLevel = 2;
    totalScoreInBonusLevel = 70;
    showResults();
    EXPECT_THAT(shownTexts(), testing::IsSupersetOf({"2/4", "70"}));
    tapWidget("BonusContinue");
    runSeconds(2);
    // showResults also sets a level reward of 120, so paying both would give 190. Exactly 70 shows
    // that the score alone was paid.
    EXPECT_EQ(coins(), 70);
    EXPECT_FALSE(isPlayingBonusLevel);
}

// Experience follows the stars. The first three results bring 3 + 3 + 2 = 8 and raise no level;
// two more make 10, which fills the first bar exactly and must already count as a level gained.
TEST_F(ResultsTest, ABarFilledExactlyIsALevelWhoseBonusIsPaidOnce) {
    for (const int stars : {3, 3, 2}) showResults(stars);
    EXPECT_THAT(shownTexts(), testing::Not(Contains("Level up!")));
    showResults(2);
    EXPECT_EQ(widget("DriverLevel").require<ui::Text>().text(), "2");
    tapWidget("LevelUpBonus");
    // The bonus is asked for again straight after the tap and must not pay twice. The balance
    // shows 100 and nothing of the 120 coins from each of the four results, because none of those
    // screens was left or claimed.
    findOfType<InterimScreenXPManager>()->GiveBonus();
    EXPECT_EQ(coins(), 100);
    showResults(1);
    EXPECT_THAT(shownTexts(), testing::Not(Contains("Level up!")));
    // One star on the emptied bar reads 0.1. Anything higher would mean that the exact fill had
    // left a remainder behind.
    EXPECT_NEAR(previousXPFloat, 0.1f, 0.01f);
}

// Walks through the choice of the next lesson. With five done, replaying lesson 2 leads to 6, the
// first without stars. With the whole chapter done there is no such lesson, so replaying 2 leads
// simply to 3, and finishing the last gives count + 1, a number past the chapter's end.
TEST_F(ResultsTest, NextIsTheFirstLaterLessonWithoutStars) {
    const int count = ChapterConfig::find(GameMode::School)->ChapterLevelCount;
    ChapterMaxLevel = count;
    struct Case {
        int completed, played, next;
    };
    for (const Case& each :
         {Case{1, 1, 2}, {5, 2, 6}, {count - 1, count - 1, count}, {count, 2, 3}, {count, count, count + 1}}) {
        completeLevels(GameMode::School, each.completed);
        // The played lesson is written both to the current number and to the last level's record,
        // and the following number is set too, so that the chooser starts from a consistent
        // finished level.
        currentLevelNo = GameManager::lastLevel().thisLevelNumber = each.played;
        GameManager::lastLevel().nextLevelNumber = each.played + 1;
        LevelEnd::chooseNextLevel();
        EXPECT_EQ(currentLevelNo, each.next) << "after " << each.played << " with " << each.completed << " done";
    }
    // This depends on the last case above, which leaves the number past the chapter's end. No
    // lesson can start from it, so the game goes to the chapter choice instead.
    EXPECT_TRUE(LevelEnd::startChosenLevel("interim_next"));
    runFrames();
    EXPECT_TRUE(SceneManager::isLoaded("ChapterSelect"));
}

TEST_F(ResultsTest, SkippingALostLessonOpensTheNextInAnyChapterButNeedsANetwork) {
    completeLevels(GameMode::Teacher, 4);
    wreck(GameMode::Teacher, 5);
    photographScreen("revive");
    services.device().setOnline(false);
    // Each offline press raises a message that OK closes. Two are made because, if every press
    // moved on one lesson from 5, the second would have opened 7.
    for (int press = 0; press < 2; ++press) {
        tapWidget("Next");
        tapWidget("OK");
    }
    EXPECT_FALSE(keys::levelUnlocked(GameMode::Teacher, 7));
    // Back online, a single press opens lesson 6, makes it current and starts loading it, with no
    // video or payment asked for in between.
    services.device().setOnline(true);
    tapWidget("Next");
    runFrames();
    EXPECT_TRUE(keys::levelUnlocked(GameMode::Teacher, 6));
    EXPECT_EQ(currentLevelNo, 6);
    EXPECT_TRUE(LoadingScene::IsActive);
}

TEST_F(ResultsTest, TheRevivePopupTakesTurnsWithItsFiguresAndLeavesTimeRunning) {
    AllAccessPassOwned = true;
    wreck(GameMode::VIP, 2);
    EXPECT_TRUE(RevivePopup::IsActive());
    // The fallback of -1 tells a figure that was never saved from figure 0, so reading 0 proves
    // that the popup has stored its turn.
    EXPECT_EQ(store::read("revivenpc", -1), 0);
    tapWidget("FixFree");
    EXPECT_FALSE(RevivePopup::IsActive());
    level().offerRevive();
    runSeconds(1);
    EXPECT_EQ(store::read("revivenpc", -1), 1);
    tapWidget("FixFree");

    // A pedestrian hit has its own message and does not take a turn: the saved figure stays at 1
    // where an ordinary revive would have moved it.
    gameOverByPedestrian = true;
    level().offerRevive();
    runSeconds(1);
    photographScreen("revive_pedestrian");
    EXPECT_THAT(shownTexts(), Contains("Oops! You hit a pedestrian"));
    EXPECT_EQ(store::read("revivenpc", -1), 1);
    tapWidget("Levels");
    runFrames();
    EXPECT_TRUE(SceneManager::isLoaded("LevelSelect"));
    // The time scale is global and outlasts the popup, so a scale left at another value would slow
    // or stop the scene that follows.
    EXPECT_EQ(Time::scale(), 1);
}

// The revive and the multiplier both pay at the end of a video, so a claim left over from one
// could be settled by the other's. Each way of ending unpaid is tried in both directions: first a
// lost revive video and then a paid multiplier, then the reverse.
TEST_F(ResultsTest, ARevivesOrAMultipliersVideoThatEndsUnpaidLeavesTheOthersNextVideoPayingOnlyItsOwn) {
    startAds();
    // The wait ends at once if no video is up, which lets it serve the failed and offline cases as
    // well. The two extra frames give the closing time to be handled before anything is checked.
    const auto watchToTheEnd = [&] {
        EXPECT_TRUE(runUntil([&] { return !services.ads().showing(); }));
        runFrames(2);
    };
    // Existing is not enough: some point of the button must be open to a tap, so a message or
    // waiting panel left covering it counts as a failure.
    const auto reachable = [](const char* name) {
        const Object* found = findObject(name);
        return found && ui::reachablePoint(*found).has_value();
    };
    struct Ending {
        const char* name;
        platform::AdMode mode;
        bool online;
        /// What the player then taps, if anything.
        const char* then;
    };
    const Ending endings[] = {
        {"fails", platform::AdMode::Fail, true, nullptr},
        {"is cancelled", platform::AdMode::None, true, "CancelSearch"},
        {"is offline", platform::AdMode::Ready, false, "OK"},
        {"closes early", platform::AdMode::CloseEarly, true, nullptr},
    };
    // The bad conditions are set just before the tap and undone afterwards, so the video that
    // follows can load and pay in the ordinary way.
    const auto endUnpaid = [&](const Ending& ending, const char* button) {
        services.ads().setMode(ending.mode);
        services.device().setOnline(ending.online);
        tapWidget(button);
        runFrames(2);
        if (ending.then) tapWidget(ending.then);
        watchToTheEnd();
        services.ads().setMode(platform::AdMode::Ready);
        services.device().setOnline(true);
    };

    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // Read afresh in every round, since each round ends with one paid revive and so raises the
        // counter by one.
        const int revives = NoOFAdsWatched;
        wreck(GameMode::School, 1);
        endUnpaid(ending, "FixNow");
        EXPECT_TRUE(reachable("FixNow"));
        showResults();
        int before = coins();
        tapWidget("Multiply");
        watchToTheEnd();
        // The multiplier's own video pays 2 x 120 = 240, and the unchanged revive counter shows
        // that the earlier unpaid revive was not settled along with it.
        EXPECT_EQ(coins() - before, 240);
        EXPECT_EQ(NoOFAdsWatched, revives);

        showResults();
        endUnpaid(ending, "Multiply");
        EXPECT_TRUE(reachable("Multiply"));
        before = coins();
        wreck(GameMode::School, 1);
        tapWidget("FixNow");
        watchToTheEnd();
        // In the other direction the revive closes its panel and counts once, while the balance
        // must stay where it was although a multiplier was abandoned just before.
        EXPECT_FALSE(hud().IsReviePanelActive());
        EXPECT_EQ(NoOFAdsWatched, revives + 1);
        EXPECT_EQ(coins(), before);
    }
}

// True only if the panel and all its parents are active, so a panel switched on inside a hidden
// slot does not count as shown.
bool slotShows(const char* name) {
    const Object* found = findObject(name);
    return found && found->activeInHierarchy();
}

// Follows the slot over five results. A first lesson brings praise, the next result the free
// crate, and then the wheel, as the launch's one offer is spent. Setting useUpsellList again
// stands for a new launch, after which the banked VIP crate and then the scratch card appear.
TEST_F(ResultsTest, TheSlotPraisesANewPlayerOnceThenOffersOneRewardALaunchAndOtherwiseTheWheel) {
    isNewUser = true;
    gameMode = GameMode::School;
    GameManager::lastLevel().thisLevelNumber = 1;
    showResults();
    EXPECT_TRUE(slotShows("DrivePraise"));
    EXPECT_FALSE(slotShows("LevelEndFreeCrate"));
    EXPECT_EQ(InterimUpsell::drivePraised.get(), 1);
    EXPECT_TRUE(findOfType<InterimUpsell>(Search::IncludeInactive)->IsDrivePraiseActive());

    // A saved place past the order's end starts it again; a name that is no offer is passed over.
    InterimUpsell::UpsellOrderIndex = 7;
    showResults();
    EXPECT_FALSE(slotShows("DrivePraise")) << "the praise comes once";
    EXPECT_FALSE(findOfType<InterimUpsell>(Search::IncludeInactive)->IsDrivePraiseActive());
    EXPECT_TRUE(slotShows("LevelEndFreeCrate"));
    EXPECT_EQ(InterimUpsell::UpsellOrderIndex.get(), 1);
    EXPECT_EQ(InterimUpsell::freeCrateOnboard.get(), 1);
    EXPECT_FALSE(InterimUpsell::useUpsellList);

    showResults();
    EXPECT_TRUE(slotShows("MultiplierUpsell")) << "one offer a launch";
    EXPECT_EQ(InterimUpsell::UpsellOrderIndex.get(), 1);

    InterimUpsell::useUpsellList = true;
    Crates::Initialise();
    Crates::Manager()->UnlockVIPCrate();
    showResults();
    EXPECT_TRUE(slotShows("LevelEndVipCrate"));
    EXPECT_EQ(InterimUpsell::UpsellOrderIndex.get(), 1) << "a banked VIP crate leaves the rotation";

    InterimUpsell::useUpsellList = true;
    // With the banked crate spent, the rotation resumes from its saved place 1. The scratch card
    // takes that turn and the place goes round to 0.
    Crates::Manager()->ConsumeVipCrate();
    showResults();
    EXPECT_TRUE(slotShows("ScratchCardWidget"));
    EXPECT_EQ(InterimUpsell::UpsellOrderIndex.get(), 0);
}

TEST_F(ResultsTest, AReturningPlayerIsNeverPraisedAndAnOrderOfNoOffersLeavesTheWheel) {
    showResults();
    EXPECT_EQ(InterimUpsell::drivePraised.get(), 1) << "the chance has passed";
    InterimUpsell::useUpsellList = true;
    auto* upsell = findObject("OfferSlot")->get<InterimUpsell>();
    upsell->upsellOrder = {"Crate", "scratchcard"};
    // Everything the slot holds is hidden first, so a wheel seen below was put up by this Init and
    // is not left from the load. Init answers nullopt when no name in the order gives an offer.
    for (const Ref<Object>& item : upsell->upsellItems) item->setActive(false);
    EXPECT_EQ(upsell->Init(), std::nullopt);
    EXPECT_TRUE(slotShows("MultiplierUpsell"));
}

// A player's first wheel points at its button; each video then pays the level's coins times the sector stopped on,
// as often as the player spins again, and the reports count the payments at each multiplier.
TEST_F(ResultsTest, TheWheelPaysTheCoinsTimesItsSectorForEachVideo) {
    showWheel();
    ASSERT_TRUE(slotShows("MultiplierUpsell"));
    EXPECT_EQ(MultiplierUpsell::multiplierOnboard.get(), 1);
    EXPECT_FALSE(findAllOfType<OnboardingPointer>().empty()) << "the first wheel points at its button";
    auto& wheel = *findObject("MultiplierUpsell")->get<MultiplierWheel>();
    // One full spin, returning only what that spin paid. The wheel is locked before the needle is
    // placed so that it still stands at the chosen angle when the button is tapped. The video must
    // begin within three seconds, and the last 3.5 let the coins arrive and the needle start
    // again.
    const auto spinOn = [&](float angle) {
        const int before = coins();
        wheel.Lock();
        wheel.setNeedleAngle(angle);
        tapWidget("SpinStop");
        EXPECT_TRUE(runUntil([&] { return services.ads().showing(); }, 3));
        EXPECT_TRUE(runUntil([&] { return !services.ads().showing(); }));
        runSeconds(3.5);
        return coins() - before;
    };
    // With 120 coins for the level, angle 30 lies in the sector for 3 and pays 360. Angle 20 falls
    // in the same sector, while 0 is the sector for 5 and pays 600.
    EXPECT_EQ(spinOn(30), 360) << "stopped on 3";
    EXPECT_TRUE(slotShows("SpinStop")) << "the needle moves again for a retry";
    EXPECT_EQ(spinOn(20), 360);
    EXPECT_EQ(spinOn(0), 600) << "stopped on 5";
    const MultiplierUpsell& upsell = *findObject("MultiplierUpsell")->get<MultiplierUpsell>();
    // The place in the list is the multiplier less one, so two payments at 3 and one at 5 read as
    // 0, 0, 2, 0, 1.
    EXPECT_THAT(upsell.rewards, testing::ElementsAre(0, 0, 2, 0, 1)) << "the payments at each multiplier";
    EXPECT_EQ(upsell.placement(), "multiplier_try_again");
}

// A wheel put away while its video plays still pays as the video closes, and reports the payment.
TEST_F(ResultsTest, AWheelPutAwayWhileItsVideoPlaysStillPays) {
    showWheel();
    ASSERT_TRUE(slotShows("MultiplierUpsell"));
    const Ref<Object> panel = findObject("MultiplierUpsell");
    auto& wheel = *panel->get<MultiplierWheel>();
    const int before = coins();
    wheel.Lock();
    wheel.setNeedleAngle(30);
    tapWidget("SpinStop");
    ASSERT_TRUE(runUntil([&] { return services.ads().showing(); }, 3));
    // The panel goes inactive between the start of the video and its end, so the payment cannot
    // rely on the panel still being active.
    panel->setActive(false);
    ASSERT_TRUE(runUntil([&] { return !services.ads().showing(); }));
    runFrames(2);
    EXPECT_EQ(coins() - before, 360) << "stopped on 3";
    // The debt is cleared once paid; left standing, it could be paid a second time.
    EXPECT_FALSE(wheelCoinsOwed.isOwed());
    EXPECT_THAT(panel->get<MultiplierUpsell>()->rewards, testing::ElementsAre(0, 0, 1, 0, 0));
}

// The first car of the rotation is offered on the revive; its first tap explains, the pass lends it at once with
// the player's bus kept to go back to, and the next revive gives the bus back.
TEST_F(ResultsTest, TheReviveOffersTheRotationsCarToTryAndTheNextReviveGivesTheOldCarBack) {
    // Both names are copied before anything changes, because CurrentCar is about to hold the
    // offered car and the rotation may move on.
    const std::string bus = CurrentCar;
    const std::string offered = CarDynamicData::find(CarUpsellOrder.front())._CarName;
    wreck(GameMode::School, 1);
    EXPECT_EQ(RevivePanelUpsell::CarToShow, offered);
    EXPECT_EQ(RevivePanelUpsell::CarUpsellOrderCounter.get(), 0);
    EXPECT_THAT(shownTexts(), Contains(CarDynamicData::find(offered)._DisplayName));

    AllAccessPassOwned = true;
    RevivePanelUpsell& panel = *RevivePanelUpsell::_instance;
    // The panel was set up during the wreck, before the pass was owned, so it has to be refreshed
    // to take the pass into account.
    panel.UpdateDisplay();
    panel.TestdriveWithOutAd();
    EXPECT_TRUE(panel.ftuetestDrivePopup->activeSelf()) << "the first tap explains";
    EXPECT_EQ(CurrentCar.get(), bus);
    panel.FTUETEstDriveWatchAd();
    EXPECT_EQ(CurrentCar.get(), offered);
    EXPECT_EQ(TestDrive::carBefore(), bus);
    EXPECT_EQ(keys::testDriveVideosLeft(offered, -1).get(), 0) << "the pass keeps the books as the last video";

    // Free drive starts in it; its first revive screen is the last of the test drive.
    ASSERT_TRUE(runUntil([] { return GameManager::gameManager && GameManager::gameManager->isFreeMode; }, 20));
    runSeconds(2);
    // The drive has its own revive screen, and opening that screen is what ends the loan; no
    // further choice by the player is needed.
    level().offerRevive();
    runSeconds(1);
    EXPECT_EQ(CurrentCar.get(), bus) << "one revive screen later the bus is back";
    EXPECT_FALSE(TestDrive::running());
}

// The revive panel's tester buttons: the next car of the rotation (twice on without interest shown in the last),
// or the same car set up again.
TEST_F(ResultsTest, TheReviveTestersButtonsMoveTheRotationOn) {
    wreck(GameMode::School, 1);
    RevivePanelUpsell& panel = *RevivePanelUpsell::_instance;
    // The counter must start from 0 for the 2 below to mean a step of two.
    ASSERT_EQ(RevivePanelUpsell::CarUpsellOrderCounter.get(), 0);
    isInterestShownInCarUpsell = false;
    panel.CHnageCarCheat();
    EXPECT_EQ(RevivePanelUpsell::CarUpsellOrderCounter.get(), 2);
    EXPECT_EQ(RevivePanelUpsell::CarToShow, CarDynamicData::find(CarUpsellOrder[2])._CarName);
    // Setting up the panel again must keep the same car, so this call does not use up a turn of
    // the rotation.
    panel.DetectWhatToShowInRightPanel();
    EXPECT_EQ(RevivePanelUpsell::CarToShow, CarDynamicData::find(CarUpsellOrder[2])._CarName);
    Object& words = Object::create("Words");
    auto& text = words.add<ui::Text>();
    RevivePanelUpsell::SetDrivingText(text);
    EXPECT_EQ(text.text(), "Keep driving");
}

TEST_F(ResultsTest, TheReviveCarIsBoughtWithExactlyItsPriceAndARotationWithNothingToOfferHidesTheStage) {
    wreck(GameMode::School, 1);
    RevivePanelUpsell& panel = *RevivePanelUpsell::_instance;
    const _DynamicCarProperties& car = CarDynamicData::find(RevivePanelUpsell::CarToShow);
    ASSERT_TRUE(car._UnlockByCoin);
    // UpdateCoinBalance takes a change and not a new total. Adding the price less the present
    // balance leaves exactly the price, the smallest sum that can buy the car.
    ScoreManager::UpdateCoinBalance(car._CoinValue - ScoreManager::GetCoinBalance());
    panel.CoinPurchaseButton();
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 0);
    EXPECT_TRUE(keys::carOwned(car._CarName));
    EXPECT_TRUE(panel.driveNowPanel->activeSelf());

    // Every car of the rotation is marked as already unlocked for a test drive, which leaves
    // nothing to offer: the car's name becomes empty and its place on the stage is hidden.
    for (const std::string& each : CarUpsellOrder) keys::testDriveUnlocked(CarDynamicData::find(each)._CarName) = true;
    panel.SetupRightPanel();
    EXPECT_EQ(RevivePanelUpsell::CarToShow, "");
    EXPECT_FALSE(panel.carSpawnArea->activeSelf());
}

TEST_F(ResultsTest, TheSmallCompanionsHideWhatHasNoPurpose) {
    showResults();
    Saved<bool>{"rated"} = true;
    Object& rating = Object::create("Rate").add<RateUsButton>().object();
    Object& purchase = Object::create("Buy").add<PurchaseButtons>().object();
    Object& wayOut = Object::create("WayOut");
    const ui::Node tester =
        ui::label().with<InterimTester>([](InterimTester& made) { made.testinfo = made.object().get<ui::Text>(); });
    {
        // The component's list is filled in while this scope lasts, so it is complete by the time
        // the component starts and hides what the list names.
        const BuildScope asleep;
        Object::create("Congratulations").add<CongratulationsScreen>().uiObjectsToDisable = {wayOut};
    }
    tester.addTo(*findObject("Results"));
    runFrames();
    for (const Object* each : {&rating, &purchase, &wayOut, &tester.object()})
        EXPECT_FALSE(each->activeSelf()) << each->name();

    // The tester hid itself above, so it is shown again before its text is read. A second and a
    // half gives it time to write the line.
    tester.hidden(false);
    runSeconds(1.5);
    EXPECT_THAT(shownTexts(), Contains("Garage Car No: 1"));
    // Adding this component is enough to leave for GameOver within three frames, with no tap.
    Object::create("Switch").add<InterimAdManager>();
    runFrames(3);
    EXPECT_TRUE(SceneManager::isLoaded("GameOver"));
}

} // namespace
} // namespace kb
