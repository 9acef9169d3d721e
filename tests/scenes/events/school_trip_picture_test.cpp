#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/display.hpp"
#include "engine/render/texture.hpp"
#include "game/data/saved_progress.hpp"
#include "game/level/loading/map_loader.hpp"
#include "scenes/level/city/town_pictures.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"

namespace kb::scenes {
namespace {

constexpr const char* kIntroPicture = "DrillDownImage/school_trip";

class SchoolTripPicture : public GameDataTest {
protected:
    SchoolTripPicture() {
        registerAll();
        // The town is not what is tested: a stand-in of its name is built in its place.
        SceneManager::define(MapLoader::kSceneName, [](Scene& scene) { scene.add("Town"); });
    }
    ~SchoolTripPicture() override { display::setEveryFrameDrawn(false); }

    static std::shared_ptr<RenderTexture> picture() {
        return std::dynamic_pointer_cast<RenderTexture>(Resources::find<Texture>(kIntroPicture));
    }
    /// Loads the town, as free drive's loading or a lesson's does, once `mode` is chosen.
    void loadTheTown(GameMode mode) {
        ZivGameConstants::gameMode = mode;
        SceneManager::load(MapLoader::kSceneName);
        runFrames(2);
    }
};

// Free drive's loading paints the picture that a trip's intro at the school's marker shows before its own town is
// built, so that the intro builds no second town over the drive; the picture is kept past the menus' pictures let go
// of for the level, and no scene is left of its stage once the town is in. A lesson's loading of the same town, or a
// run that draws no frame, paints nothing.
TEST_F(SchoolTripPicture, FreeDrivesLoadingPaintsTheIntrosPictureBeforeItsTown) {
    display::setEveryFrameDrawn(true);
    loadTheTown(GameMode::School);
    ASSERT_NE(picture(), nullptr);
    EXPECT_TRUE(picture()->paintOnFirstUse) << "painted for a lesson";

    display::setEveryFrameDrawn(false);
    loadTheTown(GameMode::FREE_DRIVE);
    EXPECT_TRUE(picture()->paintOnFirstUse) << "painted where no frame is drawn";

    display::setEveryFrameDrawn(true);
    bool paintedBeforeTheTown = false;
    const SubscriptionId watching = SceneManager::scenesLeftFor.subscribeUnowned([&](std::string_view) {
        // Handlers run in the order subscribed: the trip's, registered before, has run.
        paintedBeforeTheTown = !picture()->paintOnFirstUse;
    });
    loadTheTown(GameMode::FREE_DRIVE);
    SceneManager::scenesLeftFor.unsubscribe(watching);
    EXPECT_TRUE(paintedBeforeTheTown) << "left for the intro to paint over the drive";
    const std::vector<Scene*> loaded = SceneManager::loadedScenes();
    ASSERT_EQ(loaded.size(), 1u) << "a scene left of the picture's stage";
    EXPECT_EQ(loaded.front()->name(), MapLoader::kSceneName);
    EXPECT_EQ(&SceneManager::active(), loaded.front());

    const std::shared_ptr<RenderTexture> painted = picture();
    letGoOfMenuPictures();
    EXPECT_EQ(picture(), painted) << "painted again as the intro shows it";
}

} // namespace
} // namespace kb::scenes
