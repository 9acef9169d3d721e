#include "scenes/shell/start_up_scene.hpp"

#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/frame.hpp"
#include "engine/ui/ui.hpp"
#include "game/shell/startup/loading_circle.hpp"
#include "scenes/level/city/journey_picture.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/shell/logo.hpp"
#include "scenes/shell/title_street.hpp"

namespace kb::scenes {
namespace {

namespace theme = ui::theme;

/// Where the rehearsal's street is drawn: a speck of the screen, under the bar's picture.
constexpr Rect kUnseenCorner{{0, 0}, {0.01f, 0.01f}};

/// Makes the title's models and the town's materials behind the bar, a frame apiece once the bar shows, then tells
/// it so. Then it stages the title's street where nobody sees it and has every frame that the bar covers compile
/// some of the shaders that the street needs, so that the title's first frame finds them ready.
class TitleLoader : public Component {
    void onStart() override { run(load()); }
    Routine load() {
        co_await nextFrame();
        prepareTitleStreet();
        co_await nextFrame();
        prepareTitleTown();
        co_await nextFrame();
        rehearseTitleStreet();
        LoadingCircle::instance->UpdateLoadedTo("title");
        while (true) {
            rehearseShaders();
            co_await nextFrame();
        }
    }

    /// Also without a window: a run that draws into no window draws the title all the same.
    void rehearseTitleStreet() {
        Object& stage = *addTitleStreet(object().scene()).parent()->parent();
        if (auto* camera = stage.getInChildren<Camera>()) camera->viewport = kUnseenCorner;
    }
};

void paintDaytimeJourney(ui::Pen& pen, const Rect& rect) { paintJourney(pen, rect, LightMode::Day); }

} // namespace

void addStartUpBackdrop(Scene& scene) {
    ui::screen(scene.add("StartUpBackdrop"), {ui::drawing(paintDaytimeJourney).fill()}, ui::Order::Loading);
}

void buildStartUpScene(Scene& scene) {
    Object& root = scene.add("LoadingBar");
    auto& bar = root.add<LoadingCircle>();
    const ui::Node progress = ui::progressBar(0, theme::kYellow).size(560, 26).bind(bar.LoadingBarFill);
    ui::screen(root,
               {
                   ui::drawing(paintDaytimeJourney).fill(),
                   gameLogo().at(ui::Anchor::Top, {0, 64}).popIn(),
                   ui::row({ui::gap(90), progress, ui::heading().width(90).bind(bar.loadingPercentage)})
                       .at(ui::Anchor::Bottom, {0, 40}),
               },
               ui::Order::Loading);

    scene.add("WarmUp").add<WarmUpShaders>().warmupShaderCollections = {warmUpTitleStreet, warmUpHomePictures};
    scene.add("TitleLoader").add<TitleLoader>();
}

} // namespace kb::scenes
