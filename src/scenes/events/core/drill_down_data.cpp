/*
 * Registers the drill-down menus' configurations as a resource under their own resource name, with
 * a maker that reads them from the JSON document events/drill_down_menus.json.
 */
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "scenes/events/core/events.hpp"

namespace kb::scenes {

void defineDrillDownMenus() {
    Resources::define<DrillDownPopUpConfigurations>(DrillDownPopUpConfigurations::kResourceName, [] {
        return std::make_shared<DrillDownPopUpConfigurations>(
            DrillDownPopUpConfigurations::read(Assets::json("events/drill_down_menus.json")));
    });
}

} // namespace kb::scenes
