/*
 * Picks which object shows on each enabling; the choice stands until the next.
 */
#include "game/offers/store/special_access_ui.hpp"

#include "game/data/saved_offers.hpp"

namespace kb {

void SpecialAccessUIToggle::onEnable() {
    const bool owned = ZivGameConstants::AllAccessPassOwned;
    setActiveIfAny(obj1, !owned);
    setActiveIfAny(obj2, owned);
}

} // namespace kb
