#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class DrillDownSlot;
}

namespace kb::scenes {

/// Defines the kinds of level and their flows; later, each event's scenes.
void registerEvents();

/// The thumbnails of the mode menus and the recommended popup.
void defineDrillDownMenus();

/// The panel of the seasonal and combo events, which opens over the home, the level list, the garage or a level.
void defineEventSelection();

/// The thumbnails that the mode menus place in their slots, and the pictures they show.
void defineDrillDownThumbnails();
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
/// The garage's way to the fun levels' list.
ui::Node funLevelsButton();

} // namespace kb::scenes
