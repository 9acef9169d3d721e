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
#include "game/rewards/scratch/scratch_cards.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"

#include <fmt/format.h>

#include <functional>

namespace kb {
namespace {

using namespace std::chrono_literals;
using namespace ZivGameConstants;
using std::chrono::milliseconds;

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
};

class PayingTimers : public AtHome {
protected:
    /// Long enough for the timers that look once a second to look again.
    void settle() { runSeconds(2.1f); }
};

// Every timer that pays waits out its whole wait: a clock set back lengthens it and pays nothing, and a clock set
// past its end pays once.
TEST_F(PayingTimers, AClockSetBackOpensNothingEarlyAndOneSetForwardPaysEachOnce) {
    ASSERT_TRUE(RewardSystem::instance && DailyRewardManager::instance && ScratchCardManagerUI::instance &&
                FreeDriveSamplePopup::instance && ZivSpecialOfferManager::instance && Crates::Manager());
    RewardSystem& gift = *RewardSystem::instance;
    DailyRewardManager& daily = *DailyRewardManager::instance;
    DailyRewardManager::IsGamePlayed(true);
    CrateSystemManager& crates = *Crates::Manager();
    crates.FreeCrateNoAdsRemaining(3);
    ScratchCardManagerUI& scratch = *ScratchCardManagerUI::instance;
    ScratchCardsAvailableCount(0);
    FreeDriveSamplePopup& pass = *FreeDriveSamplePopup::instance;
    IsOpenWorldTimerEnabled = 1;
    ZivSpecialOfferManager& offers = *ZivSpecialOfferManager::instance;
    ASSERT_TRUE(SpecialOffer::instance->specialOfferData);
    SpecialOffer::instance->specialOfferData->popup_frequency = 24;
    InterstitialTimer = 90;

    const PayingTimer timers[] = {
        {.name = "the free gift",
         .take = [&] { gift.ResetTimer(); },
         .due =
             [&] {
                 gift.CheckifRewardsAvailable();
                 return gift.isRewardAvailable();
             },
         .wait = [&] { return gift.GetRemainingTime(); }},
        {.name = "the daily reward",
         .take = [&] { daily.UpdateStatus(); },
         .due = [&] { return daily.CanClaimReward(); },
         .wait = [&] { return daily.GetRemainingTime(); }},
        {.name = "the free crate",
         .take = [] { CrateSystemManager::OnCrateCollected(CrateType::FREE); },
         .due = [&] { return crates.IsFreeCrateReady(); },
         .wait = [&] { return crates.GetRemainingTime(); }},
        {.name = "the scratch card's cooldown",
         .take =
             [&] {
                 iSscratchAvailableByTime = false;
                 scratch.StartTimer();
             },
         .due = [] { return ScratchCardManagerUI::cardsToScratch() > 0; },
         .wait = [&] { return scratch.remaining(); }},
        {.name = "the free drive pass",
         .take =
             [&] {
                 EntryPass::ReadyToSetTimer();
                 EntryPass::SetStartTime();
                 pass.OpenPopup();
             },
         .due = [&] { return pass.driveOption->activeSelf(); },
         .wait = [&] { return std::chrono::duration_cast<milliseconds>(pass.targetTime - Clock::utcNow()); }},
        {.name = "the offers' popup",
         .take = [] { ZivSpecialOfferManager::setOfferPopupShownAt(offerClockNow()); },
         .due = [&] { return offers.isPopupFrequrncyMet(); },
         .wait = [] { return SpecialOffer::instance->specialOfferData->getFrequency(); }},
        {.name = "the ad break",
         .take = [] { ZivAdHelper::interstitialTimer = 0; }, // as an ad closing does
         .due = [] { return ZivAdHelper::CanShowInterstitial(); },
         .wait = [] { return milliseconds(InterstitialTimer * 1000); },
         .onGameTime = true},
    };
    for (const PayingTimer& timer : timers) {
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

} // namespace
} // namespace kb
