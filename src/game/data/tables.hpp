#pragma once

#include "game/data/saved.hpp"

namespace kb::ZivGameConstants {

// Car ids.

extern const TextList CarUpsellOrder;
extern TextList busUpsellOrder;
extern TextList safariVehicleUpsellOrder;
extern const TextList iapUpsellGameOver;
extern const TextList academyVehicles;
/// Emergency vehicles.
extern const TextList vehicles_911;
extern const TextList zooVehicles;
extern TextList PopularCars;
/// Filled by the garage.
extern TextList WinCars;
extern TextList NewCars;

// Coins for one, two and three stars.

extern const IntList SchoolDutyEarnings;

// Other rewards.

extern IntList Rewards;
extern IntList DoubleCoinsIncrement;
extern const IntList multiplierOrder;
/// One "kind:amount" for each day of the calendar.
extern const TextList dailyRewards;
extern const TextList dailyRewards_alternate;

// Level orders and event tables.

extern const TextList tourPassengerTypes;
extern const TextList jobsPassengerTypes;
/// The steering sensitivity slider's steps.
extern const FloatList sensitivity;

// The orders in which offers are made.

/// Garage numbers.
extern const IntList intermScreenGarageCarOrder;
extern TextList game_over_user_Onboard_Flow;
extern TextList game_over_user_general_Flow;
extern TextList game_over_promotion_Flow;
extern TextList InterimScreenAnalyticsUpsellOrder;
extern TextList store_coin_order;
/// The pause strip's packs of cars, above its coin packs.
extern const TextList store_offer_order;
extern TextList pause_upsell_order;
extern TextList home_special_offer_order_list;
extern TextList garage_special_offer_order_list;
extern TextList NotEnoughCoinSpecialOfferList;
extern TextList NotEnoughCoinIAPList;
extern TextList NotEnoughCoinIAPListOffline;
extern const TextList NotEnoughCoinIAPListLeftColumnOffline;
extern const TextList NotEnoughCoinSpecialOfferListLeftColumnOffline;

// Values that remote tuning replaces for the run.

inline int UnlockFreeDrive_Coins = 50000;
inline int UnlockFreeDrive_Levels = 75;
inline float TrafficSignalActivateTime = 150;
inline int spectrumUpsellLevelEndDiscountAmount = 3000;
inline int spectrumUpsellLevelEndOfferTime = 5;
inline int unlimitedHealthCost = 15000;
inline float freeDriveSamplingTime = 4;
inline float safariSamplingTime = 3;
inline int freeDrivePreviewBonusCoins = 100;
inline int safariPreviewBonusCoins = 100;
inline int garage_iap_counter = 1;
inline int special_offer_counter = 1;
/// The base address of the per-car content packs.
extern std::string Asset_Bundle;
/// JSON documents: the cross-promotions, the also-play tiles, the special offers and the scratch prizes.
extern std::string Ingame_multi_promo;
extern std::string More_games;
extern std::string Special_Offer_Data;
extern std::string ScratchCardRewardData;

/// The tracking prompt's explanation for a language code; empty for an unknown code.
std::string LANGUAGE_MAP_ATT(const std::string& languageCode);

} // namespace kb::ZivGameConstants
