/*
 * Ties the fun levels to the shared own-way kind by handing its constructor their revive, report
 * and analytics functions, and starts a chosen level directly for developers.
 */
#include "game/events/stunt/stunt_kind.hpp"

#include "engine/core/strings.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/stunt/stunt_event.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

// Designated initializers must keep the order in which the base's struct declares its members.
StuntKind::StuntKind()
    : OwnWayKind({
          .repairByVideo = FunLevels::ReviveTheVehicleStuntEvent,
          .repairWithPass = FunLevels::ReviveTheVehicleStuntEventWithoutAds,
          .reportGarageTap = FunLevels::DisplayLevelWinScreenFirebaseEventForFunLevels,
          .addStarsInfo =
              [](AnalyticsEvent& event) {
                  using namespace ZivGameConstants;
                  // Read from the shared state at each call, not at construction; a name like "Big
                  // Jump" goes out as "Big_Jump".
                  event.add("bonus_type", specialEventState().SpecialEventType)
                      .add("bonus_level", specialEventState().SpecialEventIndex)
                      .add("bonus_name", replaceAll(specialEventState().SpecialEventName, " ", "_"))
                      .add("event_level_type", "ow_fun_levels");
              },
      }) {}

void StuntKind::startForDeveloper(int eventId, int levelNo) const {
    // Both numbers pass on unchecked, under a fixed source.
    StuntSpecialEventLoader::LoadEvent(eventId, levelNo, "spl_event_marker");
}

} // namespace kb
