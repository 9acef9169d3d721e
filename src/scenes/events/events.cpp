#include "scenes/events/events.hpp"

#include "game/events/level_kinds.hpp"
#include "scenes/events/bus_parking.hpp"

namespace kb::scenes {

void registerEvents() {
    registerLevelKinds();
    defineDrillDownMenus();
    defineDrillDownThumbnails();
    defineEventSelection();
    registerBusParkingScenes();
    // TODO(events): define each other event's scenes
}

} // namespace kb::scenes
