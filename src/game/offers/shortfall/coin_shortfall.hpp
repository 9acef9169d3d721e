#pragma once

#include "game/offers/shortfall/not_enough_coins_popup.hpp"

#include <string_view>

namespace kb {

/// A reason key of a shortfall, which is also the key of the popup's header: how the popup opens for it, which
/// balance it compares, and where its free-coins video is placed.
struct ShortfallReason {
    using OfferTarget = NotEnoughCoinUIHandlerPopup::OfferTarget;
    enum class Variant { Chapter, Target, Car, Customisation, Blueprints };
    /// How the free-coins video's placement follows from the shortfall.
    enum class Placement { Fixed, ByChapter, ByCarOrigin, ByCustomisation, Unchanged };

    std::string_view key;
    OfferTarget target;
    Variant variant;
    Placement placement;
    /// For `Fixed`.
    std::string_view placementName = {};

    /// The row of that key for that target, or else the first of the key; null for a key that is not a reason.
    static const ShortfallReason* find(std::string_view key, std::optional<OfferTarget> target = std::nullopt);
    /// The row of the reason that the last hand-off saved.
    static const ShortfallReason* current();
};

/// What a screen can't afford, and how analytics describes it.
struct Shortfall {
    /// "NoCoins.vehicle", "Nocoins.Chapter" and the other keys of `ShortfallReason`.
    std::string_view reason;
    ShortfallReason::OfferTarget target = ShortfallReason::OfferTarget::Car;
    /// In the currency that the reason compares.
    int price = 0;
    /// What "display_not_enough_coins" is told of the item, in order.
    AnalyticsParameters eventData;
    std::string carName;
    GameMode chapter = GameMode::GAME_MODE_NONE;
    /// A car offered at the level end or by the revive, rather than in the garage.
    bool fromLevelEnd = false;
    /// For a customisation: its kind as the videos name it ("neon", "decal", "colors_spectrum"...), its number,
    /// and its option.
    std::string customisationType;
    int customisationNumber = 0;
    CustomiseOptions option = CustomiseOptions::COLORS;
    /// A screen that keeps a popup of its own; otherwise the scene's.
    Ref<NotEnoughCoinUIHandlerPopup> popup;
    /// "display_not_enough_coins" also carries the running special event's parameters, after `eventData`.
    bool eventBlock = false;
};

/// Spends the price when the balance covers it, and runs `buy` with how analytics labels the spend ("BOUGHT" or
/// "EARNED"), the spend and the purchase being saved together; otherwise hands the shortfall to the popup. Says
/// whether it spent.
///
///     spendOrHandOff({.reason = "NoCoins.vehicle", .price = car._CoinValue, .eventData = pairs,
///                     .carName = car._CarName},
///                    [&](const std::string& spendType) { UnlockCar(car._CarName); report(spendType); });
bool spendOrHandOff(const Shortfall& shortfall, const std::function<void(const std::string& spendType)>& buy);
/// The hand-off alone, for a screen that has compared the balance itself: the price and the reason are saved,
/// the popup opens, and analytics hears of it.
void handOffShortfall(const Shortfall& shortfall);

} // namespace kb
