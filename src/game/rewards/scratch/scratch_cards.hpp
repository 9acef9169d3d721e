#pragma once

#include "engine/core/component.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/render/fwd.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"
#include "game/data/links.hpp"
#include "game/data/saved.hpp"
#include "game/rewards/coin_payout.hpp"
#include "game/rewards/scratch/prize_table.hpp"
#include "game/services/ads/ads_type.hpp"

namespace kb {

class AudioSource;
class ItemCollector;
namespace ui {
class ScratchSurface;
}

namespace links {
/// Opens the not-enough-coins popup for a set of scratch cards: on `popup` if given, else the scene's.
inline Link<void(int price, const Parameters& eventData, Object* popup)> scratchCardShortfall{
    "links::scratchCardShortfall"};
} // namespace links

namespace ScratchCardVariables {
/// The coins of one set of cards.
int CoinPrice();
/// The remote prize table, or empty.
const std::string& ScratchCardRewardData();
} // namespace ScratchCardVariables

// The stock of cards, every setter saving at once. A negative count is never stored.
inline constexpr Saved<int> ScratchCardsAvailableCountKey{"ScratchCardsAvailableCount", 1};
inline constexpr Saved<bool> iSscratchAvailableByTime{"iSscratchAvailableByTime", false};
inline constexpr Saved<bool> ScratchIsTimerActive{"Scratch_isTimerActive", false};
inline constexpr Saved<int> ScratchSkippedInterval{"Scratch_Skipped_Interval", 0};
/// The cooldown's start, packed as the first launch is.
inline constexpr Saved<std::string> ScratchStartTime{"scratch_startTime", ""};
inline constexpr Saved<int> BluprintsToUnlockScratch{"bp_to_Unl_Scratch", 2};
inline constexpr Saved<bool> IsScratchCardPurchaseLeft{"ScratchCardPurchaseLeft", false};
inline constexpr Saved<int> ScratchCardOnboard{"scratch_card_onboard", 0, Flush::Later};
inline constexpr Saved<int> ScratchCardOnboarded{"ScratchCardOnboarded", 0};

int ScratchCardsAvailableCount();
/// Writing 0 also ends a bought set.
void ScratchCardsAvailableCount(int count);

/// Uses up the card that was dealt: one of a set, or the one that the cooldown gave. The last of them starts the
/// cooldown: true if it did.
bool useUpCard();
/// A doubled prize of coins is the prize paid twice with its card used up.
void payDoubledPrize(int prize);
/// A card's coins doubled by a video, owed from the video's grant until its close pays them.
inline constexpr Owed<payDoubledPrize> scratchDoubleOwed{"scratchDoubleOwed"};

/// One cell of a card, or a prize's look.
class PrizeObject : public Component {
public:
    std::vector<ui::Sprite> coins;
    ui::Sprite blueprint, goldScratch;
    Ref<ui::Image> displayImage;
    Ref<ui::Text> valueText, labelText;
    Ref<Object> glowObject;
    std::string Name;
    int Prob = 0;
    int Value = 0;
    std::string Label;
    int counter = 0;

    void set(const ScratchCards::PrizeItem& prize, int shownValue);
    void ChangeValue(int value);
    /// Counts a hot spot uncovered; the fourth says that the value is showing.
    void PrizeBoxRevealed();

private:
    void FetchImage();
};

/// A spot of a cell that reports the cell once the brush has passed over it.
class PointerOverScript : public Component {
public:
    bool displayed = false;
    void entered();
};

/// The dealer on a card: reads the table and deals the card's cells once.
class ProbabilityManager : public Component {
public:
    /// Where the dealt cells go.
    Ref<Object> containerPanel;
    /// The surface that covers them.
    Ref<Object> scratchPad;
    /// A cell's template.
    Template cardsPrefab;

    ScratchCards::ScratchTable table;
    std::vector<Ref<PrizeObject>> PrizeDisplays;
    std::string PrizeWon;
    ScratchCards::PrizeItem prizeItem;
    /// The prize drawn: its value ("No Prize" for the no-prize entry) and its name.
    Event<std::string, std::string> OnPrizeWin;
    /// The three cells that hold it.
    std::vector<Ref<PrizeObject>> winningCells;

    /// The shipped table, then the remote one if it passes the checks.
    static ScratchCards::ScratchTable LoadTable();
    void Refresh();

private:
    void onStart() override;
};

class RewardUIManager;

/// The stock, the cooldown, the claim and the purchase of scratch cards, and the card being scratched. Kept across
/// scenes with the scratch screen.
class ScratchCardManagerUI : public Component {
public:
    static inline Ref<ScratchCardManagerUI> instance;

    bool shouldPersist = true;
    int ScratchcardsAvailable = 0;
    std::string prizeWon, PrizeName;
    bool hasPrizebeenAwarded = false;
    /// The entry's parts, which the entry widget plugs in; each may be unset.
    Ref<Object> claimNowButton, watch_video_button, TimeRemainingPanel, rewardsPanel;
    Ref<ui::Text> TimerText, blueprintsUnlockCountText;

    /// The scratch screen, shown while a card is scratched, and where the card goes.
    Ref<Object> ScratchCardSetup;
    Ref<Object> cardHolder;
    Template scratchCardRoot;
    Ref<Object> scratchCardInstance;
    Ref<ui::ScratchSurface> CardManager;
    Ref<ProbabilityManager> probabilityManager;
    float progressAmount = 0;
    int prizeCounter = 0;

    void AwardPrize();
    void StartTimer();
    void ManageObjects();
    void TriggerTimerEvent();
    void UnlockWithCurrency(Object* notEnoughCoinsPopup);
    void GiveFreeScratchCard();
    /// The reward of a video on the entry: an hour off the cooldown.
    void ReduceCooldown(AdsType watched);
    void Hibernate();
    void Wake();
    void ActivateScratchCard();
    void CreateScratchCard();
    void PrizeWon(const std::string& prize, const std::string& prizeName);
    void OnEraseProgress(float progress);
    void CheckPrizeReveal(const std::string& prize);
    /// The cooldown left; zero or less once it has run out.
    std::chrono::milliseconds remaining() const;
    /// Cards to scratch now: the stock, or the one that the cooldown gave.
    static int cardsToScratch();

    static bool IsEligibleForOnboarding();
    static void SetOnboardCompleted() { ScratchCardOnboard = 1; }

private:
    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void startHighlight();
    /// The brush has passed over a point of the screen: the hot spots under it are uncovered.
    void passedOver(Vec2 point);
    void logUnlock(int coins);

    bool highlightStarted_ = false;
};

/// The scratch screen: the card, the three cells that match once it is scratched, and the prize to collect or
/// double.
class RewardUIManager : public Component {
public:
    static inline Ref<RewardUIManager> instance;

    Ref<Object> scratchTextPanel, scratchWonPanel, noPrizePanel;
    Ref<ui::Button> collectRewardButton, DoubleCoinsButton, DoubleCoinsWithoutAds, noPrizeCollectButton;
    Ref<ui::Text> DoubleCoinsButtonText, DoubleCoinsWithoutAdsButtonText, rewardCountText;
    Ref<Object> DoubleCoinsButtontint, claimCoinsButtonTint;
    Ref<ui::Image> RewardImage;
    ui::Sprite selectedBG;
    std::vector<Ref<PrizeObject>> selectedRewardList;
    std::string rewardName;
    int prizeValue = 0;
    Ref<Object> TimerPanel;
    Ref<ui::Text> timerText;
    Ref<Object> scratchAgainButton, currencyPurchaseButton;
    Ref<ui::Text> priceText, scratcherCount;
    Ref<Object> coinsParticle, scratchGesture;
    Ref<AudioSource> scratchAudioSource;
    Ref<ItemCollector> itemCollector;
    Ref<Object> claimTheCoinsNormalCoinImage, rewardIconHUD;
    bool scratchTracked = false;
    bool rewardClaimed = false;

    void AddSelectedRewardObjects(PrizeObject& cell);
    Routine StartChangeBGAnimation();
    void ShowRewardPanel();
    void ClaimTheRewardNow();
    void WatchVideoToDoubleCoins();
    void RewardCoinsWithoutAds();
    void ScratchAgain();
    void ScratchAgainWithCurrency();
    void Close();
    void OnScratch();
    void UpdateScratchCount();
    /// Sets the screen up for a new card.
    void ResetPanels();

private:
    void onAwake() override;
    void DoubleCoinReward();
    void fly(const Ref<Object>& from);
    Routine CloseThisAfterClaim();
    void displayEvent(const std::string& action);
};

/// The way in to the scratch cards on a screen: scratch now, or the cooldown with its video and the price of a set.
class ScratchCardWidget : public Component {
public:
    Ref<Object> claimButton, unlockButton, timerPanel;
    Ref<ui::Text> time, price, scratcherCount;
    Ref<Object> notEnoughCoinsPopup;

    void WatchAdToReduceCooldown();
    void PurchaseScratchCard();
    void UpdateScratchCount();

private:
    void onStart() override;
    void onDestroy() override;
};

} // namespace kb
