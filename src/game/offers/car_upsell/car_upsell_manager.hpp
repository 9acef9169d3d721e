#pragma once

#include "game/data/saved.hpp"

namespace kb {

namespace CarUpsellConstants {
/// Finished levels since the last car offer; never more than `CarUpsellLevelCount`.
inline constexpr Saved<int> CurrentCountToShowPopup{"CountToShowPopup", 0};
} // namespace CarUpsellConstants

namespace CarUpsellManager {
/// Adds to the finished levels, kept between 0 and the number between two car offers.
void IncreaseTheCurrentLevelCount(int count);
} // namespace CarUpsellManager

} // namespace kb
