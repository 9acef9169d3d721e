#pragma once

#include "game/data/saved.hpp"
#include "game/data/tuned_ranges.hpp"

namespace kb::ZivGameConstants {

// Ad switches and timers.

inline constexpr Saved<bool> AdSDKInitialised{"AdSDKInitialised", false};
/// Seconds between interstitials.
inline constexpr Saved<int> InterstitialTimer{"InterstitialTimer", 60, tuned::kSeconds};
inline constexpr Saved<int> InterstitialTimerSecondary{"InterstitialTimerSecondary", 60, tuned::kSeconds};
inline constexpr Saved<int> InterstitialTimerFreeRewards{"InterstitialTimerFreeRewards", 30, tuned::kSeconds};
/// Seconds free of ads that the go-ad-free video earns.
inline constexpr Saved<int> Pause_Interstitial_Timer{"Pause_Interstitial_Timer", 120, tuned::kSeconds};
/// Minutes.
inline constexpr Saved<float> FreeDriveAdBreakInterval{"FreeDriveAdBreakInterval", 1, tuned::kMinutesOfDay};
inline constexpr Saved<float> FreeDriveAdBreakIntervalExtended{"FreeDriveAdBreakIntervalExtended", 2,
                                                               tuned::kMinutesOfDay};
inline constexpr Saved<int> IsInGameBannerOn{"IsInGameBannerOn", 1};
inline constexpr Saved<bool> ShowBannerInOpenWorld{"ShowBannerInOpenWorld", false, Flush::Later};

// Ad counters.

inline constexpr Saved<int> videoWatchedInLifetime{"video_watched_lifetime", 0};
/// Videos watched to revive.
inline constexpr Saved<int> NoOFAdsWatched{"NoOFAdsWatched", 0};
inline constexpr Saved<int> total_videos_watched{"total_videos_watched", 0};
inline constexpr Saved<int> total_rewarded_ad{"total_rewarded_ad", 0};
inline constexpr Saved<int> total_interstitial_ad{"total_interstitial_ad", 0};
inline constexpr Saved<int> rewardSystemResetVideoCounter{"rewardSystemResetVideoCounter", 0};
inline constexpr Saved<std::string> VideoLevelwiseLastLevel{"ADlastLevel", "0"};
inline constexpr Saved<std::string> VideoLevelwiseLastMode{"ADlastMode", "None"};

// Owned packs.

/// Reading or writing true also takes the ad banner down.
extern const Property<bool> NoAdsPurchased;
extern const Property<bool> SpecialAccessPurchased;
/// The all-access pass is the special-access pack, the store's pack 31, under another name.
inline constexpr const Property<bool>& AllAccessPassOwned = SpecialAccessPurchased;
inline constexpr Saved<bool> ComboPurchased{"ComboPurchased", false};
inline constexpr Saved<bool> AllInOnePurchased{"AllInOnePurchased", false};
inline constexpr Saved<bool> isUnlimitedHealthPackPurchased{"isUnlimitedHealthPackPurchased", false};

// The store and special offers.

/// Coins in each store pack.
inline constexpr Saved<int> CoinPack_1{"CoinPack_1", 15000};
inline constexpr Saved<int> CoinPack_2{"CoinPack_2", 200000};
inline constexpr Saved<int> CoinPack_3{"CoinPack_3", 75000};
inline constexpr Saved<int> CoinPack_4{"CoinPack_4", 1000000};
inline constexpr Saved<int> CoinPack_5{"CoinPack_5", 230000};
inline constexpr Saved<int> StoreAccessCounter{"StoreAccessCounter", 0};
inline constexpr Saved<int> Special_Offer_On{"specialOfferOn", 1};
/// The discounts document.
extern const Property<std::string> SpecialOfferDiscount;
inline constexpr Saved<int> special_offer_child_counter{"special_offer_child_counter", 0};
inline constexpr Saved<int> garage_iap_child_counter{"garage_iap_child_counter", 0};
/// When an offer popup last opened, in milliseconds since 1970 as text; empty when never.
inline constexpr Saved<std::string> offerPopupShownAt{"offerShownAt", ""};

// The results screen's flows and offer orders.

inline constexpr Saved<bool> isFollowingGenerlFlowInGameOver{"isFollowingGenerlFlowInGameOver", false};
inline constexpr Saved<int> OnBoardFTUECount{"OnBoardFTUECount", 0};
inline constexpr Saved<int> GeneralFTUECount{"GeneralFTUECount", 0};
inline constexpr Saved<int> GeneralPromotionCount{"GeneralPromotionCount", 0};
/// Seeds itself from `InterimScreenAnalyticsUpsellOrder` when empty.
extern const Property<TextList> GetInterimScreenAnalyticsUpsellOrder;
inline constexpr Saved<int> InterimScreenAnalyticsUpsellOrderCounter{"InterimScreenAnalyticsUpsellOrderCounter", 0,
                                                                     Flush::Later};
extern const Property<TextList> IntermScreenStoreUpsellOrder;
inline constexpr Saved<int> InterimScreenStoreComboUpsellCounter{"InterimScreenStoreComboUpsellCounter", 0,
                                                                 Flush::Later};
inline constexpr Saved<int> InterimScreenCarPriceRange{"InterimScreenCarPriceRange", 5000, tuned::kAmount};
inline constexpr Saved<int> NextSpecialLevelPopUpInterval{"NextSpecialLevelPopUpInterval", 3};
inline constexpr Saved<bool> IsReadyToShowSpecialLevelOnGameOver{"IsReadyToShowSpecialLevelOnGameOver", true};
inline constexpr Saved<bool> GameOverUpsellQuilloShow{"GameOverUpsellQuilloShow", true, Flush::Later};
/// Levels below this never end with a cross-promotion.
inline constexpr Saved<int> VideoQuilloLevelNumber{"VideoQuilloLevelNumber", 6, tuned::kCount, Flush::Later};
inline constexpr Saved<std::string> MultiplierData{"MultiplierData", "", Flush::Later};

// The not-enough-coins popup.

/// What a screen that couldn't afford an item left for the popup: the item's full price, in the currency that is short,
/// and the reason, which is also the key of the popup's header.
inline constexpr Saved<int> CoinRequired{"CoinRequired", 0};
inline constexpr Saved<std::string> unlocktype{"unlocktype", ""};

/// These three lists seed themselves with a built-in entry when empty.
extern const Property<TextList> NotEnoughCoinIAPListLeftColumnList;
extern const Property<TextList> NotEnoughCoinSpecialOfferListLeftColumn;
extern const Property<TextList> GetNotEnoughCoinIAPListOffline;
inline constexpr Saved<int> NotEnoughCoinSpecialOfferListCounter{"NECSpecialOfferListCounter", 0, Flush::Later};
inline constexpr Saved<int> NotEnoughCoinIAPListCounter{"NECIAPListCounter", 0, Flush::Later};
inline constexpr Saved<int> NotEnoughCoinIAPListCounterLeftColumnCounter{"NECIAPListCounterLeftColumn", 0,
                                                                         Flush::Later};
inline constexpr Saved<int> NotEnoughCoinIAPListOfflineCounter{"NECIAPListOfflineCounter", 0, Flush::Later};
inline constexpr Saved<int> NotEnoughCoinsRvAmount{"NotEnoughCoinsRvAmount", 1000, tuned::kAmount, Flush::Later};
/// The index of the popup's next set of contents.
inline constexpr Saved<int> NotEnoughPopupContentSet{"NotEnoughPopupContentSet", 0};

// Upsell cadence.

inline constexpr Saved<int> PauseUpsellOrderCounter{"PauseUpsellCounter", -1};
inline constexpr Saved<int> ShouldCalculatePauseUpsell{"ShouldCalculatePauseUpsell", 0};
inline constexpr Saved<int> CurrentPauseUpsellIndex{"CurrentPauseUpsellIndex", 0};
inline constexpr Saved<int> IfNeonUpsellShown{"IfNeonUpsellShown", 0};
inline constexpr Saved<int> DecalLoopCounter{"DecalLoopCounter", 0};
inline constexpr Saved<int> NeonLoopCounter{"NeonLoopCounter", 0};
inline constexpr Saved<int> DecalUpsellIndexCounter{"DecalUpsellIndexCounter", -1};
inline constexpr Saved<int> NeonUpsellIndexCounter{"NeonUpsellIndexCounter", -1};
inline constexpr Saved<bool> isNeonSpectrumUpsellShownInLevelEnd{"isNeonSpectrumUpsellShownInLevelEnd", false};
inline constexpr Saved<bool> isNeonSpectrumNormalUpsellShownInLevelEnd{"isNeonSpectrumNormalUpsellShownInLevelEnd",
                                                                       false};
inline constexpr Saved<bool> isColorSpectrumUpsellShownInLevelEnd{"isColorSpectrumUpsellShownInLevelEnd", false};
inline constexpr Saved<bool> isColorSpectrumNormalUpsellShownInLevelEnd{"isColorSpectrumNormalUpsellShownInLevelEnd",
                                                                        false};
/// Writing 0 also clears `isInterestShownInCarUpsell`.
extern const Property<int> CarUpsellState;
inline constexpr Saved<bool> isInterestShownInCarUpsell{"isInterestShownInCarUpsell", false};
inline constexpr Saved<std::string> lastLevelUpsellCar{"lastLevelUpsellCar", ""};
inline constexpr Saved<int> PurchaseUpsellPostTestDrive{"PurchaseUpsellPostTestDrive", 1, Flush::Later};
inline constexpr Saved<int> PurchaseUsingCoinPostTestDrive{"PurchaseUsingCoinPostTestDrive", 1, Flush::Later};
inline constexpr Saved<int> PurchaseUsingVideoPostTestDrive{"PurchaseUsingVideoPostTestDrive", 0, Flush::Later};
inline constexpr Saved<int> PurchaseUsingIAPPostTestDrive{"PurchaseUsingIAPPostTestDrive", 0, Flush::Later};
inline constexpr Saved<std::string> VehicleForPurchaseUpsell{"VehicleForPurchaseUpsell", "", Flush::Later};

// Remote tuning of the crates, scratch cards, events and the car upsell. The texts are JSON documents.

inline constexpr Saved<std::string> VipCrateRewardDataJson{"vip_crate_reward_data", ""};
inline constexpr Saved<std::string> FreeCrateRewardDataJson{"free_crate_reward_data", ""};
inline constexpr Saved<std::string> ComboRewardEventData{"ComboRewardEventData", ""};
inline constexpr Saved<std::string> SeasonalEventRewardEventData{"SeasonalEventRewardEventData", ""};
inline constexpr Saved<int> ScratchCardIAPUnlockCount{"ScratchCardIAPUnlockCount", 5, tuned::kCount};
/// Minutes.
inline constexpr Saved<int> ScratchCardAvalableInterval{"Scratch_Avalable_Interval", 240, tuned::kMinutes};
inline constexpr Saved<int> ScratchCardCoinPrice{"scratch_coin_price", 7500, tuned::kAmount, Flush::Later};
/// Finished levels between two car offers.
inline constexpr Saved<int> CarUpsellLevelCount{"CarUpsellLevelCount", 5, tuned::kPeriod};

} // namespace kb::ZivGameConstants
