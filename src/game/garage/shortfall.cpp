#include "game/garage/shortfall.hpp"

#include "game/data/saved.hpp"

namespace kb {
namespace {

constexpr Saved<int> kCoinsRequired{"CoinRequired"};
constexpr Saved<std::string> kUnlockType{"unlocktype"};

} // namespace

void handOffShortfall(const Shortfall& shortfall) {
    kCoinsRequired = shortfall.price;
    kUnlockType = shortfall.unlockType;
    // TODO(offers): open `NotEnoughCoinUIHandlerPopup` for the shortfall's car, kind and number, with the coins store
    // and the customisation offers, and log "display_not_enough_coins" with its report and then ("action", "shown").
}

} // namespace kb
