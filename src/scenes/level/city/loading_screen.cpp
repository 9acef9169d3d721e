#include "scenes/level/city/loading_screen.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/run_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/loading_widgets.hpp"
#include "scenes/level/city/journey_picture.hpp"

namespace kb::scenes {

namespace theme = ui::theme;

namespace {

/// The light of the lesson about to start, so that its loading picture already shows that time of day.
LightMode comingLight() {
    ChapterConfig* chapter = ChapterConfig::find(ZivGameConstants::gameMode);
    return chapter ? chapter->GetLightMode(ZivGameConstants::currentLevelNo) : LightMode::Day;
}

} // namespace

void buildLoadingScreen(Scene& scene) {
    Object& root = scene.add("Loading");
    auto& screen = root.add<LoadingScene>();
    auto& tips = root.add<LoadingTips>();
    // The tip sits on a card in the sky, the bar on the road under the bus, as on the game's first screen.
    const ui::Node tip = ui::paperCard({ui::row({ui::icon(Icon::Info, 40).color(theme::kYellow.shaded(0.9f)),
                                                 ui::label().textColor(theme::kInk).maxWidth(860).bind(tips.signText)})
                                            .spacing(16)})
                             .padding(26, 14)
                             .at(ui::Anchor::Top, {0, 48})
                             .popIn(0.2f);
    const ui::Node progress = ui::column({
                                             ui::row({
                                                 ui::heading("LoadingScreen.Title").bind(tips.loadingNormalText),
                                                 ui::heading().bind(tips.loadingPercentage),
                                             }),
                                             ui::progressBar(0, theme::kYellow).size(560, 22).bind(tips.bar),
                                         })
                                  .spacing(10)
                                  .at(ui::Anchor::Bottom, {0, 26});
    ui::screen(
        root,
        {
            ui::drawing([light = comingLight()](ui::Pen& pen, const Rect& rect) { paintJourney(pen, rect, light); })
                .fill()
                .blocking()
                .with<ui::HidesWorld>(),
            tip,
            progress,
            ui::box(theme::kInk).bind(screen.overlayBG),
        },
        ui::Order::Loading);
}

} // namespace kb::scenes
