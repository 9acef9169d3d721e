/*
 * Plays adverts from a simulated network through the game's ad helper and checks what the player
 * is paid, which popups open, what is logged and when the next ad may come. A request made on a
 * small offer screen ends either as watched and closed or as unpaid, and most tests follow one of
 * these paths to the end. The ad helper, its timers and the counters are shared state, so the
 * fixture gives them known settings and startAds() brings the service up before a test asks for an
 * ad. Time moves only when a test runs frames or seconds.
 */
#include "engine/audio/audio.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/services/ads/ad_components.hpp"
#include "game/services/ads/ad_tracker.hpp"
#include "game/services/ads/earn_free_stars.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/video_search_popup.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/service_links.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/services/video_popups.hpp"
#include "services_test.hpp"
#include "support/fingers.hpp"
#include "support/scoped.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using platform::AdMode;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::SizeIs;

/// Offers coins for a video, and locks its button while it waits.
struct OfferScreen : Component {
    // Registering as Home is what puts source=home into the logged status, and it hands over the
    // popups that are opened when no video can be had.
    void onStart() override { registerScreen(GameScreen::Home, *this, popups); }

    // The button is locked first and freed by whichever ending comes: onWatchedAndClosed or
    // onUnpaid. An ending that called neither would leave it locked for good. The coins are not
    // added here; they come with the storeCoins reward, and onWatched just keeps the count.
    void watch() {
        button->interactable = false;
        requestRewardedVideo(this,
                             {.placement = "rv_store",
                              .reward = VideoReward::storeCoins,
                              .onWatched = [this](AdsType type) { tally = VideoTally::count("Test_AdFill", type); },
                              .onWatchedAndClosed = [this](AdsType) { button->interactable = true; },
                              .onUnpaid = [this] { button->interactable = true; }});
    }

    Ref<ui::Button> button;
    ScreenPopups popups;
    VideoTally tally;
};

// Builds the offer screen with its two popups but leaves the ad service stopped, so a test can
// choose the network's behaviour before startAds().
class AdsTest : public ServicesTest {
protected:
    AdsTest() {
        startServices();
        AdTracker::Init();
        // The tests count on these numbers: 100 coins for a video, 60 seconds between
        // interstitials, 30 for the free reward kind and 120 of ad-free time.
        RewardVideo_Coins = 100;
        InterstitialTimer = 60;
        InterstitialTimerFreeRewards = 30;
        Pause_Interstitial_Timer = 120;
        // Kept so that coinsPaid() measures the change, whatever balance the player begins with.
        startingCoins_ = ScoreManager::GetCoinBalance();

        Object& root = Object::create("Offer");
        screen = root.add<OfferScreen>();
        ui::screen(root, {ui::iconButton("Watch", Icon::Video).onTap(screen, &OfferScreen::watch).bind(screen->button),
                          scenes::noVideoPopup().bind(screen->popups.noVideo),
                          scenes::noInternetPopup().bind(screen->popups.noInternet)});
    }

    // The mode is set before the network starts, so the very first load already follows it. Four
    // seconds cover the start and one load, and the events logged meanwhile are dropped so that
    // tests see their own alone.
    void startAds(AdMode mode = AdMode::Ready) {
        services.ads().setMode(mode);
        ZivConsentShown = 2;
        ZivAdHelper::InitADNetwork();
        runSeconds(4);
        forgetEvents();
    }

    // Empty both when the widget does not exist and when no point of it can be touched, as under a
    // popup. Tests use it either way round: to see that a button is back, or that it is covered.
    static std::optional<Vec2> reach(const std::string& name) {
        const Object* widget = findObject(name);
        return widget ? ui::reachablePoint(*widget) : std::nullopt;
    }

    void tap(const std::string& name) {
        // Waits up to two seconds for the widget to become reachable. A failed ASSERT leaves this
        // helper but not the calling test, which goes on without the tap.
        ASSERT_TRUE(runUntil([&] { return reach(name).has_value(); }, 2)) << name << " cannot be tapped";
        tapWidget(name);
        runFrames();
    }

    void watchToTheEnd() {
        EXPECT_TRUE(runUntil([&] { return !services.ads().showing(); }));
        // Two more frames let the callbacks that follow the closing run before a test looks at
        // their results. With no ad on, the condition holds from the start, so callers need not
        // check first.
        runFrames(2);
    }

    /// Offers a slot and plays it out; true if it took an ad.
    bool slotTakesAnAd() {
        int endings = 0;
        ZivAdHelper::OnInterstialAdClosed.subscribe(screen, [&] { ++endings; });
        ZivAdHelper::CheckForInterstitial("int_test");
        // Read before the ad is played out, since afterwards nothing is showing in either case.
        const bool shown = services.ads().showing();
        watchToTheEnd();
        // The slot must report its end exactly once whether or not an ad was shown, because the
        // code that waits for it goes on from there.
        EXPECT_EQ(endings, 1);
        return shown;
    }

    int coinsPaid() const { return ScoreManager::GetCoinBalance() - startingCoins_; }

    Ref<OfferScreen> screen;

private:
    int startingCoins_ = 0;
};

// Tries three states in turn: no consent, consent without a connection, and both. The service
// comes up in the last alone, which also moves ZivConsentShown from 1 to 2.
TEST_F(AdsTest, TheServiceStartsOnlyWithConsentAndANetwork) {
    completeLevels(GameMode::School, 3);
    completeLevels(GameMode::VIP, 2);
    // One megabyte above 1500, to show that the segment rounds memory up: 1501 is reported as
    // "2000".
    services.device().setSystemMemoryMb(1501);
    ZivAdHelper::InitADNetwork();
    runSeconds(2);
    EXPECT_FALSE(ZivAdHelper::IsRewardedReady());

    ZivConsentShown = 1;
    services.device().setOnline(false);
    ZivAdHelper::InitADNetwork();
    runSeconds(5);
    EXPECT_FALSE(AdSDKInitialised);

    services.device().setOnline(true);
    Object::create("Second").add<ZivAdHelper>();
    runSeconds(2);
    EXPECT_TRUE(AdSDKInitialised);
    EXPECT_EQ(ZivConsentShown.get(), 2);
    // The level counts finished levels over the modes, here 3 in School + 2 in VIP.
    EXPECT_EQ(services.ads().segment().level, 5);
    EXPECT_EQ(services.ads().segment().custom.at("maxram"), "2000");
}

TEST_F(AdsTest, AVideoPaysOnceAndOnlyWhenWatched) {
    startAds();
    tap("Watch");
    // Stops one second short of the full length, when the sound is paused but nothing has been
    // paid.
    runSeconds(platform::LocalAds::kRewardedSeconds - 1);
    EXPECT_EQ(coinsPaid(), 0);
    EXPECT_TRUE(Audio::paused());

    watchToTheEnd();
    EXPECT_EQ(coinsPaid(), 100);
    EXPECT_FALSE(Audio::paused());
    EXPECT_TRUE(reach("Watch"));
    const std::string status =
        "get_ads_status content_name=school_duty level=1 ads_type=rewarded_video type=rv_store source=home status=";
    // The exact list in order, so a repeated or missing status fails too.
    EXPECT_THAT(loggedEvents("get_ads_status"),
                ElementsAre(status + "AdOpened", status + "AdShowSucceeded", status + "AdClosed"));

    // A video shown without a request has no reward waiting: coins and tally stay as they were,
    // while the lifetime count goes from 1 to 2.
    ZivAdHelper::ShowRewardedVideo("for nothing");
    watchToTheEnd();
    EXPECT_EQ(coinsPaid(), 100);
    EXPECT_EQ(VideoTally::load("Test_AdFill").total(), 1);
    EXPECT_EQ(videoWatchedInLifetime.get(), 2);
}

TEST_F(AdsTest, AnInterstitialStandsInForAMissingVideo) {
    startAds(AdMode::InterstitialOnly);
    tap("Watch");
    EXPECT_EQ(coinsPaid(), 0);
    watchToTheEnd();
    EXPECT_EQ(coinsPaid(), 100);
    EXPECT_EQ(screen->tally.action(), "rv_to_interstitials");
    EXPECT_EQ(videoWatchedInLifetime.get(), 0);
    EXPECT_THAT(loggedEvents("ads_watched"), ElementsAre("ads_watched action=rv_to_interstials_ads"));

    services.ads().setMode(AdMode::Ready);
    tap("Watch");
    watchToTheEnd();
    // One interstitial and one video now stand in the same tally, which gives it a third action,
    // "combine".
    EXPECT_EQ(VideoTally::take("Test_AdFill").action(), "combine");
    EXPECT_EQ(VideoTally::count("Test_AdFill", AdsType::rewarded_video, 2).videos, 3);
}

TEST_F(AdsTest, EveryUnpaidEndingLeavesTheScreenUsableAndNothingForTheNextVideoToPay) {
    startAds();
    const auto setOnline = [&](bool online) { services.device().setOnline(online); };
    // One way for a request to end without payment: how the network behaves, whether the device is
    // online, and what the player does next.
    struct Ending {
        const char* name;
        AdMode mode;
        bool online;
        std::function<void()> then;
    };
    // The search gives up after about 30 seconds, so 31 brings up the popup with Later. When the
    // connection drops during the search, cancelling leads on to the no-internet popup, which
    // needs an OK of its own.
    const Ending endings[] = {
        {"closed early", AdMode::CloseEarly, true, [&] { watchToTheEnd(); }},
        {"skipped", AdMode::Ready, true, [&] { tap("SkipAdvert"); }},
        {"failed", AdMode::Fail, true, [] {}},
        {"offline", AdMode::Ready, false, [&] { tap("OK"); }},
        {"search cancelled", AdMode::None, true, [&] { tap("CancelSearch"); }},
        {"search timed out", AdMode::None, true, [&] { runSeconds(31), tap("Later"); }},
        {"search cancelled offline", AdMode::None, true, [&] { setOnline(false), tap("CancelSearch"), tap("OK"); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        services.ads().setMode(ending.mode);
        setOnline(ending.online);
        tap("Watch");
        ending.then();
        runFrames();
        // Reachable again means that no popup or advert still covers the screen.
        EXPECT_TRUE(reach("Watch"));
        EXPECT_FALSE(Audio::paused());

        services.ads().setMode(AdMode::Ready);
        setOnline(true);
        // This video has no request of its own. If the failed one were still pending, its coins
        // and its count would be given here.
        ZivAdHelper::ShowRewardedVideo("another screen's");
        EXPECT_TRUE(services.ads().showing());
        watchToTheEnd();
        EXPECT_EQ(coinsPaid(), 0);
        EXPECT_EQ(screen->tally.total(), 0);
    }
}

// Lets a video fail for one placement, then plays a paid one for each of the others, to show that
// nothing of the failed request is left behind. With 16 placements and 4 endings that makes 4 * 16
// * 15 = 960 paid videos.
TEST_F(AdsTest, AVideoThatEndsUnpaidLeavesTheNextVideoOfEveryOtherPlacementPayingOnlyItsOwnReward) {
    startAds();
    int freeDriveCounts = 0, giftsShown = 0;
    // Two of the rewards pay by calling a link, so their payments are counted by standing in for
    // it.
    const ScopedLink logFreeDriveVideoCountLink(links::logFreeDriveVideoCount, [&] { ++freeDriveCounts; });
    const ScopedLink showFreeGiftAfterVideoLink(links::showFreeGiftAfterVideo, [&] { ++giftsShown; });
    /// Those that report a payment rather than a missing video.
    const auto paidEvents = [&](const char* name, const char* mark) {
        for (int i = 0; i < 2; ++i) links::logEventParameter("flush", "flush", 0, true); // sends the pending one
        return static_cast<int>(std::ranges::count_if(loggedEvents(name), [&](const std::string& event) {
            return event.find(mark) != std::string::npos && event.find("popup=") == std::string::npos;
        }));
    };
    struct Placement {
        const char* name;
        VideoReward reward;
        /// What the ad wrapper has paid of itself for it; null where its screen pays it all.
        std::function<int()> paidByWrapper;
    };
    // The wrapper's payments leave different traces, and each function turns its own into a number
    // that rises by one per payment: for coins, 300 paid / 100 is 3. adFreeTimerOn is a bool, so
    // it has to be off again before that placement's next turn.
    const Placement placements[] = {
        {"results' ad-free time", VideoReward::adFreePeriod, [] { return static_cast<int>(adFreeTimerOn); }},
        {"end screen's ad-free time", VideoReward::endScreenAdFree,
         [&] { return paidEvents("go_adfree", "source=end_screen"); }},
        {"store's coins", VideoReward::storeCoins, [&] { return coinsPaid() / RewardVideo_Coins; }},
        {"open world's unlock", VideoReward::freeDriveUnlock, [&] { return freeDriveCounts; }},
        {"chapter's unlock", VideoReward::chapterUnlock},
        {"car's unlock", VideoReward::carUnlock},
        {"car colour's unlock", VideoReward::carColourUnlock},
        {"free gift's timer", VideoReward::freeGiftTimer, [&] { return giftsShown; }},
        {"free gift doubled", VideoReward::freeGiftDouble,
         [&] { return paidEvents("free_gift_video_watched", "double_it="); }},
        {"VIP crate doubled", VideoReward::vipCrateDouble},
        {"free crate doubled", VideoReward::freeCrateDouble},
        {"scratch card doubled", VideoReward::scratchCardDouble},
        {"open world's ad break", VideoReward::adBreak, [] { return FreeDriveAdBreakVideoCounter; }},
        {"revive", VideoReward::revive, [] { return NoOFAdsWatched.get(); }},
        {"coin multiplier", VideoReward::coinMultiplier},
        {"test drive", {}},
    };
    constexpr int kCount = std::size(placements);

    // What each has been paid: by the wrapper, when watched, when closed; and how often it has ended unpaid.
    using Tally = std::array<int, 4>;
    // Part 0 stays zero in this array; tallies() fills it in on a copy from the wrapper's traces,
    // while the callbacks raise parts 1 to 3.
    std::array<Tally, kCount> screens{};
    const auto tallies = [&] {
        std::array<Tally, kCount> now = screens;
        for (int i = 0; i < kCount; ++i) now[i][0] = placements[i].paidByWrapper ? placements[i].paidByWrapper() : 0;
        return now;
    };
    const auto request = [&](int i) {
        // The callbacks run after this lambda has returned, so they copy i, its parameter; the
        // array they write to belongs to the test and outlives them.
        requestRewardedVideo(screen.get(), {.placement = placements[i].name,
                                            .reward = placements[i].reward,
                                            .onWatched = [&, i](AdsType) { ++screens[i][1]; },
                                            .onWatchedAndClosed = [&, i](AdsType) { ++screens[i][2]; },
                                            .onUnpaid = [&, i] { ++screens[i][3]; }});
    };
    /// Only `paid` has changed, by one payment (or one unpaid ending) each.
    const auto expectOnly = [&](const std::array<Tally, kCount>& before, int paid, const Tally& change) {
        // Compares all placements, so a payment that went to the wrong one fails twice: where it
        // is missing and where it turned up.
        const std::array<Tally, kCount> after = tallies();
        for (int i = 0; i < kCount; ++i) {
            Tally expected = before[i];
            // A placement with no wrapper function always reads 0 in part 0, so that part of the
            // change is dropped: for the chapter's unlock, {1, 1, 1, 0} is expected as {0, 1, 1,
            // 0}.
            for (int part = 0; i == paid && part < 4; ++part)
                expected[part] += part == 0 && !placements[i].paidByWrapper ? 0 : change[part];
            EXPECT_EQ(after[i], expected) << placements[i].name;
        }
    };

    struct Ending {
        const char* name;
        AdMode mode;
        bool online;
        std::function<void()> then;
    };
    // Cancelling and going offline each leave a popup open, and the tap that closes it completes
    // the unpaid ending.
    const Ending endings[] = {
        {"fails", AdMode::Fail, true, [&] { runFrames(2); }},
        {"is cancelled", AdMode::None, true, [&] { tap("CancelSearch"); }},
        {"is offline", AdMode::Ready, false, [&] { tap("OK"); }},
        {"closes early", AdMode::CloseEarly, true, [&] { watchToTheEnd(); }},
    };
    for (const Ending& ending : endings) {
        for (int failed = 0; failed < kCount; ++failed) {
            SCOPED_TRACE(fmt::format("after the video for the {} {}", placements[failed].name, ending.name));
            const auto beforeFailure = tallies();
            services.ads().setMode(ending.mode);
            services.device().setOnline(ending.online);
            request(failed);
            ending.then();
            // The failed request is told once that it ended unpaid, and nobody is paid.
            expectOnly(beforeFailure, failed, {0, 0, 0, 1});

            services.device().setOnline(true);

            services.ads().setMode(AdMode::Ready);
            for (int next = 0; next < kCount; ++next) {
                // The failed placement is left out, as the question is what its failure does to
                // the others.
                if (next == failed) continue;
                const auto before = tallies();
                request(next);
                // Stops the test here, because without an ad the tallies below would blame the
                // payment and not the missing video.
                ASSERT_TRUE(services.ads().showing()) << placements[next].name;
                watchToTheEnd();
                expectOnly(before, next, {1, 1, 1, 0});
                // The next round reads its tallies after this call, so anything reset here is not
                // taken for a change.
                ZivAdHelper::RestartAds();
            }
        }
    }
}

TEST_F(AdsTest, TheSearchGivesUpAfterItsTimeAndPlaysAnAdThatTurnsUp) {
    startAds(AdMode::None);
    // The game stands still at scale 0, yet the search must go on counting and give up on time.
    Time::setScale(0);
    tap("Watch");
    runSeconds(29);
    EXPECT_TRUE(reach("CancelSearch"));
    runSeconds(2);
    // An ad that turns up after the search has given up must not start by itself; the player has
    // to ask again.
    services.ads().setMode(AdMode::Ready);
    runSeconds(10);
    EXPECT_FALSE(services.ads().showing());

    services.device().setOnline(false);
    // Trying again keeps the same request alive, which is why the video that finally plays still
    // pays the 100 coins.
    tap("TryAgain");
    runSeconds(40);
    EXPECT_TRUE(reach("OK"));
    services.device().setOnline(true);
    // Nobody taps OK: once the connection is back, the waiting request finds its ad and plays it
    // unasked.
    ASSERT_TRUE(runUntil([&] { return services.ads().showing(); }, 6));
    watchToTheEnd();
    EXPECT_EQ(coinsPaid(), 100);
    EXPECT_TRUE(reach("Watch"));
}

TEST_F(AdsTest, TheAdvertAndThePopupsShowTheirWordsAndCoverTheScreen) {
    Localisation::start();
    // Gives the popup a second to settle, takes a picture, then checks its words and that the
    // Watch button beneath cannot be touched.
    const auto look = [&](const std::string& name, const std::string& words) {
        runSeconds(1);
        photographScreen(name);
        EXPECT_THAT(shownTexts(), ::testing::Contains(words));
        EXPECT_FALSE(reach("Watch")) << name;
    };
    startAds(AdMode::None);
    tap("Watch");
    look("video_search", "Finding a video");
    // With the second spent in look(), the search has now run for 31 seconds and has given up.
    runSeconds(30);
    look("no_video", "No video right now");

    services.device().setOnline(false);
    // Turning the offer down while offline leads to the no-internet popup and not straight back to
    // the screen.
    tap("Later");
    look("no_internet", "No internet");
    tap("OK");

    services.device().setOnline(true);
    services.ads().setMode(AdMode::Ready);
    tap("Watch");
    look("advert", "Harbour Pilot");
    tap("AdvertLink");
    EXPECT_THAT(services.device().openedLinks(), ElementsAre("/promo/games.html#harbour_pilot"));
    EXPECT_THAT(lastLoggedEvent("get_ads_status"), EndsWith("status=AdClicked"));
}

TEST_F(AdsTest, AVideoThatCannotBeHadIsReportedAsItsRewardAsks) {
    startAds(AdMode::None);
    int told = 0;
    // The callbacks are left unset, so this also shows that a request may do without them.
    requestRewardedVideo(screen.get(), {.placement = "revive", .reward = VideoReward::revive});
    // Subscribed after the request, so what it hears comes from closing the search. Asking for the
    // popup from inside the notice could start a second search and a second notice; told must stay
    // at 1.
    ZivAdHelper::OnRewardedVideo_NoAds.subscribe(screen, [&] {
        ++told;
        showNoVideoAvailablePopup(); // as screens do; it must not search again
    });
    EXPECT_TRUE(CloseNoVideoAvailablePopup());
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(VideoSearchPopup::isOpen());
    EXPECT_THAT(
        loggedEvents("display_no_ads"),
        ElementsAre(
            "display_no_ads popup=no_ads source=interim_screen type=revive_video level=1 content_name=school_duty"));

    services.device().setOnline(false);
    requestRewardedVideo(screen.get(), {.placement = "unlock", .reward = VideoReward::chapterUnlock});
    // A chapter unlock reports the missing video in its own event, where a revive uses
    // display_no_ads.
    EXPECT_THAT(loggedEvents("chapter_unlock_video_watched"), ElementsAre(EndsWith("popup=no_internet")));
    tap("OK");

    // Asked for without a request, it reports nothing, and with nobody to tell no popup opens.
    ZivAdHelper::ShowRewardedVideo("unlock");
    EXPECT_THAT(loggedEvents("chapter_unlock_video_watched"), SizeIs(1));
    EXPECT_FALSE(screen->popups.noInternet->activeSelf());
}

TEST_F(AdsTest, ARevivePaysOnlyItsOwnVideoAndReportsItsCause) {
    startAds();
    int revives = 0;
    gameOverByPedestrian = true;
    // The pedestrian flag raised above gives the reported end_reason and is cleared by the
    // payment, so it cannot explain a later revive as well.
    requestRewardedVideo(
        screen.get(), {.placement = "revive", .reward = VideoReward::revive, .onWatched = [&](AdsType) { ++revives; }});
    watchToTheEnd();
    // Same placement name, but no request behind it: the payment follows the request and not the
    // name, so both counts stay at 1.
    ZivAdHelper::ShowRewardedVideo("revive");
    watchToTheEnd();
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(NoOFAdsWatched.get(), 1);
    EXPECT_THAT(loggedEvents("unlock_item"),
                ElementsAre(EndsWith("button_name=fix_now end_reason=lose_by_pedestrian")));
    EXPECT_FALSE(gameOverByPedestrian);
}

TEST_F(AdsTest, InterstitialsKeepTheirTimers) {
    startAds();
    // The timer counts up, so this brings it to 59 from wherever startAds() left it.
    runSeconds(59 - ZivAdHelper::interstitialTimer);
    // Unlike the search for a video, this timer follows game time: five seconds at scale 0 add
    // nothing, and one more at normal speed makes the 60.
    Time::setScale(0);
    runSeconds(5);
    Time::setScale(1);
    EXPECT_FALSE(slotTakesAnAd());
    runSeconds(1);
    EXPECT_TRUE(slotTakesAnAd());

    // The free reward kind needs 30 seconds: 16 are too few, and the second pass brings 32.
    for (const bool due : {false, true}) {
        runSeconds(16);
        ZivAdHelper::CheckForInterstitialFreeReward("int_gift");
        EXPECT_EQ(services.ads().showing(), due);
    }
    watchToTheEnd();

    runSeconds(61);
    tap("Watch");
    watchToTheEnd();
    // The slot was due after 61 seconds, but the video just watched has started the wait again.
    EXPECT_FALSE(slotTakesAnAd());

    runSeconds(61);
    services.ads().setMode(AdMode::Fail);
    // An ad that fails to show still ends its slot once, as slotTakesAnAd() checks, and the
    // failure is reported.
    EXPECT_FALSE(slotTakesAnAd());
    EXPECT_THAT(lastLoggedEvent("get_ads_status"), EndsWith("status=AdShowFailed"));
}

TEST_F(AdsTest, AdFreeRightsEndASlotAtOnce) {
    startAds();
    runSeconds(60);
    // The 60 seconds have passed, so a slot would take an ad; each pack has to prevent it alone,
    // which is why it is taken back before the next is tried.
    for (const Property<bool>* pack : {&NoAdsPurchased, &AllAccessPassOwned}) {
        *pack = true;
        EXPECT_FALSE(slotTakesAnAd());
        *pack = false;
    }
    requestRewardedVideo(screen.get(), {.placement = "ad_free", .reward = VideoReward::adFreePeriod});
    watchToTheEnd();
    // The ad-free time lasts 120 seconds: nothing at 119, an ad again two seconds later.
    runSeconds(119);
    EXPECT_FALSE(slotTakesAnAd());
    runSeconds(2);
    EXPECT_TRUE(slotTakesAnAd());
}

TEST_F(AdsTest, FailedLoadsBackOff) {
    startAds(AdMode::None);
    // Clears the log and runs until the next failed load is reported, returning the time of it.
    // The limit of 70 seconds has to exceed the longest gap, 64 + 3.3.
    const auto nextFailure = [&] {
        services.analytics().forgetEvents();
        EXPECT_TRUE(runUntil([&] { return !loggedEvents("get_ads_status").empty(); }, 70));
        return Time::time();
    };
    double last = nextFailure();
    // The wait doubles after each failure and stops growing at 64, hence the value given twice.
    for (const int wait : {4, 8, 16, 32, 64, 64}) {
        const double now = nextFailure();
        // exchange() hands back the previous time and stores the new one, so each gap is measured
        // from the failure before it.
        EXPECT_NEAR(now - std::exchange(last, now), wait + 3.3, 0.2); // 3.3 s go on the load itself
    }
}

TEST_F(AdsTest, RevenueAndCountsAreKeptAndTheirMilestonesReported) {
    const auto earn = [&](double dollars, const char* unit) {
        AdTracker::AdRevenueGenerated({.revenueUsd = dollars, .adUnit = unit, .placement = "here"});
        runFrames(2);
    };
    // 0.125 dollars are 12.5 cents and pass two milestones at once. Both are reported, but the
    // revenue is carried by the higher one, and the lower shows 0.
    earn(0.125, "Rewarded_Video");
    EXPECT_THAT(loggedEvents("ad_ltv_5"), ElementsAre(HasSubstr("interstitial_revenue=0 rewarded_revenue=0 ")));
    EXPECT_THAT(loggedEvents("ad_ltv_10"), ElementsAre(HasSubstr("interstitial_revenue=0 rewarded_revenue=12.5 ")));

    earn(0.0625, "interstitial");
    // Negative revenue is dropped altogether, so 12.5 + 6.25 + 6.25 cents make the 25 that pass
    // the milestone of 20, and three impressions are logged, not four.
    earn(-1, "interstitial");
    earn(0.0625, "interstitial");
    EXPECT_THAT(
        loggedEvents("ad_ltv_20"),
        ElementsAre(HasSubstr("lifetime_revenue=25 banner_revenue=0 interstitial_revenue=12.5 rewarded_revenue=0 ")));
    EXPECT_THAT(loggedEvents("ad_impression"), SizeIs(3));
    // The milestone reached is saved, not the 25 cents earned.
    EXPECT_EQ(platform::preferences().getInt("TrackedAdLTV"), 20);

    // The first of the four is marked as standing in for a video, so it is counted apart from the
    // other three.
    for (int i = 0; i < 4; ++i) AdTracker::WatchedInterstitialAd(i == 0);
    runFrames();
    // Starting the tracker again must not lose the counts: 3 + 1 from before and the video below
    // make the fifth ad.
    AdTracker::Init();
    AdTracker::WatchedRewardedAd();
    EXPECT_THAT(
        loggedEvents("ads_watched_5"),
        ElementsAre(
            "ads_watched_5 action=rewarded_video rewarded_video=1 interstitials_ads=3 rv_to_interstials_ads=1"));
}

TEST_F(AdsTest, AnAdKeepsTheEventThatItOpenedIn) {
    startAds();
    // Set before the ad opens. It is gone once the video is over, yet the closing report still
    // names the school trip.
    specialEventState().eventForAds = &levelKind(SPECIAL_EVENT_SUB_TYPE::SCHOOL_TRIP);
    specialEventState().passengersCount = 12;
    tap("Watch");
    watchToTheEnd();
    EXPECT_THAT(loggedEvents("ad_value"),
                ElementsAre(HasSubstr("event_level_type=ow_school_trip passengers_count=12 ")));
    EXPECT_THAT(lastLoggedEvent("get_ads_status"), HasSubstr("event_level_type=ow_school_trip passenger_count=12 "));
    EXPECT_EQ(specialEventState().eventForAds, nullptr);
}

TEST_F(AdsTest, TheOpenWorldBreakStopsTheGameAndAVideoLengthensItsInterval) {
    startAds();
    // The interval is in minutes: 0.1 is 6 seconds, so the game still runs after 5 and has stopped
    // after 7.
    FreeDriveAdBreakInterval = 0.1f;
    FreeDriveAdBreakIntervalExtended = 2;
    auto& adBreak = Object::create("Break").add<FreeDriveAdBreak>();
    // The component switches its own object off when added, and the countdown is tested from the
    // moment it is switched on.
    EXPECT_FALSE(adBreak.object().activeSelf());
    adBreak.object().setActive(true);
    runSeconds(5);
    EXPECT_EQ(Time::scale(), 1);
    runSeconds(2);
    EXPECT_EQ(Time::scale(), 0);

    // Choosing not to be disturbed plays a video, and watching it replaces the interval by the
    // extended one.
    adBreak.DoNotDisturb();
    watchToTheEnd();
    EXPECT_EQ(FreeDriveAdBreakCurrentInterval, 2);
}

TEST_F(AdsTest, SmallComponentsDoTheirOneThing) {
    std::vector<bool> pauses;
    const ScopedLink pauseAdBreakTimerLink(links::pauseAdBreakTimer, [&](bool paused) { pauses.push_back(paused); });
    Object& popup = Object::create("Popup");
    popup.add<IntrestitialAdBlockerForPopups>();
    popup.add<ToggleBanner>();
    popup.add<ShowHideAdbanner>();
    runFrames();
    popup.setActive(false);
    // Opening the popup pauses the ad break timer and closing it lets the timer go on, once each.
    EXPECT_THAT(pauses, ElementsAre(true, false));

    auto& oldBreak = Object::create("Break").add<AdBreakSystem>();
    oldBreak.AdBreakPopup = popup;
    oldBreak.ShowAdbreakPopUp();
    EXPECT_TRUE(popup.activeSelf());
    popup.destroyNow();

    auto& offers = SceneManager::create("Offers").add("Offers").add<EarnFreeStars>();
    offers.congratsPopUp = offers.object().addChild("Thanks");
    // Hidden first, so that the check after ShowThankYou() proves that the call opened it.
    offers.congratsPopUp->setActive(false);
    offers.starsText = offers.congratsPopUp->addChild("Stars").add<ui::Text>();
    offers.ShowThankYou(3);
    EXPECT_TRUE(offers.congratsPopUp->activeSelf());
    EXPECT_EQ(offers.starsText->text(), "You have earned 3 stars!");
    offers.CloseThankYouPopUp();
    EXPECT_FALSE(offers.congratsPopUp->activeSelf());
    offers.ShowAd();
    EXPECT_EQ(EarnFreeStars::numOfAdsWatched.get(), 1);
    // The ad is counted when it is asked for, but no stars have been given at this point.
    EXPECT_EQ(GameConstants::collectedStars.get(), 0);
    // Escape closes the whole offers scene, which is given a second to unload.
    Input::Feed::key(Key::Escape, true);
    runSeconds(1);
    EXPECT_FALSE(SceneManager::isLoaded("Offers"));
}

TEST_F(AdsTest, TheSoundsAnAdMayTouchAreKnownByTheirNames) {
    // Makes a sound source with a chosen object name and clip name; the clip holds 100 silent
    // samples because only names and the active state matter. A null name leaves the source
    // without a clip, which the checks must cope with.
    const auto source = [](const char* object, const char* clip, bool active = true) -> AudioSource& {
        auto& made = Object::create(object).add<AudioSource>();
        if (clip) made.clip = std::make_shared<AudioClip>(clip, 1, 100, [] { return std::vector<float>(100); });
        made.object().setActive(active);
        return made;
    };
    EXPECT_TRUE(ZivAdHelper::isDoorAudio(source("LeftDoorSound", nullptr)));
    EXPECT_FALSE(ZivAdHelper::isDoorAudio(source("Engine", nullptr)));
    EXPECT_TRUE(ZivAdHelper::isCoinsSplashSounds(source("CoinCollectionSplash", nullptr)));
    EXPECT_FALSE(ZivAdHelper::isCoinsSplashSounds(source("Coin", nullptr)));
    // Another vehicle's siren: a clip of the kind on an object that is not active.
    for (const char* clip : {"PoliceSound", "big_siren", "ambulance_2", "police_horn"})
        EXPECT_TRUE(ZivAdHelper::isSirenAudioClipOfOtherVehicles(source("Traffic", clip, false))) << clip;
    // Three near misses: a siren on an active object, an inactive object with a plain "horn", and
    // one with no clip at all. "police_horn" above passes by its police part, since "horn" alone
    // does not.
    EXPECT_FALSE(ZivAdHelper::isSirenAudioClipOfOtherVehicles(source("Traffic", "siren", true)));
    EXPECT_FALSE(ZivAdHelper::isSirenAudioClipOfOtherVehicles(source("Traffic", "horn", false)));
    EXPECT_FALSE(ZivAdHelper::isSirenAudioClipOfOtherVehicles(source("Traffic", nullptr, false)));
}

TEST_F(AdsTest, TheLocationPermissionIsAskedOnceASecondLater) {
    ZivAdHelper::HasAskedForPermission = false;
    services.device().setPermissionAnswer(platform::PermissionAnswer::Granted);
    // An empty component, needed because the permission request is a routine that some component
    // has to run.
    struct Host : Component {};
    Object::create("Host").add<Host>().run(ZivAdHelper::RequestPermission());
    // Two frames are not enough; the question comes after a second's delay, which the 1.2 seconds
    // below complete.
    runFrames(2);
    EXPECT_FALSE(ZivAdHelper::HasAskedForPermission);
    runSeconds(1.2);
    EXPECT_TRUE(ZivAdHelper::HasAskedForPermission);
    EXPECT_TRUE(platform::device().hasPermission(platform::Permission::CoarseLocation));
}

} // namespace
} // namespace kb
