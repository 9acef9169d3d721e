#include "game/events/stunt/stunt_kind.hpp"

#include "engine/core/strings.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

void StuntKind::repairByVideo() const { FunLevels::ReviveTheVehicleStuntEvent(); }

void StuntKind::repairWithPass() const { FunLevels::ReviveTheVehicleStuntEventWithoutAds(); }

void StuntKind::reportGarageTap(const std::string& buttonName) const {
    FunLevels::DisplayLevelWinScreenFirebaseEventForFunLevels(buttonName);
}

void StuntKind::addStarsInfo(AnalyticsEvent& event) const {
    using namespace ZivGameConstants;
    event.add("bonus_type", SpecialEventType)
        .add("bonus_level", SpecialEventIndex)
        .add("bonus_name", replaceAll(SpecialEventName, " ", "_"))
        .add("event_level_type", "ow_fun_levels");
}

} // namespace kb
