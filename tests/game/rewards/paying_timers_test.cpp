#include "at_home.hpp"
#include "engine/core/time.hpp"
#include "game/data/entry_pass.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/home/free_drive_sample_popup.hpp"
#include "game/offers/special_offers/special_offer.hpp"
#include "game/offers/special_offers/ziv_special_offer_manager.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/rewards/daily/daily_rewards.hpp"
#include "game/rewards/free_gift/reward_system.hpp"
#include "game/rewards/reward_times.hpp"
#include "game/rewards/scratch/scratch_cards.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <vector>

namespace kb {
namespace {

using namespace std::chrono_literals;
using namespace ZivGameConstants;
using std::chrono::milliseconds;

constexpr auto kTimePath = "api/json/est/now";

/// The time service's answer, as it gives a moment.
std::string timeDocument(Clock::TimePoint moment) {
    return R"({"currentDateTime": ")" + RewardTimes::roundTrip(moment) + R"(", "utcOffset": "-05:00:00"})";
}

/// Something that pays or opens once a wait is over.
struct PayingTimer {
    std::string_view name;
    /// It pays, or opens, now: its wait begins.
    std::function<void()> take;
    /// It would pay or open now.
    std::function<bool()> due;
    /// Its wait, as it begins.
    std::function<milliseconds()> wait;
    /// It counts the game's own seconds, which no clock moves.
    bool onGameTime = false;
    /// It reads the free gift's clock: the time service's, or the device's when the service gives none.
    bool onTheGiftsClock = false;
};

class PayingTimers : public AtHome {
protected:
    /// Long enough for the timers that look once a second to look again.
    void settle() { runSeconds(2.1f); }

    /// Every timer that pays or opens, ready to be taken.
    std::vector<PayingTimer> timers() {
        EXPECT_TRUE(RewardSystem::instance && DailyRewardManager::instance && ScratchCardManagerUI::instance &&
                    FreeDriveSamplePopup::instance && ZivSpecialOfferManager::instance && Crates::Manager() &&
                    SpecialOffer::instance && SpecialOffer::instance->specialOfferData &&
                    !SpecialOffer::instance->specialOfferData->offer_list.empty());
        DailyRewardManager::IsGamePlayed(true);
        Crates::Manager()->FreeCrateNoAdsRemaining(3);
        ScratchCardsAvailableCount(0);
        IsOpenWorldTimerEnabled = 1;
        SpecialOfferData& offers = *SpecialOffer::instance->specialOfferData;
        offers.popup_frequency = 24;
        InterstitialTimer = 90;
        // Timers that keep no instance read it again, as a new launch's time source brings a new one.
        const auto gift = [] { return RewardSystem::instance.get(); };
        return {
            {.name = "the free gift",
             .take = [=] { gift()->ResetTimer(); },
             .due =
                 [=] {
                     gift()->CheckifRewardsAvailable();
                     return gift()->isRewardAvailable();
                 },
             .wait = [=] { return gift()->GetRemainingTime(); },
             .onTheGiftsClock = true},
            {.name = "the daily reward",
             .take = [] { DailyRewardManager::instance->UpdateStatus(); },
             .due = [] { return DailyRewardManager::instance->CanClaimReward(); },
             .wait = [] { return DailyRewardManager::instance->GetRemainingTime(); }},
            {.name = "the free crate",
             .take = [] { CrateSystemManager::OnCrateCollected(CrateType::FREE); },
             .due = [] { return Crates::Manager()->IsFreeCrateReady(); },
             .wait = [] { return Crates::Manager()->GetRemainingTime(); }},
            {.name = "the scratch card's cooldown",
             .take =
                 [] {
                     iSscratchAvailableByTime = false;
                     ScratchCardManagerUI::instance->StartTimer();
                 },
             .due = [] { return ScratchCardManagerUI::cardsToScratch() > 0; },
             .wait = [] { return ScratchCardManagerUI::instance->remaining(); },
             .onTheGiftsClock = true},
            {.name = "the free drive pass",
             .take =
                 [] {
                     EntryPass::ReadyToSetTimer();
                     EntryPass::SetStartTime();
                     FreeDriveSamplePopup::instance->OpenPopup();
                 },
             .due = [] { return FreeDriveSamplePopup::instance->driveOption->activeSelf(); },
             .wait =
                 [] {
                     return std::chrono::duration_cast<milliseconds>(FreeDriveSamplePopup::instance->targetTime -
                                                                     Clock::utcNow());
                 }},
            {.name = "the offers' popup",
             .take = [] { ZivSpecialOfferManager::setOfferPopupShownAt(offerClockNow()); },
             .due = [] { return ZivSpecialOfferManager::instance->isPopupFrequrncyMet(); },
             .wait =
                 [&offers] {
                     return std::chrono::duration_cast<milliseconds>(
                         offers.getFrequency() - (offerClockNow() - ZivSpecialOfferManager::offerPopupShownAt()));
                 },
             .onTheGiftsClock = true},
            // An offer put up for two days, as the server puts one up: what comes when its countdown is over is
            // its end (which the shipped game lets pass, keeping the offer), and a clock set back brings it no sooner.
            {.name = "an offer's own countdown",
             .take = [&offers] { offers.offer_list[0].end_time = RewardTimes::roundTrip(offerClockNow() + 48h); },
             .due = [&offers] { return offers.offer_list[0].GetTimeLeft() <= 0ms; },
             .wait = [&offers] { return offers.offer_list[0].GetTimeLeft(); },
             .onTheGiftsClock = true},
            {.name = "the ad break",
             .take = [] { ZivAdHelper::interstitialTimer = 0; }, // as an ad closing does
             .due = [] { return ZivAdHelper::CanShowInterstitial(); },
             .wait = [] { return milliseconds(InterstitialTimer * 1000); },
             .onGameTime = true},
        };
    }
};

// Every timer that pays waits out its whole wait: a clock set back lengthens it and pays nothing, and a clock set
// past its end pays once.
TEST_F(PayingTimers, AClockSetBackOpensNothingEarlyAndOneSetForwardPaysEachOnce) {
    for (const PayingTimer& timer : timers()) {
        SCOPED_TRACE(timer.name);
        const Clock::TimePoint base = Clock::utcNow();
        for (const milliseconds back :
             {milliseconds(1min), milliseconds(20min), milliseconds(24h), milliseconds(8760h)}) {
            Clock::set(base);
            settle();
            timer.take();
            settle();
            ASSERT_FALSE(timer.due()) << "as it begins";
            Clock::set(base - back);
            settle();
            EXPECT_FALSE(timer.due()) << fmt::format("with the clock set back {} minutes", back / 1min);
        }
        Clock::set(base);
        settle();
        timer.take();
        const milliseconds wait = timer.wait();
        ASSERT_GT(wait, 1min);
        if (timer.onGameTime) {
            Clock::set(base + 8760h);
            settle();
            EXPECT_FALSE(timer.due()) << "a year later by the clock";
            runSeconds(std::chrono::duration<float>(wait).count());
        } else {
            Clock::set(base + wait + 1min);
            settle();
        }
        EXPECT_TRUE(timer.due()) << "once its wait is over";
        timer.take();
        settle();
        EXPECT_FALSE(timer.due()) << "paid once";
    }
}

// The gift, the scratch card and the offers share a clock: the time service's, or the device's when the service
// gives none. A launch that reads the other source, a day earlier than the one that began a wait, finds that wait a
// day longer and pays nothing; once the longer wait is over it pays once.
TEST_F(PayingTimers, AWaitBegunByOneTimeSourceIsOnlyLengthenedByTheOther) {
    struct Sources {
        std::string_view name;
        /// How far the service's time is from the device's as the wait begins, and at the next launch: none for a
        /// service that gives no time.
        std::optional<milliseconds> aheadAtTheStart, aheadAtTheNext;
    };
    constexpr Sources kCases[] = {
        {"begun by the service a day ahead of the device, then by the device alone", milliseconds(24h), std::nullopt},
        {"begun by the device alone, then by a service a day behind it", std::nullopt, milliseconds(-24h)},
    };
    // A launch's clock: the service's answer, read once as the clock starts, or none.
    const auto launch = [&](std::optional<milliseconds> ahead) {
        serve(kTimePath, ahead ? timeDocument(Clock::utcNow() + *ahead) : std::string("{}"));
        if (RewardSystem::instance) RewardSystem::instance->object().destroyNow();
        RewardSystem& clock = Object::create("RewardSystem").add<RewardSystem>();
        ASSERT_TRUE(runUntil([&] { return clock.isInitialized; }, 5));
        EXPECT_EQ(clock.isErrorConnect, !ahead);
        settle();
    };
    for (const Sources& sources : kCases) {
        SCOPED_TRACE(sources.name);
        for (const PayingTimer& timer : timers()) {
            if (!timer.onTheGiftsClock) continue;
            SCOPED_TRACE(timer.name);
            launch(sources.aheadAtTheStart);
            timer.take();
            settle();
            const milliseconds wait = timer.wait();
            ASSERT_FALSE(timer.due()) << "as it begins";
            launch(sources.aheadAtTheNext);
            EXPECT_FALSE(timer.due()) << "by the other source";
            const milliseconds longer = timer.wait();
            EXPECT_GT(longer, wait + 23h) << "by the other source";
            Clock::set(Clock::utcNow() + longer + 1min);
            settle();
            EXPECT_TRUE(timer.due()) << "once the longer wait is over";
            timer.take();
            settle();
            EXPECT_FALSE(timer.due()) << "paid once";
        }
    }
}

} // namespace
} // namespace kb
