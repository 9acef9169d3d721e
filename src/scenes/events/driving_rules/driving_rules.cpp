/*
 * Supplies the academy's part in the game: its level list, its marker in town, its tile in the
 * school-levels menu, its results screen and the hint about its bus. registerDrivingRulesScenes is
 * the way in. It gives builder functions to the shared registries, and each builder runs later
 * with the scene, map or root object it is to fill. A builder adds its game components first and
 * then binds interface nodes to their fields, so state lives in the components and the layout code
 * keeps none. ruleIcon serves both the level list and the menu tile, through academyRuleIcon.
 */
#include "scenes/events/driving_rules/driving_rules.hpp"

#include "art/city/signs.hpp"
#include "art/geometry/mesh_builder.hpp"
#include "art/geometry/outline.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/core/menus/event_panels.hpp"
#include "game/events/core/menus/reward_menus.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/driving_rules/academy_level_select.hpp"
#include "game/events/driving_rules/academy_marker.hpp"
#include "game/events/driving_rules/driving_rules_end.hpp"
#include "game/events/driving_rules/driving_rules_flow.hpp"
#include "game/events/driving_rules/driving_rules_kind.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/shell/widgets/scroll_snap_rect.hpp"
#include "kits/roads/road_map.hpp"
#include "scenes/events/core/event_level.hpp"
#include "scenes/events/core/event_screens.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/level/lesson/lesson.hpp"
#include "scenes/level_ui/hud_art.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/menu_screens.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using Icon = ui::Icon;

constexpr int kColumns = 5;
/// On a wide screen the page arrows keep this close to the grid's middle, beside its sides.
constexpr float kArrowsApart = 1280;
constexpr int kLevelsPerPage = 10;
constexpr float kIconSize = 88;

/// A rule's sign as the level list shows it; the belt is the HUD's own picture.
TexturePtr ruleIcon(const std::string& name) {
    // Larger than the 88 units at which a level's tile shows the picture, so the texture is scaled
    // down there and the trilinear filter smooths the result.
    constexpr int kPixels = 160;
    if (name == "seat_belt") return hud_art::seatBelt(theme::kInk).texture;
    const std::optional<art::Sign> sign = art::signNamed(name);
    // An unknown name ends here with a null texture. As the lookup comes before the cache, no
    // empty entry is stored under that name.
    if (!sign) return nullptr;
    return Resources::cached<Texture>("Academy/" + name, [sign] {
        return makeTexture(art::paintSign(*sign, kPixels), {Wrap::Clamp, Filter::Trilinear});
    });
}

// Makes one level's tile together with the component that runs it. The tile is created first, the
// component is attached and fetched from it, and the children are then bound to the component's
// fields, so a child added without a bind would stay as it is drawn here.
ui::Node levelButton(DrivingRulesLevelSelect& list, int level) {
    const ui::Node tile = ui::tile(fmt::format("Level_{}", level), {}, theme::kPaper);
    auto& button = tile.with<DrivingRulesLevelUI>().get<DrivingRulesLevelUI>();
    list.levels.emplace_back(button);
    const ui::Node lock = ui::box(theme::kInk.withAlpha(0.3f), theme::kCardRadius)
                              .named("Lock")
                              .fill()
                              .add({ui::emblem(Icon::Lock, theme::kPanel, 44).at(Anchor::TopRight, {6, 6})});
    // The negative fill lets the frame stand 7 units outside the tile on each side. Its corner
    // radius grows by the same 7, which keeps its curve parallel to the card's; change the two
    // together.
    const ui::Node highlight =
        ui::drawing([](ui::Pen& pen, const Rect& rect) { pen.border(rect, 6, theme::kYellow, theme::kCardRadius + 7); })
            .named("Highlighter")
            .fill(-7)
            .add({ui::badge("Academy.Levels.Next", theme::kYellow).at(Anchor::Top, {0, -13})});
    return tile.pulse(0.025f)
        .padding({8, 8, 8, 14})
        .add({
            ui::column({ui::picture().size(kIconSize).named("RuleIcon").bind(button.EnvironmentImg),
                        ui::title().fontSize(44).singleLine().textColor(theme::kInk).bind(button.LevelNo),
                        ui::stars(0, 40).bind(button.star)})
                .spacing(4),
            lock.bind(button.LockImg),
            highlight.hidden().bind(button.levelHighlighter),
        });
}

ui::Nodes levelPages(DrivingRulesLevelSelect& list) {
    ui::Nodes pages;
    const int count = DrivingRulesEventRegisterManager::Instance().GetMaxLevels();
    for (int first = 1; first <= count; first += kLevelsPerPage) {
        const ui::Node grid = ui::grid({202, 232}).columns(kColumns).spacing(24);
        for (int level = first; level < first + kLevelsPerPage; ++level) grid.add({levelButton(list, level)});
        pages.push_back(ui::group("Page", {grid}).bind(list.Pages));
    }
    return pages;
}

/// The first visit's page: what the academy is and how its stars are won.
ui::Node welcome(DrivingRulesLevelSelect& list) {
    // One line of the list: an icon in its tint beside a text that may wrap at 520 units. The coin
    // is passed with white, which leaves its own colours as they are.
    const auto line = [](ui::Sprite sprite, Color tint, const char* key) {
        return ui::row({ui::icon(sprite, 40).color(tint), ui::label(key).maxWidth(520)})
            .spacing(16)
            .align(Anchor::Left);
    };
    return ui::dialog("AcademyWelcome", "Academy.Welcome.Title",
                      {ui::paragraph("Academy.Welcome.Text").maxWidth(600),
                       ui::column({line(Icon::Bus, theme::kYellow, "Academy.Welcome.Bus"),
                                   line(Icon::Star, theme::kYellow, "Academy.Welcome.Stars"),
                                   line(coinSprite(), kWhite, "Academy.Welcome.Coins")})
                           .spacing(14)
                           .align(Anchor::Left),
                       ui::row({ui::quietButton("Later", "Academy.Welcome.Later")
                                    .onTap(list, &DrivingRulesLevelSelect::LaterFtueScreen),
                                ui::primaryButton("GetStarted", "Academy.Welcome.GetStarted", Icon::Play)
                                    .keys({Key::Enter})
                                    .onTap(list, &DrivingRulesLevelSelect::LestPlayFtueScreen)})
                           .spacing(24)})
        .hidden()
        .bind(list.welcomePopup);
}

// Adds the component, then the screen around it. The order inside the screen matters: the welcome
// dialog and the no-internet popup come after the pages and the top bar, so they lie over them
// when shown.
void buildLevelSelect(Scene& scene) {
    Object& root = scene.add(DrivingRulesLevelSelect::kSceneName);
    auto& list = root.add<DrivingRulesLevelSelect>();
    list.executionOrder = -1;
    // The component gets the painter as a value it can call, so the game code that fills the tiles
    // needs no knowledge of how signs are drawn.
    list.ruleIcon = ruleIcon;
    const ui::Node back = ui::iconButton("Back", Icon::Back, theme::kRaised)
                              .onTap(list, &DrivingRulesLevelSelect::BackButton)
                              .bind(list.backButton);
    ui::screen(root,
               {
                   menuBackdrop(0.7f),
                   pager(levelPages(list), kArrowsApart).bind(list.LevelContainer),
                   ui::topBar("driving.academy", {back},
                              {coinPill("academy_level_select"), ui::iconButton("Settings", Icon::Settings)
                                                                     .onTap(list, &DrivingRulesLevelSelect::SettingsBtn)
                                                                     .hidden(!SceneManager::canLoad("Settings"))}),
                   welcome(list),
                   noInternetPopup().bind(list.noInternetPopup),
               });
}

/// The hint that the academy is driven in its bus: a card over the level, its controls hidden until Let's go.
void buildBusHint(Object& root) {
    // The hint's component sits on the same root as its card, so the button's handler has the
    // component to call for as long as the card exists. Enter does the same as a tap on the
    // button.
    auto& hint = root.add<AcademyBusFtuePopup>();
    const ui::Node card = ui::dialog(
        "AcademyBusFtuePopup", "Academy.BusHint.Title",
        {ui::row({ui::emblem(Icon::Bus, theme::kYellow, 96), ui::paragraph("Academy.BusHint.Text").maxWidth(460)})
             .spacing(28),
         ui::primaryButton("LetsGo", "Academy.BusHint.LetsGo", Icon::Play)
             .keys({Key::Enter})
             .onTap(hint, &AcademyBusFtuePopup::LetsGoAcademyFtuePopup)});
    ui::screen(root, {card}, ui::Order::Overlay);
}

} // namespace

namespace {

using namespace ui;
using art::MeshBuilder;
using art::Outline;

/// The academy's sign: a mortarboard, its tassel hanging yellow.
MeshPtr academySignMesh(Color board) {
    constexpr Color kShade = Color::hex(0xD8DEEC);
    // boardSign runs this drawing once for each face of the board, with z at 0.02 and then at
    // -0.02. Multiples of z stack the parts outwards on both faces: the cap's base at z, the white
    // top over it at 2z, the yellow tassel and button at 3z. A fixed depth in place of a multiple
    // would be hidden on one face.
    return boardSign(board, [](MeshBuilder& b, float z) {
        b.color(kShade).panel(art::anticlockwise({{-0.34f, 0.02f}, {0.34f, 0.02f}, {0.3f, -0.4f}, {-0.3f, -0.4f}}), z);
        b.color(kWhite).panel(art::anticlockwise({{-0.66f, 0.14f}, {0, -0.16f}, {0.66f, 0.14f}, {0, 0.44f}}), 2 * z);
        b.color(theme::kYellow).panel(art::rectangle({0.46f, -0.3f}, {0.52f, 0.12f}), 3 * z);
        b.color(theme::kYellow).panel(art::ellipse({0.49f, -0.34f}, {0.07f, 0.09f}, 10), 3 * z);
        b.color(theme::kYellow).panel(art::ellipse({0, 0.14f}, {0.06f, 0.04f}, 10), 3 * z);
    });
}

/// Violet, so that it is told from the bus stops' yellow and the chase's blue at a glance.
void addAcademyMarker(Scene& scene, const RoadMap& map, const Json& where) {
    constexpr Color kViolet = Color::hex(0x8E5CE6);
    static const MaterialPtr pad = glow(kViolet);
    static const MeshPtr sign = academySignMesh(kViolet);
    const MarkerSpot spot = markerSpotAt(map, where);
    Object& marker =
        addMarker(scene, "AcademyMarker", spot.name, spot.pose, pad, sign, markerBend(map, spot.lane, spot.along));
    auto& academy = marker.add<AcademyMarkerManager>();
    // addMarker has already put a SpecialEventMarker on the object; this links the academy's
    // manager to it, so the call must come after addMarker.
    academy.specialEventMarker = marker.get<SpecialEventMarker>();
    // Any region other than the second town counts as city_1, a country road included.
    academy.cityType = spot.region == static_cast<int>(MapConfig::City2) ? AcademyMarkerManager::city::city_2
                                                                         : AcademyMarkerManager::city::city_1;
}

} // namespace

namespace {

/// How the academy's stars are won, from the win screen's info button.
Node academyInfo(DrivingRulesWinUI& lines, HudFullScreenUiManager& parts) {
    const auto line = [](Sprite sprite, Color tint, const Node& words) {
        // The words start beside their icon and wrap under themselves, as a list reads.
        return row({icon(sprite, 36).color(tint), words.width(420).align(Anchor::Left)})
            .spacing(14)
            .align(Anchor::Left);
    };
    // The close cross and the "Got it" button share this. It holds parts by reference, which works
    // because that component lives on the same root as the panel.
    const auto close = [&parts] {
        setActiveIfAny(parts.infoPanel(DrivingRulesKind::name), false);
        parts.CloseScoreInfoPanels();
    };
    return dialog("AcademyInfo", "BusParking.Info.Title",
                  {closeButton().onTap(close),
                   column({line(Icon::Star, theme::kYellow, label("Academy.Welcome.Stars")),
                           line(Icon::Warning, theme::kYellow, label().bind(lines.drivingRulesInfoTwoStars)),
                           line(coinSprite(), kWhite, label("Academy.Welcome.Coins"))})
                       .spacing(18)
                       .align(Anchor::Left),
                   primaryButton("GotIt", "BusParking.Info.GotIt").onTap(close)})
        .hidden()
        .bind(parts.levelScoreInfoPanels[DrivingRulesKind::name]);
}

// Lays out the sum from top to bottom: earnings, the penalty for broken rules, the penalty for
// damage, a dividing line and the total. Both penalties are written in red. Their descriptions are
// labels without a key, bound so that the component can write the counts into them.
Node academyFare(DrivingRulesWinUI& lines) {
    return column({
                      fareLine(label("Academy.Win.Earnings"), coinSprite(), kWhite, lines.drivingRulesEarnings),
                      fareLine(label().bind(lines.drivingRulesRulesPenaltyCountDescription), Icon::Warning,
                               theme::kYellow, lines.drivingRulesPenalty, theme::kRed),
                      fareLine(label().bind(lines.drivingRulesdamgePenaltyCountDescription), Icon::HeartBroken,
                               theme::kRed, lines.drivingRulesdamagePenalty, theme::kRed),
                      divider().width(kResultsLineWidth),
                      totalLine("FinalEarnings", lines.drivingRulesFinalEarnings),
                  })
        .spacing(10)
        .named("AcademyEarnings")
        .bind(lines.lines);
}

// Puts the three components on the root before any node is made, since the titles, lines and info
// panel all bind to them. The shared builder then arranges these pieces; the total is passed as
// well as the lines, so it is given a direct way to that one figure.
void buildAcademyInterimScreen(Object& root) {
    root.add<SpecialEventInterimScreen>();
    auto& academy = root.add<DrivingRulesWinUI>();
    auto& parts = root.add<HudFullScreenUiManager>();
    // Both titles start hidden and bind to the same field, so showing the right one is left to the
    // component. The braced list below is evaluated from left to right, so the perfect title is
    // bound before the passed one; swapping them would swap their places in the field.
    const auto titled = [&academy](const char* key) {
        return title(key).fontSize(54).outlined(5).singleLine().hidden().bind(academy.drivingRulesWinTittle);
    };
    const Node titles = stack({titled("Academy.Win.Perfect"), titled("Academy.Win.Passed")}).height(70);
    const Node lines = academyFare(academy);
    const Node info = iconButton("AcademyInfoButton", Icon::Info)
                          .onTap([&parts] { parts.ShowInfoPanels(DrivingRulesKind::name); })
                          .size(48);
    buildEventInterimScreen(root, {.titles = titles,
                                   .heading = "Academy.Win.Heading",
                                   .lines = lines,
                                   .total = academy.drivingRulesFinalEarnings,
                                   .beside = {info},
                                   .overlays = {academyInfo(academy, parts)}});
}

} // namespace

namespace {

/// The academy's bus in town's bus in town, like its neighbours' pictures, with the rule sign that the academy teaches
/// by.
Node academyTile(SchoolLevelsEventSelectMenuPopup& menu) {
    // The hook is tested when the tile is built, and an unset hook gives an empty texture instead
    // of a call through nothing. With the hook set, the name "stop" goes to ruleIcon.
    return schoolLevelsTile(
        "Academy", "DrillDownImage/academy",
        {ui::picture(academyRuleIcon ? academyRuleIcon("stop") : TexturePtr()).size(76).at(Anchor::TopRight, {26, 26})},
        "driving.academy", "SchoolLevels.Academy.Text", {}, menu,
        &SchoolLevelsEventSelectMenuPopup::OnAcademyEventClicked);
}

} // namespace

// Fills the registries that the menus, the town and the level loader read. The lines mostly hand
// over functions and names, so their order matters little here, but the whole must have run before
// a menu or a marker scene is built.
void registerDrivingRulesScenes() {
    schoolLevelsTiles().add(3, "driving_rules", academyTile);
    Template::define(DrivingRulesWinUI::kTemplate, buildAcademyInterimScreen);
    // Describes the picture as a small scene: a place in town, a vehicle and a camera. The name
    // must match the one used by academyTile and by the thumbnail below, or they would ask for a
    // picture that was not defined here.
    defineVehiclePicture("DrillDownImage/academy", {.size = {720, 480},
                                                    .town = MapConfig::City1,
                                                    .light = LightMode::Day,
                                                    .place = "market",
                                                    .vehicle = "hm_bus_001",
                                                    .eye = {-7.5f, 3, 8},
                                                    .focus = {0.8f, 1.6f, 0},
                                                    .fieldOfView = 44});
    defineDrillDownThumbnail(
        {"academy", "DrillDownImage/academy", "driving.academy", "SchoolLevels.Academy.Text", ui::theme::kYellow});
    eventMarkers().add(2, "academy", [](Scene& scene, const RoadMap& map, const Json& spots) {
        // One marker for each entry of the list, so an empty list adds none.
        for (const Json& where : spots.items()) addAcademyMarker(scene, map, where);
    });
    academyRuleIcon = ruleIcon;
    Template::define(AcademyBusFtuePopup::kTemplate, buildBusHint);
    defineEventLevels("events/driving_rules/", addEventLevelManager);
    SceneManager::define(DrivingRulesLevelSelect::kSceneName, buildLevelSelect);
}

} // namespace kb::scenes
