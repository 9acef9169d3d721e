#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/query.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/tables.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/level/game_manager.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/results/stage/car_stage.hpp"
#include "kits/camera_rig/virtual_camera.hpp"
#include "scenes/scenes.hpp"
#include "support/fingers.hpp"
#include "support/platform_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

/// The level-end screen after a won lesson, on a screen of some shape.
class GameOverStageTest : public PlatformTest, public testing::WithParamInterface<IVec2> {
protected:
    void SetUp() override {
        Screen::setSize(GetParam());
        ZivGDPRPopupShown = true;
        ZivConsentShown = 2;
        OnetimeLevelSelect = true;
        scenes::registerAll();
        SceneManager::load(scenes::kFirstScene);
        ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }));
        // The car panel at every level end, as the built-in flow has it, whatever the served flow begins with.
        game_over_user_general_Flow = {"TESTDRIVE"};
        gameMode = GameMode::School;
        currentLevelNo = 1;
        GameManager::lastLevel().thisLevelNumber = 1;
        GameManager::lastLevel().nextLevelNumber = 2;
        keys::levelUnlocked(GameMode::School, 2) = true;
        Level_win_lose = true;
    }
    void TearDown() override {
        busUpsellOrder = busOrder_;
        PlatformTest::TearDown();
        Screen::setSize({1280, 720});
    }

    /// Where the car's corners fall on the screen, in pixels.
    static Rect onScreen(const Object& car) {
        Bounds body;
        for (const MeshRenderer* part : car.getAllInChildren<MeshRenderer>())
            if (part->object().name() != "Shadow") body.include(part->bounds());
        Rect seen{Vec2{kInfinity}, Vec2{-kInfinity}};
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point{corner & 1 ? body.max.x : body.min.x, corner & 2 ? body.max.y : body.min.y,
                             corner & 4 ? body.max.z : body.min.z};
            const Vec2 at(Camera::main()->worldToViewport(point));
            seen.min = glm::min(seen.min, at * Vec2(Screen::size()));
            seen.max = glm::max(seen.max, at * Vec2(Screen::size()));
        }
        return seen;
    }

    /// The car on the stage stands clear of the panels and bars, and large enough to be admired.
    void expectStandsWhole(const std::string& name) {
        const Object* model = GameOver::_inst->carStage()->model();
        ASSERT_NE(model, nullptr);
        const Rect frame = onScreen(*model);
        const auto panel = ui::screenRect(widget("RightPanel"));
        const auto bar = ui::screenRect(widget("WaysOn"));
        ASSERT_TRUE(panel && bar);
        EXPECT_GT(frame.min.x, 0);
        // Clear of the crates above it on the left, too.
        const auto crates = ui::screenRect(widget("GameOverCrates"));
        ASSERT_TRUE(crates);
        EXPECT_TRUE(frame.min.x > crates->max.x || frame.max.y < crates->min.y);
        EXPECT_LT(frame.max.x, panel->min.x);
        EXPECT_GT(frame.min.y, bar->max.y * 0.6f);
        EXPECT_LT(frame.max.y, static_cast<float>(Screen::size().y));
        EXPECT_GT(frame.max.y - frame.min.y, 0.2f * static_cast<float>(Screen::size().y));
        photographScreen(fmt::format("game_over_{}_{}x{}", name, GetParam().x, GetParam().y));
    }

private:
    const TextList busOrder_ = busUpsellOrder;
};

// A bus, a sports car and an SUV each stand whole on the stage, clear of the panel on the right and of the bar
// at the foot, and large enough to be admired.
TEST_P(GameOverStageTest, EachShapeOfCarStandsWholeBesideThePanel) {
    for (const char* car : {"vk_bus_006", "hm_spt_021", "ts_suv_002"}) {
        SCOPED_TRACE(car);
        busUpsellOrder = {car};
        SavedAt<int>{"BusUpsellOrderCounter"} = 0;
        SceneManager::load(GameOver::kSceneName);
        runSeconds(4);
        ASSERT_EQ(GameOver::CarToShow, car);
        expectStandsWhole(car);
    }
}

// The first decal is shown from the side, by the garage's decal camera, and that view too keeps the whole bus in
// the room between the panels.
TEST_P(GameOverStageTest, TheDecalViewKeepsTheBusBesideThePanel) {
    game_over_user_general_Flow = {"DECAL"};
    SceneManager::load(GameOver::kSceneName);
    runSeconds(4);
    ASSERT_TRUE(CarCameraSystem::instance);
    ASSERT_EQ(ShotSource::best(), CarCameraSystem::instance->DecalCam.get());
    expectStandsWhole("decal");
}

INSTANTIATE_TEST_SUITE_P(Screens, GameOverStageTest,
                         testing::Values(IVec2{1280, 720}, IVec2{960, 720}, IVec2{1680, 720}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

} // namespace
} // namespace kb
