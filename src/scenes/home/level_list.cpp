/*
 * Builds the screen on which the player picks a level of the current chapter. buildLevelList
 * settles the chapter, creates the LevelSelect component and hands it to the helpers, which bind
 * the nodes they make to its fields, so the component has to exist before the nodes do. The pages,
 * the load failure popup and the Back and Settings buttons all work through that one object. Star
 * totals and badges are worked out once, while the scene is being built.
 */
#include "engine/core/scene.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/home/chapters.hpp"
#include "game/home/level_buttons.hpp"
#include "game/home/level_select.hpp"
#include "game/shell/widgets/scroll_snap_rect.hpp"
#include "scenes/home/home.hpp"
#include "scenes/open_world/open_world.hpp"
#include "scenes/rewards/rewards.hpp"
#include "scenes/services/video_popups.hpp"
#include "scenes/shell/menu_screens.hpp"
#include "scenes/shell/toolkit.hpp"

#include <fmt/format.h>

namespace kb::scenes {
namespace {

namespace theme = ui::theme;
namespace Anchor = ui::Anchor;

constexpr int kColumns = 5;
constexpr float kPictureRadius = 17;

/// A row of buttons shares one wide view of the town; each row starts at another place in it.
Rect shareOfPicture(int level) {
    // Level 6 is the first of row 1, so its slice is (5 + 2) % 5 = 2 and it shows the picture from
    // 0.4 to 0.6 of its width. Level 8 gets slice 4 and level 9 wraps round to 0, so the five
    // slices of a row all differ. Levels count from 1: a 0 would give a negative slice.
    const int row = (level - 1) / kColumns;
    const auto slice = static_cast<float>((level - 1 + 2 * row) % kColumns);
    return {{slice / kColumns, 0}, {(slice + 1) / kColumns, 1}};
}

ui::Node timeOfDay(LightMode light) {
    if (light == LightMode::Night) return ui::emblem(Icon::Moon, Color::hex(0x4B55C4), 40);
    return ui::emblem(Icon::Sun, light == LightMode::Dusk ? Color::hex(0xF0652E) : theme::kYellow, 40);
}

ui::Node highlighter(bool isPassed) {
    const auto glow = [](ui::Pen& pen, const Rect& rect) {
        pen.border(rect, 6, theme::kYellow, theme::kCardRadius + 7);
    };
    // The drawing reaches 7 beyond the tile on each side, and the border's corner radius is larger
    // by the same 7, which keeps its curve parallel to the card's.
    return ui::drawing(glow)
        .named("Highlighter")
        .fill(-7)
        .add({ui::badge("Levels.Next", theme::kYellow).at(Anchor::Top, {0, -13}).hidden(isPassed)});
}

ui::Node levelButton(ChapterConfig& chapter, int level) {
    const ui::Node tile = ui::tile(fmt::format("Level_{}", level), {}, chapterColor(chapter.mode));
    // The nodes below bind to this component's fields, so it goes on the tile before they are
    // made.
    auto& button = tile.with<LevelStatusCityDriving>().get<LevelStatusCityDriving>();
    const ui::Node view = ui::picture({}, kPictureRadius).bind(button.EnvironmentImg);
    // Has to follow the bind, which gives EnvironmentImg the picture to set the share on.
    button.EnvironmentImg->sprite.uv = shareOfPicture(level);
    const ui::Node lock = ui::box(theme::kInk.withAlpha(0.25f), kPictureRadius)
                              .named("Lock")
                              .with<LockedLevelTap>()
                              .add({ui::emblem(Icon::Lock, theme::kPanel, 44).at(Anchor::TopRight, {6, 6})});
    tile.with<ui::Shake>();
    // The stars start at 0 and the highlighter starts hidden; both are bound, so the component can
    // change them later. The badge inside the highlighter is settled here: a level that already
    // has a star gets the glow without it.
    return tile.pulse(0.025f)
        .padding({8, 8, 8, 14})
        .add({
            ui::group("Face",
                      {
                          view,
                          lock.bind(button.LockImg),
                          timeOfDay(chapter.GetLightMode(level)).at(Anchor::TopLeft, {8, 8}),
                          ui::title().fontSize(76).singleLine().outlined(4.5f).bind(button.LevelNo),
                      }),
            ui::stars(0, 48).bind(button.star),
            highlighter(ScoreManager::GetStarsFor(level) > 0).hidden().bind(button.levelHighlighter),
        });
}

ui::Nodes levelPages(ChapterConfig& chapter, LevelSelect& list) {
    ui::Nodes pages;
    // Counts in first levels rather than in pages; a chapter with a count of 0 gets no page.
    for (int first = 1; first <= chapter.ChapterLevelCount; first += LevelSelect::kLevelsPerPage) {
        const ui::Node grid = ui::grid({202, 232}).columns(kColumns).spacing(24);
        // Fills the page whole without looking at ChapterLevelCount, which is therefore expected
        // to be a multiple of the page size. With 10 to a page and a count of 20, the pages would
        // hold 1 to 10 and 11 to 20.
        for (int level = first; level < first + LevelSelect::kLevelsPerPage; ++level)
            grid.add({levelButton(chapter, level)});
        pages.push_back(ui::group("Page", {grid}).bind(list.Pages));
    }
    return pages;
}

ui::Node loadFailedPopup(LevelSelect& list) {
    // Reads the field when tapped, by which time the bind at the end of this function has filled
    // it.
    const auto hide = [&list] { list.loadFailedPopup->setActive(false); };
    return ui::dialog(
               "LoadFailedPopup", "LevelUnavailable.Title",
               {
                   ui::emblem(Icon::Roadworks, theme::kRed),
                   ui::paragraph("LevelUnavailable.Text").maxWidth(520),
                   ui::row({
                       ui::quietButton("Close", "Levels.GoBack").onTap(list, hide),
                       ui::primaryButton("Retry", "Levels.Retry", Icon::Refresh).onTap(list, &LevelSelect::RetryLevel),
                   }),
               })
        .hidden()
        .bind(list.loadFailedPopup);
}

ui::Node topBar(const ChapterConfig& chapter, LevelSelect& list) {
    // A plain string, made once: it doesn't follow stars that are won while the screen stands.
    const std::string stars =
        fmt::format("{} / {}", starsEarnedIn(chapter), kStarsPerLevel * chapter.ChapterLevelCount);
    return ui::topBar(ChapterEntry::find(chapter.mode)->nameKey,
                      {ui::iconButton("Back", Icon::Back, theme::kRaised)
                           .onTap(list, &LevelSelect::BackButton)
                           .add({freeGiftBlip().at(Anchor::TopRight, {-6, -6})})},
                      {
                          starCount(stars).height(50),
                          ui::iconButton("SpecialEvents", Icon::Celebration, theme::kGreen).onTap([] {
                              SpecialEventSelectionScreen::open();
                          }),
                          coinPill("Level Select"),
                          ui::iconButton("Settings", Icon::Settings)
                              .onTap(list, &LevelSelect::SettingsBtn)
                              .hidden(!SceneManager::canLoad("Settings")),
                      });
}

} // namespace

void buildLevelList(Scene& scene) {
    // The open world and the safari have no list of their own.
    if (!ChapterConfig::find(ZivGameConstants::gameMode)) ZivGameConstants::gameMode = GameMode::School;
    // The fallback above changes the global mode itself, so whatever reads it later sees School
    // too. The result is used unchecked, so School must have a configuration.
    ChapterConfig& chapter = *ChapterConfig::find(ZivGameConstants::gameMode);

    Object& root = scene.add("LevelSelect");
    auto& list = root.add<LevelSelect>();
    list.executionOrder = -1;
    // Listed from back to front: the backdrop comes first and the popups last, so that they cover
    // the pager and the top bar.
    ui::screen(root, {
                         menuBackdrop(0.7f),
                         pager(levelPages(chapter, list)).bind(list.LevelScroller),
                         topBar(chapter, list),
                         bonusLevelWidget().at(Anchor::BottomLeft, {theme::kMargin, 10}),
                         loadFailedPopup(list),
                         screenEventIntro([held = Ref<LevelSelect>(&list)] {
                             if (held) held->SeasonalEventLetsGo();
                         }).bind(list.seasonalInrroPopup),
                         noInternetPopup().bind(list.noInternetPopup),
                     });
}

} // namespace kb::scenes
