#include "game/offers/car_upsell/car_upsell_manager.hpp"

#include "game/data/saved_offers.hpp"

#include <algorithm>

namespace kb {

void CarUpsellManager::IncreaseTheCurrentLevelCount(int count) {
    const long long sum = static_cast<long long>(CarUpsellConstants::CurrentCountToShowPopup) + count;
    CarUpsellConstants::CurrentCountToShowPopup =
        static_cast<int>(std::clamp<long long>(sum, 0, std::max(ZivGameConstants::CarUpsellLevelCount.get(), 0)));
}

} // namespace kb
