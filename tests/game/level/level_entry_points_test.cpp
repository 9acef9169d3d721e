/*
 * Calls straight into methods that scenes, buttons and other level code use, and checks the effect
 * of each one. Most tests build just the few objects the method needs; those that need a car, a
 * parking spot or a manager start a level first. Where a component expects references from its
 * scene, the test wires them before any frame runs, because the component may use them as soon as
 * it wakes.
 */
#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/text.hpp"
#include "game/data/ad_state.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_keys.hpp"
#include "game/level/auto_parking.hpp"
#include "game/level/car_and_level_unlock_manager.hpp"
#include "game/level/characters/character_manager.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/loading/loading_widgets.hpp"
#include "game/level/loading/scenery_density.hpp"
#include "game/level/parking/route_markers.hpp"
#include "game/level/rules/time_trail.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level/traffic/level_ai_cars.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/vehicle/car_containers.hpp"
#include "platform/preferences.hpp"
#include "support/level_test.hpp"
#include "support/make_component.hpp"
#include "support/temporary_folder.hpp"

#include <filesystem>

namespace kb {
namespace {

using namespace ZivGameConstants;
using testing::AnyOf;
using LevelEntryPoints = LevelTest;

TEST(AutoParkingGeometry, TwoLinesMeetOnlyWhenTheyCrossInOnePlane) {
    // The arguments are a point and a direction for each line, and a direction need not have
    // length 1. The second line starts at z = -3 and moves by 2, so after one and a half steps it
    // crosses the x axis at (5, 0, 0).
    const auto meet = AutoParking::LineLineIntersection({0, 0, 0}, {1, 0, 0}, {5, 0, -3}, {0, 0, 2});
    ASSERT_TRUE(meet);
    EXPECT_LT(glm::distance(*meet, Vec3{5, 0, 0}), 1e-4f);
    // Raised by 1, the second line passes above the first at that distance, so there is no common
    // point and the result is empty.
    EXPECT_FALSE(AutoParking::LineLineIntersection({0, 0, 0}, {1, 0, 0}, {5, 1, -3}, {0, 0, 1})) << "skew";
    EXPECT_FALSE(AutoParking::LineLineIntersection({0, 0, 0}, {1, 0, 0}, {0, 0, 2}, {2, 0, 0})) << "parallel";
}

TEST_F(LevelEntryPoints, TheStarThresholdsAroundAScoreAndTheirSave) {
    // There is one shared instance; an existing one is used, and a new one is made only if there
    // is none.
    CarAndLevelUnlockManager& unlocks = CarAndLevelUnlockManager::instance
                                            ? *CarAndLevelUnlockManager::instance
                                            : Object::create("Unlocks").add<CarAndLevelUnlockManager>();
    unlocks.carStars = {0, 3, 9, 20000, -1};
    // Lower is the greatest entry not above the stars, and 0 if there is none. Higher is the
    // smallest entry above them but at most 10000, so 9 gives 10000 although 20000 is listed. The
    // entries need no order: for -2 the last one, -1, is the next higher.
    for (const auto& [stars, lower, higher] :
         {std::tuple{-2, 0, -1}, {0, 0, 3}, {5, 3, 9}, {9, 9, 10000}, {30000, 20000, 10000}}) {
        EXPECT_EQ(unlocks.GetNextLowerStars(stars), lower) << stars;
        EXPECT_EQ(unlocks.GetNextHigherStars(stars), higher) << stars;
    }

    // Written without being flushed, so it reaches the disk only once something saves; the call
    // below is expected to do that.
    store::write("waiting_for_a_save", 1, Flush::Later);
    unlocks.CheckIfLevelIsAlreadyUnlocked();
    // A second set of preferences is opened on a copy of the folder, so what it finds was on disk
    // and not just in the memory of the first.
    const TemporaryFolder copy;
    std::filesystem::copy(profile.path(), copy.path(), std::filesystem::copy_options::recursive);
    EXPECT_TRUE(platform::Preferences(copy.path()).all().contains("waiting_for_a_save"));
}

TEST_F(LevelEntryPoints, ScenesButtonsUnlockEveryChapterAndClearTheLevelsFlags) {
    LevelDataManager::UnlockChapters();
    for (const GameMode mode : membersOf<GameMode>()) EXPECT_TRUE(keys::chapterUnlocked(mode)) << nameOf(mode);

    // Both are raised first, as flags that were already down would prove nothing about the
    // clearing.
    GameData::levelWon = GameData::canPark = true;
    GameData::ClearLevelData();
    EXPECT_FALSE(GameData::levelWon);
    EXPECT_FALSE(GameData::canPark);
}

TEST_F(LevelEntryPoints, AFaceIsDrawnFromTheInstructorsPictures) {
    auto& characters = make<CharacterManager>();
    // With no pictures to draw from, the answer is null and not a fault, so a caller has to expect
    // that.
    EXPECT_EQ(characters.GetRandomCharacterSprite(), nullptr);
    const TexturePtr first = makeTexture(Image(1, 1)), second = makeTexture(Image(1, 1));
    characters.CharacterSprites = {first, second};
    // The draw is random, so the test repeats it and asks just that each result is one of the two,
    // not how often either comes.
    for (int draw = 0; draw < 10; ++draw) EXPECT_THAT(characters.GetRandomCharacterSprite(), AnyOf(first, second));
}

TEST_F(LevelEntryPoints, TheTipsOkClosesThePanelAndTheSafariCutsceneIsMarkedAndClosed) {
    Object& panel = Object::create("TipsPanel");
    LoadingTips* tips = nullptr;
    {
        // The inner block closes this scope before any frame runs, with the three texts already
        // filled in by then.
        const BuildScope wiring;
        Object& words = panel.addChild("Tips");
        tips = &words.add<LoadingTips>();
        for (Ref<ui::Text>* text : {&tips->signText, &tips->loadingPercentage, &tips->loadingNormalText})
            *text = words.addChild("Text").add<ui::Text>();
    }
    // A Ref turns empty when its object is destroyed, whereas the plain reference would be left
    // pointing at nothing. The frame after ShowOk lets the destruction happen.
    const Ref<Object> shown = panel;
    runFrames();
    tips->ShowOk();
    runFrames();
    EXPECT_FALSE(shown);

    EXPECT_FALSE(SafariMapLoader::IsFTUEShown());
    SafariMapLoader::SetFTUEShown();
    EXPECT_TRUE(SafariMapLoader::IsFTUEShown());
    EXPECT_EQ(platform::preferences().getInt("ftue_safari_loading"), 1);
    // The cutscene is replaced by an empty scene of the same name. Loading it additively keeps the
    // current scene, so that closing the cutscene has something to return to.
    SceneManager::define(SafariMapLoader::mapFTUE, [](Scene&) {});
    SceneManager::loadAdditive(SafariMapLoader::mapFTUE);
    runFrames(2);
    ASSERT_TRUE(SceneManager::isLoaded(SafariMapLoader::mapFTUE));
    SafariMapLoader::CompletedFTUE();
    runFrames(2);
    EXPECT_FALSE(SceneManager::isLoaded(SafariMapLoader::mapFTUE));
}

TEST_F(LevelEntryPoints, ThePerformancePanelSetsTheFrameRateAndTheDrawDistance) {
    Object& mainCamera = Object::create("Main Camera");
    Camera& camera = mainCamera.add<Camera>();
    // The panel is handed its two texts but no camera, so it has to find the main one by itself.
    mainCamera.setTag(kMainCameraTag);
    auto& panel = make<MapPerformance>([](MapPerformance& p) {
        p.vegCount = p.object().addChild("Vegetation").add<ui::Text>();
        p.farClipText = p.object().addChild("FarClip").add<ui::Text>();
    });
    runFrames();
    panel.SetFPS60(false);
    EXPECT_EQ(Application::targetFrameRate(), 30) << "the panel starts at 30, and only a ticked box changes it";
    panel.SetFPS60(true);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    // One call has two effects: the label shows the number, and the camera takes it as its far
    // plane.
    panel.SetFarClip(250);
    EXPECT_EQ(panel.farClipText->text(), "DRAW DISTANCE: 250");
    EXPECT_EQ(camera.farClip, 250);
}

TEST_F(LevelEntryPoints, AStoppedTrafficCarHaltsAtOnceAndStaysHeldByDrag) {
    startLevel();
    Object& traffic = SceneManager::active().add("Traffic", Vec3{0, 1, 60});
    RigidBody& body = traffic.add<RigidBody>();
    traffic.add<BoxCollider>(Vec3{2, 1, 4});
    auto& signs = traffic.addChild("Signs").add<AICarFollowSigns>();
    signs.StopCarMovement();
    EXPECT_TRUE(signs.StopCar) << "without a body met yet, only the flag";

    // A body that it has met is stopped dead and weighed down.
    Object& sensor = SceneManager::active().add("Sensor", Vec3{0, 1, 60});
    traffic.setTag(kAiStopTag);
    // The sensor's box is larger than the car's on every side and shares its centre, so the two
    // overlap from the start. As a trigger it notices the car without pushing it.
    sensor.add<BoxCollider>(Vec3{4, 2, 6}).setTrigger(true);
    auto& follower = sensor.add<AICarFollowSigns>();
    body.setVelocity({0, 0, 5});
    // The follower learns of the body through the contact, which takes frames to be reported.
    // Stopping before that would leave the velocity as it is.
    runFrames(3);
    follower.StopCarMovement();
    EXPECT_EQ(body.velocity(), Vec3{0});
    // Setting the velocity to 0 stops the car just once; the raised drag keeps a later push from
    // setting it rolling again.
    EXPECT_EQ(body.drag, 20);
    EXPECT_EQ(body.angularDrag, 2);
}

TEST_F(LevelEntryPoints, ATimeTrialHandsTheDriveToTheCarOfItsEntry) {
    startLevel();
    TimeTrail& trial = level().object().add<TimeTrail>();
    Object& other = Template::load("CarsPrefab/hm_sed_001").instantiate();
    // Asleep and at double size, so that waking it and bringing its scale back to 1 both show.
    other.setActive(false);
    other.setLocalScale(Vec3{2});
    trial.cars = {other};
    // The list holds one car, so index 1 is past its end and the switch does nothing.
    level().SwitchCar(1);
    EXPECT_FALSE(other.activeSelf()) << "no such entry";
    level().SwitchCar(0);
    EXPECT_TRUE(other.activeSelf());
    EXPECT_EQ(other.parent(), &level().carsContainer->object());
    EXPECT_EQ(other.localScale(), Vec3{1});
    EXPECT_EQ(level().myCar.get(), other.get<VehicleControl>());
}

TEST_F(LevelEntryPoints, AnAutoParkedSpotIsArmedAgainByItsReset) {
    startLevel();
    MainParker& spot = *level().allParkings.front();
    Object& sign = spot.object().addChild("Sign");
    sign.setActive(false);
    spot.ParkingSpotTexts = {sign};
    AutoParking& parking = spot.object().add<AutoParking>();
    // The flags, the count and noVelo are all set opposite to what the reset should leave, so that
    // one it skipped would show.
    parking.isAllChecked = parking.carAlreadyStarted = true;
    spot.checks = 3;
    spot.noVelo = false;
    parking.Reset();
    EXPECT_FALSE(parking.isAllChecked);
    EXPECT_FALSE(parking.carAlreadyStarted);
    EXPECT_EQ(spot.checks, 0);
    EXPECT_TRUE(spot.noVelo);
    EXPECT_TRUE(sign.activeSelf()) << "its text is shown again";
}

TEST_F(LevelEntryPoints, OnlyTheFirstActiveSunShinesAndTheCompassArrowIsSwitched) {
    // Four lights share a name: two awake at the root, one asleep between them, and one awake
    // below another object. The first stays on, the others that shine go off, and the sleeping one
    // is not woken.
    Object& first = Object::create("Directional Light");
    Object& asleep = Object::create("Directional Light");
    asleep.setActive(false);
    Object& second = Object::create("Directional Light");
    Object& nested = Object::create("Sky").addChild("Directional Light");
    InGameCharacterSettings::CheckDirectionlLights();
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(asleep.activeSelf());
    EXPECT_FALSE(second.activeSelf());
    EXPECT_FALSE(nested.activeSelf());

    Object& compass = Object::create("Compass");
    // The toggle works on the renderer of the child, so the arrow disappears from view while its
    // object stays active.
    Renderer& arrow = compass.addChild("Arrow").add<MeshRenderer>();
    compass.add<Compass>().ToggleCompass(false);
    EXPECT_FALSE(arrow.enabled());
    compass.require<Compass>().ToggleCompass(true);
    EXPECT_TRUE(arrow.enabled());
}

TEST_F(LevelEntryPoints, TheLevelsSceneHooksGoOnToTheLoadingAndOfferTheInterstitial) {
    startLevel(8);
    // An empty loading scene shows that Next arrives there, without starting the real loading of a
    // level.
    SceneManager::define(LoadingScene::kSceneName, [](Scene&) {});
    level().Next();
    runFrames(2);
    EXPECT_TRUE(SceneManager::isLoaded(LoadingScene::kSceneName));

    // The passengers' animation asks for the interstitial; the level's own rules decide.
    int offered = 0;
    ZivAdHelper::OnInterstialAdClosed.subscribe(&level(), [&offered] { ++offered; });
    VehicleCharacterSettings& passengers = level().object().add<VehicleCharacterSettings>();
    Level_win_lose = false;
    passengers.CheckforInterstitialAds();
    runSeconds(1);
    EXPECT_EQ(offered, 1);
    // The same request now goes unanswered: after another second the count is still 1.
    dontShowInterstitial = true;
    passengers.CheckforInterstitialAds();
    runSeconds(1);
    EXPECT_EQ(offered, 1);
    dontShowInterstitial = false;
    // The subscriber refers to a local counter, so it has to go before the test returns.
    ZivAdHelper::OnInterstialAdClosed.clear();
}

} // namespace
} // namespace kb
