#include "game/events/driving_rules/driving_rules_kind.hpp"

#include "game/data/special_event_state.hpp"
#include "game/events/driving_rules/driving_rules_end.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

std::optional<bool> DrivingRulesKind::replayOrNext(bool next) const { return DrivingRulesEnd::replayOrNext(next); }

bool DrivingRulesKind::returnFromGarage(const std::string& source) const {
    return DrivingRulesEventLoader::LoadEvent(ZivGameConstants::drivingRulesEventId, 1, source);
}

void DrivingRulesKind::repairByVideo() const {
    DrivingRulesEnd::ReviveTheVehicleDrivingRulesMisiion();
    DrivingRulesEnd::DisplayReviveTapEventDrivingRules("repair_now");
}

void DrivingRulesKind::repairWithPass() const {
    DrivingRulesEnd::ReviveTheVehicleDrivingRulesMisiionWithoutAds();
    DrivingRulesEnd::DisplayReviveTapEventDrivingRules("repair_now");
}

void DrivingRulesKind::reportGarageTap(const std::string& buttonName) const {
    DrivingRulesEnd::TriggerDisplayLevelWinTapEventDrivingRules(buttonName);
}

void DrivingRulesKind::reportWayBack(const std::string& buttonName) const {
    DrivingRulesEnd::TriggerDisplayLevelWinTapEventDrivingRules(buttonName);
}

void DrivingRulesKind::addStarsInfo(AnalyticsEvent& event) const {
    using namespace ZivGameConstants;
    event.add("event_level_type", "academy")
        .add("level_no", eventIdToLoadForDrivingRulesEventId)
        .add("level_name", SpecialEventType);
}

} // namespace kb
