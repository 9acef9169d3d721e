#pragma once

#include "game/data/named_enum.hpp"

namespace kb {

/// Where a special offer, or a screen that may hold one, is shown; analytics report it by name.
KB_NAMED_ENUM(SpecialOfferShowPosition, SpecialOfferPopup, HomeScreenPopup, StoreScreenPopup, EndScreenPopup,
              NotEnoughCoinsContentPopup, NotEnoughCoinsItemPopup, OpenWorldEntryPassCoins, GaragePopup, ScratchCard,
              IAPUpsell_HomeScreen, IAPUpsell_Garage, IAPUpsell_Store, NotEnoughRbpsItemPopup, ReviveScreen)

} // namespace kb
