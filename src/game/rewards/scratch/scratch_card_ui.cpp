/*
 * Runs a scratch screen with its own count of cards. `CreateScratchCard` makes a card and
 * subscribes to its surface and its dealer, which report the progress and the prize. Scratching
 * far enough or revealing the prize three times leads to `award`, which takes a card off the
 * count, announces the prize and restarts the reward timer. When the count reaches zero,
 * `onUpdate` watches that timer and adds a card once it runs out.
 */
#include "game/rewards/scratch/scratch_card_ui.hpp"

#include "engine/animation/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scratch_surface.hpp"
#include "engine/ui/text.hpp"
#include "game/rewards/free_gift/reward_system.hpp"
#include "game/rewards/reward_times.hpp"
#include "game/rewards/scratch/scratch_cards.hpp"
#include "kits/messenger/messenger.hpp"

#include <cmath>

namespace kb {
namespace {

constexpr auto kPrizeReveal = "PrizeReveal";
constexpr float kAwardAt = 60;
constexpr float kStillScratchingBelow = 70;

} // namespace

void ScratchCardUI::onStart() {
    // Overwrites the saved count, so the screen starts with one card whatever was left before.
    ScratchCardsAvailable = 1;
    setScratchAgain(false);
    UpdateCardLeftUI();
    CreateScratchCard();
}

void ScratchCardUI::onEnable() {
    Messenger::listen(kPrizeReveal, *this, [this](const std::string& text) { CheckPrizeReveal(text); });
}

void ScratchCardUI::onDisable() { Messenger::stopListening(kPrizeReveal, *this); }

void ScratchCardUI::setScratchAgain(bool usable) {
    if (scratchAgainButton) scratchAgainButton->interactable = usable;
}

void ScratchCardUI::UpdateCardLeftUI() {
    if (cardsLeftText) cardsLeftText->setNumber(ScratchCardsAvailable);
}

void ScratchCardUI::CreateScratchCard() {
    // The old card goes first; without a template nothing replaces it and the state below stays as
    // it was.
    if (scratchCardInstance) scratchCardInstance->destroyNow();
    if (!scratchCardRoot) return;
    Object& card = scratchCardRoot.instantiate();
    scratchCardInstance = card;
    CardManager = card.getInChildren<ui::ScratchSurface>();
    probabilityManager = card.getInChildren<ProbabilityManager>();
    if (CardManager) CardManager->onErased.subscribe(this, &ScratchCardUI::OnEraseProgress);
    if (probabilityManager) probabilityManager->OnPrizeWin.subscribe(this, &ScratchCardUI::PrizeWon);
    if (displayText) displayText->setText("");
    // The counter and both flags belong to one card. Left set, they would keep the new card from
    // paying.
    prizeCounter = 0;
    hasPrizebeenAwarded = false;
    awardedThisCard_ = false;
}

void ScratchCardUI::PrizeWon(const std::string& prize, const std::string& /*prizeName*/) { prizeWon = prize; }

void ScratchCardUI::OnEraseProgress(float progress) {
    // Progress comes as a fraction and is rounded to whole percent, so 0.596 counts as 60 and
    // pays.
    progressAmount = std::nearbyint(progress * 100);
    if (ProgressText) ProgressText->setText("Progress: " + std::to_string(static_cast<int>(progressAmount)) + " %");
    if (progressAmount >= kAwardAt && !awardedThisCard_ && !hasPrizebeenAwarded) return award();
    if (progressAmount < kStillScratchingBelow) setScratchAgain(false);
}

void ScratchCardUI::CheckPrizeReveal(const std::string& text) {
    constexpr int kRevealsToWin = 3;
    if (text != prizeWon) return;
    // Counts revealed cells that show the prize's text; the third pays. `awardedThisCard_` keeps
    // this way and the erased share from both paying for one card.
    if (++prizeCounter == kRevealsToWin && !awardedThisCard_ && !hasPrizebeenAwarded) award();
}

void ScratchCardUI::award() {
    awardedThisCard_ = true;
    ScratchCardsAvailable = ScratchCardsAvailable - 1;
    if (ScratchCardsAvailable != 0)
        setScratchAgain(true);
    else
        startRemainingTimer = true;
    UpdateCardLeftUI();
    // Comes after the count and timer are updated, because a prize of "0" gives a free card in
    // here, which raises the count again and stops the timer.
    AwardPrize();
    if (rewardSystem) rewardSystem->ResetTimer();
}

void ScratchCardUI::AwardPrize() {
    // This card is done before a free one replaces it, which must be able to pay in its turn.
    hasPrizebeenAwarded = true;
    if (prizeWon == "No Prize") {
        if (displayText) displayText->setText("Better luck next time!");
    } else if (prizeWon == "0") {
        GiveFreeScratchCard();
    } else if (displayText) {
        displayText->setText("Congrats you have won " + prizeWon);
    }
}

void ScratchCardUI::GiveFreeScratchCard() {
    ScratchCardsAvailable = ScratchCardsAvailable + 1;
    setScratchAgain(false);
    startRemainingTimer = false;
    if (rewardSystem) rewardSystem->ResetTimer();
    UpdateCardLeftUI();
    CreateScratchCard();
}

void ScratchCardUI::onUpdate() {
    if (!startRemainingTimer || !rewardSystem) return;
    const std::chrono::milliseconds remaining = rewardSystem->GetRemainingTime();
    if (remaining.count() <= 0) {
        ScratchCardsAvailable = ScratchCardsAvailable + 1;
        setScratchAgain(true);
        UpdateCardLeftUI();
        rewardSystem->isRewardAvailable(true);
        // Stops the watch, so one wait gives one card. The text below still shows 00:00:00 in this
        // frame.
        startRemainingTimer = false;
    }
    if (timeLeftText) timeLeftText->setText(RewardTimes::countdown(remaining));
}

void AnimateClaimButton::onAwake() {
    if (!anim) anim = object().get<Animator>();
}

void AnimateClaimButton::Animate(bool on) {
    if (anim) anim->setBool("Animate", on);
}

} // namespace kb
