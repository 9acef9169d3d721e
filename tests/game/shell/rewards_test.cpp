/*
 * Checks how coins, blueprints and experience reach the screen. ScoreManager holds the balances at
 * once, while the pills, the flying items and the bars catch up over the following frames, and the
 * tests compare the two at chosen moments. Most tests call showScreen first, because it fills the
 * fixture's references to the pills and collectors. Tests that read logged events call
 * startAnalytics before that.
 */
#include "engine/core/time.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/shell/rewards/balance_widgets.hpp"
#include "game/shell/rewards/blueprint_info.hpp"
#include "game/shell/rewards/coin_flow.hpp"
#include "game/shell/rewards/experience_bar.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "game/shell/theme/theme_controller.hpp"
#include "game/shell/widgets/onboarding_pointer.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/services/services.hpp"
#include "scenes/shell/toolkit.hpp"
#include "support/fingers.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class Rewards : public GameDataTest {
protected:
    Rewards() {
        Localisation::start();
        scenes::registerToolkit();
    }

    // Builds a sample reward screen and gives both pills the same source, the name from which the
    // store's events are derived. The frames at the end let the widgets settle before a test reads
    // or taps them.
    void showScreen(const std::string& source = "Chapter Select") {
        Object& root = Object::create("Screen");
        ui::screen(
            root,
            {
                ui::backdrop(),
                ui::topBar(ui::plain("Rewards"), {scenes::themeSwitch(scenes::addThemeController(root))},
                           {scenes::blueprintPill(source).bind(blueprints), scenes::coinPill(source).bind(coins)}),
                ui::card({ui::row({ui::icon(scenes::coinSprite(), 150), ui::icon(scenes::blueprintSprite(), 150)}),
                          ui::row({scenes::coinAmount(250), scenes::blueprintAmount(3)}),
                          ui::primaryButton("Claim", ui::plain("Claim"))}),
                scenes::coinCollector().bind(coinCollector),
                scenes::blueprintCollector().bind(blueprintCollector),
            });
        runFrames();
    }

    // Adds the service objects to the active scene and gives them a second to start before
    // anything is logged.
    void startAnalytics() {
        SceneManager::define("MainScene", [](Scene&) {});
        scenes::addServiceObjects(SceneManager::active());
        runSeconds(1);
    }

    // Empty until showScreen binds them, so they must not be used before it.
    Ref<CoinBalance> coins;
    Ref<RbpBalance> blueprints;
    Ref<ItemCollector> coinCollector, blueprintCollector;
};

TEST_F(Rewards, CoinsBurstFlyToTheCounterAndCountUpWhilePaused) {
    // Added before the screen is built, so the pill begins at 100.
    ScoreManager::coins.add(100);
    showScreen();
    OnboardingPointer::Point(widget("Claim"), OnboardingPointer::Direction::Up, {0, 14});
    Time::setScale(0);
    int landed = 0, completions = 0;
    CoinBalance::HighlightIcon.subscribe(coins, [&] { ++landed; });
    // The quiet version changes the balance without telling the pill: ScoreManager is at 1000 at
    // once while the pill stays at 100 until coins arrive.
    ScoreManager::coins.addQuietly(900);
    ScoreManager::blueprints.addQuietly(3);
    coinCollector->Collect(widget("Claim"), *coins->iconImage, [&] { ++completions; });

    runFrames(9);
    photographScreen("coins_flying");
    runFrames(5);
    // 14 frames after the start, some coins have landed and some have not, so the counter must
    // stand strictly between 100 and 1000.
    EXPECT_GT(std::stoi(coins->CoinValue->text()), 100);
    EXPECT_LT(std::stoi(coins->CoinValue->text()), 1000);
    runFrames(4);
    // By frame 18 the flying coin found by name must be within 3 units of the middle of the icon.
    EXPECT_NEAR(glm::distance(middleOf("FlyingCoin(Clone)"), ui::screenRect(*coins->iconImage)->centre()), 0, 3);
    runSeconds(1);
    EXPECT_EQ(landed, 6);
    EXPECT_EQ(coins->CoinValue->text(), "1000");
    // The highlight on landing may change the pill's size, and must have put it back by now.
    EXPECT_EQ(coins->object().localScale(), Vec3(1));
    // Three blueprints were added quietly and nothing has flown to their pill yet, so it still
    // shows the old balance.
    EXPECT_EQ(blueprints->CoinValue->text(), "0");

    // Called without arguments it plays another burst, but must not call the earlier completion
    // again: the count stays at 1.
    coinCollector->Collect();
    blueprintCollector->Collect(widget("Claim"), *blueprints->iconImage);
    runSeconds(1.5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(blueprints->CoinValue->text(), "3");
    // Inactive items are counted too. Six after two bursts means that the second one reused the
    // items of the first.
    EXPECT_EQ(coinCollector->object().getAllInChildren<ItemHandler>(Search::IncludeInactive).size(), 6u);
}

TEST_F(Rewards, WithoutAStoreAPillOnlyShowsTheBalance) {
    showScreen();
    ScoreManager::coins.add(42);
    // No scene called "Store" is defined in this test, so the tap has nowhere to lead and no load
    // may begin.
    tapWidget("CoinBalance");
    EXPECT_THAT(shownTexts(), Contains("42"));
    EXPECT_FALSE(SceneManager::busy());
}

TEST_F(Rewards, APillNotKeptUpToDateShowsTheBalanceWhenAsked) {
    showScreen();
    // The casts give both pills one common type, which the braced list needs.
    for (BalanceWidget* pill :
         {static_cast<BalanceWidget*>(coins.get()), static_cast<BalanceWidget*>(blueprints.get())})
        pill->isRealtimeUpdate = false;
    // Adds the difference, so the balance ends at exactly 42 whatever it was before.
    ScoreManager::coins.add(42 - ScoreManager::coins.balance());
    ScoreManager::blueprints.add(7 - ScoreManager::blueprints.balance());
    runFrames();
    // With live updates off, the pills are brought up to date by these calls.
    coins->UpdateDisplayCoins();
    blueprints->UpdateDisplayRbp();
    EXPECT_EQ(coins->CoinValue->text(), "42");
    EXPECT_EQ(blueprints->CoinValue->text(), "7");
}

TEST_F(Rewards, APillOpensTheStoreAndSaysFromWhere) {
    startAnalytics();
    SceneManager::define("Store", [](Scene&) {});
    showScreen("GameOver");
    photographScreen("pills_with_store");
    tapWidget("CoinBalance");
    // A second tap with no frame asked for in between must not log the first visit to the store
    // again.
    tapWidget("CoinBalance");
    EXPECT_TRUE(SceneManager::isLoaded("Store"));
    EXPECT_EQ(loggedEvents("ftue_open_store").size(), 1u);
    EXPECT_THAT(loggedEvents("open_store"), Contains(HasSubstr("level=1 ftue=tap source=end_screen_store_button")));

    // A source the pill does not know ends up as "Chapter Select".
    blueprints->SourceForGA = "Elsewhere";
    tapWidget("RbpBalance");
    EXPECT_EQ(ZivGameConstants::storeComingFrom, "Chapter Select");
    EXPECT_EQ(ZivGameConstants::_storepreference, StorePreference::RBPS);
    EXPECT_THAT(loggedEvents("tap_screen_button"), testing::Each(HasSubstr("button_name=store")));
}

TEST_F(Rewards, TheBlueprintIconExplainsItself) {
    startAnalytics();
    scenes::addToolkitObjects(SceneManager::active());
    showScreen();
    tapWidget("BlueprintInfoButton");
    runSeconds(0.5);
    photographScreen("blueprint_info");
    EXPECT_THAT(shownTexts(), Contains("Rare blueprints"));
    tapWidget("GotIt");
    EXPECT_FALSE(RbpHudPopupHandler::instance->isUiActive());
    // Exactly two events, in this order: the popup appearing and then its button.
    EXPECT_THAT(loggedEvents("rarebps_info_popup"),
                ElementsAre(HasSubstr("action=shown"), HasSubstr("button_name=close")));
    EXPECT_THAT(loggedEvents("rbp_hud_info_screen"), Contains(HasSubstr("source=chapter_select_rbpHud_button")));
}

TEST_F(Rewards, ExperienceIsSavedAtOnceAndTheBarWrapsIntoTheNextLevel) {
    auto& bar = Object::create("Experience").add<ExperienceBar>();
    ui::screen(bar.object(), {ui::progressBar().bind(bar.XPFillSlider), ui::number(4).bind(bar.XPLevelText),
                              ui::group("Ok").hidden().bind(bar.okButton)});
    // The bar starts half full and gains 0.8. That makes 1.3, so one level is completed and 0.3 is
    // left over.
    ZivGameConstants::previousXPFloat = 0.5f;
    bar.xpLevel = 0.8f;
    bar.xpLevelUP = 4;
    runFrames();
    bar.object().add<StartXPAnim>().StartXPAnimation();
    // Read before any frame of the animation has run: the remainder is stored at once and does not
    // depend on the bar finishing.
    EXPECT_NEAR(ZivGameConstants::previousXPFloat, 0.3f, 1e-5);

    runSeconds(1.5);
    // Half of the gain is in after 1.5 seconds: 0.5 + 0.4 = 0.9. The bar is not yet full, so the
    // level still reads 4.
    EXPECT_NEAR(bar.XPFillSlider->value, 0.9f, 0.02);
    EXPECT_EQ(bar.XPLevelText->text(), "4");
    runSeconds(1.6);
    // 3.1 seconds in, the bar has passed full, begun again from empty and stopped at the remaining
    // 0.3. Only now do the next level and the hidden Ok button show.
    EXPECT_NEAR(bar.XPFillSlider->value, 0.3f, 0.02);
    EXPECT_EQ(bar.XPLevelText->text(), "5");
    EXPECT_TRUE(bar.okButton->activeSelf());
}

TEST_F(Rewards, TheTotalClimbsWhileParticlesFlyAndTheAttractorSwallowsThem) {
    // The balance already includes the 1000 that the animation is about to count up.
    ScoreManager::coins.add(5000);
    auto& flow = Object::create("Flow").add<CoinFlow>();
    ui::screen(flow.object(), {ui::number().bind(flow.TotalCoinsDisplay)});
    auto& particles = Object::create("Coins").add<ParticleSystem>();
    particles.looping = false;
    // The particles live for a minute and do not move by themselves, so if they are gone within
    // seconds, the attractor has taken them.
    particles.lifetime = {60, 60};
    particles.speed = {0, 0};
    // Stands 50 units from the origin, well inside its own radius of 100.
    auto& attractor = SceneManager::active().add("Counter", {50, 0, 0}).add<ParticleAttractor>();
    attractor.systems = {particles};
    attractor.radius = 100;
    attractor.power = 1000;
    attractor.speed = 40;
    runFrames();

    flow.run(flow.TotalCoinUpdateAnimation(1000, particles));
    runFrames(9);
    // The count runs from 4000, the balance less the new coins, up to 5000; nine frames have added
    // a tenth of the 1000.
    EXPECT_EQ(flow.TotalCoinsDisplay->text(), "4100");
    EXPECT_FALSE(particles.particles().empty());
    runSeconds(3);
    EXPECT_EQ(flow.TotalCoinsDisplay->text(), "5000");
    EXPECT_TRUE(particles.particles().empty());
}

} // namespace
} // namespace kb
