/*
 * Shows the 360-degree hint when a vehicle enters the spot while a minimap icon is pressed, then
 * hides it after three seconds. The saved mark "360ftue" keeps it from showing again.
 */
#include "game/events/safari/orbital_view_marker.hpp"

#include "engine/core/routine.hpp"
#include "engine/core/strings.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/saved.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {
constexpr Saved<int> kHintShown{"360ftue", 0};
constexpr float kHintSeconds = 3;
} // namespace

void OrbitalViewMarker::onTriggerEnter(Collider& other) {
    if (!other.object().getInParent<VehicleControl>()) return;
    // The mark counts by existing, whatever its value. It is written only after a HUD is found, so
    // an entry without one doesn't use up the hint.
    if (kHintShown.exists() || !MiniMapVariables::isIconPressed) return;
    ZooMissionHud* hud = ZooMissionHud::get();
    if (!hud) return;
    hud->show360Hint(true);
    kHintShown = 1;
    // Holds a Ref, as the marker may be gone when the wait ends.
    run([](Ref<OrbitalViewMarker> self) -> Routine {
        co_await seconds(kHintSeconds);
        if (self) self->TurnOff360FtueAfterDelay();
    }(this));
    AnalyticsEvent("display_ftue_360_camera_view")
        .comboTag()
        .add("content_name", toLower(ZivGameConstants::GetCurrentChapterName()))
        .action("shown")
        .leavePending();
}

void OrbitalViewMarker::TurnOff360FtueAfterDelay() {
    if (ZooMissionHud* hud = ZooMissionHud::instance.get()) hud->show360Hint(false);
}

} // namespace kb
