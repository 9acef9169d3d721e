#include "game/events/stunt/stunt_kind.hpp"

#include "game/events/stunt/stunt_flow.hpp"

namespace kb {

void StuntKind::repairByVideo() const { FunLevels::ReviveTheVehicleStuntEvent(); }

void StuntKind::repairWithPass() const { FunLevels::ReviveTheVehicleStuntEventWithoutAds(); }

void StuntKind::reportGarageTap(const std::string& buttonName) const {
    FunLevels::DisplayLevelWinScreenFirebaseEventForFunLevels(buttonName);
}

} // namespace kb
