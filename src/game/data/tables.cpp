/*
 * Holds the tables for car offers, rewards, shop orders and tuned texts, along with the lookup of
 * the tracking prompt's text. A const table stays as written here for the whole run, while the
 * others are starting values that other code can replace. Entries are plain ids, so a misspelt one
 * still compiles. Where a table is an order, moving an entry changes the behaviour as much as
 * removing it.
 */
#include "game/data/tables.hpp"

#include "game/data/text_values.hpp"

namespace kb::ZivGameConstants {

const TextList CarUpsellOrder = {"hm_spt_006", "vk_bus_007",  "hm_bus_004", "ts_suv_002", "hm_mus_003",
                                 "big_bus",    "hm_911_001",  "hm_suv_011", "ts_spt_008", "hm_safaricar_001",
                                 "ts_cup_003", "hm_bus_008",  "hm_spt_021", "ts_con_012", "vk_bus_002",
                                 "hm_911_002", "aqs_dgr_001", "vk_bus_005", "hm_spt_031"};
// These three ids are also in `academyVehicles`, so a renamed id has to change in both.
TextList busUpsellOrder = {"vk_bus_006", "vk_bus_008", "vk_bus_003"};
// Three of the four `zooVehicles`, in another order; hm_safaribus_002 is the one left out.
TextList safariVehicleUpsellOrder = {"hm_safaribus_003", "hm_safaricar_001", "hm_safaricar_002"};
const TextList iapUpsellGameOver = {
    "big_bus",    "vk_bus_006", "ts_bus_010",       "ts_bus_009", "hm_bus_004", "ts_bus_004", "hm_spt_031",
    "vk_czy_001", "hm_spt_021", "hm_suv_011",       "hm_spt_034", "hm_spt_024", "hm_spt_030", "hm_spt_038",
    "hm_ptk_001", "hm_spt_006", "hm_safaricar_001", "hm_spt_026", "ts_vin_002", "hm_911_001", "hm_911_008",
    "hm_911_002", "hm_sed_001", "hm_911_006",       "hm_con_003", "hm_911_004", "hm_spt_027"};
const TextList academyVehicles = {"hm_bus_001", "vk_bus_003", "vk_bus_005", "vk_bus_006", "vk_bus_007", "vk_bus_001",
                                  "hm_bus_005", "hm_bus_004", "vk_bus_002", "big_bus",    "vk_bus_008", "hm_bus_010"};
const TextList vehicles_911 = {"hm_bus_012", "hm_bus_008", "ts_bus_004", "ts_911_017", "hm_911_002", "hm_911_008",
                               "hm_911_005", "hm_911_006", "hm_911_001", "ts_911_001", "hm_911_007", "hm_911_004"};
const TextList zooVehicles = {"hm_safaribus_002", "hm_safaribus_003", "hm_safaricar_001", "hm_safaricar_002"};
TextList PopularCars = {"hm_911_008", "hm_911_005", "ts_vin_002", "hm_911_007", "hm_sed_001",
                        "ts_911_001", "hm_suv_010", "hm_spt_006", "ts_bus_004", "vk_bus_007"};
TextList WinCars;
TextList NewCars;

// By position: one star pays 125, two pay 175 and three pay 225.
const IntList SchoolDutyEarnings = {125, 175, 225};

IntList Rewards = {100, 200, 300, 400, 500};
IntList DoubleCoinsIncrement = {10, 20, 25, 35, 50};
const IntList multiplierOrder = {2};
// Thirty entries, one a day. The daily step grows along the way: 250 up to 2000, 350 up to 4450,
// 500 up to 7950, then 750 up to 14700. The amount is text after the colon, so a reader has to
// split and parse it.
const TextList dailyRewards = {"coins:500",   "coins:750",   "coins:1000",  "coins:1250",  "coins:1500",
                               "coins:1750",  "coins:2000",  "coins:2350",  "coins:2700",  "coins:3050",
                               "coins:3400",  "coins:3750",  "coins:4100",  "coins:4450",  "coins:4950",
                               "coins:5450",  "coins:5950",  "coins:6450",  "coins:6950",  "coins:7450",
                               "coins:7950",  "coins:8700",  "coins:9450",  "coins:10200", "coins:10950",
                               "coins:11700", "coins:12450", "coins:13200", "coins:13950", "coins:14700"};
// Initialised from the table above and so has to stay below it: objects in one file are
// initialised in the order of their definitions.
const TextList dailyRewards_alternate = dailyRewards;

const TextList tourPassengerTypes = {"STUDENT", "TEACHER", "GUEST"};
const TextList jobsPassengerTypes = {"ZOOKEEPER", "VETINARY", "RANGER"};
// The steps are uneven, as 1.3 is followed by 1.6, so a value has to be looked up by its index and
// cannot be computed from it. Index 3 is the neutral 1.0.
const FloatList sensitivity = {0.7f, 0.8f, 0.9f, 1.0f, 1.1f, 1.2f, 1.3f, 1.6f, 1.7f, 1.8f, 1.9f, 2.0f};

// Runs from 2 to 21 without a gap; number 1 is not in the order.
const IntList intermScreenGarageCarOrder = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
TextList game_over_user_Onboard_Flow = {"DECAL"};
TextList game_over_user_general_Flow = {"TESTDRIVE"};
TextList game_over_promotion_Flow = {"IAP"};
// The repeats are part of the order: nine turns that alternate, beginning and ending with
// "IAP:essential". Removing duplicates would leave two.
TextList InterimScreenAnalyticsUpsellOrder = {"IAP:essential", "IAP:budget",    "IAP:essential",
                                              "IAP:budget",    "IAP:essential", "IAP:budget",
                                              "IAP:essential", "IAP:budget",    "IAP:essential"};
TextList store_coin_order = {"COINPACK_1", "COINPACK_3", "COINPACK_5"};
const TextList store_offer_order = {"BUS_PACK",         "POPULAR_CARS_PACK", "CAMPUS_BUS_PACK",
                                    "WILD_SAFARI_PACK", "SPORTS_CAR_PACK",   "SUV_PACK"};
// Three rounds of three. The last round ends with COINPACK_1 where the first two have
// MIGHTY_BUSES_NOADS.
TextList pause_upsell_order = {"SPECIAL_OFFER_1", "SPECIAL_OFFER_3", "MIGHTY_BUSES_NOADS",
                               "SPECIAL_OFFER_1", "SPECIAL_OFFER_3", "MIGHTY_BUSES_NOADS",
                               "SPECIAL_OFFER_1", "SPECIAL_OFFER_3", "COINPACK_1"};
TextList home_special_offer_order_list = {"SPECIAL_OFFER_1", "SPECIAL_OFFER_2", "MIGHTY_BUSES_NOADS"};
TextList garage_special_offer_order_list = {"SPECIAL_OFFER_1", "SPECIAL_OFFER_2", "MIGHTY_BUSES_NOADS",
                                            "WILD_SAFARI_PACK", "CAMPUS_BUS_PACK"};
// This list and the next start with no entries, whereas the offline ones below have one entry each
// from the start.
TextList NotEnoughCoinSpecialOfferList;
TextList NotEnoughCoinIAPList;
TextList NotEnoughCoinIAPListOffline = {"budget"};
const TextList NotEnoughCoinIAPListLeftColumnOffline = {"steal"};
const TextList NotEnoughCoinSpecialOfferListLeftColumnOffline = {"special_offer_2"};

// Has a slash at both ends, so a name can be appended directly.
std::string Asset_Bundle = "/content/qor/android/4_6/live/Android/";
// An empty JSON object rather than no text, so it parses even before tuning replaces it.
std::string Ingame_multi_promo = "{}";
std::string More_games = "{}";
std::string Special_Offer_Data;
std::string ScratchCardRewardData;

// Every listed code gives the same English sentence. The match is exact, including case: "zh-Hans"
// is found, but "zh" and "EN" give an empty text.
std::string LANGUAGE_MAP_ATT(const std::string& languageCode) {
    // Static, so the list is built once, at the first call.
    static const TextList kCodes = {"en", "fr",  "pt", "de", "es", "ru", "it",      "ro",      "tr",
                                    "nl", "fi",  "ja", "no", "sv", "vi", "zh-Hans", "zh-Hant", "ar",
                                    "ko", "fil", "uk", "pl", "ms", "kk", "id"};
    return isListed(kCodes, languageCode) ? "Pressing 'Allow' uses device info for more relevant ad content" : "";
}

} // namespace kb::ZivGameConstants
