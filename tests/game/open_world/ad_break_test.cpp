#include "engine/ui/query.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/data/ad_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/open_world/free_drive/drive_and_earn.hpp"
#include "game/open_world/free_drive/free_drive_preview_timer.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "support/hud_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
constexpr Saved<int> optedForAds{"opted_for_ads", 0};
constexpr Saved<int> askedOnce{"drive_earn_ftue", 0};

/// Free drive on the bare plain under the real HUD, with the ad service ready to show an interstitial at any time and
/// a break due after every minute of driving.
class AdBreak : public HudTest {
protected:
    AdBreak() {
        gameMode = GameMode::FREE_DRIVE;
        ResetSpecialEventSubType(); // run state outlives a test
        freeDriveSamplingTime = 1;
        InterstitialTimer = 0;
        services.ads().setMode(platform::AdMode::Ready);
        ZivConsentShown = 2;
        // The ad helper's state outlives a test.
        isInterstitialLoaded = isInterstitialRequested = false;
    }

    /// Each entry is a run's first, over which the city's event list does not open by itself.
    void enter() {
        specialEventState().CurrentSessionFirstPlay = 0;
        loadLevel(1, 0, [](Scene& scene, GameManager&) { scene.add("ZivAdHelper").add<ZivAdHelper>(); });
        ZivAdHelper::InitADNetwork();
        runSeconds(4);
        tapAt({640, 360});
        ASSERT_EQ(level().currentGameState, State::INGAME);
    }

    static FreeDrivePreviewTimer& breaks() { return *FreeDrivePreviewTimer::instance; }
    static bool showing(std::string_view name) {
        const Object* widget = findObject(name);
        return widget && widget->activeInHierarchy() && ui::isVisible(*widget);
    }
    static bool countingDown() { return showing("TimerUI"); }
};

TEST_F(AdBreak, TheFirstBreakAsksAndEachBreakTakenPaysOneBlueprint) {
    enter();
    runSeconds(59);
    EXPECT_FALSE(countingDown());
    runSeconds(1.2);
    ASSERT_TRUE(countingDown());
    std::vector<std::string> digits;
    while (countingDown()) {
        if (digits.empty() || digits.back() != breaks().timerText->text()) digits.push_back(breaks().timerText->text());
        runFrames();
    }
    EXPECT_EQ(digits, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_FALSE(car().activeControl) << "the car stops for the break";
    EXPECT_EQ(askedOnce.get(), 1);
    ASSERT_TRUE(DriveAndEarnPopup::Visible) << "a new player is asked, and shown no ad";
    EXPECT_FALSE(services.ads().showing());

    const int blueprints = ScoreManager::GetRBPBalance();
    runSeconds(1);
    tapWidget("OptIn");
    EXPECT_TRUE(runUntil([&] { return services.ads().showing(); }, 2)) << "opted in, the interstitial follows";
    EXPECT_TRUE(runUntil([&] { return !services.ads().showing(); }));
    runSeconds(2);
    EXPECT_EQ(ScoreManager::GetRBPBalance(), blueprints + 1);
    runSeconds(4);
    EXPECT_FALSE(breaks().canvasUI->activeSelf());
    EXPECT_TRUE(car().activeControl) << "the drive goes on";
    ASSERT_TRUE(breaks().driveAndEarnOption);
    EXPECT_TRUE(showing("DriveAndEarnOption(Clone)"));

    // Without the ad service the next break can't show its ad, and ends as though one had been closed.
    AdSDKInitialised = false;
    runSeconds(61);
    EXPECT_TRUE(runUntil([] { return !countingDown(); }, 4));
    EXPECT_FALSE(services.ads().showing());
    EXPECT_TRUE(runUntil([&] { return ScoreManager::GetRBPBalance() == blueprints + 2; }, 3));
    EXPECT_TRUE(runUntil([] { return !breaks().canvasUI->activeSelf(); }, 8)) << "the break never ends";
    EXPECT_TRUE(car().activeControl);
}

TEST_F(AdBreak, AnOptedOutPlayerOnlySeesTheFloatersDot) {
    askedOnce = 1;
    optedForAds = 0;
    enter();
    ASSERT_TRUE(breaks().driveAndEarnOption);
    EXPECT_FALSE(breaks().driveAndEarnOption->blipSign->activeSelf());
    runSeconds(62);
    EXPECT_FALSE(countingDown());
    EXPECT_TRUE(car().activeControl);
    EXPECT_TRUE(breaks().driveAndEarnOption->blipSign->activeSelf());

    // The floater opens the popup, where the player opts in.
    tapWidget("DriveAndEarnOption(Clone)");
    runSeconds(1);
    ASSERT_TRUE(DriveAndEarnPopup::Visible);
    tapWidget("OptIn");
    runSeconds(1);
    EXPECT_EQ(optedForAds.get(), 1);
    EXPECT_FALSE(DriveAndEarnPopup::Visible);
    EXPECT_TRUE(breaks().driveAndEarnOption->optForADToggle->isOn());
}

TEST_F(AdBreak, WithNoAdToShowTheIntervalStartsOver) {
    askedOnce = 1;
    optedForAds = 1;
    // The service keeps a minute and a half between interstitials, so at the first minute's end none may show.
    InterstitialTimer = 90;
    enter();
    runSeconds(61);
    EXPECT_FALSE(countingDown());
    EXPECT_TRUE(car().activeControl);
    runSeconds(40);
    EXPECT_FALSE(countingDown()) << "the interval went on instead of starting over";
    EXPECT_TRUE(runUntil([] { return countingDown(); }, 25));
}

TEST_F(AdBreak, TheIntervalWaitsWhileTheMapIsFullScreenAndDuringAnEvent) {
    struct Case {
        const char* why;
        std::function<void(bool)> hold;
    };
    const Case cases[] = {
        {"map", [this](bool on) { tapWidget(on ? "MinimapButton" : "CloseMap"); }},
        {"event",
         [](bool on) {
             SetRunningEvent(levelKind(on ? SPECIAL_EVENT_SUB_TYPE::STUNT : SPECIAL_EVENT_SUB_TYPE::NONE));
         }},
    };
    for (const Case& test : cases) {
        askedOnce = 0;
        enter();
        test.hold(true);
        runSeconds(70);
        EXPECT_FALSE(countingDown()) << test.why;
        test.hold(false);
        runSeconds(61);
        EXPECT_TRUE(countingDown()) << test.why;
    }
}

TEST_F(AdBreak, NoBreaksWithAnAdFreePackOrOutsideTheOpenWorld) {
    for (const auto& [mode, noAds] : {std::pair{GameMode::FREE_DRIVE, true}, {GameMode::School, false}}) {
        gameMode = mode;
        NoAdsPurchased = noAds;
        loadLevel(1, 1);
        runSeconds(1);
        EXPECT_FALSE(FreeDrivePreviewTimer::instance && FreeDrivePreviewTimer::instance->object().activeInHierarchy())
            << nameOf(mode);
    }
}

} // namespace
} // namespace kb
