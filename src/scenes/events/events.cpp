/*
 * Registers the events' content with the rest of the game. registerEvents calls one function for
 * each event or shared menu, starting with the kinds of level, and those functions store builders
 * under names for later use.
 */
#include "scenes/events/events.hpp"

#include "game/events/core/menus/event_selection.hpp"
#include "game/events/level_kinds.hpp"
#include "scenes/events/bus_parking.hpp"
#include "scenes/events/christmas.hpp"
#include "scenes/events/combo/combo_event.hpp"
#include "scenes/events/cop_bust.hpp"
#include "scenes/events/driving_rules.hpp"
#include "scenes/events/event_screens.hpp"
#include "scenes/events/markers.hpp"
#include "scenes/events/premium_trip.hpp"
#include "scenes/events/safari/safari_scenes.hpp"
#include "scenes/events/school_trip.hpp"
#include "scenes/events/seasonal/seasonal_event.hpp"
#include "scenes/events/stunt.hpp"

namespace kb::scenes {

void registerEvents() {
    registerLevelKinds();
    defineDrillDownMenus();
    defineDrillDownThumbnails();
    defineEventSelection();
    linkEventSelection();
    registerBusParkingScenes();
    registerDrivingRulesScenes();
    registerCopBustScenes();
    registerPremiumTripScenes();
    registerStuntScenes();
    registerChristmasScenes();
    registerSchoolTripScenes();
    registerEventScreens();
    // This defines the marker scene without building it; the list of markers is read when that
    // scene is loaded.
    registerEventMarkers();
    registerSafariScenes();
    registerComboEventScenes();
    registerSeasonalEventScenes();
}

} // namespace kb::scenes
