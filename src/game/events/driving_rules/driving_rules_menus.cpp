#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/menus/reward_menus.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"

namespace kb {

// The home opens it as its own button does; a level leaves its drive for it.
void SchoolLevelsEventSelectMenuPopup::OnAcademyEventClicked() {
    report("tap", "school_bus_driving_academy");
    constexpr auto kSource = "school_level_lists";
    switch (EventHosts::current()) {
    case EventHosts::Host::Home: EventHosts::openAcademy(); break;
    case EventHosts::Host::Level: ShowDrivingRulesLevelSelect(kSource); break;
    default: LoadDrivingRulesScene(kSource); break;
    }
}

} // namespace kb
