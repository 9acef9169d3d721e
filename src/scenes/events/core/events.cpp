#include "scenes/events/core/events.hpp"

#include "game/events/core/menus/event_selection.hpp"
#include "game/events/level_kinds.hpp"
#include "scenes/events/core/collectible_items.hpp"
#include "scenes/events/core/event_screens.hpp"
#include "scenes/events/core/markers.hpp"

namespace kb::scenes {

void registerEvents() {
    registerLevelKinds();
    defineDrillDownMenus();
    defineDrillDownThumbnails();
    defineEventSelection();
    linkEventSelection();
    defineFunItemPictures();
    registerEventScreens();
    registerEventMarkers();
}

KindParts<bool(std::string_view, SPECIAL_EVENT_SUB_TYPE, int, IVec2)>& levelPictures() {
    static KindParts<bool(std::string_view, SPECIAL_EVENT_SUB_TYPE, int, IVec2)> parts;
    return parts;
}

KindParts<const RoadMap*()>& eventMapRoads() {
    static KindParts<const RoadMap*()> parts;
    return parts;
}

const RoadMap* roadsOfEventMap(std::string_view map) {
    for (const auto& part : eventMapRoads().all())
        if (part.name == map) return part.make();
    return nullptr;
}

} // namespace kb::scenes
