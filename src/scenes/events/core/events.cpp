/*
 * Registers what the events share, from menu templates to garage entries, and holds the lists
 * through which each kind adds its level pictures, HUD parts and map roads.
 */
#include "scenes/events/core/events.hpp"

#include "game/events/core/menus/event_selection.hpp"
#include "scenes/events/core/collectible_items.hpp"
#include "scenes/events/core/event_screens.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/garage/garage.hpp"

namespace kb::scenes {

void registerEvents() {
    defineDrillDownMenus();
    defineDrillDownThumbnails();
    defineEventSelection();
    linkEventSelection();
    defineFunItemPictures();
    registerEventScreens();
    registerEventMarkers();
    garageTools().add(1, "school_levels", schoolLevelsButton);
    garageMenus().add(1, "school_levels", schoolLevelsMenu);
}

Parts<bool(std::string_view, std::string_view, int, IVec2)>& levelPictures() {
    static Parts<bool(std::string_view, std::string_view, int, IVec2)> parts;
    return parts;
}

Parts<void(UIManager&, EventHudParts&)>& eventHudParts() {
    static Parts<void(UIManager&, EventHudParts&)> parts;
    return parts;
}

Parts<const RoadMap*()>& eventMapRoads() {
    static Parts<const RoadMap*()> parts;
    return parts;
}

// Asks the matching part afresh at each call, so a map that gave null before it was loaded can
// give its roads later. Null therefore means either an unknown name or a map not loaded.
const RoadMap* roadsOfEventMap(std::string_view map) {
    for (const auto& part : eventMapRoads().all())
        if (part.name == map) return part.make();
    return nullptr;
}

} // namespace kb::scenes
