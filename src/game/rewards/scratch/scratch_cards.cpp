/*
 * Runs the scratch card game: the stock of cards and its cooldown, the dealing, the scratching and
 * the payout. `ScratchCardManagerUI` creates a card whose `ProbabilityManager` deals it and raises
 * the prize, which the manager keeps until the card is done. Erasing enough or revealing three
 * matching cells starts the highlight in `RewardUIManager`, which then shows the prize; claiming
 * it leads back to `AwardPrize`. Stock, cooldown and owed prizes are saved values that the free
 * functions and classes share, and `store::Together` joins writes that must not be split.
 */
#include "game/rewards/scratch/scratch_cards.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/scratch_surface.hpp"
#include "engine/ui/text.hpp"
#include "game/data/ad_placements.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/data/tables.hpp"
#include "game/data/time_sources.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/rewards/crates/crate_events.hpp"
#include "game/rewards/crates/crate_flow.hpp"
#include "game/rewards/free_gift/reward_system.hpp"
#include "game/rewards/reward_times.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "kits/messenger/messenger.hpp"

#include <cmath>

namespace kb {
namespace {

using namespace std::chrono_literals;
using ScratchCards::PrizeItem;

constexpr auto kCountUpdated = "ScratcherCountUpdated";
constexpr auto kPrizeReveal = "PrizeReveal";
// `ProbabilityManager` raises this text in place of a value, and the manager and the screen
// compare against it, so the three have to share it.
constexpr auto kNoPrize = "No Prize";
constexpr auto kShippedTable = "scratchdata";
constexpr auto kReduceTally = "ScratchCardTimerReduce_AdFill";
// Minutes that one watched video takes off the cooldown.
constexpr int kMinutesAVideo = 60;
// Percent of the surface that has to be erased before the prize is highlighted without three
// matching reveals.
constexpr float kEraseThreshold = 90;

// The cooldown's start and its remaining time both use this clock, so that the two can be
// subtracted.
Clock::TimePoint clockNow() { return RewardSystem::instance ? RewardSystem::instance->now : Clock::utcNow(); }

bool passOwned() { return ZivGameConstants::AllAccessPassOwned; }

void setShown(const Ref<Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

std::optional<int> wholeNumber(const std::string& text) {
    const std::optional<std::int64_t> read = parseInteger(text);
    if (!read) return std::nullopt;
    // Clamped to what an int holds, with 0 as the least: "-5" gives 0, while text that isn't a
    // whole number gives none.
    return static_cast<int>(std::clamp<std::int64_t>(*read, 0, std::numeric_limits<int>::max()));
}

} // namespace

int ScratchCardVariables::CoinPrice() { return ZivGameConstants::ScratchCardCoinPrice; }

const std::string& ScratchCardVariables::ScratchCardRewardData() { return ZivGameConstants::ScratchCardRewardData; }

int ScratchCardsAvailableCount() { return std::max(ScratchCardsAvailableCountKey.get(), 0); }

void ScratchCardsAvailableCount(int count) {
    ScratchCardsAvailableCountKey = std::max(count, 0);
    // The purchase flag ends with the stock. It makes the analytics number the cards as parts of a
    // bought set.
    if (count <= 0) IsScratchCardPurchaseLeft = false;
}

namespace {

/// Saves the start of the cooldown, unless one has already given a card.
bool startCooldown() {
    // A card given by time has to be used before the next cooldown can start, so waiting never
    // piles up more than one.
    if (iSscratchAvailableByTime) return false;
    ScratchIsTimerActive = true;
    ScratchStartTime = TimeHelper::packMoment(clockNow());
    return true;
}

} // namespace

// Takes one card, from the stock first and otherwise the one given by time, and tells whether a
// new cooldown began. With neither there it changes nothing.
bool useUpCard() {
    if (ScratchCardsAvailableCount() > 0) {
        ScratchCardsAvailableCount(ScratchCardsAvailableCount() - 1);
        // Going from 3 cards to 2 starts no cooldown, and one that already runs keeps its start
        // time. Going from 1 to 0 with none running goes on to start one.
        if (ScratchCardsAvailableCount() >= 1 || ScratchIsTimerActive) return false;
    } else if (iSscratchAvailableByTime) {
        // Cleared before `startCooldown`, which refuses to run while this is set.
        iSscratchAvailableByTime = false;
    } else {
        return false;
    }
    // Time skipped by videos belongs to the cooldown that has ended; left in place it would
    // shorten the new one.
    ScratchSkippedInterval = 0;
    return startCooldown();
}

void payDoubledPrize(int prize) {
    const store::Together paidWithItsCard;
    useUpCard();
    // The prize goes in twice, here and through `payCoins`, so 500 pays 1000. These are the two
    // halves that `DoubleCoinReward` pays, but without a screen.
    ScoreManager::UpdateCoinBalanceWithoutHUDChange(prize);
    payCoins(prize);
}

// A cell.

void PrizeObject::set(const PrizeItem& prize, int shownValue) {
    using ScratchCards::Display;
    Name = prize.prizeName;
    Prob = prize.prizeProb;
    Value = shownValue;
    Label = prize.label;
    // `ImageOnly` shows neither text, `TextOnly` shows the label without a picture, and the two
    // composites show the picture with either the number or the label.
    const bool label = prize.display == Display::TextOnly || prize.display == Display::CompositeTextImage;
    const bool value = prize.display == Display::CompositeValueImage;
    if (labelText) {
        labelText->object().setActive(label);
        labelText->setText(Label);
    }
    if (valueText) {
        valueText->object().setActive(value);
        // The number is written even where it is hidden, because `PrizeBoxRevealed` sends this
        // text as the cell's value.
        valueText->setNumber(Value);
    }
    if (displayImage) displayImage->object().setActive(prize.display != Display::TextOnly);
    if (glowObject) glowObject->setActive(false);
    if (prize.display != Display::TextOnly) FetchImage();
}

void PrizeObject::FetchImage() {
    if (!displayImage) return;
    if (contains(Name, "blueprint")) {
        displayImage->sprite = blueprint;
        return;
    }
    if (contains(Name, "Coins") && !coins.empty()) {
        // "Coins1" to "Coins6" have piles of their own; any other has the largest.
        const std::optional<std::int64_t> number = parseInteger(Name.substr(Name.find("Coins") + 5));
        const int last = static_cast<int>(coins.size()) - 1;
        // With seven piles, "Coins3" takes index 2, while "Coins9" and a plain "Coins" take the
        // last, index 6. With fewer piles the limit drops to `last`, which keeps the index inside
        // the list.
        const int index = number && *number >= 1 && *number <= std::min<std::int64_t>(6, last) ? *number - 1 : last;
        displayImage->sprite = coins[index];
        return;
    }
    displayImage->sprite = goldScratch;
}

void PrizeObject::ChangeValue(int value) {
    Value = value;
    if (valueText) valueText->setNumber(value);
}

void PrizeObject::PrizeBoxRevealed() {
    constexpr int kRevealsBeforeShown = 3;
    // The counter is compared before it goes up, so the fourth call sends the reveal and later
    // ones stay silent. A spot reports once, so four spots of a cell have to be passed over.
    if (counter++ == kRevealsBeforeShown) Messenger::broadcast(kPrizeReveal, valueText ? valueText->text() : "");
}

void PointerOverScript::entered() {
    // `exchange` marks the spot and gives its old state, so passing over it again adds nothing to
    // the cell's count.
    if (std::exchange(displayed, true)) return;
    // Climbs from the spot's own object to the nearest `PrizeObject` above it; a spot outside a
    // cell does nothing.
    for (Object* at = &object(); at; at = at->parent())
        if (auto* cell = at->get<PrizeObject>()) return cell->PrizeBoxRevealed();
}

// The dealer.

ScratchCards::ScratchTable ProbabilityManager::LoadTable() {
    std::string why;
    std::optional<ScratchCards::ScratchTable> table;
    // The shipped table is read first as the fallback. The served one replaces it only if it
    // passes the same checks as a whole; the two are never mixed.
    if (const auto shipped = Resources::find<std::string>(kShippedTable))
        table = ScratchCards::readScratchTable(*shipped, &why);
    if (!table) Log::warn("The shipped scratch prizes can't be dealt: {}", why);
    const std::string& remote = ScratchCardVariables::ScratchCardRewardData();
    if (!remote.empty()) {
        if (auto served = ScratchCards::readScratchTable(remote, &why))
            table = std::move(served);
        else
            Log::warn("The served scratch prizes can't be dealt, and the shipped ones stand: {}", why);
    }
    // When both fail, the default table has no prizes, and `Refresh` then deals nothing.
    return table.value_or(ScratchCards::ScratchTable{});
}

void ProbabilityManager::onStart() {
    table = LoadTable();
    Refresh();
}

void ProbabilityManager::Refresh() {
    if (table.allPrizes.empty() || !cardsPrefab || !containerPanel)
        return Log::warn("A scratch card has nothing to deal");
    // Walks over a copy, because destroying a child changes the list being walked.
    for (Object* cell : std::vector(containerPanel->children())) cell->destroyNow();
    PrizeDisplays.clear();
    winningCells.clear();
    const ScratchCards::DealtCard card = ScratchCards::deal(table, rng());
    prizeItem = table.allPrizes[card.won];
    PrizeWon = prizeItem.prizeName;
    const bool none = ScratchCards::isVoid(PrizeWon);
    Log::info("YOU HAVE WON : {} PRIZE which has probability of : {}", none ? "NO" : PrizeWon, prizeItem.prizeProb);
    // Tells the listeners the prize before the cells exist, so it is known by the time one can be
    // scratched.
    OnPrizeWin.raise(none ? kNoPrize : prizeItem.prizeValue, none ? "no Prize" : prizeItem.prizeName);
    for (std::size_t cell = 0; cell < card.cells.size(); ++cell) {
        Object& made = cardsPrefab.instantiate(containerPanel.get());
        PrizeObject& prize = made.require<PrizeObject>();
        prize.set(table.allPrizes[card.cells[cell]], card.values[cell]);
        PrizeDisplays.emplace_back(prize);
    }
    // Runs after the loop above because the indexes point into the finished `PrizeDisplays`. Cells
    // go to the screen in cell order, which is the order they light up in.
    for (const int cell : card.winning) {
        winningCells.push_back(PrizeDisplays[cell]);
        if (RewardUIManager::instance) RewardUIManager::instance->AddSelectedRewardObjects(*PrizeDisplays[cell]);
    }
    if (scratchPad) scratchPad->setAsLastSibling();
}

// The stock and the cooldown.

void ScratchCardManagerUI::onAwake() {
    if (shouldPersist) {
        // A persistent manager that isn't accepted as the instance leaves before it listens, so
        // reveals aren't handled by two of them.
        if (!claimPersistentInstance(instance, this)) return;
    } else {
        instance = this;
    }
    ScratchcardsAvailable = ScratchCardsAvailableCount();
    Messenger::listen(kPrizeReveal, *this, [this](const std::string& text) { CheckPrizeReveal(text); });
}

void ScratchCardManagerUI::onStart() {
    ManageObjects();
    Hibernate();
}

int ScratchCardManagerUI::cardsToScratch() {
    const int stock = ScratchCardsAvailableCount();
    // The card given by time doesn't add to the stock: 3 in stock and one by time read as 3, and 0
    // in stock and one by time as 1.
    return stock > 0 ? stock : iSscratchAvailableByTime.get() ? 1 : 0;
}

std::chrono::milliseconds ScratchCardManagerUI::remaining() const {
    // With an interval of 180 minutes, 60 skipped and a start 30 minutes ago, 120 - 30 = 90
    // minutes are left. The result goes below zero once the time has passed.
    const std::chrono::minutes interval{ZivGameConstants::ScratchCardAvalableInterval - ScratchSkippedInterval};
    // A start that can't be read counts as now, which gives the full wait instead of a free card.
    const Clock::TimePoint start = TimeHelper::unpackMoment(ScratchStartTime).value_or(clockNow());
    return std::chrono::duration_cast<std::chrono::milliseconds>(interval - (clockNow() - start));
}

void ScratchCardManagerUI::onUpdate() {
    if (!ScratchIsTimerActive) return;
    const std::chrono::milliseconds left = remaining();
    RewardUIManager* screen = RewardUIManager::instance.get();
    if (left.count() <= 0) {
        iSscratchAvailableByTime = true;
        // Turning the timer off makes this branch run once for a cooldown. The card waits in the
        // saved flag above until `useUpCard` takes it.
        ScratchIsTimerActive = false;
        setShown(claimNowButton, true);
        setShown(TimeRemainingPanel, false);
        setShown(watch_video_button, false);
        if (screen) {
            setShown(screen->TimerPanel, false);
            setShown(screen->scratchAgainButton, true);
            setShown(screen->currencyPurchaseButton, false);
        }
    }
    const std::string text = RewardTimes::countdown(left);
    if (TimerText) TimerText->setText(text);
    if (screen && screen->timerText) screen->timerText->setText(text);
}

void ScratchCardManagerUI::StartTimer() {
    if (!startCooldown()) return;
    ManageObjects();
    TriggerTimerEvent();
}

void ScratchCardManagerUI::ManageObjects() {
    // A cooldown can run on while there are cards in stock, for example after a purchase. Its
    // panel and the video button stay hidden until the stock is gone.
    const bool running = ScratchIsTimerActive && ScratchCardsAvailableCount() < 1;
    setShown(claimNowButton, cardsToScratch() >= 1);
    if (blueprintsUnlockCountText) blueprintsUnlockCountText->setNumber(BluprintsToUnlockScratch);
    setShown(TimeRemainingPanel, running);
    setShown(watch_video_button, running);
    setShown(rewardsPanel, false);
    // The pass comes last because it overrides what was just set: no cooldown, no video, and the
    // claim button shown.
    if (passOwned()) {
        setShown(TimeRemainingPanel, false);
        ScratchIsTimerActive = false;
        setShown(watch_video_button, false);
        setShown(claimNowButton, true);
    }
}

void ScratchCardManagerUI::TriggerTimerEvent() {
    AnalyticsEvent("display_minigame_timer").chapter().level().source(CrateEvents::EventSource).send();
}

void ScratchCardManagerUI::logUnlock(int coins) {
    // With a set of 5, the first card has 5 left and logs 5 - 5 + 1 = 1; with 2 left it logs 4.
    // This works because `AwardPrize` logs before it takes the card away.
    const std::string card =
        IsScratchCardPurchaseLeft
            ? std::to_string(ZivGameConstants::ScratchCardIAPUnlockCount - ScratchCardsAvailableCount() + 1)
        : iSscratchAvailableByTime ? "timer"
                                   : "free";
    ZivFireBaseHelper::UnlockItemFirebaseEvent({.action = "scratch_now",
                                                .item_type = "reward",
                                                .source = CrateEvents::EventSource,
                                                .item_category = "minigame",
                                                .item_name = "scratch_card_" + card,
                                                .count = std::to_string(coins)});
}

void ScratchCardManagerUI::AwardPrize() {
    // The prize and the card that it uses up are saved as one: a game that ends in between has neither.
    const store::Together prizeWithItsCard;
    const std::optional<int> value = wholeNumber(prizeWon);
    // No prize, "0" and text that isn't a whole number pay nothing, but the card is still used up
    // below.
    if (prizeWon != kNoPrize && prizeWon != "0" && value) {
        if (contains(PrizeName, "Coin")) {
            logUnlock(*value);
            // The balance changes now, while the HUD is told in `fly`, once the icons have landed.
            ScoreManager::UpdateCoinBalanceWithoutHUDChange(*value);
        } else if (contains(PrizeName, "blueprint")) {
            ScoreManager::UpdateRBPBalance(*value);
        }
    }
    // True only when this card started a new cooldown, which is when the panels and the timer
    // event are due.
    if (useUpCard()) {
        ManageObjects();
        TriggerTimerEvent();
    }
    ScratchcardsAvailable = ScratchCardsAvailableCount();
    // Keeps `startHighlight` from running again for this card if scratching goes on.
    hasPrizebeenAwarded = true;
    Messenger::broadcast(kCountUpdated);
}

void ScratchCardManagerUI::UnlockWithCurrency(Object* notEnoughCoinsPopup) {
    const int price = ScratchCardVariables::CoinPrice();
    const std::string source = CrateEvents::EventSource;
    // Too few coins leaves the stock and balance as they were and hands over to the shortfall
    // popup.
    if (ScoreManager::GetCoinBalance() < price) {
        const links::Parameters eventData{{"content_name", toLower(nameOf(ZivGameConstants::gameMode.get()))},
                                          {"level", std::to_string(ZivGameConstants::currentLevelNo)},
                                          {"type", std::string("scratch_card_coins")},
                                          {"item_name", std::string("scratch_card")},
                                          {"source", std::string(source)}};
        links::scratchCardShortfall(price, eventData, notEnoughCoinsPopup);
        return;
    }
    std::string spendType;
    {
        const store::Together paidForTheCards;
        spendType = ZivGameConstants::IsCoinsBought(price);
        // Sets the stock to the size of the set rather than adding to it, and `logUnlock` counts
        // down from exactly this number.
        ScratchCardsAvailableCount(ZivGameConstants::ScratchCardIAPUnlockCount);
        // Set after the stock, whose setter clears this flag when it is given zero.
        IsScratchCardPurchaseLeft = true;
        ScratchcardsAvailable = ScratchCardsAvailableCount();
        ScoreManager::UpdateCoinBalance(-price);
    }
    Messenger::broadcast(kCountUpdated);
    ManageObjects();
    // Needs the new stock in place, since it opens nothing when there is no card to scratch.
    ActivateScratchCard();
    ZivFireBaseHelper::UnlockItemFirebaseEvent({.action = "coins",
                                                .item_type = "scratch_card",
                                                .source = source,
                                                .item_category = "minigame",
                                                .item_name = "scratch_card",
                                                .type = "scratch_card_coins",
                                                .count = std::to_string(price),
                                                .coins_spent = spendType});
}

void ScratchCardManagerUI::GiveFreeScratchCard() {
    ScratchCardsAvailableCount(ScratchCardsAvailableCount() + 1);
    ScratchcardsAvailable = ScratchCardsAvailableCount();
    CreateScratchCard();
}

void ScratchCardManagerUI::ReduceCooldown(AdsType watched) {
    // With 90 minutes left, the first video leaves 30 and logs an attempt; the second leaves -30
    // and logs the unlock too. The card itself comes from `onUpdate`, which sees the time run out.
    ScratchSkippedInterval = ScratchSkippedInterval + kMinutesAVideo;
    const VideoTally tally = VideoTally::count(kReduceTally, watched);
    const std::string action = watched == AdsType::rewarded_video ? "video" : "rv_to_interstitials";
    const UnlockDetails details{.action = action,
                                .item_type = "scratch_card",
                                .source = CrateEvents::EventSource,
                                .item_category = "reward",
                                .item_name = "scratch_card_skip_one_hour",
                                .type = "scratch_reduce_time"};
    AnalyticsEvent("unlock_item_attempt").comboTag().add("count_video", std::to_string(tally.total())).leavePending();
    ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent(details);
    if (remaining().count() > 0) return;
    AnalyticsEvent("unlock_item").comboTag().add("count_video", std::to_string(tally.total())).leavePending();
    ZivFireBaseHelper::UnlockItemFirebaseEvent(details);
    // The tally is taken only once the cooldown is over, so that its total covers the videos that
    // led there.
    VideoTally::take(kReduceTally);
}

void ScratchCardManagerUI::Hibernate() {
    // A manager that lives on across scenes hides its card here; one that belongs to its scene
    // leaves it alone.
    if (shouldPersist && ScratchCardSetup) ScratchCardSetup->setActive(false);
}

void ScratchCardManagerUI::Wake() {
    if (ScratchIsTimerActive) TriggerTimerEvent();
}

bool ScratchCardManagerUI::IsEligibleForOnboarding() {
    return ZivGameConstants::isNewUser && ScratchCardOnboard == 0 && SceneManager::active().name() == "InterimScreen" &&
           cardsToScratch() >= 1;
}

// The card being scratched.

void ScratchCardManagerUI::ActivateScratchCard() {
    // Without a card in stock or one given by time the screen stays closed.
    if (cardsToScratch() < 1) return;
    setShown(ScratchCardSetup, true);
    CreateScratchCard();
}

void ScratchCardManagerUI::CreateScratchCard() {
    ScratchcardsAvailable = ScratchCardsAvailableCount();
    if (scratchCardInstance) scratchCardInstance->destroyNow();
    if (!scratchCardRoot || !cardHolder) return Log::warn("The scratch card has no card to show");
    // The state of the last card is cleared before the new one is made, so that its prize, its
    // count of reveals and its highlight can't carry over.
    prizeCounter = 0;
    hasPrizebeenAwarded = false;
    highlightStarted_ = false;
    prizeWon.clear();
    PrizeName.clear();
    if (RewardUIManager::instance) {
        // Emptied before the dealer runs, which adds this card's winning cells. Old ones left here
        // would be lit first and would supply the prize picture.
        RewardUIManager::instance->selectedRewardList.clear();
        RewardUIManager::instance->ResetPanels();
    }
    Object& card = scratchCardRoot.instantiate(cardHolder.get());
    scratchCardInstance = card;
    CardManager = card.getInChildren<ui::ScratchSurface>();
    probabilityManager = card.getInChildren<ProbabilityManager>();
    if (CardManager) {
        CardManager->onErased.subscribe(this, &ScratchCardManagerUI::OnEraseProgress);
        CardManager->onPassedOver.subscribe(this, &ScratchCardManagerUI::passedOver);
    }
    // Has to be in place before the dealer's `onStart` raises the prize; a later listener would
    // leave `prizeWon` empty.
    if (probabilityManager) probabilityManager->OnPrizeWin.subscribe(this, &ScratchCardManagerUI::PrizeWon);
}

void ScratchCardManagerUI::passedOver(Vec2 point) {
    if (RewardUIManager::instance) RewardUIManager::instance->OnScratch();
    if (!scratchCardInstance) return;
    for (PointerOverScript* spot : scratchCardInstance->getAllInChildren<PointerOverScript>()) {
        const auto* element = spot->object().get<ui::Element>();
        // A spot that has been passed over is skipped, as is one without an element to give its
        // rectangle on the screen.
        if (!spot->displayed && element && element->screenRect().contains(point)) spot->entered();
    }
}

void ScratchCardManagerUI::PrizeWon(const std::string& prize, const std::string& prizeName) {
    prizeWon = prize;
    PrizeName = prizeName;
}

void ScratchCardManagerUI::OnEraseProgress(float progress) {
    progressAmount = std::nearbyint(progress * 100); // the default rounding is half to even
    if (progressAmount >= kEraseThreshold) startHighlight();
}

void ScratchCardManagerUI::CheckPrizeReveal(const std::string& prize) {
    constexpr int kRevealsToWin = 3;
    // Only cells that show the prize's own text count. A card without a prize has "No Prize" here,
    // which no number matches, so it ends by erasing alone.
    if (!activeAndEnabled() || prize != prizeWon) return;
    if (++prizeCounter == kRevealsToWin) startHighlight();
}

void ScratchCardManagerUI::startHighlight() {
    // Erasing and matching can both lead here, and erasing reports again and again past 90 %. The
    // first to arrive starts the routine.
    if (highlightStarted_ || hasPrizebeenAwarded || !RewardUIManager::instance) return;
    highlightStarted_ = true;
    RewardUIManager::instance->run(RewardUIManager::instance->StartChangeBGAnimation());
}

// The screen.

void RewardUIManager::onAwake() {
    instance = this;
    if (priceText) priceText->setNumber(ScratchCardVariables::CoinPrice());
}

void RewardUIManager::ResetPanels() {
    scratchTracked = false;
    rewardClaimed = false;
    setShown(scratchTextPanel, true);
    setShown(scratchWonPanel, false);
    setShown(noPrizePanel, false);
    setShown(coinsParticle, false);
    if (scratchAudioSource) scratchAudioSource->mute = false;
    if (priceText) priceText->setNumber(ScratchCardVariables::CoinPrice());
    // Read before the flag is set below, so the hint shows on the very first card and not again.
    setShown(scratchGesture, ScratchCardOnboarded == 0);
    if (ScratchCardOnboarded == 0) {
        ScratchCardOnboarded = 1;
        AnalyticsEvent("get_ftue_flow")
            .chapter()
            .level()
            .action("shown")
            .add("button_name", "scratch_card_gesture")
            .source(CrateEvents::EventSource)
            .send();
    }
    displayEvent("shown");
    // Comes after `rewardClaimed` is cleared, which hides the offers of a next card while this one
    // is scratched.
    UpdateScratchCount();
}

void RewardUIManager::displayEvent(const std::string& action) {
    const bool bought = IsScratchCardPurchaseLeft;
    AnalyticsEvent("display_mini_game")
        .comboTag()
        .chapter()
        .level()
        .action(action)
        .add("status", "unlocked")
        .add("count_scratch_total", bought ? ZivGameConstants::ScratchCardIAPUnlockCount.get() : 1)
        .add("count_scratch", bought ? ScratchCardsAvailableCount() : 1)
        .source(CrateEvents::EventSource)
        .send();
}

void RewardUIManager::AddSelectedRewardObjects(PrizeObject& cell) {
    selectedRewardList.emplace_back(cell);
    // The first winning cell supplies the picture of the prize. The dealer sets up its cells
    // before it passes them on, so the sprite is already chosen.
    if (RewardImage && selectedRewardList.size() == 1 && cell.displayImage)
        RewardImage->sprite = cell.displayImage->sprite;
}

Routine RewardUIManager::StartChangeBGAnimation() {
    // Walks over a copy, since a new card may clear the list while the routine waits. Cells
    // destroyed meanwhile are skipped.
    for (const Ref<PrizeObject>& cell : std::vector(selectedRewardList)) {
        if (!cell) continue;
        if (auto* image = cell->object().get<ui::Image>()) image->sprite = selectedBG;
        if (cell->glowObject) cell->glowObject->setActive(true);
        // Three cells at 0.4 s each put the prize panel 1.2 s after the start.
        co_await seconds(0.4);
    }
    ShowRewardPanel();
    selectedRewardList.clear();
}

void RewardUIManager::ShowRewardPanel() {
    const ScratchCardManagerUI* manager = ScratchCardManagerUI::instance.get();
    if (!manager) return;
    rewardClaimed = false;
    rewardName = manager->PrizeName;
    const std::optional<int> value = wholeNumber(manager->prizeWon);
    prizeValue = value.value_or(0);
    setShown(scratchTextPanel, false);
    if (scratchAudioSource) scratchAudioSource->mute = true;
    setShown(TimerPanel, false);
    UpdateScratchCount();
    // A card without a prize says so, and its Collect uses the card up.
    if (!value || manager->prizeWon == kNoPrize) return setShown(noPrizePanel, true);
    if (rewardCountText) rewardCountText->setNumber(prizeValue);
    const bool coins = contains(rewardName, "Coin");
    const bool pass = passOwned();
    // Coins without the pass offer the video and a plain Collect, coins with the pass offer just
    // the free doubling, and other prizes offer just Collect.
    if (DoubleCoinsButton) DoubleCoinsButton->object().setActive(coins && !pass);
    if (DoubleCoinsWithoutAds) DoubleCoinsWithoutAds->object().setActive(coins && pass);
    if (collectRewardButton) collectRewardButton->object().setActive(!(coins && pass));
    // Doubled as a long long, because a prize near the top of int would overflow.
    if (DoubleCoinsButtonText) DoubleCoinsButtonText->setNumber(2LL * prizeValue);
    if (DoubleCoinsWithoutAdsButtonText) DoubleCoinsWithoutAdsButtonText->setNumber(2LL * prizeValue);
    setShown(coinsParticle, coins);
    setShown(scratchWonPanel, true);
}

void RewardUIManager::fly(const Ref<Object>& from) {
    // Holds a `Ref` that is checked on landing, because the screen may be gone by the time the
    // icons arrive.
    const auto landed = [screen = Ref<RewardUIManager>(this)] {
        if (screen) screen->run(screen->CloseThisAfterClaim());
    };
    // With nothing to fly, the claim still has to close the screen, so the landing step runs at
    // once.
    if (!itemCollector || !from || !rewardIconHUD) return landed();
    itemCollector->Collect(*from, *rewardIconHUD, [landed] {
        ScoreManager::OnCoinBalanceUpdate.raise();
        ScoreManager::OnRbpBalanceUpdate.raise();
        landed();
    });
}

void RewardUIManager::ClaimTheRewardNow() {
    // The flag is set on the way in, so a second tap or a video that ends later can't pay this
    // card again.
    if (std::exchange(rewardClaimed, true) || !ScratchCardManagerUI::instance) return;
    for (const Ref<ui::Button>& button : {collectRewardButton, DoubleCoinsButton, noPrizeCollectButton})
        if (button) button->interactable = false;
    setShown(DoubleCoinsButtontint, true);
    setShown(claimCoinsButtonTint, true);
    ScratchCardManagerUI::instance->AwardPrize();
    // After `AwardPrize`, so that the offers for the next card follow the stock that is left.
    UpdateScratchCount();
    fly(claimTheCoinsNormalCoinImage);
    AnalyticsEvent("unlock_item")
        .add("content_name", ZivGameConstants::LastChapterPlayedByUser.get())
        .level()
        .add("item_category", "reward")
        .add("item_name", "minigame")
        .action("collect")
        .add("count_coins", prizeValue)
        .source(CrateEvents::EventSource)
        .send();
}

void RewardUIManager::WatchVideoToDoubleCoins() {
    if (rewardClaimed) return;
    if (!ZivGameConstants::isInternetAvailable()) return ZivGameConstants::ShowNoInternetPopup();
    // Collect is locked only when an ad is ready to show, and `onUnpaid` unlocks it again if the
    // video doesn't pay.
    if (collectRewardButton && (ZivAdHelper::IsRewardedReady() || ZivAdHelper::IsInterstitialReady()))
        collectRewardButton->interactable = false;
    ZivAdHelper::SetAutoSourceForGetAdsStatus = CrateEvents::EventSource == "auto";
    // Tells `CloseThisAfterClaim` to leave out the interstitial for someone who has chosen a
    // video.
    ZivAdHelper::isWatchedRVToClaimDailyReward = true;
    requestRewardedVideo(this, {.placement = "rv_minigame_double",
                                .reward = VideoReward::scratchCardDouble,
                                .onWatched =
                                    [this](AdsType) {
                                        // The debt is saved as soon as the video has been watched,
                                        // before it is closed. `DoubleCoinReward` settles it; if
                                        // the game ends first, the next start finds it. A prize
                                        // already claimed owes nothing.
                                        if (!rewardClaimed) scratchDoubleOwed.owe(prizeValue);
                                    },
                                .onWatchedAndClosed =
                                    [this](AdsType watched) {
                                        VideoTally::restart("ScratchCardDouble_AdFill", watched);
                                        DoubleCoinReward();
                                    },
                                .onUnpaid =
                                    [this] {
                                        // The prize is still there to collect.
                                        ZivAdHelper::isWatchedRVToClaimDailyReward = false;
                                        if (collectRewardButton && !rewardClaimed)
                                            collectRewardButton->interactable = true;
                                    }});
}

void RewardUIManager::DoubleCoinReward() {
    // Without its card's screen the doubled prize stays owed, for the next start.
    if (std::exchange(rewardClaimed, true) || !ScratchCardManagerUI::instance) return;
    ScratchCardManagerUI& manager = *ScratchCardManagerUI::instance;
    manager.ManageObjects();
    for (const Ref<ui::Button>& button : {collectRewardButton, DoubleCoinsButton})
        if (button) button->interactable = false;
    setShown(DoubleCoinsButtontint, true);
    setShown(claimCoinsButtonTint, true);
    {
        const store::Together doubledWithItsCard;
        // `AwardPrize` pays the prize once and uses up the card, `payCoins` pays it again, and
        // `settle` clears the debt. Saved apart, a game that ends in between could pay the doubled
        // prize a second time at the next start.
        manager.AwardPrize();
        payCoins(prizeValue);
        scratchDoubleOwed.settle();
    }
    if (rewardCountText) rewardCountText->setNumber(2LL * prizeValue);
    const VideoTally tally = VideoTally::take("ScratchCardDouble_AdFill");
    const UnlockDetails details{.action = tally.action(),
                                .item_type = "reward",
                                .source = CrateEvents::EventSource,
                                .item_category = "minigame",
                                .item_name = "scratch_card",
                                .type = "rv_minigame_double",
                                .count = std::to_string(2LL * prizeValue)};
    ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent(details);
    AnalyticsEvent("unlock_item")
        .add("count_rv", tally.videos)
        .add("count_interstitials_ads", tally.interstitials)
        .leavePending();
    ZivFireBaseHelper::UnlockItemFirebaseEvent(details);
    if (ScratchIsTimerActive) manager.TriggerTimerEvent();
    fly(claimTheCoinsNormalCoinImage);
    setShown(TimerPanel, false);
}

// The pass's way to a doubled prize: the same two payments as after a video, but no debt to
// settle, since nothing has to be watched in between.
void RewardUIManager::RewardCoinsWithoutAds() {
    if (std::exchange(rewardClaimed, true) || !ScratchCardManagerUI::instance) return;
    ScratchCardManagerUI& manager = *ScratchCardManagerUI::instance;
    manager.ManageObjects();
    {
        const store::Together doubledWithItsCard;
        manager.AwardPrize();
        payCoins(prizeValue);
    }
    if (rewardCountText) rewardCountText->setNumber(2LL * prizeValue);
    AnalyticsEvent("unlock_item")
        .add("content_name", ZivGameConstants::LastChapterPlayedByUser.get())
        .level()
        .add("item_category", "reward")
        .add("item_name", "minigame")
        .action("all_access_pass")
        .add("count_coins", 2 * prizeValue)
        .source(CrateEvents::EventSource)
        .send();
    if (ScratchIsTimerActive) manager.TriggerTimerEvent();
    fly(claimTheCoinsNormalCoinImage);
    setShown(TimerPanel, false);
}

Routine RewardUIManager::CloseThisAfterClaim() {
    // The interstitial is left out when the claim came through a video. The flag is cleared below
    // so that it covers this claim alone.
    if (!ZivAdHelper::isWatchedRVToClaimDailyReward) {
        ZivAdHelper::InterestitialVideoTypeForEvents = ZivGameConstants::PlacementId_int_scratchcard_collect_coins;
        ZivAdHelper::CheckForInterstitialFreeReward(ZivGameConstants::PlacementId_int_scratchcard_collect_coins);
    }
    ZivAdHelper::isWatchedRVToClaimDailyReward = false;
    co_await seconds(1);
    Close();
    CrateSystemUIHandler::DisableAllCratespanel();
}

void RewardUIManager::Close() {
    displayEvent("close");
    if (ScratchCardManagerUI* manager = ScratchCardManagerUI::instance.get()) {
        setShown(manager->ScratchCardSetup, false);
        // Brings the way-in buttons in line with the stock and cooldown that the claim has left
        // behind.
        manager->ManageObjects();
    }
}

void RewardUIManager::ScratchAgain() {
    if (ScratchCardManagerUI::instance) ScratchCardManagerUI::instance->ActivateScratchCard();
}

void RewardUIManager::ScratchAgainWithCurrency() {
    // Goes without a popup object of its own, so a shortfall is passed on with null here.
    if (ScratchCardManagerUI::instance) ScratchCardManagerUI::instance->UnlockWithCurrency(nullptr);
}

void RewardUIManager::OnScratch() {
    if (scratchAudioSource && !scratchAudioSource->isPlaying()) scratchAudioSource->play();
    // Sent at the first stroke on a card; `ResetPanels` clears the flag for the next one.
    if (!std::exchange(scratchTracked, true)) displayEvent("tap");
    if (scratchGesture && scratchGesture->activeSelf()) {
        scratchGesture->setActive(false);
        AnalyticsEvent("get_ftue_flow")
            .chapter()
            .level()
            .action("tap")
            .add("button_name", "scratch_card_gesture")
            .source(CrateEvents::EventSource)
            .send();
    }
}

void RewardUIManager::UpdateScratchCount() {
    const int cards = ScratchCardManagerUI::cardsToScratch();
    if (scratcherCount) scratcherCount->setKey("ScratchCard.Count", {std::to_string(cards)});
    // The next card is offered once this one's prize has been taken.
    const bool more = cards >= 1;
    // Before the claim all three are hidden. After it, a card left offers another scratch; none
    // left offers the purchase, with the timer beside it if a cooldown runs.
    setShown(scratchAgainButton, rewardClaimed && more);
    setShown(currencyPurchaseButton, rewardClaimed && !more);
    setShown(TimerPanel, rewardClaimed && !more && ScratchIsTimerActive);
}

// The way in.

void ScratchCardWidget::onStart() {
    if (SceneManager::isLoaded("InterimScreen")) CrateEvents::EventSource = "interim_screen";
    if (ScratchCardManagerUI* manager = ScratchCardManagerUI::instance.get()) {
        // Lends this scene's objects to the manager, which may have come from an earlier scene.
        // `ManageObjects` has to follow, since it is what shows or hides them.
        manager->TimerText = time;
        manager->TimeRemainingPanel = timerPanel;
        manager->claimNowButton = claimButton;
        manager->watch_video_button = unlockButton;
        manager->Wake();
        manager->ManageObjects();
    }
    if (price) price->setNumber(ScratchCardVariables::CoinPrice());
    Messenger::listen(kCountUpdated, *this, [this](const std::string&) { UpdateScratchCount(); });
    UpdateScratchCount();
}

void ScratchCardWidget::onDestroy() {
    Messenger::stopListening(kCountUpdated, *this);
    // While the game is quitting the manager is left alone, as its objects may be going down too.
    if (ScratchCardManagerUI* manager = ScratchCardManagerUI::instance.get(); manager && !Application::quitRequested())
        manager->Hibernate();
}

void ScratchCardWidget::UpdateScratchCount() {
    if (scratcherCount)
        scratcherCount->setKey("ScratchCard.Count", {std::to_string(ScratchCardManagerUI::cardsToScratch())});
}

void ScratchCardWidget::WatchAdToReduceCooldown() {
    if (!ZivGameConstants::isInternetAvailable()) return ZivGameConstants::ShowNoInternetPopup();
    ZivAdHelper::SetAutoSourceForGetAdsStatus = CrateEvents::EventSource == "auto";
    // The manager is looked up again after the video rather than kept from before it, because the
    // scene may have changed meanwhile.
    requestRewardedVideo(this, {.placement = "scratch_reduce_time", .onWatched = [](AdsType watched) {
                                    if (ScratchCardManagerUI::instance)
                                        ScratchCardManagerUI::instance->ReduceCooldown(watched);
                                }});
}

void ScratchCardWidget::PurchaseScratchCard() {
    if (ScratchCardManagerUI::instance) ScratchCardManagerUI::instance->UnlockWithCurrency(notEnoughCoinsPopup.get());
}

} // namespace kb
