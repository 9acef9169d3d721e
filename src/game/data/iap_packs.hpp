#pragma once

#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"

#include <optional>
#include <span>
#include <string_view>

namespace kb {

/// The store's packs, by their number in its list: the number that the discounts document and the code use.
enum class IAPPackId {
    ALL_IN_ONE = 0,
    COMBO = 1,
    NO_ADS = 2,
    COINPACK_1 = 3,
    COINPACK_3 = 4,
    STARTER_PACK = 5,
    COINPACK_5 = 6,
    PRO_PACK = 7,
    MIGHTY_BUSES_NOADS = 8,
    MAGNIFICIENT_FIVE_NOADS = 9,
    HARDCORE_AMERICAN_NOADS = 10,
    WILD_SAFARI_PACK = 11,
    CAMPUS_BUS_PACK = 12,
    MAJESTIC_PACK = 13,
    POPULAR_CARS_PACK = 14,
    BUS_PACK = 15,
    SPORTS_CAR_PACK = 16,
    SUV_PACK = 17,
    SPECIAL_OFFER_1 = 18,
    SPECIAL_OFFER_2 = 19,
    SPECIAL_OFFER_3 = 20,
    SPECIAL_ACCESS = 31,
};

/// What a pack gives, besides its owned flag. A special offer's pack gives what its offer says instead.
struct PackContents {
    /// The saved amount of coins, such as `CoinPack_1`; none if null.
    const Saved<int>* coins = nullptr;
    bool noAds = false;
    bool everyCar = false;
    /// Every car of that category.
    std::optional<VehicleCategory> category;
    std::span<const std::string_view> cars;
    bool everyChapter = false;
};

/// One pack of the store, as `ZivIAPHelper.Store_IAPPacks` lists them.
struct IAPPack {
    IAPPackId id;
    /// Its name in order lists and remote documents: "COINPACK_1".
    std::string_view enumName;
    /// Its owned flag is saved under this name followed by "Purchased": "NoAdsPurchased".
    std::string_view name;
    std::string_view productId;
    /// A text key.
    std::string_view title;
    std::string_view price;
    /// Bought as often as the player likes, and so never owned: the coin packs.
    bool repeatable = false;
    PackContents gives;
    /// The flag's property, where reading or writing it does more than reach the store.
    const Property<bool>* ownedFlag = nullptr;

    bool IsPurchased() const;
    /// Saves at once.
    void markPurchased() const;
    int coins() const { return gives.coins ? gives.coins->get() : 0; }
    bool isSpecialOffer() const;

    static std::span<const IAPPack> all();
    /// Null for a number that names no pack.
    static const IAPPack* find(IAPPackId id);
    /// By the name of order lists, ignoring case.
    static const IAPPack* named(std::string_view enumName);
    static const IAPPack* withProduct(std::string_view productId);
    /// The pack that a results-screen category names ("budget", "steal", "allinone"), ignoring case.
    static const IAPPack* ofCategory(std::string_view category);
};

} // namespace kb
