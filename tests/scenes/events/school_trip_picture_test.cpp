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
    SchoolTripPicture() { registerAll(); }
    ~SchoolTripPicture() override { display::setEveryFrameDrawn(false); }

    static std::shared_ptr<RenderTexture> picture() {
        return std::dynamic_pointer_cast<RenderTexture>(Resources::find<Texture>(kIntroPicture));
    }
    /// As a load of `mode` raises it once the scenes before are gone, before the town is built.
    static void leaveForTheTown(GameMode mode) {
        ZivGameConstants::gameMode = mode;
        SceneManager::scenesLeftFor.raise(MapLoader::kSceneName);
    }
};

// Free drive's loading paints the picture that a trip's intro at the school's marker shows before its own town is
// built, so that the intro builds no second town over the drive; the picture is kept past the menus' pictures let go
// of for the level. A lesson's loading of the same town, or a run that draws no frame, paints nothing.
TEST_F(SchoolTripPicture, FreeDrivesLoadingPaintsTheIntrosPictureBeforeItsTown) {
    display::setEveryFrameDrawn(true);
    leaveForTheTown(GameMode::School);
    ASSERT_NE(picture(), nullptr);
    EXPECT_TRUE(picture()->paintOnFirstUse) << "painted for a lesson";

    display::setEveryFrameDrawn(false);
    leaveForTheTown(GameMode::FREE_DRIVE);
    EXPECT_TRUE(picture()->paintOnFirstUse) << "painted where no frame is drawn";

    display::setEveryFrameDrawn(true);
    leaveForTheTown(GameMode::FREE_DRIVE);
    const std::shared_ptr<RenderTexture> painted = picture();
    EXPECT_FALSE(painted->paintOnFirstUse) << "left for the intro to paint over the drive";

    letGoOfMenuPictures();
    EXPECT_EQ(picture(), painted) << "painted again as the intro shows it";
}

} // namespace
} // namespace kb::scenes
