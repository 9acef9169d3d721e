#include "scenes/events/events.hpp"

#include "game/events/level_kinds.hpp"
#include "scenes/events/bus_parking.hpp"
#include "scenes/events/markers.hpp"

namespace kb::scenes {

void registerEvents() {
    registerLevelKinds();
    defineDrillDownMenus();
    registerBusParkingScenes();
    registerEventMarkers();
    // TODO(events): define each other event's scenes
}

} // namespace kb::scenes
