/*
 * Holds the store's catalogue as one constant table and answers lookups into it by number, list
 * name, product or offer category. The lookups return pointers into that table, which stay valid
 * for the whole run, or null when nothing matches. Ownership is not in the table: IsPurchased and
 * markPurchased reach a saved flag, either the one that the row points to or one whose key is
 * built from the row's name. Granting the contents is left to the caller.
 */
#include "game/data/iap_packs.hpp"

#include "engine/core/strings.hpp"
#include "game/data/saved_offers.hpp"

#include <algorithm>

namespace kb {
namespace {

using namespace ZivGameConstants;
using enum IAPPackId;

// `PackContents::cars` is a span that owns nothing, so these lists must live as long as the table;
// at namespace scope they do.
constexpr std::string_view kMightyBuses[] = {"big_bus", "vk_bus_005", "hm_bus_004", "vk_bus_003"};
constexpr std::string_view kMagnificentFive[] = {"hm_spt_021", "hm_suv_010", "hm_mus_003", "ts_vin_002", "hm_911_002"};
// Shares "hm_mus_003" and "hm_911_002" with the list above, so a player with both packs is given
// those cars twice.
constexpr std::string_view kHardcoreAmerican[] = {"hm_mus_003", "hm_911_002", "hm_ptk_001", "ua_trk_001"};
constexpr std::string_view kWildSafari[] = {"HM_SAFARIBUS_001", "hm_safaribus_002", "hm_safaribus_003",
                                            "hm_safaricar_001", "hm_safaricar_002"};
constexpr std::string_view kCampusBuses[] = {"vk_bus_006", "vk_bus_008", "vk_bus_007", "hm_bus_005"};
constexpr std::string_view kMajestic[] = {"hm_spt_038", "aqs_dgr_001", "hm_con_003", "ts_con_012", "hm_spt_034"};
constexpr std::string_view kPopularCars[] = {"hm_hbk_003", "hm_sed_001", "ts_suv_002", "hm_spt_006", "ts_cup_003"};

// Has no coins, category or car list; the two "every" flags stand for the whole range.
constexpr PackContents kEverything{.noAds = true, .everyCar = true, .everyChapter = true};

// Fields are filled by position up to `gives`, so their order must follow IAPPack. Fields left out
// keep their defaults: not repeatable, no contents, no flag of its own. In a coin pack the pointer
// decides the amount, not the pack's name: STARTER_PACK pays CoinPack_2 and PRO_PACK pays
// CoinPack_4. The amount is read through the pointer whenever coins() is called, so a changed
// saved value counts at once.
const IAPPack kPacks[] = {
    {ALL_IN_ONE, "ALL_IN_ONE", "AllInOne", "kerbside.allinone", "Pack.AllInOne", "$49.99", false, kEverything},
    {COMBO, "COMBO", "Combo", "kerbside.combo", "Pack.Combo", "$29.99", false, {.noAds = true, .everyCar = true}},
    {NO_ADS, "NO_ADS", "NoAds", "kerbside.noads", "Pack.NoAds", "$2.99", false, {.noAds = true}, &NoAdsPurchased},
    {COINPACK_1, "COINPACK_1", "CoinPack1", "kerbside.coins.budget", "Pack.Coins", "$0.99", true, {&CoinPack_1}},
    {COINPACK_3, "COINPACK_3", "CoinPack3", "kerbside.coins.value", "Pack.Coins", "$3.99", true, {&CoinPack_3}},
    {STARTER_PACK, "STARTER_PACK", "StarterPack", "kerbside.coins.starter", "Pack.Coins", "$7.99", true, {&CoinPack_2}},
    {COINPACK_5, "COINPACK_5", "CoinPack5", "kerbside.coins.bounty", "Pack.Coins", "$8.99", true, {&CoinPack_5}},
    {PRO_PACK, "PRO_PACK", "ProPack", "kerbside.coins.pro", "Pack.Coins", "$24.99", true, {&CoinPack_4}},
    {MIGHTY_BUSES_NOADS,
     "MIGHTY_BUSES_NOADS",
     "MightyBuses",
     "kerbside.pack.mightybuses",
     "Pack.MightyBuses",
     "$9.99",
     false,
     {.noAds = true, .cars = kMightyBuses}},
    {MAGNIFICIENT_FIVE_NOADS,
     "MAGNIFICIENT_FIVE_NOADS",
     "MagnificentFive",
     "kerbside.pack.magnificentfive",
     "Pack.MagnificentFive",
     "$9.99",
     false,
     {.noAds = true, .cars = kMagnificentFive}},
    {HARDCORE_AMERICAN_NOADS,
     "HARDCORE_AMERICAN_NOADS",
     "HardcoreAmerican",
     "kerbside.pack.hardcoreamerican",
     "Pack.HardcoreAmerican",
     "$9.99",
     false,
     {.noAds = true, .cars = kHardcoreAmerican}},
    {WILD_SAFARI_PACK,
     "WILD_SAFARI_PACK",
     "WildSafari",
     "kerbside.pack.wildsafari",
     "Pack.WildSafari",
     "$6.99",
     false,
     {.cars = kWildSafari}},
    {CAMPUS_BUS_PACK,
     "CAMPUS_BUS_PACK",
     "CampusBus",
     "kerbside.pack.campusbus",
     "Pack.CampusBus",
     "$4.99",
     false,
     {.cars = kCampusBuses}},
    {MAJESTIC_PACK,
     "MAJESTIC_PACK",
     "Majestic",
     "kerbside.pack.majestic",
     "Pack.Majestic",
     "$14.99",
     false,
     {.cars = kMajestic}},
    {POPULAR_CARS_PACK,
     "POPULAR_CARS_PACK",
     "PopularCars",
     "kerbside.pack.popularcars",
     "Pack.PopularCars",
     "$7.99",
     false,
     {.noAds = true, .cars = kPopularCars}},
    {BUS_PACK,
     "BUS_PACK",
     "Buses",
     "kerbside.pack.buses",
     "Pack.Buses",
     "$12.99",
     false,
     {.noAds = true, .category = VehicleCategory::BUS}},
    {SPORTS_CAR_PACK,
     "SPORTS_CAR_PACK",
     "SportsCars",
     "kerbside.pack.sportscars",
     "Pack.SportsCars",
     "$12.99",
     false,
     {.category = VehicleCategory::SPORTS}},
    {SUV_PACK,
     "SUV_PACK",
     "Suvs",
     "kerbside.pack.suvs",
     "Pack.Suvs",
     "$6.99",
     false,
     {.category = VehicleCategory::SUV}},
    {SPECIAL_OFFER_1, "SPECIAL_OFFER_1", "SpecialOffer1", "kerbside.specialoffer1", "Pack.SpecialOffer", "$1.99"},
    {SPECIAL_OFFER_2, "SPECIAL_OFFER_2", "SpecialOffer2", "kerbside.specialoffer2", "Pack.SpecialOffer", "$4.99"},
    {SPECIAL_OFFER_3, "SPECIAL_OFFER_3", "SpecialOffer3", "kerbside.specialoffer3", "Pack.SpecialOffer", "$9.99"},
    {SPECIAL_ACCESS,
     "SPECIAL_ACCESS",
     "SpecialAccess",
     "kerbside.allaccesspass",
     "Pack.SpecialAccess",
     "$6.99",
     false,
     {},
     &SpecialAccessPurchased},
};

/// The packs that the results screen's offers name by category.
constexpr std::pair<std::string_view, IAPPackId> kCategories[] = {
    {"budget", COINPACK_1}, {"bargain", COINPACK_3}, {"steal", STARTER_PACK}, {"hotDeal", COINPACK_5},
    {"bestBuy", PRO_PACK},  {"essential", NO_ADS},   {"mustHave", COMBO},     {"allinone", ALL_IN_ONE},
};

// Scans the table in order and returns the first row whose projected text matches, so a duplicate
// further down would never be found. std::invoke lets the projection be a pointer to a member, as
// `named` passes.
template <class Projection> const IAPPack* first(std::string_view wanted, Projection projection) {
    const auto found = std::ranges::find_if(
        kPacks, [&](const IAPPack& pack) { return equalsIgnoringCase(std::invoke(projection, pack), wanted); });
    return found == std::end(kPacks) ? nullptr : &*found;
}

// ALL_IN_ONE has the name "AllInOne" and so the key "AllInOnePurchased". Changing a name in the
// table changes the key, and players who own the pack would no longer count as owners.
SavedAt<bool> ownedFlagOf(const IAPPack& pack) { return SavedAt<bool>{std::string(pack.name) + "Purchased", false}; }

} // namespace

// Must pick the flag by the same test as markPurchased, or a purchase would be written to one
// place and read from another.
bool IAPPack::IsPurchased() const { return ownedFlag ? ownedFlag->get() : ownedFlagOf(*this).get(); }

// Sets the flag and nothing else. It doesn't look at `repeatable`, so keeping coin packs unowned
// is up to the caller.
void IAPPack::markPurchased() const {
    if (ownedFlag)
        *ownedFlag = true;
    else
        ownedFlagOf(*this) = true;
}

// Goes by number, not by the empty contents, which SPECIAL_ACCESS has too. A further special offer
// has to be added here.
bool IAPPack::isSpecialOffer() const { return id == SPECIAL_OFFER_1 || id == SPECIAL_OFFER_2 || id == SPECIAL_OFFER_3; }

std::span<const IAPPack> IAPPack::all() { return kPacks; }

const IAPPack* IAPPack::find(IAPPackId id) {
    // Searches rather than indexes, because numbers and positions differ: SPECIAL_ACCESS is 31 but
    // stands at index 21.
    const auto found = std::ranges::find(kPacks, id, &IAPPack::id);
    return found == std::end(kPacks) ? nullptr : &*found;
}

const IAPPack* IAPPack::named(std::string_view enumName) { return first(enumName, &IAPPack::enumName); }

const IAPPack* IAPPack::withProduct(std::string_view productId) {
    // Compares exactly, case included, unlike the lookups by list name and by category.
    const auto found = std::ranges::find(kPacks, productId, &IAPPack::productId);
    return found == std::end(kPacks) ? nullptr : &*found;
}

const IAPPack* IAPPack::ofCategory(std::string_view category) {
    // Goes from category to number to row: "STEAL" matches "steal", gives STARTER_PACK, and find
    // returns that row.
    for (const auto& [name, pack] : kCategories)
        if (equalsIgnoringCase(name, category)) return find(pack);
    return nullptr;
}

} // namespace kb
