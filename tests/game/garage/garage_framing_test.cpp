/*
 * Checks how the garage's cameras frame the car and take over from one another. The fixture sets
 * the screen size from the test parameter, then loads the garage by way of the chapter select. One
 * suite measures where each car's bounding box lands in the viewport; the other switches the
 * showcase cameras, drags the free look and compares the framing's inputs with the garage's
 * settings. The second suite is the same fixture under another name, which lets it run on one
 * screen shape while the first runs on three.
 */
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/cameras/framing_cameras.hpp"
#include "game/garage/popups/garage_popups.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/cars.hpp"
#include "kits/camera_rig/composite_cameras.hpp"
#include "kits/camera_rig/virtual_camera.hpp"
#include "scenes/scenes.hpp"
#include "support/platform_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

/// The garage of a returning player, on a screen of some shape.
class GarageCameraTest : public PlatformTest, public testing::WithParamInterface<IVec2> {
protected:
    void SetUp() override {
        // Comes before any scene loads, so that layouts and cameras start out on the tested shape.
        Screen::setSize(GetParam());
        ZivGDPRPopupShown = true;
        // The first visit's gift and invitation have been seen.
        SavedAt<int>{FTUEGarageRewardPopup::kKey} = 1;
        SavedAt<int>{FTUEMyCarCustomisationPopup::kKey} = 1;
        // The garage's offer pages have had their opening of this run.
        currentgarageIAPUpsellCount = garage_iap_counter;
        ZivConsentShown = 2;
        OnetimeLevelSelect = true;
        scenes::registerAll();
        SceneManager::load(scenes::kFirstScene);
        ASSERT_TRUE(runUntil([] { return SceneManager::isLoaded("ChapterSelect"); }));
        SceneManager::load(BaseGarage::kSceneName);
        ASSERT_TRUE(runUntil([] { return BaseGarage::_inst && BaseGarage::_inst->CurrentVisibleCar(); }, 5));
    }
    void TearDown() override {
        PlatformTest::TearDown();
        // The screen size is global and would otherwise carry over into the next test.
        Screen::setSize({1280, 720});
    }

    /// Where the car's corners fall on the screen, from 0 to 1 either way.
    static Rect onScreen(const Object& car) {
        // Joins the renderers' bounds into one box. The shadow is left out because it would count
        // as part of the car.
        Bounds body;
        for (const MeshRenderer* part : car.getAllInChildren<MeshRenderer>())
            if (part->object().name() != "Shadow") body.include(part->bounds());
        // Starts inside out, so that the first corner sets both limits.
        Rect seen{Vec2{kInfinity}, Vec2{-kInfinity}};
        // The bits of corner pick max or min on x, y and z: corner 5 is binary 101, so max x, min
        // y, max z. All eight are projected because under perspective any of them may be outermost
        // on the screen.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 point{corner & 1 ? body.max.x : body.min.x, corner & 2 ? body.max.y : body.min.y,
                             corner & 4 ? body.max.z : body.min.z};
            const Vec2 at(Camera::main()->worldToViewport(point));
            seen.min = glm::min(seen.min, at);
            seen.max = glm::max(seen.max, at);
        }
        return seen;
    }
};

TEST_P(GarageCameraTest, EveryCarStandsWholeBetweenTheTopBarAndTheCategoryStrip) {
    // The bars take 104 and 98 units of a canvas that is 720 units high, or taller on a narrower screen.
    const float canvasHeight = std::max(720.f, 1280.f / Screen::aspect());
    // Viewport heights count up from the bottom. At 1280x720 the car must stay between 100/720,
    // about 0.139, and 1 - 104/720, about 0.856. At 960x720 the canvas is 960 units high, and the
    // limits become about 0.104 and 0.892.
    const float stripTop = 100 / canvasHeight, barBottom = 1 - 104 / canvasHeight;
    const int cars = static_cast<int>(CarDynamicData::carDynamicData->DynamicCars.size());
    std::set<std::string> seen;
    for (const _DynamicCarProperties& car : CarDynamicData::carDynamicData->DynamicCars) {
        const CarList& list =
            CarDynamicData::carDynamicData->SortedCategoryCars[static_cast<std::size_t>(car._CarCategory)]
                ._SortedCarsList;
        // The garage is steered by category and position, so both statics are set anew for each
        // car, before the call that switches to it.
        BaseGarage::SwitchToLastVisitedCar = true;
        Last_Current_Index =
            static_cast<int>(std::ranges::find(list, car._CarName, &_DynamicCarProperties::_CarName) - list.begin());
        BaseGarage::_inst->SetCarCategory(nameOf(car._CarCategory), 0, true);
        runSeconds(7);
        // Fatal, because the measurements below would otherwise be reported under the wrong car's
        // name.
        ASSERT_EQ(links::carShownInGarage(), car._CarName);
        const Rect frame = onScreen(*BaseGarage::_inst->CurrentVisibleCar());
        EXPECT_GT(frame.min.x, 0.02f) << car._CarName;
        EXPECT_LT(frame.max.x, 0.98f) << car._CarName;
        EXPECT_GT(frame.min.y, stripTop) << car._CarName;
        EXPECT_LT(frame.max.y, barBottom) << car._CarName;
        // Large enough to be admired.
        EXPECT_GT(frame.max.x - frame.min.x, 0.3f) << car._CarName;
        seen.insert(car._CarName);
    }
    // The loop ends normally only if each car was shown, so a smaller set means that two entries
    // share a name.
    EXPECT_EQ(static_cast<int>(seen.size()), cars);
}

// The shapes are 16:9, 4:3 and 7:3, so the canvas rule is tried with and without its extra height.
// Test names may not hold spaces or punctuation, hence digits and an x.
INSTANTIATE_TEST_SUITE_P(Screens, GarageCameraTest,
                         testing::Values(IVec2{1280, 720}, IVec2{960, 720}, IVec2{1680, 720}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

/// Which of the showcase views an operation leaves enabled, the classic camera last.
std::string enabledViews() {
    const CarCameraSystem& system = *CarCameraSystem::instance;
    std::string views;
    // The expected strings below are read by position, so this order must not change without them.
    // For example, 001000001 means that WheelCam, the third, and the classic camera are on.
    const ShotSource* cameras[] = {
        system.FreeLookCam.get(),    system.DefaultCam.get(),    system.WheelCam.get(),
        system.SpoilerCam.get(),     system.DecalCam.get(),      system.defaultUpsellCam.get(),
        system.decalUpsellCam.get(), system.neonUpsellCam.get(), GarageCameraSwitcher::instance->ClassicCam()};
    for (const ShotSource* camera : cameras) views += camera->enabled() ? '1' : '0';
    return views;
}

using GarageShowcaseTest = GarageCameraTest;

TEST_P(GarageShowcaseTest, EachViewEnablesItsCameraAndTheClassicOneHandsOverToIt) {
    runSeconds(1);
    ASSERT_TRUE(GarageCameraSwitcher::instance);
    CarCameraSystem& system = *CarCameraSystem::instance;
    // The rows run in sequence on one camera system, so their order matters. The free look
    // switches the classic camera off but leaves the neon upsell camera on from the row before,
    // hence 100000010; the default view after it clears both.
    const std::pair<void (CarCameraSystem::*)(), const char*> views[] = {
        {&CarCameraSystem::EnableWheelCam, "001000001"},      {&CarCameraSystem::EnableDecalCam, "000010001"},
        {&CarCameraSystem::EnableNeonUpsellCam, "000000011"}, {&CarCameraSystem::EnableFreeLookCamera, "100000010"},
        {&CarCameraSystem::EnableDefaultCamera, "000000001"}, {&CarCameraSystem::EnableSpoilerCam, "000100001"},
        {&CarCameraSystem::EnableVIPCarCamera, "010000001"},  {&CarCameraSystem::EnableClassicCam, "000000001"},
    };
    for (const auto& [view, enabled] : views) {
        (system.*view)();
        runFrames(2);
        EXPECT_EQ(enabledViews(), enabled);
        const ShotSource* live = ShotSource::best();
        EXPECT_TRUE(live && live->enabled());
        // In most rows the classic camera stays enabled beside the new one, so the flags alone
        // don't tell which is live. Rows that leave just the classic camera on are exempt. The
        // conversion to a string makes this compare text and not pointers.
        if (std::string(enabled) != "000000001") {
            EXPECT_NE(live, GarageCameraSwitcher::instance->ClassicCam()) << "a newly enabled view takes over";
        }
    }
}

TEST_P(GarageShowcaseTest, ADragTurnsTheFreeLookRoundTheCarWhichHandsBackSoonAfter) {
    runSeconds(1);
    const Vec3 before = Camera::main()->object().position();
    Input::Feed::press(0, {640, 420});
    // Twenty moves of 12 take the finger from 640 to 880, where it is released. A frame runs after
    // each, so the drag arrives as steady motion and not as one jump.
    for (int step = 1; step <= 20; ++step) {
        Input::Feed::move(0, {640.f + 12.f * static_cast<float>(step), 420});
        runFrames();
    }
    Input::Feed::release(0, {880, 420});
    runSeconds(1);
    EXPECT_TRUE(CarCameraSystem::instance->FreeLookCam->enabled());
    EXPECT_GT(glm::distance(Camera::main()->object().position(), before), 1.0f);
    // Five seconds after the release in all: the free look must outlast the first and be gone by
    // the fifth.
    runSeconds(4);
    EXPECT_FALSE(CarCameraSystem::instance->FreeLookCam->enabled());
    EXPECT_TRUE(GarageCameraSwitcher::instance->ClassicCam()->enabled());
}

TEST_P(GarageShowcaseTest, TheFramingReadsTheShownCarAndTheGaragesLens) {
    runSeconds(2);
    const BaseGarage& garage = *BaseGarage::_inst;
    ASSERT_TRUE(garage.CurrentCarScript());
    EXPECT_EQ(garage.CurrentCarScript()->carName, links::carShownInGarage());
    // Compares addresses, so the script must sit on the very object that is shown, not on another
    // car of the same name.
    EXPECT_EQ(&garage.CurrentCarScript()->object(), garage.CurrentVisibleCar());
    const AutoAdjustCamera& framing = *AutoAdjustCamera::instance;
    EXPECT_EQ(framing.FOV(), garage.newFOV);
    EXPECT_EQ(framing.Margin(), garage.GarageCamMargin);
    EXPECT_EQ(framing.HeightFactor(), garage.HeightOffset);
    const Bounds body = framing._targetVehicleBounds();
    EXPECT_GT(body.size().z, body.size().x) << "a car is longer than it is wide";
    EXPECT_FLOAT_EQ(framing._targetVehicleLength(), body.size().z);
    // The aspect used for framing has to stay within the camera's own limits, whatever the car's
    // proportions.
    EXPECT_GE(framing._targetVehicleAspect(), framing.minAspect);
    EXPECT_LE(framing._targetVehicleAspect(), framing.maxAspect);
    // The lens that is framed with has come to the garage's field of view.
    ASSERT_TRUE(framing.cam);
    EXPECT_NEAR(framing.cam->fieldOfView, framing.FOV(), 0.5f);
}

// A fixed name works because there is a single screen here. A second value would need a name of
// its own, as test names within a suite must differ. The drag test's coordinates also assume this
// width, with 640 as the middle.
INSTANTIATE_TEST_SUITE_P(Wide, GarageShowcaseTest, testing::Values(IVec2{1280, 720}),
                         [](const auto&) { return std::string("16x9"); });

} // namespace
} // namespace kb
