/*
 * Builds the node trees of two reward menus, one of three school-level tiles and one of two ways
 * to win buses, and groups them with the vehicle reward popups and the drill-down menu for a scene
 * to place. Each menu is a holder node that carries a popup component, with a dialog beneath it
 * that starts hidden and is bound to that component's popupContainer. Taps on tiles and buttons go
 * straight to the component's handlers, so this code decides layout and wiring while the component
 * decides what a tap does. The garage's button stands apart and goes through a free function
 * instead.
 */
#include "game/events/core/menus/reward_menus.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"
#include "game/rewards/vehicle/vehicle_reward_bar.hpp"
#include "scenes/events/events.hpp"
#include "scenes/events/stunt.hpp"
#include "scenes/rewards/rewards.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using ui::Node;

// Two of these with the row's spacing of 24 take 2 * 420 + 24 = 864 across.
constexpr float kPanelWidth = 420;
/// The school-levels menu's three tiles share the width of one window.
constexpr float kSchoolTileWidth = 360;

// Shared by both menus, which differ only in the size they ask for: 320 by 200 in the
// school-levels menu and 380 by 200 in the win-bus menu.
Node schoolPicture(float width, float height) {
    return ui::picture(Resources::find<Texture>("ChapterImage/School"), 18)
        .size(width, height)
        .border(4, theme::kPaper)
        .shadow(10);
}

} // namespace

// The component has to be added before any tile is built, since each tile, the info button and the
// back button take a reference to it for their handlers.
Node schoolLevelsMenu() {
    const Node holder = ui::group("SchoolLevelsMenu");
    // The component sits on the holder, not on the dialog, so hiding the dialog leaves the
    // component's own object as it was. The handlers below keep this reference, so the component
    // must live as long as the nodes that can be tapped.
    auto& menu = holder.object().add<SchoolLevelsEventSelectMenuPopup>();
    // The academy's bus in town, like its neighbours' pictures, with the rule sign that the academy teaches by.
    const Node academy = ui::tile("Academy",
                                  {ui::picture(Resources::find<Texture>("DrillDownImage/academy"), 18)
                                       .size(kSchoolTileWidth - 40, 200)
                                       .border(4, theme::kPaper)
                                       .shadow(10),
                                   ui::picture(academyRuleIcon ? academyRuleIcon("stop") : TexturePtr())
                                       .size(76)
                                       .at(Anchor::TopRight, {26, 26}),
                                   ui::heading("driving.academy"),
                                   ui::note("SchoolLevels.Academy.Text").maxWidth(kSchoolTileWidth - 40)},
                                  theme::kRaised)
                             .padding(16)
                             .spacing(8)
                             .width(kSchoolTileWidth)
                             .onTap(menu, &SchoolLevelsEventSelectMenuPopup::OnAcademyEventClicked);
    // Contents are 40 narrower than the tile, 360 - 40 = 320, which covers its two paddings of 16
    // and leaves 8 over. A change to the padding has to keep within that.
    const Node trips = ui::tile("SchoolTrips",
                                {ui::picture(Resources::find<Texture>("DrillDownImage/school_trip"), 18)
                                     .size(kSchoolTileWidth - 40, 200)
                                     .border(4, theme::kPaper)
                                     .shadow(10),
                                 ui::heading("SchoolLevels.SchoolTrips"),
                                 ui::note("SchoolLevels.SchoolTrips.Text").maxWidth(kSchoolTileWidth - 40)},
                                theme::kRaised)
                           .padding(16)
                           .spacing(8)
                           .width(kSchoolTileWidth)
                           .onTap(menu, &SchoolLevelsEventSelectMenuPopup::OnSchoolTripsEventClicked);
    // The only tile of the three with a reward bar and an info button. The info button has its own
    // handler inside a tile that can itself be tapped, and the two lead to different methods.
    const Node duty = ui::tile("SchoolDuty",
                               {schoolPicture(kSchoolTileWidth - 40, 200), ui::heading("SchoolLevels.SchoolDuty"),
                                ui::note("SchoolLevels.SchoolDuty.Text").maxWidth(kSchoolTileWidth - 40),
                                vehicleRewardBar("SchoolLevelsRewardBar", true, "school_level_lists"),
                                ui::iconButton("Info", Icon::Info)
                                    .onTap(menu, &SchoolLevelsEventSelectMenuPopup::OnInfoButtonClicked)
                                    .at(Anchor::TopRight, {22, 22})},
                               theme::kRaised)
                          .padding(16)
                          .spacing(8)
                          .width(kSchoolTileWidth)
                          .onTap(menu, &SchoolLevelsEventSelectMenuPopup::OnSchoolDutyEventClicked);
    // The row's order sets the tiles' places, not the order they are built in above. They are
    // aligned at their tops because their contents differ: the duty tile also holds a reward bar.
    // The row is 3 * 360 + 2 * 24 = 1128 wide.
    const Node dialog =
        ui::dialog("SchoolLevelsMenuPopup", "SchoolLevels.Title",
                   {
                       ui::closeButton("Back").onTap(menu, &SchoolLevelsEventSelectMenuPopup::OnBackButtonClicked),
                       ui::row({duty, trips, academy}).spacing(24).align(Anchor::Top),
                   })
            .hidden()
            .bind(menu.popupContainer);
    return holder.add({dialog});
}

namespace {

// Follows the same pattern as the school-levels menu: component first, then the tiles that refer
// to it, then the hidden dialog bound to it.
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
    // Both bars of this menu are built with the same "win_buses" key. What sets this one apart is
    // the play assigned to it next, free drive's stunt events, so it is kept in a variable instead
    // of being built inside the tile's list.
    const Node funBar = vehicleRewardBar("FunLevelsRewardBar", true, "win_buses");
    funBar.get<SpecialEventVehicleRewardProgressionBar>().shownPlay =
        SpecialEventRewardCriteria{.gameMode = GameMode::FREE_DRIVE, .specialEventType = SPECIAL_EVENT_SUB_TYPE::STUNT};
    const Node fun = ui::tile("FunLevelsPanel",
                              {funLevelsPicture(kPanelWidth - 40, 200), ui::heading("WinBuses.FunLevels"),
                               ui::note("WinBuses.FunLevels.Text").maxWidth(kPanelWidth - 40), funBar},
                              theme::kRaised)
                         .padding(16)
                         .spacing(8)
                         .width(kPanelWidth)
                         .onTap(menu, &WinBusSelectMenuPopup::OnFunLevelsPanelClicked);
    // Whether the Home button is hidden is settled here, when the menu is built: it is left out if
    // ChapterSelect is loaded at that moment, and a scene loaded later does not change it.
    const Node dialog = ui::dialog("WinBusMenuPopup", "WinBuses.Title",
                                   {
                                       ui::closeButton().onTap(menu, &WinBusSelectMenuPopup::OnCloseButtonClicked),
                                       ui::row({school, fun}).spacing(24),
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

// Nests the reward menus' group whole, so the order within it, popups last, is kept wherever this
// is used.
Node levelEventMenus() { return ui::group("EventMenus", {rewardMenus(), drillDownMenu()}); }

// Takes no menu component and captures nothing, so it can be placed in a scene apart from the
// menus built above.
Node schoolLevelsButton() {
    return ui::glassButton("SchoolLevels", Icon::School, 64).onTap([] { openSchoolLevelsFromGarage(); });
}

} // namespace kb::scenes
