/*
 * Runs the free gift: the button that leads to it, the mark that shows one is due, and the screen
 * where the player picks a box. The button loads the screen, which waits for RewardSystem,
 * shuffles boxes and amounts, and shows either open boxes or a countdown. Opening a box pays its
 * coins and restarts the wait; a video can then pay the same amount again, which is held in a
 * member between the two steps. Button and mark poll RewardSystem twice a second rather than wait
 * for an event.
 */
#include "game/rewards/free_gift/reward_interface.hpp"

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/rewards/free_gift/reward_system.hpp"
#include "game/rewards/reward_times.hpp"
#include "game/rewards/rewards_state.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/back_key.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "platform/device.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr Saved<bool> kUnlockableByVideo{"isRewardsUnlockablebyVideo", true};
/// Below this, a device shows the new total at once rather than fly the coins into it.
constexpr int kCoinBurstMemoryMb = 2048;
constexpr float kDoubledPanelSeconds = 5;

/// Swaps where two widgets stand among their siblings.
void swapPlaces(Object& a, Object& b) {
    // Both places are read before anything moves, since a move shifts the siblings in between.
    // Swapping A and C in A B C D puts C at 0, giving C A B D, then A at 2, giving C B A D. A
    // widget swapped with itself stays where it is.
    const int first = std::min(a.siblingIndex(), b.siblingIndex());
    const int second = std::max(a.siblingIndex(), b.siblingIndex());
    Object& early = a.siblingIndex() == first ? a : b;
    Object& late = &early == &a ? b : a;
    late.setSiblingIndex(first);
    early.setSiblingIndex(second);
}

AnalyticsEvent freeGiftTap(const std::string& action) {
    return AnalyticsEvent("tap_screen_button")
        .comboTag()
        .add("content_name", GetCurrentChapterName())
        .level()
        .action(action)
        .action("reward_screen");
}

} // namespace

void RewardBox::onAwake() {
    if (!BoxButton) BoxButton = object().get<ui::Button>();
}

void RewardBox::onStart() {
    BoxButton->onTap.subscribe(this, [this] {
        // Reads coins and index at the tap, so a box gives what the latest shuffle put in it.
        if (RewardInterface::instance) RewardInterface::instance->RewardBoxOpened(coins, index);
    });
}

void RewardInterface::onAwake() {
    instance = this;
    Rboxes.clear();
    for (RewardBox* box : BoxesPanel->getAllInChildren<RewardBox>(Search::IncludeInactive)) Rboxes.emplace_back(box);
    registerScreen(GameScreen::FreeGift, *this, {noInternetPopup, noVideoAvailablePopup});
    ZivBackButtonHelper::add(BackLayer::RewardScreen, *this, [this] {
        if (!rewardsState().RewardsOpen) return false;
        Goback();
        return true;
    });
}

void RewardInterface::onStart() {
    CoinAnimation->object().setActive(false);
    RewardCoins = &Rewards;
    rewardsState().RewardsOpen = true;
    run(waitForTheTimer());
}

Routine RewardInterface::waitForTheTimer() {
    co_await until([] { return RewardSystem::instance && RewardSystem::instance->isInitialized; });
    ShowRewardScreen(false);
}

bool RewardInterface::isrewardavailable_byinterval() const {
    return RewardSystem::instance && RewardSystem::instance->isRewardAvailable();
}

bool RewardInterface::isrewardavailable_byvideo() const { return RewardSystem::isRewardAvailablebyVideo(); }

bool RewardInterface::isRewardsUnlockablebyVideo() {
    if (!kUnlockableByVideo.exists()) kUnlockableByVideo = true;
    return kUnlockableByVideo;
}

void RewardInterface::isRewardsUnlockablebyVideo(bool unlockable) { kUnlockableByVideo = unlockable; }

// How much the shown total grows in one step. With amounts from 50 to 500 both bounds are 0, and
// the step is 500 / 45 = 11. With 100 to 50,000 they are 1 and 5, and the step is drawn from 1 to
// 4. It is held at 1 or more, since a step of 0 would bring the count-up no nearer its end.
int RewardInterface::CoinIncrementStep() const {
    constexpr int kFramesForTheLargest = 45; // about as long as the coins take to fly
    if (!RewardCoins || RewardCoins->empty()) return 1;
    const auto [least, most] = std::ranges::minmax(*RewardCoins);
    const int from = least / 100;
    const int to = most / 10'000;
    // The shipped amounts leave no range at all: count the largest box up in about a second and a half.
    if (to <= from) return std::max(1, most / kFramesForTheLargest);
    return std::max(1, rng().range(from, to));
}

void RewardInterface::ShowRewardScreen(bool) {
    if (!RewardSystem::instance) return;
    if (!isrewardavailable_byvideo()) RewardSystem::instance->CheckifRewardsAvailable();
    RewardScreenPanel->setActive(false);
    CoinsWonPanel->setActive(false);
    DoubleItButton->object().setActive(true);
    InitialiseRewardBoxes();
    const bool due = IsRewardAvailable();
    TimeRemainingPanel->setActive(!due);
    CollectNowButton->object().setActive(!due && isRewardsUnlockablebyVideo());
    // Has to follow InitialiseRewardBoxes, which leaves the boxes locked.
    RewardBoxesEnable(due);
    Title->setActive(due);
    RewardScreenPanel->setActive(true);
}

void RewardInterface::InitialiseRewardBoxes() {
    ShuffleBoxes();
    ShuffleRewards();
    const std::size_t count = std::min(Rboxes.size(), RewardCoins ? RewardCoins->size() : 0);
    for (std::size_t i = 0; i < count; ++i) Rboxes[i]->coins = (*RewardCoins)[i];
}

// Moves the boxes on screen while Rboxes keeps its order, so index still leads RewardBoxOpened to
// the right box. Each box swaps places with itself or with one later in the list.
void RewardInterface::ShuffleBoxes() {
    const int count = static_cast<int>(Rboxes.size());
    for (int i = 0; i < count; ++i) {
        Rboxes[i]->index = i;
        swapPlaces(Rboxes[i]->object(), Rboxes[rng().range(i, count)]->object());
    }
    RewardBoxesEnable(false);
}

void RewardInterface::ShuffleRewards() {
    if (!RewardCoins) return;
    std::vector<int>& amounts = *RewardCoins;
    const int count = static_cast<int>(amounts.size());
    // The draw runs from i to the last entry, so an amount may stay put; amounts are only
    // exchanged, so none is lost or repeated.
    for (int i = 0; i < count; ++i) std::swap(amounts[i], amounts[rng().range(i, count)]);
}

void RewardInterface::RewardBoxesEnable(bool enable) {
    for (const Ref<RewardBox>& box : Rboxes) {
        box->BoxButton->interactable = enable;
        if (box->lockMark) box->lockMark->setActive(!enable);
    }
}

void RewardInterface::RewardBoxOpened(int coins, int boxNo) {
    // A tuned amount below 1 makes a box that can't be opened.
    if (coins < 1 || boxNo < 0 || boxNo >= std::ssize(Rboxes)) return;
    // Starts the total for this gift afresh. UpdateCoinsWonPanel adds to it, so a box of 200 shows
    // 200, and 400 once doubled.
    TotalRewardCoinsEarned = 0;
    RewardScreenPanel->setActive(false);
    BoxWon->sprite = Rboxes[boxNo]->openSprite;
    CoinsWonCaptionText->setKey("FreeGift.Won.Text");
    _coinsWon = coins;
    DoubleItButton->object().setActive(true);
    {
        // The coins and the time of the claim are saved as one, so that a gift is never paid without starting
        // its wait.
        const store::Together coinsWithTheClaimTime;
        UpdateCoinsWonPanel(coins);
        RewardSystem::instance->ResetTimer();
    }
    AnalyticsEvent("free_gift_coins_collect")
        .comboTag()
        .chapter()
        .level()
        .add("coins", coins)
        .source(rewardsystemClickedFrom)
        .leavePending();
}

void RewardInterface::UpdateCoinsWonPanel(int Woncoins) {
    if (platform::device().systemMemoryMb() >= kCoinBurstMemoryMb) {
        CoinAnimation->object().setActive(true);
        coinsFlying_ = true;
        CoinAnimation->Collect(BoxWon->object(), *TotalCoinsIcon, [this] { coinsFlying_ = false; });
        // Doubling can come while the first count-up still runs; two at once would write over each
        // other's number.
        countUp_.stop();
        countUp_ = run(TotalCoinUpdateAnimation(Woncoins));
    } else {
        TotalCoinsDisplay->setNumber(ScoreManager::GetCoinBalance() + Woncoins);
    }
    CoinsWonPanel->setActive(true);
    rewardSystemCoinsEarned += Woncoins;
    TotalRewardCoinsEarned += Woncoins;
    CoinsWon->setNumber(TotalRewardCoinsEarned);
    // Has to come after the branches above: each works out the new total as the current balance
    // plus these coins, and would count them twice if they were already in it.
    ScoreManager::UpdateCoinBalance(Woncoins);
    CoinsEarned += Woncoins;
    _totalcoinsearned += Woncoins;
}

// Counts the shown total up one step a frame while the coins fly. From 1,000 with 250 coins and a
// step of 11 it takes 23 steps; the last would reach 1,253 and is held at 1,250. Once the coins
// have landed, the next pass goes straight to the target.
Routine RewardInterface::TotalCoinUpdateAnimation(int coins) {
    int shown = ScoreManager::GetCoinBalance();
    const int target = shown + coins;
    for (int left = coins; left >= 1;) {
        left -= CoinIncrementStep();
        shown += CoinIncrementStep();
        TotalCoinsDisplay->setNumber(std::min(shown, target));
        if (coinsFlying_) {
            co_await nextFrame();
            continue;
        }
        TotalCoinsDisplay->setNumber(target);
        stopCoins();
        co_await nextFrame();
        co_await nextFrame();
    }
    TotalCoinsDisplay->setNumber(target);
    stopCoins();
}

void RewardInterface::stopCoins() {
    // Hiding the animation in mid-flight would cut it off, so this does nothing until the callback
    // has cleared the flag.
    if (!coinsFlying_) CoinAnimation->object().setActive(false);
}

void RewardInterface::onUpdate() {
    if (!TimeRemainingPanel->activeInHierarchy() || !RewardSystem::instance) return;
    const std::chrono::milliseconds remaining = RewardSystem::instance->GetRemainingTime();
    // When a gift is due this hides the countdown's panel, and the test at the top then ends the
    // updates.
    if (remaining.count() <= 0) ShowRewardScreen(false);
    TimerText->setText(RewardTimes::countdown(remaining));
}

void RewardInterface::WatchVideoToResetRewardTimer() {
    if (!isInternetAvailable()) return noInternetPopup->setActive(true);
    // No callback is given: onUpdate reads the remaining time each frame and rebuilds the screen
    // when it has run out.
    requestRewardedVideo(this, {.placement = "freegift_resettimer_video", .reward = VideoReward::freeGiftTimer});
}

void RewardInterface::WatchVideoToDoubleCoins() {
    if (!isInternetAvailable()) return noInternetPopup->setActive(true);
    // The coins are put down as owed when the video is watched and paid when it closes, so the
    // debt stands in between.
    requestRewardedVideo(this, {.placement = "freegift_rewards_video",
                                .reward = VideoReward::freeGiftDouble,
                                .onWatched = [this](AdsType) { giftDoubleOwed.owe(_coinsWon); },
                                .onWatchedAndClosed = [this](AdsType) { GiveDoubleCoins(); }});
}

void RewardInterface::GiveDoubleCoins() {
    CoinsWonCaptionText->setKey("FreeGift.TotalWon.Text");
    {
        // Payment and debt are saved as one; apart, a game that ended between them could leave
        // paid coins still owed.
        const store::Together doubled;
        UpdateCoinsWonPanel(_coinsWon);
        giftDoubleOwed.settle();
    }
    // One doubling a gift: the button comes back with the next box opened or the next showing of
    // the boxes.
    DoubleItButton->object().setActive(false);
    invoke("CloseCoinsWonPanel", kDoubledPanelSeconds, [this] { CloseCoinsWonPanel(); });
    for (const char* name : {"unlock_item", "unlock_item_attempt"})
        AnalyticsEvent(name)
            .comboTag()
            .add("count", _coinsWon)
            .source(rewardsystemClickedFrom)
            .add("type", "freegift_rewards_video")
            .level()
            .action("video")
            .chapter()
            .send();
}

void RewardInterface::CloseRewardInterface() {
    rewardsState().RewardsOpen = false;
    SceneManager::unload(kSceneName);
    freeGiftTap("close").leavePending();
}

void RewardInterface::Goback() {
    // From the coins won, back leads to the boxes again; from there it leaves the screen.
    if (CoinsWonPanel->activeSelf())
        ShowRewardScreen(false);
    else
        CloseRewardInterface();
}

// The button and the mark.

void RewardButton::onAwake() {
    _button = object().get<ui::Button>();
    if (picture) originalImage = picture->sprite;
    _button->onTap.subscribe(this, [this] { OpenRewardScreen(); });
}

void RewardButton::onStart() {
    constexpr float kEvery = 0.5f;
    UpdateRewardButton();
    invokeRepeating("UpdateRewardButton", kEvery, kEvery, [this] { UpdateRewardButton(); });
}

void RewardButton::UpdateRewardButton() {
    RewardSystem* gift = RewardSystem::instance.get();
    if (!gift) return;
    const std::chrono::milliseconds remaining = gift->GetRemainingTime();
    gift->CheckifRewardsAvailable();
    const bool due = gift->isRewardAvailable() || RewardSystem::isRewardAvailablebyVideo();
    timer->setText(RewardTimes::countdown(remaining));
    (timerPanel ? *timerPanel : timer->object()).setActive(!due);
    if (picture) picture->sprite = due ? availableImage : originalImage;
    blip->setActive(due);
}

void RewardButton::OpenRewardScreen() {
    if (isInternetAvailable()) {
        // Set before the screen loads, since its own events give this as their source.
        rewardsystemClickedFrom = sourceForEvent;
        freeGiftTap("shown").leavePending();
        AnalyticsEvent("display_freegift").comboTag().source(sourceForEvent).button("freegift_tap").send();
        SceneManager::loadAdditive(RewardInterface::kSceneName);
        return;
    }
    // Home shares the level select's source; with none of the three screens up, no popup is shown.
    const char* source = isScreenUp(GameScreen::GameOver) ? "end_screen" : "levelselect_screen";
    if (!isScreenUp(GameScreen::GameOver) && !isScreenUp(GameScreen::LevelSelect) && !isScreenUp(GameScreen::Home))
        return;
    AnalyticsEvent("no_internet_popup_freegift").add("popup", "shown").source(source).leavePending();
    ShowNoInternetPopup();
}

void FreeGiftBlip::onAwake() {
    if (!blip) blip = object().get<ui::Image>();
    // Hidden by its colour rather than by switching this object off, which would run onDisable and
    // end the polling that has to show it again.
    blip->color = Color(0, 0, 0, 0);
}

void FreeGiftBlip::onEnable() {
    constexpr float kFirst = 0.1f;
    constexpr float kEvery = 0.5f;
    blip->color = Color(0, 0, 0, 0);
    invokeRepeating("UpdateBlip", kFirst, kEvery, [this] { UpdateBlip(); });
}

void FreeGiftBlip::onDisable() { cancelInvoke("UpdateBlip"); }

void FreeGiftBlip::UpdateBlip() {
    RewardSystem* gift = RewardSystem::instance.get();
    if (!gift) return;
    gift->CheckifRewardsAvailable();
    const bool due = gift->isRewardAvailable() || RewardSystem::isRewardAvailablebyVideo();
    blip->color = due ? Color(1, 1, 1, 1) : Color(0, 0, 0, 0);
}

} // namespace kb
