#pragma once

#include "engine/core/component.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/saved.hpp"

namespace kb {

class Animator;
class ProbabilityManager;
class RewardSystem;
namespace ui {
class ScratchSurface;
}

/// A scratch screen of its own, on the free gift's timer: it starts with one card, pays at 60 % scratched, and gives
/// the next card once the gift's interval has passed.
class ScratchCardUI : public Component {
public:
    static constexpr Saved<int> ScratchCardsAvailable{"currentPlayingStoryNumber", 1, Flush::Later};

    Template scratchCardRoot;
    Ref<Object> scratchCardInstance;
    Ref<ui::ScratchSurface> CardManager;
    Ref<ProbabilityManager> probabilityManager;
    Ref<ui::Text> ProgressText, cardsLeftText, timeLeftText, displayText;
    Ref<ui::Button> scratchAgainButton;
    Ref<RewardSystem> rewardSystem;
    float progressAmount = 0;
    std::string prizeWon;
    int prizeCounter = 0;
    bool hasPrizebeenAwarded = false;
    bool startRemainingTimer = false;

    void WatchVideo() { GiveFreeScratchCard(); }
    void GiveFreeScratchCard();
    void AwardPrize();
    void CheckPrizeReveal(const std::string& text);
    void OnEraseProgress(float progress);
    void PrizeWon(const std::string& prize, const std::string& prizeName);
    void UpdateCardLeftUI();
    void CreateScratchCard();

private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void award();
    void setScratchAgain(bool usable);

    bool awardedThisCard_ = false;
};

/// Has a claim button's animator pulse it each time the button shows.
class AnimateClaimButton : public Component {
public:
    Ref<Animator> anim;

    void Animate(bool on);

private:
    void onAwake() override;
    void onEnable() override { Animate(true); }
};

} // namespace kb
