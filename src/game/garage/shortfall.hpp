#pragma once

#include "game/services/analytics/ziv_firebase_helper.hpp"

namespace kb {

/// A purchase in the garage that the balance can't meet: a car, blueprints, an option or an upgrade.
struct Shortfall {
    /// The full price, not what is missing.
    int price = 0;
    /// The key of the popup's text, such as "NoCoins.Customization" or "NoCoins.vehicle".
    std::string unlockType;
    /// What the popup is about: the car, and for an option its kind (as its flag) and number.
    std::string car;
    int kind = 0;
    int number = 0;
    /// The parameters of the popup's "display_not_enough_coins".
    AnalyticsParameters report;
};

/// Saves what the not-enough-coins popup shows ("CoinRequired" and "unlocktype"), and opens it. Every shortfall of
/// the garage goes through here.
void handOffShortfall(const Shortfall& shortfall);

} // namespace kb
