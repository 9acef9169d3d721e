#include "scenes/events/events.hpp"

#include "game/events/level_kinds.hpp"

namespace kb::scenes {

void registerEvents() {
    registerLevelKinds();
    defineDrillDownMenus();
    // TODO(events): define each event's scenes
}

} // namespace kb::scenes
