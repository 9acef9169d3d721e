/*
 * Builds the combo event's level list, its star bar with three milestones, and its ways in from
 * the garage, the HUD and the event menus. `registerComboEventScenes` hands the builders to shared
 * registries, which call them when those screens are made. `levelPages`, `starBar` and
 * `rewardPopup` make widgets and bind them to fields of the list or of the bar, through which the
 * game code fills them. The bar and the popup serve both the list and the drive, and in both
 * places the popup is made first and then handed to the bar that opens it.
 */
#include "scenes/events/combo/combo_event.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/run_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/combo/combo_event_manager.hpp"
#include "game/events/combo/combo_level_select.hpp"
#include "game/events/combo/combo_progress.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/events/core/milestone_popups.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/screen/garage_hud.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/shell/rewards/item_collector.hpp"
#include "game/shell/widgets/scroll_snap_rect.hpp"
#include "scenes/devtools/devtools.hpp"
#include "scenes/events/combo/combo_pictures.hpp"
#include "scenes/events/core/events.hpp"
#include "scenes/events/core/markers.hpp"
#include "scenes/events/core/milestone_popups.hpp"
#include "scenes/garage/garage.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/rewards/reward_screens.hpp"
#include "scenes/shell/menu_screens.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;
using Icon = ui::Icon;
using Node = ui::Node;
using Sub = SPECIAL_EVENT_SUB_TYPE;

// Five buttons of 176 with four gaps of 14 make a grid 936 wide, well inside the 1280 between the
// arrows.
constexpr int kColumns = 5;
/// On a wide screen the page arrows keep this close to the grid's middle, beside its sides.
constexpr float kArrowsApart = 1280;
// Leaves room for the 152 wide picture and the 156 wide name inside the tile's padding of 8 on
// each side.
constexpr Vec2 kButtonSize{176, 164};
// The menu's card adds 230 for the words, 28 past the track's end, two gaps of 24 and 24 of
// padding on each side, about 974 in all. Check that sum against the screen before making the bar
// wider.
constexpr float kBarWidth = 620;
/// Over the road the bar is shorter, to stand between the health and the view buttons.
constexpr float kInLevelBarWidth = 300;

/// A level's picture, under the name the run gives it, defined when a list first shows it.
TexturePtr levelPicture(const ComboLevelData& level) {
    // The lookup comes first, so a picture that exists is not defined again. When the level's
    // picture can't be defined the result is null, and the caller gets no texture.
    if (!Resources::has<Texture>(level.levelIcon) && !defineComboLevelPicture(level)) return nullptr;
    return Resources::find<Texture>(level.levelIcon);
}

// Makes the tile of one level and gives its `ComboEventLevelUI` the widgets to fill. Apart from
// the number in the tile's name, nothing about the level is written here: picture, name, stars,
// lock and highlight are set through the bound fields.
Node levelButton(ComboEventLevelSelect& list, int level) {
    const Node tile = ui::tile(fmt::format("ComboLevel_{}", level), {}, theme::kPaper);
    auto& button = tile.with<ComboEventLevelUI>().get<ComboEventLevelUI>();
    // Entries go in as `levelPages` counts up, so level 1 comes first and the order of this list
    // is the order of the levels.
    list.levels.emplace_back(button);
    const Node lock = ui::box(theme::kInk.withAlpha(0.45f), theme::kCardRadius)
                          .named("Lock")
                          .fill()
                          .add({ui::emblem(Icon::Lock, theme::kPanel, 44).at(Anchor::TopRight, {6, 6})});
    // The ring is drawn 7 outside the tile, hence a corner radius larger by the same 7 to keep the
    // curves parallel. Its badge stands 13 higher still, 20 above the tile, which the snapshot's
    // margin of 28 below leaves room for.
    const Node highlight =
        ui::drawing([](ui::Pen& pen, const Rect& rect) { pen.border(rect, 6, theme::kYellow, theme::kCardRadius + 7); })
            .named("Highlighter")
            .fill(-7)
            .add({ui::badge("Academy.Levels.Next", theme::kYellow).at(Anchor::Top, {0, -13})});
    const Node picture = ui::picture({}, 10).size(152, 86).named("LevelPicture").bind(button.EnvironmentImg);
    const Node number = ui::title().fontSize(30).singleLine().textColor(kWhite).bind(button.LevelNo);
    // Drawn as a picture of itself, painted again only when it changes: a page holds ten.
    return tile.pulse(0.025f)
        .with<ui::Snapshot>([](ui::Snapshot& still) { still.margin = 28; })
        .padding({8, 8, 8, 10})
        .add({
            ui::column(
                {ui::stack({picture, ui::pill({number}).at(Anchor::TopLeft, {-6, 6})}),
                 ui::label().fontSize(18).singleLine().maxWidth(156).textColor(theme::kInk).bind(button.kindName),
                 ui::stars(0, 30).bind(button.star)})
                .spacing(4),
            lock.bind(button.LockImg),
            highlight.hidden().bind(button.levelHighlighter),
        });
}

// Splits the levels into pages, with levels counted from 1. With ten to a page and 23 levels the
// pages start at 1, 11 and 21, and the last holds three.
ui::Nodes levelPages(ComboEventLevelSelect& list) {
    ui::Nodes pages;
    const int count = ComboEventManager::shipped().levelData.size();
    for (int first = 1; first <= count; first += ComboEventLevelSelect::kLevelsPerPage) {
        const Node grid = ui::grid(kButtonSize).columns(kColumns).spacing(14).at(Anchor::Centre, {0, 84});
        // The lesser of the two ends stops the last page at the final level. For the page from 21
        // of 23 that is min(31, 24), so it runs to 23.
        for (int level = first; level < std::min(first + ComboEventLevelSelect::kLevelsPerPage, count + 1); ++level)
            grid.add({levelButton(list, level)});
        // Pages bind to the same field in turn, so it receives them in page order.
        pages.push_back(ui::group("Page", {grid}).bind(list.Pages));
    }
    return pages;
}

// Makes one milestone marker, `at` being its share of the track. The shift of 30 is about half a
// marker, which sets its middle rather than its edge on the spot: on the 620 wide bar the silver
// one starts at 620 / 3 - 30, about 177, and on the 300 wide one at 70.
Node milestone(ComboEventProgressionUIManager& bar, Ref<ComboEventMilestoneUI>& field, const char* name, float at,
               float width, ui::Sprite icon, Color color) {
    const Node marker = ui::column({ui::stack({ui::emblem(icon, color, 52), ui::emblem(Icon::Check, theme::kGreen, 24)
                                                                                .named("Claimed")
                                                                                .hidden()
                                                                                .at(Anchor::BottomRight, {-4, 4})}),
                                    ui::pill({ui::icon(Icon::Star, 18).color(theme::kYellow),
                                              ui::label().fontSize(18).singleLine().named("Target")})})
                            .spacing(2)
                            .named(name)
                            .at(Anchor::Left, {at * width - 30, 14});
    // The link runs both ways: the marker knows its bar, and the bar gets the marker in the field
    // that the caller chose.
    auto& ui = marker.with<ComboEventMilestoneUI>().get<ComboEventMilestoneUI>();
    ui.bar = &bar;
    field = &ui;
    // Found by the names given above, and the result is used without a check, so a rename has to
    // be made in both places.
    Node(*marker.object().findDescendant("Claimed")).bind(ui.claimedImage);
    Node(*marker.object().findDescendant("Target")).bind(ui.targetText);
    return marker.onTap(ui, &ComboEventMilestoneUI::showRewardInfoPopup);
}

/// The star bar: the count, the bar in thirds with its three milestones, and the event's details or their end.
Node starBar(const char* name, bool inLevel) {
    Node root = ui::card().named(name).padding({24, 14, 24, 14}).with<ui::Snapshot>([](ui::Snapshot& still) {
        still.margin = 40;
    });
    // The component must be on the card before the track is built, as the milestones keep a
    // pointer to it.
    auto& bar = root.with<ComboEventProgressionUIManager>().get<ComboEventProgressionUIManager>();
    bar.isIngameProgressbarUImanager = inLevel;
    const float width = inLevel ? kInLevelBarWidth : kBarWidth;
    const Node track =
        ui::stack(
            {ui::progressBar(0, theme::kYellow).size(width, 18).bind(bar.progressbar),
             milestone(bar, bar.silverMilestone, "Silver", 1.f / 3, width, cratePicture(CrateType::FREE),
                       theme::kPanel),
             milestone(bar, bar.goldMilestone, "Gold", 2.f / 3, width, cratePicture(CrateType::VIP), theme::kPanel),
             milestone(bar, bar.grandPrizeMilestone, "Grand", 1, width, Icon::Bus, theme::kYellow)})
            .size(width, 86);
    const Node count = ui::row({ui::icon(Icon::Star, 34).color(theme::kYellow),
                                ui::title().fontSize(32).singleLine().bind(bar.maxStarsToCollect)})
                           .spacing(8);

    // Over the road the panel keeps to the count, the bar and the way to the list.
    if (inLevel)
        return root.add({ui::row({count, track, ui::gap(12),
                                  ui::iconButton("OpenLevelSelect", Icon::Levels, theme::kYellow)
                                      .onTap(bar, &ComboEventProgressionUIManager::OpenLevelSelect)})
                             .spacing(24)});
    // Reached for the menu's bar alone. A bar over the road returns above, so its `collectText`,
    // `eventDetails` and `eventCompletedDetails` stay unset.
    const Node words = ui::column({ui::label("ComboEvent.Collect").fontSize(18).maxWidth(220).bind(bar.collectText),
                                   ui::label("ComboEvent.Details").fontSize(18).maxWidth(220).bind(bar.eventDetails),
                                   ui::label("ComboEvent.Completed")
                                       .fontSize(18)
                                       .maxWidth(220)
                                       .textColor(theme::kGreen)
                                       .hidden()
                                       .bind(bar.eventCompletedDetails)})
                           .spacing(2);
    // The grand prize's count stands on the track's end, half of it past the end: room for that half.
    return root.add({ui::row({ui::column({count, words}).spacing(4).width(230), track, ui::gap(28)}).spacing(24)});
}

} // namespace

namespace {

/// Over the list, its counters cover the list's own, left of its settings button.
Node rewardPopup(Ref<Object>& bound, Vec2 countersAt = {24, 20}) {
    return milestoneRewardPopup(
        bound,
        {.car = Resources::find<Texture>(ComboEventManager::shipped().vehicleToRewardIcon), .countersAt = countersAt});
}

// Builds the list's scene. The order matters: the component comes first, then the pages that fill
// its lists, then the popup, which the star bar needs a reference to.
void buildLevelSelect(Scene& scene) {
    Object& root = scene.add(ComboEventLevelSelect::kSceneName);
    auto& list = root.add<ComboEventLevelSelect>();
    list.executionOrder = -1;
    // A hook by which the list asks for a level's picture when it wants one, so the pictures need
    // not be made while the scene is built.
    list.levelIcon = levelPicture;
    const Node back = ui::iconButton("Back", Icon::Back, theme::kRaised)
                          .onTap(list, &ComboEventLevelSelect::BackButton)
                          .bind(list.backButton);
    const Node close = ui::iconButton("Close", Icon::Close, theme::kRaised)
                           .onTap(list, &ComboEventLevelSelect::Close)
                           .bind(list.closeButon);
    // `levelPages` fills the list's levels and pages as it runs, so it is called just once for the
    // scene.
    Node pages = pager(levelPages(list), kArrowsApart);
    auto* snap = pages.object().getInChildren<ScrollSnapRect>();
    // Lets the list set its number of pages and its first page later. The capture is a `Ref` in
    // place of the raw pointer, and the check makes a call do nothing once the scroller is gone.
    list.setPages = [snap = Ref<ScrollSnapRect>(snap)](int count, int starting) {
        if (!snap) return;
        snap->_pageCount = count;
        snap->startingPage = starting;
        // Drops page dots from the end until `count` are left: five dots and a count of three lose
        // the last two. They must go at once, as the loop waits for the child count to fall.
        // Missing dots are not added.
        if (Object* dots = snap->pageSelectionIcons.get())
            while (dots->childCount() > count) dots->children().back()->destroyNow();
    };
    Node bar = starBar("ComboEventProgress", false).at(Anchor::Bottom, {0, 66});
    Node popupNode = rewardPopup(list.comboEventRewardPopup, {theme::kMargin + theme::kButtonHeight + 20, 28});
    // Copied after `rewardPopup` has bound the field; taken earlier, the bar would get an empty
    // reference.
    bar.get<ComboEventProgressionUIManager>().rewardPopup = list.comboEventRewardPopup;
    // The backdrop is chosen once, while the scene is built: the level's when the list opens over
    // a level, the menu's otherwise. The popup is listed last so that it lies in front of the bar
    // and the pages.
    ui::screen(root,
               {
                   ComboEventLevelSelect::opensOverLevel() ? levelBackdrop(0.7f) : menuBackdrop(0.7f),
                   pages,
                   bar,
                   ui::topBar("ComboEvent.Title", {back, close},
                              {coinPill("combo_level_select"), ui::iconButton("Settings", Icon::Settings)
                                                                   .onTap(list, &ComboEventLevelSelect::SettingsBtn)
                                                                   .hidden(!SceneManager::canLoad("Settings"))}),
                   popupNode,
               },
               ui::Order::Overlay);
}

/// The first vehicle that the last milestone pays, as the asset names it.
std::string grandPrizeCar(const Json& asset) {
    const std::vector<Json> milestones = asset["rewardData"].items();
    // `back()` below needs at least one milestone. Without one, or when the last one pays no
    // vehicle, the name comes back empty.
    if (milestones.empty()) return {};
    // Only the last milestone counts, and its first payment of type "VEHICLE" wins, so a second
    // vehicle there or one in an earlier milestone is passed over.
    for (const Json& payment : milestones.back()["rewards"].items())
        if (payment["comboRewardType"].asText() == "VEHICLE") return payment["carToReward"].asText();
    return {};
}

} // namespace

// Adds the combo event to the shared screens. Most of what is handed over is a callback that runs
// when its screen is built, but the asset is read here, at registration.
void registerComboEventScenes() {
    devPanelEventButtons().emplace_back([] {
        return devPanelButton("UnlockComboLevels", "DevPanel.UnlockComboLevels", [] {
            // The manager may not exist when the developer taps, and then the tap does nothing.
            if (ComboEventManager::instance) ComboEventManager::instance->UnlockAllLevels();
        });
    });
    // The run's star bar over the drive, and the reward popup that it opens in front of the HUD.
    eventHudParts().add(1, "combo", [](UIManager&, EventHudParts& parts) {
        // The parts are told apart by position: 0 is the bar, shown while driving, and 1 is the
        // popup, which goes in front. They must match the order that `comboEventHud` returns.
        const ui::Nodes hud = comboEventHud();
        parts.whileDriving.push_back(hud[0]);
        parts.front.push_back(hud[1]);
    });
    eventSelectionTiles().add(2, "combo", [](SpecialEventSelectionScreen& selection, ui::Nodes&) {
        return ui::tile("ComboEvent",
                        {ui::picture(Resources::find<Texture>("DrillDownImage/safari"), 16).size(300, 200),
                         ui::heading("EventSelection.Combo").singleLine().maxWidth(300),
                         ui::note("ComboEvent.Details").maxWidth(300)},
                        theme::kRaised)
            .padding(16)
            .spacing(8)
            .onTap(selection, &SpecialEventSelectionScreen::OpenComboEventSelect);
    });
    eventListTiles().add(5, "combo", [](UIManager&) { return comboEventTile(); });
    garageCarWays().add(1, "combo", [](BaseGarageUIManager& hud) {
        return ui::button("WinInComboEvent", "Garage.WinInComboEvent", Icon::Trophy, theme::kYellow)
            .onTap([] {
                // Set before the load, and on the class rather than on an object of the garage, so
                // the choice does not depend on this screen staying around.
                BaseGarage::SwitchToLastVisitedCar = true;
                ComboEventManager::LoadComboEventLevelSelect("garage", LoadMode::Single);
            })
            .bind(hud.CustomEventCarBtn);
    });
    linkComboEvent();
    // The grand prize as its popups show it: the car itself, outside the school. Drawn when first shown, from the
    // asset as it ships, since the catalogue that checks it comes later.
    const Json asset = Assets::json(ComboEventData::kAssetName);
    // `comboEventTile` asks for the picture by this same name from the asset, so both have to read
    // the same key.
    defineGrandPrizePicture(asset["vehicleToRewardIcon"].asText(), grandPrizeCar(asset));
    SceneManager::define(ComboEventLevelSelect::kSceneName, buildLevelSelect);
}

void addComboEventObjects(Scene& scene) { scene.add("ComboEventManager").add<ComboEventManager>(); }

// Returns the bar first and the popup second. The popup is built before the bar so that `popup` is
// already bound when its reference is copied into the bar's manager.
ui::Nodes comboEventHud() {
    Ref<Object> popup;
    const Node popupNode = rewardPopup(popup);
    const Node bar = starBar("ProgressionUnitIngame", true);
    bar.get<ComboEventProgressionUIManager>().rewardPopup = popup;
    // The scale brings the 300 wide track down to 255 on the screen.
    return {bar.scaled(0.85f).at(Anchor::Top, {-30, 8}), popupNode};
}

ui::Node comboEventTile() {
    // Shared by the tile and its button, so either one opens the list.
    const auto open = [] {
        // Its back returns to the map being driven.
        ZivGameConstants::lastModePlayedLocal = ZivGameConstants::gameMode.get();
        ComboEventManager::LoadComboEventLevelSelect("ow_eventlist", LoadMode::Single);
    };
    // The grand prize, as the event's popups show it.
    const std::string prize = Assets::json(ComboEventData::kAssetName)["vehicleToRewardIcon"].asText();
    // Shows the prize by the name read from the asset, under which `registerComboEventScenes`
    // defined the picture, so that registration has to come first.
    return ui::tile("ComboEventTile",
                    {ui::picture(keptPicture(prize), 12).size(280, 140), ui::heading("EventSelection.Combo"),
                     ui::note("ComboEvent.Details").maxWidth(280),
                     ui::primaryButton("PlayCombo", "ComboEvent.LetsPlay", Icon::Play).onTap(open)})
        .spacing(8)
        .padding(14)
        .onTap(open);
}

} // namespace kb::scenes
