/*
 * Builds the menus from which the school and bus levels are chosen, and groups them with the
 * vehicle reward popups and the drill-down menu. Each of the two menus is a holder that carries
 * the menu's component, with a hidden dialog inside. A menu opens with its built-in school tile
 * and then adds those registered in its own list of parts, passing itself to each so that their
 * taps can reach it. The lists are read once, as the menu is built, so parts have to be registered
 * before then.
 */
#include "game/events/core/menus/reward_menus.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/rewards/vehicle/vehicle_reward_bar.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/rewards/rewards.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;

// With a padding of 16 on each side, 420 leaves 388 inside a panel. Pictures and notes take the
// width less 40, so 380, which leaves a further 4 on either side, as wide as the picture's border.
constexpr float kPanelWidth = 420;

Node schoolPicture(float width, float height) {
    return ui::picture(Resources::find<Texture>("ChapterImage/School"), 18)
        .size(width, height)
        .border(4, theme::kPaper)
        .shadow(10);
}

} // namespace

// Lays a tile out in a fixed order: the picture, what goes on it, the heading, the note, then what
// goes below. The two lists may be empty. The tap goes to the given method of the given menu, so
// the menu has to live as long as the tile does.
Node schoolLevelsTile(const char* name, const char* picture, ui::Nodes onPicture, const char* heading, const char* note,
                      ui::Nodes below, SchoolLevelsEventSelectMenuPopup& menu,
                      void (SchoolLevelsEventSelectMenuPopup::*tapped)()) {
    ui::Nodes parts{ui::picture(Resources::find<Texture>(picture), 18)
                        .size(kSchoolTileWidth - 40, 200)
                        .border(4, theme::kPaper)
                        .shadow(10)};
    // These follow the picture directly as children of the tile, not of the picture, so their
    // positions are relative to the tile.
    parts.insert(parts.end(), onPicture.begin(), onPicture.end());
    parts.push_back(ui::heading(heading));
    parts.push_back(ui::note(note).maxWidth(kSchoolTileWidth - 40));
    parts.insert(parts.end(), below.begin(), below.end());
    return ui::tile(name, parts, theme::kRaised).padding(16).spacing(8).width(kSchoolTileWidth).onTap(menu, tapped);
}

Node schoolLevelsMenu() {
    // The component goes on the holder and not on the dialog, so hiding the dialog doesn't switch
    // off the component that has to show it again.
    const Node holder = ui::group("SchoolLevelsMenu");
    auto& menu = holder.object().add<SchoolLevelsEventSelectMenuPopup>();
    // The info button has a tap of its own and is anchored to the tile's corner, while the tap on
    // the rest of the tile opens the school duty.
    const Node duty = schoolLevelsTile("SchoolDuty", "ChapterImage/School", {}, "SchoolLevels.SchoolDuty",
                                       "SchoolLevels.SchoolDuty.Text",
                                       {vehicleRewardBar("SchoolLevelsRewardBar", true, "school_level_lists"),
                                        ui::iconButton("Info", Icon::Info)
                                            .onTap(menu, &SchoolLevelsEventSelectMenuPopup::OnInfoButtonClicked)
                                            .at(Anchor::TopRight, {22, 22})},
                                       menu, &SchoolLevelsEventSelectMenuPopup::OnSchoolDutyEventClicked);
    // School duty comes first whatever is registered; the registered tiles follow in the
    // registry's order.
    ui::Nodes tiles{duty};
    for (const auto& part : schoolLevelsTiles().all()) tiles.push_back(part.make(menu));
    const Node dialog =
        ui::dialog("SchoolLevelsMenuPopup", "SchoolLevels.Title",
                   {
                       ui::closeButton("Back").onTap(menu, &SchoolLevelsEventSelectMenuPopup::OnBackButtonClicked),
                       ui::row(tiles).spacing(24).align(Anchor::Top),
                   })
            .hidden()
            .bind(menu.popupContainer);
    return holder.add({dialog});
}

namespace {

// Same arrangement as the school menu: component on the holder, hidden dialog bound to
// popupContainer.
Node winBusMenu() {
    const Node holder = ui::group("WinBusMenu");
    auto& menu = holder.object().add<WinBusSelectMenuPopup>();
    const Node school = ui::tile("SchoolLevelsPanel",
                                 {schoolPicture(kPanelWidth - 40, 200), ui::heading("WinBuses.SchoolLevels"),
                                  ui::note("WinBuses.SchoolLevels.Text").maxWidth(kPanelWidth - 40),
                                  vehicleRewardBar("WinBusRewardBar", true, "win_buses"),
                                  ui::iconButton("Info", Icon::Info)
                                      .onTap(menu, &WinBusSelectMenuPopup::OnSchoolLevelInfoButtonClicked)
                                      .at(Anchor::TopRight, {22, 22})},
                                 theme::kRaised)
                            .padding(16)
                            .spacing(8)
                            .width(kPanelWidth)
                            .onTap(menu, &WinBusSelectMenuPopup::OnSchoolLevelPanelClicked);
    // The built-in panel leads, and registered ones extend the row to the right.
    ui::Nodes row{school};
    for (const auto& part : winBusPanels().all()) row.push_back(part.make(menu));
    const Node panels = ui::row(row).spacing(24);
    // Whether Home is hidden is decided once, as the dialog is built: it is left out if the
    // chapter selection is loaded at that moment, and loading that scene later doesn't change it
    // through this code.
    const Node dialog = ui::dialog("WinBusMenuPopup", "WinBuses.Title",
                                   {
                                       ui::closeButton().onTap(menu, &WinBusSelectMenuPopup::OnCloseButtonClicked),
                                       panels,
                                       ui::button("Home", "WinBuses.Home", Icon::Home, theme::kRaised)
                                           .onTap(menu, &WinBusSelectMenuPopup::OnHomeButtonClicked)
                                           .hidden(SceneManager::isLoaded("ChapterSelect")),
                                   })
                            .hidden()
                            .bind(menu.popupContainer);
    return holder.add({dialog});
}

} // namespace

// The menus' reward popups stand in front of them, wherever the menus are.
Node rewardMenus() { return ui::group("RewardMenus", {winBusMenu(), schoolLevelsMenu(), vehicleRewardPopups()}); }

// The drill-down menu comes after the whole reward group, so the vehicle reward popups stand in
// front of the two reward menus but before this one in the order.
Node levelEventMenus() { return ui::group("EventMenus", {rewardMenus(), drillDownMenu()}); }

// Made on the first call, so tiles can be registered at start-up from other source files in
// whatever order. Callers get the one shared list by reference and add to it directly.
Parts<ui::Node(SchoolLevelsEventSelectMenuPopup&)>& schoolLevelsTiles() {
    static Parts<ui::Node(SchoolLevelsEventSelectMenuPopup&)> parts;
    return parts;
}

// A list apart from the school one, since its parts take the other menu's type and bind their taps
// to that.
Parts<ui::Node(WinBusSelectMenuPopup&)>& winBusPanels() {
    static Parts<ui::Node(WinBusSelectMenuPopup&)> parts;
    return parts;
}

// The lambda captures nothing, so the button depends on no menu object and can be placed on
// different screens.
Node schoolLevelsButton() {
    return ui::glassButton("SchoolLevels", Icon::School, 64).onTap([] { openSchoolLevelsFromGarage(); });
}

} // namespace kb::scenes
