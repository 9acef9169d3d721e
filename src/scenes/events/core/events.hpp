#pragma once

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/node.hpp"
#include "game/data/game_enums.hpp"
#include "scenes/shell/parts.hpp"

#include <string_view>

namespace kb {
class DrillDownSlot;
class UIManager;
struct RoadMap;
class SchoolLevelsEventSelectMenuPopup;
class SpecialEventSelectionScreen;
class WinBusSelectMenuPopup;
} // namespace kb

namespace kb::scenes {

/// Defines the kinds of level and their flows; later, each event's scenes.
void registerEvents();

/// The places of the in-level HUD where the events put their parts, back to front.
struct EventHudParts {
    /// Among the driving view's extras, out of sight while the first level's hints are up.
    ui::Nodes whileDriving;
    /// Under the events' toasts, out of sight while a toast or a marker's prompt is up.
    ui::Nodes underToasts;
    /// Over the coins that fly to the balance.
    ui::Nodes overCoins;
    /// After the city's list of events, with the questions the lists ask.
    ui::Nodes afterEventList;
    /// In front of the rest.
    ui::Nodes front;
};
/// What the kinds add to the in-level HUD when they are registered, each at its places.
Parts<void(UIManager& hud, EventHudParts& parts)>& eventHudParts();

/// The thumbnails of the mode menus and the recommended popup.
void defineDrillDownMenus();

/// The panel of the seasonal and combo events, which opens over the home, the level list, the garage or a level.
void defineEventSelection();
/// The tiles of that panel, left to right; a tile may add panels of its own over it to `overlays`.
Parts<ui::Node(SpecialEventSelectionScreen&, ui::Nodes& overlays)>& eventSelectionTiles();
/// What the events add to the home's upper right margin, under the school trip's door, top to bottom: a banner
/// each that offers its event, as the seasonal event's does while it runs.
Parts<ui::Node()>& homeBanners();

/// The thumbnails that the mode menus place in their slots for what is not an event, and the pictures they show.
void defineDrillDownThumbnails();
/// One thumbnail of the mode menus: a picture of the content, its name and a line on what it is.
struct Thumbnail {
    const char* name;
    const char* picture;
    const char* title;
    const char* text;
    Color color;
};
/// Defines "DrillDown/<name>", the thumbnail that a slot of that name shows; a kind defines its own.
void defineDrillDownThumbnail(const Thumbnail& thumbnail);
/// A row of the slots in which the mode menus and the recommended popup place their thumbnails.
ui::Node drillDownSlots(std::vector<Ref<DrillDownSlot>>& slotList);
/// "SELECT MODE", hidden: the mode menu of one kind of content.
ui::Node drillDownMenu();

/// The win-buses menu and the school-levels menu it leads to, both hidden. Put the reward popups after them.
ui::Node rewardMenus();
/// The school-levels menu alone, hidden, as the garage has it.
ui::Node schoolLevelsMenu();
/// What a level holds of the events' menus, all hidden: the win-buses and school-levels menus and the mode menu.
ui::Node levelEventMenus();
/// The garage's way to the school-levels menu.
ui::Node schoolLevelsButton();
/// How wide the tiles of the school-levels menu stand: its three share the width of one window.
inline constexpr float kSchoolTileWidth = 360;
/// The tiles of the school-levels menu after the school's own duty, left to right.
Parts<ui::Node(SchoolLevelsEventSelectMenuPopup&)>& schoolLevelsTiles();
/// One tile of the school-levels menu: its picture, what stands on the picture, its heading, its line and what comes
/// under them; a tap on it calls `tapped` on the menu.
ui::Node schoolLevelsTile(const char* name, const char* picture, ui::Nodes onPicture, const char* heading,
                          const char* note, ui::Nodes below, SchoolLevelsEventSelectMenuPopup& menu,
                          void (SchoolLevelsEventSelectMenuPopup::*tapped)());
/// A picture of one of a kind's levels under `name`, for a list of the levels of several kinds: each kind that
/// draws its levels its own way answers whether it drew this one. The kind is named by its row's name.
Parts<bool(std::string_view name, std::string_view kind, int level, IVec2 size)>& levelPictures();
/// The roads of a map that a kind brings beside the towns', under the map's name: null while it has none loaded.
Parts<const RoadMap*()>& eventMapRoads();
/// The roads of that map, or null.
const RoadMap* roadsOfEventMap(std::string_view map);

/// The panels of the win-buses menu beside the school levels', left to right: each kind that wins a bus adds its own.
Parts<ui::Node(WinBusSelectMenuPopup&)>& winBusPanels();

} // namespace kb::scenes
