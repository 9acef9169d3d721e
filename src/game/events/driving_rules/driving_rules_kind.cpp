/*
 * Plugs the academy into the shared event screens by handing OwnWayKind a set of callbacks. Most
 * lead to DrivingRulesEnd, while the return from the garage goes to the loader and the stars
 * report reads the shared event state that the loader filled.
 */
#include "game/events/driving_rules/driving_rules_kind.hpp"

#include "game/data/special_event_state.hpp"
#include "game/events/driving_rules/driving_rules_end.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"
#include "game/events/driving_rules/driving_rules_state.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

namespace {

/// Its taps on the indicators and the front view add the car's category.
constexpr EventParameter kTapDetails[] = {EventParameter::CarCategory};

// Both repairs, by video and with the pass, go through here, so the revive is called first and
// either one is reported as "repair_now".
void repairedBy(void (*repair)()) {
    repair();
    DrivingRulesEnd::DisplayReviveTapEventDrivingRules("repair_now");
}

} // namespace

DrivingRulesKind::DrivingRulesKind()
    : OwnWayKind({
          .replayOrNext = DrivingRulesEnd::replayOrNext,
          .returnFromGarage =
              [](const std::string& source) {
                  // Loads level 1 of the current event afresh, so the car chosen in the garage
                  // passes the loader's bus check again.
                  return DrivingRulesEventLoader::LoadEvent(drivingRulesState().drivingRulesEventId, 1, source);
              },
          .repairByVideo = [] { repairedBy(DrivingRulesEnd::ReviveTheVehicleDrivingRulesMisiion); },
          .repairWithPass = [] { repairedBy(DrivingRulesEnd::ReviveTheVehicleDrivingRulesMisiionWithoutAds); },
          .reportGarageTap = DrivingRulesEnd::TriggerDisplayLevelWinTapEventDrivingRules,
          .reportWayBack = DrivingRulesEnd::TriggerDisplayLevelWinTapEventDrivingRules,
          .addStarsInfo =
              [](AnalyticsEvent& event) {
                  using namespace ZivGameConstants;
                  // The event id serves as the level number, and the name is the event's level
                  // type, which LoadEvent stored in SpecialEventType.
                  event.add("event_level_type", "academy")
                      .add("level_no", specialEventState().eventIdToLoadForDrivingRulesEventId)
                      .add("level_name", specialEventState().SpecialEventType);
              },
      }) {}

// Its taps carry the block of its every report.
EventParameterList DrivingRulesKind::tapBlock() const {
    return levelKind(SPECIAL_EVENT_SUB_TYPE::DRIVING_RULES).analytics.block;
}

EventParameterList DrivingRulesKind::tapDetails() const { return kTapDetails; }

void DrivingRulesKind::unlockAllLevels() const { DrivingRulesEventRegisterManager::Instance().UnlockAll(); }

} // namespace kb
