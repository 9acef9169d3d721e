/*
 * Builds the academy's level list and the hint about its bus, and ties each to the name it is
 * loaded by. registerDrivingRulesScenes hands the builders to SceneManager and Template, so the
 * work of building waits until a scene or template is asked for. The list's builder puts a
 * DrivingRulesLevelSelect on the root and passes it by reference through levelPages, levelButton
 * and welcome. These bind their nodes to its fields and their taps to its methods, so the
 * component drives a screen that it did not lay out.
 */
#include "scenes/events/driving_rules.hpp"

#include "art/city/signs.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui.hpp"
#include "game/events/driving_rules/driving_rules_flow.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"
#include "game/home/academy_level_select.hpp"
#include "game/home/scroll_snap_rect.hpp"
#include "scenes/events/event_level.hpp"
#include "scenes/home/menu_screens.hpp"
#include "scenes/level/lesson/lesson.hpp"
#include "scenes/level_ui/hud_art.hpp"
#include "scenes/services/video_popups.hpp"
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
// Ten levels in kColumns columns make two rows of five, so a change to either number changes the
// height of a page.
constexpr int kLevelsPerPage = 10;
constexpr float kIconSize = 88;

/// A rule's sign as the level list shows it; the belt is the HUD's own picture.
TexturePtr ruleIcon(const std::string& name) {
    constexpr int kPixels = 160;
    // Tested before the sign lookup, so this name gets the HUD's drawing even if a road sign
    // should ever carry it too.
    if (name == "seat_belt") return hud_art::seatBelt(theme::kInk).texture;
    const std::optional<art::Sign> sign = art::signNamed(name);
    if (!sign) return nullptr;
    // The rule's name is part of the key, so two rules can't share a picture by mistake. The
    // lambda holds its own copy of the optional, which is known to have a value by this point, so
    // the dereference inside needs no further check.
    return Resources::cached<Texture>("Academy/" + name, [sign] {
        return makeTexture(art::paintSign(*sign, kPixels), {Wrap::Clamp, Filter::Trilinear});
    });
}

// The tile carries a DrivingRulesLevelUI, and its picture, number, stars, lock and highlight are
// bound to that component. Nothing here asks how far the player has got: the tile starts with no
// stars and its highlight hidden, and the component's fields are the way to change that.
ui::Node levelButton(DrivingRulesLevelSelect& list, int level) {
    const ui::Node tile = ui::tile(fmt::format("Level_{}", level), {}, theme::kPaper);
    auto& button = tile.with<DrivingRulesLevelUI>().get<DrivingRulesLevelUI>();
    // Buttons join the list as they are made, and levelPages makes them in rising order from 1, so
    // with a list that starts empty level 12 stands at index 11.
    list.levels.emplace_back(button);
    const ui::Node lock = ui::box(theme::kInk.withAlpha(0.3f), theme::kCardRadius)
                              .named("Lock")
                              .fill()
                              .add({ui::emblem(Icon::Lock, theme::kPanel, 44).at(Anchor::TopRight, {6, 6})});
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
    // Each page gets a full ten tiles whatever the count. A count of 20 gives pages that start at
    // 1 and 11; a count of 25 would add one from 21, thirty tiles in all. A count of zero gives no
    // page.
    for (int first = 1; first <= count; first += kLevelsPerPage) {
        const ui::Node grid = ui::grid({202, 232}).columns(kColumns).spacing(24);
        for (int level = first; level < first + kLevelsPerPage; ++level) grid.add({levelButton(list, level)});
        pages.push_back(ui::group("Page", {grid}).bind(list.Pages));
    }
    return pages;
}

/// The first visit's page: what the academy is and how its stars are won.
ui::Node welcome(DrivingRulesLevelSelect& list) {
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

void buildLevelSelect(Scene& scene) {
    Object& root = scene.add(DrivingRulesLevelSelect::kSceneName);
    // The component is added before any interface is built, because the pages, the welcome dialog
    // and the tap handlers below all need a reference to it.
    auto& list = root.add<DrivingRulesLevelSelect>();
    list.executionOrder = -1;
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

void registerDrivingRulesScenes() {
    // Lends the painter above to code outside this namespace block, which reaches it through this
    // hook and may find the hook empty until this line has run.
    academyRuleIcon = ruleIcon;
    Template::define(AcademyBusFtuePopup::kTemplate, buildBusHint);
    defineEventLevels("events/driving_rules/", addEventLevelManager);
    SceneManager::define(DrivingRulesLevelSelect::kSceneName, buildLevelSelect);
}

} // namespace kb::scenes
