/*
 * Builds what surrounds the fun levels: the HUD during play, the list of kinds, the win screen,
 * the world's markers, and the entries in the garage, the menus and the event list that lead to
 * them. registerStuntScenes hands the builders to templates and to shared registries, which call
 * them when a screen or part is wanted. The builders lay out widgets and bind them to components
 * such as FunLevelHud, FunLevelsPopup and FunLevelWinUI, which fill them and switch them on and
 * off. A kind's name ties its data, its item's picture and its texts together, while its numeric
 * id is what the list's Play buttons pass on.
 */
#include "scenes/events/stunt/stunt.hpp"

#include "art/geometry/mesh_builder.hpp"
#include "art/icons/icons.hpp"
#include "art/sound/sounds.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/theme.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/constants.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/menus/reward_menus.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/stunt/stunt_data.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/events/stunt/stunt_kind.hpp"
#include "game/events/stunt/stunt_marker.hpp"
#include "game/level/parking/route_markers.hpp"
#include "game/level/props/moving_obstacles.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/rewards/vehicle/vehicle_reward_bar.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/events/core/collectible_items.hpp"
#include "scenes/events/core/event_level.hpp"
#include "scenes/events/core/event_screens.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/events/stunt/collectibles.hpp"
#include "scenes/garage/garage.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/level/lesson/course.hpp"
#include "scenes/level/lesson/lesson.hpp"
#include "scenes/rewards/rewards.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

#include <map>

namespace kb::scenes {
namespace {

using namespace ui;
using theme::kInk;
using theme::kPaper;

} // namespace

namespace {

// Makes two parts on one screen, the running counter and the popup that explains the stars. Both
// start hidden, and the hud component decides when each appears and writes the counts over the 0/0
// placeholder.
void buildHud(Object& root) {
    auto& hud = root.add<FunLevelHud>();
    const Node counter = pill({picture({}).size(44, 44).bind(hud.counterIcon),
                               title(plain("0/0")).fontSize(30).singleLine().bind(hud.counterText)})
                             .color(kInk)
                             .spacing(10)
                             .named("Counter")
                             .hidden()
                             .bind(hud.counter)
                             // Under the instructor's notices, which come down from the top.
                             .at(Anchor::Top, {0, 128});
    // Makes a line of stars with an empty label. The reference to the hud's own field is passed in
    // so that bind fills that field and not a copy; the hud writes the goal into it later. The
    // line for three stars needs no such field, as its words are the same for every level.
    const auto starLine = [](int stars, Ref<ui::Text>& text) {
        return row({ui::stars(stars, 28), label().bind(text)}).spacing(10).align(Anchor::Left);
    };
    // The close button runs ClosePopupUI and the main button runs ClosePopup. They are separate
    // methods of the hud, so a change to how the popup closes has to look at both. The hand lies
    // in one stack with the main button, so it points at it wherever the dialog places the two.
    const Node popup =
        dialog("StarInfoPopup", "FunLevels.Title",
               {closeButton().onTap(hud, &FunLevelHud::ClosePopupUI),
                row({stack({sunburst(200), picture({}).size(150, 150).bind(hud.collectibleIcon)}),
                     column({heading().maxWidth(420).bind(hud.titleText),
                             paragraph().maxWidth(420).align(Anchor::Left).bind(hud.messegeText),
                             row({ui::stars(3, 28), label("FunLevels.AllStars")}).spacing(10).align(Anchor::Left),
                             starLine(2, hud.twoStarText), starLine(1, hud.oneStarText)})
                         .spacing(10)
                         .align(Anchor::Left)})
                    .spacing(24),
                stack({primaryButton("LetsGo", "FunLevels.LetsGo", Icon::Play)
                           .keys({Key::Enter})
                           .pulse()
                           .onTap(hud, &FunLevelHud::ClosePopup),
                       icon(art::pointingHandIcon(), 72)
                           .bob({8, 8})
                           .hidden()
                           .named("HandPointer")
                           .at(Anchor::BottomRight, {-34, -40})
                           .bind(hud.handPointer)})})
            .hidden()
            .bind(hud.starInfoPopup);
    ui::screen(root, {counter, popup}, Order::Hud);
}

/// The kinds' names, in the order of their ids.
std::vector<std::pair<int, std::string>> kinds() {
    // The names are copied into strings of their own, since the list uses them to find pictures
    // and to form translation keys.
    std::vector<std::pair<int, std::string>> named;
    for (const StuntSpecialEventData& kind : StuntSpecialEventlDataCollection::shipped().LevelsData())
        named.emplace_back(kind.eventId, std::string(nameOf(kind.levelType)));
    // Pairs compare by their first part and then by their second, so this sorts by id, and by name
    // where two ids are equal. The data's own order has no effect on the list.
    std::ranges::sort(named);
    return named;
}

// Makes one tile for each shipped kind, so a kind added to the data gets its tile without a change
// here, provided that its item's picture and its FunLevels.Kind text exist.
void buildList(Object& root) {
    auto& list = root.add<FunLevelsPopup>();
    // Wide enough for the longest kind's name and the longest "Play" of the nine languages at their full size.
    constexpr float kTileWidth = 212, kPlayWidth = 180;
    Nodes tiles;
    for (const auto& [id, type] : kinds()) {
        // One text is added per tile, so a text's place in upToTexts is the kind's place in the
        // order sorted by id and not the id itself. With ids 2, 5 and 7, the text of kind 5 is at
        // index 1. Code that fills these texts has to walk the kinds in the same order.
        Ref<ui::Text>& upTo = list.upToTexts.emplace_back();
        // The button keeps its own copy of the id, because the list from kinds() is gone once the
        // loop ends. The popup is captured by reference, which holds since it sits on the same
        // root as the buttons.
        tiles.push_back(tile(fmt::format("Kind{}", id),
                             {picture(Resources::find<Texture>(funItemPictureName(type))).size(76, 76),
                              label(fmt::format("FunLevels.Kind.{}", type)).fontSize(22).singleLine(),
                              note().singleLine().bind(upTo),
                              button(fmt::format("Play{}", id), "FunLevels.Play", Icon::Play, theme::kGreen)
                                  .size(kPlayWidth, 48)
                                  .onTap([&list, id] { list.PlayNow(id); })})
                            .spacing(4)
                            .width(kTileWidth));
    }
    const Node bar = vehicleRewardBar("FunLevelsRewardBar", false, "fun_levels_list");
    // Tells the bar which play it stands for: the stunt events, started from free drive. The panel
    // in the win-buses menu sets the same pair, so the two bars should be changed together.
    bar.get<SpecialEventVehicleRewardProgressionBar>().shownPlay =
        SpecialEventRewardCriteria{.gameMode = GameMode::FREE_DRIVE, .specialEventType = StuntKind::name};
    // The tiles are split after the fifth: eight kinds make rows of five and three, while three
    // kinds make one row and an empty one. Taking the smaller of 5 and the count keeps the split
    // inside the list when there are fewer. A full row is 5 × 212 + 4 × 12 = 1108 wide, and from
    // the eleventh kind on the second row would grow past that. The Modes button starts hidden and
    // is shown by the popup.
    const Node panel =
        dialog(
            "FunLevelsList", "FunLevels.ListTitle",
            {closeButton().onTap(list, &FunLevelsPopup::CloseFunLevelsPopup),
             row({bar, button("Modes", "DrillDown.Modes", Icon::Menu, theme::kRaised)
                           .onTap(list, &FunLevelsPopup::OpenDrillDownMenuForFunStuff)
                           .hidden()
                           .bind(list.modesButton)})
                 .spacing(24),
             column(
                 {row(Nodes(tiles.begin(), tiles.begin() + std::min<std::ptrdiff_t>(5, std::ssize(tiles)))).spacing(12),
                  row(Nodes(tiles.begin() + std::min<std::ptrdiff_t>(5, std::ssize(tiles)), tiles.end())).spacing(12)})
                 .spacing(12)
                 .named("Kinds")})
            .hidden()
            .bind(list.panel);
    // The reward bar's popups are placed on the same screen after the panel, as they belong to the
    // bar inside it.
    ui::screen(root, {panel, vehicleRewardPopups()}, Order::Popup);
}

} // namespace

namespace {

// All measures follow from the size asked for, so the tile and the menu panel can share the
// picture. At 280 by 140 the items are about 50 across and 7 from the edges, and the bus is 280 by
// 140. At 380 by 200 the width is the tighter limit, so the bus is 380 by 190 and stands on the
// lower edge.
Node funLevelsPicture(float width, float height) {
    // The items scale with the height alone, so a very narrow picture would bring the two corners'
    // items into each other.
    const auto item = [height](std::string_view type, Vec2 corner) {
        return picture(Resources::find<Texture>(funItemPictureName(type)))
            .size(0.36f * height)
            .at(corner, Vec2(0.05f * height));
    };
    // The bus that the stars win, in its picture's own proportions, with items to grab in the corners above it.
    return stack({box(theme::kSky, 12).size(width, height),
                  picture(Resources::find<Texture>(
                              fmt::format("CarsImage/{}_Image", ZivGameConstants::StuntLevelWinCarName)))
                      .size(std::min(width, 2 * height), std::min(width, 2 * height) / 2)
                      .at(Anchor::Bottom),
                  item("BUN", Anchor::TopLeft), item("PIZZA", Anchor::TopRight)})
        .size(width, height);
}

} // namespace

namespace {

Node funLevelsTile() {
    // Shared by the button and by the whole tile, so a tap anywhere on it does the same.
    const auto play = [] {
        // The popup that holds the event list is put away before the fun levels' list opens, so
        // that the two do not lie over each other. Where there is no UIManager this step is
        // skipped and the list still opens.
        if (UIManager* hud = UIManager::ui.get()) setActiveIfAny(hud->specialEventDirectAcessPopup, false);
        FunLevelsPopup::show("ow_eventlist");
    };
    const Node items = funLevelsPicture(280, 140);
    return tile("FunLevelsEvent", {items, heading("WinBuses.FunLevels"), note("WinBuses.FunLevels.Text").maxWidth(280),
                                   primaryButton("PlayFunLevels", "FunLevels.Play", Icon::Play).onTap(play)})
        .spacing(8)
        .padding(14)
        .onTap(play);
}

} // namespace

// Goes through the event intros under the stunt kind's name, whereas the event list's tile shows
// FunLevelsPopup directly. A change to how the list opens may therefore need making on both ways
// in.
Node funLevelsButton() {
    return glassButton("FunLevels", Icon::Star, 64).onTap([] { EventIntros::open(StuntKind::name, "garage"); });
}

namespace {

// One kind's picture, that of SPORTS, stands for all the fun levels here, so the toast needs that
// picture even if the kind itself were taken out of the data.
Node funLevelsToast() {
    return eventToast(
        "FunLevelsToast", "ow_fun_levels", picture(Resources::find<Texture>(funItemPictureName("SPORTS"))).size(64, 64),
        "Toast.FunLevels.Title", "Toast.FunLevels.Text", "FunToastPlayNow", TapPlayNowNotificationFunLevels);
}

} // namespace

namespace {

// Sets up a marker for each entry of the document in the same steps as the Christmas markers, but
// with an approach in front and with the kind kept as an enum value and not as its name.
void addStuntMarkers(Scene& scene, const RoadMap& map, const Json& markers) {
    // Made on the first call and shared by all the stunt pads, in the orange of the ramps.
    static const MaterialPtr pad = glow(kRampColor);
    for (const Json& entry : markers.items()) {
        entry.allowOnly({"at", "kind"});
        // At a place, or at a share of a lane where the places nearby hold other markers.
        const MarkerSpot spot = markerSpotAt(map, entry["at"]);
        const std::optional<StuntLevelType> kind = parseEnum<StuntLevelType>(entry["kind"].asText());
        // NONE parses as a valid name, so it is turned away here by hand. The kind is read through
        // below without another test, which relies on fail not returning.
        if (!kind || *kind == StuntLevelType::NONE) entry["kind"].fail("names no kind of fun level");
        Object& marker =
            addMarker(scene, "StuntMarker", spot.name, spot.pose, pad, nullptr, markerBend(map, spot.lane, spot.along));
        // The roadside below is taken as the marker's child at index 1, by position and not by
        // name. Adding the approach later, or another child ahead of it, would send the marker
        // skip to a different object.
        addApproach(marker, 1);
        // The developer's marker skip sets the car down on the approach, facing the ramp.
        marker.require<SpecialEventMarkerIdentifier>().roadside = marker.child(1);
        auto& stunt = marker.add<StuntSpecialEventMarker>();
        // The stunt component works through the common marker that addMarker has put on the same
        // object, so it is linked here and not created.
        stunt.specialEventMarker = marker.get<SpecialEventMarker>();
        stunt.thisMarkerType = *kind;
        // Regions are matched against the second city alone; every other region counts as the
        // first. A third city would need a case of its own here.
        stunt.cityType = spot.region == static_cast<int>(MapConfig::City2) ? StuntSpecialEventMarker::city::city_2
                                                                           : StuntSpecialEventMarker::city::city_1;
        // The stunt's own sign takes the place of the bus stop's.
        if (Object* sign = marker.findDescendant("Sign")) {
            // The old renderers have to go before addItemSign runs, as the new board's renderer is
            // put on this same object and the loop would take it away too.
            for (MeshRenderer* renderer : sign->getAll<MeshRenderer>()) renderer->destroyComponentNow();
            addItemSign(*sign, nameOf(*kind), kRampColor);
        }
    }
}

} // namespace

namespace {

/// The fun levels' panel of the win-buses menu, with the bar of the bus that their stars win.
Node winBusPanel(WinBusSelectMenuPopup& menu) {
    // The picture and the note are 40 narrower than the panel. The padding takes 16 on each side,
    // so 388 remain and the 380 wide content fits with 8 to spare. Changing the padding means
    // checking that 40.
    constexpr float kWinBusPanelWidth = 420;
    const Node funBar = vehicleRewardBar("FunLevelsRewardBar", true, "win_buses");
    funBar.get<SpecialEventVehicleRewardProgressionBar>().shownPlay =
        SpecialEventRewardCriteria{.gameMode = GameMode::FREE_DRIVE, .specialEventType = StuntKind::name};
    // The tap is set on the whole tile, so the picture and the words lead to the fun levels as
    // well, without a button of their own.
    const Node fun = ui::tile("FunLevelsPanel",
                              {funLevelsPicture(kWinBusPanelWidth - 40, 200), ui::heading("WinBuses.FunLevels"),
                               ui::note("WinBuses.FunLevels.Text").maxWidth(kWinBusPanelWidth - 40), funBar},
                              theme::kRaised)
                         .padding(16)
                         .spacing(8)
                         .width(kWinBusPanelWidth)
                         .onTap(menu, &WinBusSelectMenuPopup::OnFunLevelsPanelClicked);
    return fun;
}

} // namespace

namespace {

/// A fun level's lines: what was collected, the best before and the coins; after Continue, in their place, the
/// kind just played and the kind to try next.
Node funLevelLines(FunLevelWinUI& lines) {
    // Builds two pages of the same width that lie over each other in one stack: the result, which
    // shows first, and the level's end, which starts hidden. Because they share the place, the
    // card does not jump when Continue swaps them, but the two must not be visible at once.
    const Node got = row({picture({}).size(64, 64).bind(lines.youGotIcon),
                          label("FunLevels.Win.YouGot").fillWidth().align(Anchor::Left),
                          title(plain("0/0")).fontSize(40).textColor(theme::kYellow).bind(lines.youGot)})
                         .width(kResultsLineWidth)
                         .spacing(12);
    // The row is bound as a whole besides its number, so that the component can leave the entire
    // line out, for instance when there is no earlier best to show.
    const Node best = row({icon(Icon::Trophy, 30).color(theme::kYellow),
                           label("FunLevels.Win.PreviousBest").fillWidth().align(Anchor::Left),
                           number(0).font(Font::ExtraBold).fontSize(28).bind(lines.previousBest)})
                          .width(kResultsLineWidth)
                          .spacing(12)
                          .hidden()
                          .bind(lines.previousBestRow);
    const Node coins = row({label("BusParking.Win.Total").fontSize(28), spacer(), icon(coinSprite(), 48),
                            number(0).font(Font::ExtraBold).fontSize(48).textColor(theme::kYellow).bind(lines.coins)})
                           .width(kResultsLineWidth)
                           .spacing(10);
    // The group is bound as one, so hiding the result takes the count, the best and the coins away
    // in a single step.
    const Node result = column({got, best, divider().width(kResultsLineWidth), coins})
                            .spacing(14)
                            .named("FunLevelResult")
                            .bind(lines.resultLines);
    const Node played = row({stack({sunburst(120), picture({}).size(88, 88).bind(lines.levelTypeImage)}).size(120, 120),
                             heading().fontSize(34).maxWidth(220).align(Anchor::Left).bind(lines.levelDescription)})
                            .width(kResultsLineWidth)
                            .spacing(14)
                            .named("PlayedKind");
    // The suggestion reads from the left beside its picture across the card, and its button stands under it, wide
    // enough for its words at full size in every language.
    constexpr float kSuggestionPicture = 64;
    // The text takes what the picture and the gap leave: the line's width less 64 and less 12.
    // That 12 is the row's spacing, so the two have to change together or the row would no longer
    // match the lines above it.
    const Node next = column({row({picture({}).size(kSuggestionPicture, kSuggestionPicture).bind(lines.suggestionIcon),
                                   paragraph()
                                       .width(kResultsLineWidth - kSuggestionPicture - 12)
                                       .fontSize(20)
                                       .align(Anchor::Left)
                                       .bind(lines.suggestion)})
                                  .spacing(12),
                              button("TrySuggested", "FunLevels.Win.TryIt", Icon::Play, theme::kGreen)
                                  .size(220, 56)
                                  .fontSize(22)
                                  .bind(lines.playSuggestion)})
                          .spacing(10)
                          .named("Suggestion");
    // Hidden as a whole until the continue step. Its picture, description and suggestion are bound
    // one by one, so they can be filled before it is shown.
    const Node levelEnd = column({played, divider().width(kResultsLineWidth), next})
                              .spacing(14)
                              .named("FunLevelEnd")
                              .hidden()
                              .bind(lines.levelEndLines);
    // The order puts the level's end on top of the result.
    return stack({result, levelEnd});
}

void buildFunLevelInterimScreen(Object& root) {
    // Both components share the root: the common interim screen, and the fun levels' part that
    // owns the lines.
    root.add<SpecialEventInterimScreen>();
    auto& fun = root.add<FunLevelWinUI>();
    // The lines are built first because the call below needs both the finished node and the coins'
    // number that was bound while building them.
    const Node lines = funLevelLines(fun);
    // The continue step is what turns the first page into the second; the Christmas screen, with
    // its single page, passes none. The bar's reward popups go in as overlays, and the coins get
    // no multiplier.
    buildEventInterimScreen(root, {.titles = stack({}).height(70),
                                   .heading = "FunLevels.Win.Heading",
                                   .lines = lines,
                                   .total = fun.coins,
                                   .overlays = {vehicleRewardPopups()},
                                   .multiplier = false,
                                   .continueStep = FunLevels::InterimContinueButton});
}

} // namespace

// Has to run before a fun level or one of its screens is asked for by name, since it is here that
// those names come into being.
void registerStuntScenes() {
    Template::define(FunLevelWinUI::kTemplate, buildFunLevelInterimScreen);
    // The name given here is the one that the thumbnail below asks for, so the two strings have to
    // stay equal. The rest sets the scene of the picture: the place, the vehicle, the light and
    // the camera.
    defineVehiclePicture("DrillDownImage/fun_levels", {.size = {720, 480},
                                                       .town = MapConfig::City1,
                                                       .light = LightMode::Day,
                                                       .place = "baker_street",
                                                       .vehicle = "hm_spt_006",
                                                       .eye = {-5.5f, 1.8f, 7},
                                                       .focus = {0.4f, 1, 0},
                                                       .fieldOfView = 44});
    defineDrillDownThumbnail(
        {"fun_levels", "DrillDownImage/fun_levels", "WinBuses.FunLevels", "WinBuses.FunLevels.Text", ui::theme::kRed});
    // The panel, the garage button, the markers, the tile and the toast each join a registry that
    // other events share. The entry goes in under a number and the name stunt, so the menus need
    // to know nothing of the fun levels.
    winBusPanels().add(2, "stunt", winBusPanel);
    garageTools().add(2, "stunt", funLevelsButton);
    eventMarkers().add(5, "stunt", addStuntMarkers);
    // The registry passes its UIManager to each tile's builder; this tile does not need it, so a
    // small lambda takes it and drops it.
    eventListTiles().add(2, "stunt", [](UIManager&) { return funLevelsTile(); });
    eventToastParts().add(2, "stunt", funLevelsToast);
    Template::define(FunLevelHud::kTemplate, buildHud);
    Template::define(FunLevelsPopup::kTemplate, buildList);
    defineCollectibleLevels("events/stunt/");
    // The section is made inside the lambda, so the levels are gathered when the panel is built
    // and not during registration.
    eventCheatSections().emplace(1, [] {
        Nodes levels;
        // Makes one cheat for every level of every kind. Level 2 of the kind with id 3 is named
        // Stunt_3_2, and its label is the kind's name followed by 2. The id keeps the names apart,
        // as level numbers may repeat from kind to kind.
        for (const StuntSpecialEventData& kind : StuntSpecialEventlDataCollection::shipped().LevelsData())
            for (const auto& level : kind.specialStundEventLevelDatas)
                levels.push_back(eventCheat(SpecialEventCheat::typeOfEvent::FUN, "stunt", kind.eventId, level.levelNo,
                                            fmt::format("Stunt_{}_{}", kind.eventId, level.levelNo),
                                            fmt::format("{} {}", nameOf(kind.levelType), level.levelNo)));
        return cheatSection("DevPanel.Stunts", levels);
    });
}

} // namespace kb::scenes
