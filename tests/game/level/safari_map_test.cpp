/*
 * Checks the safari park's registry, its map loader and its cutscene controller, mostly without a
 * running level. The registry answers lookups from tables that the test fills in, and it keeps the
 * first check points it finds. The loader is tested against scenes that only record their names,
 * so the order of loading can be compared, and it reports success and failure through events that
 * the tests count. The cutscene test follows the cameras and the completion callback through a
 * skipped run and a full one.
 */
#include "engine/core/faults.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/camera.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/level/parking/main_parker.hpp"
#include "game/level/safari/cutscene_controller.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "support/game_data_test.hpp"
#include "support/make_component.hpp"
#include "support/scoped.hpp"

namespace kb {
namespace {

using testing::ElementsAre;

class SafariMap : public GameDataTest {};

TEST_F(SafariMap, TheRegistryKeepsTheFirstKindAskedAboutAndTheLaterOfTwoTablesOfIt) {
    auto& registry = make<SafariObjectsManager>();
    MainParker& first = Object::create("First").add<MainParker>();
    MainParker& second = Object::create("Second").add<MainParker>();
    // BUS_PARKING appears twice, and its later table is the one used: entry 1 gives second and not
    // first.
    registry.checkPointsData = {{ZooPassengerTypes::BUS_PARKING, {{1, {first}}}},
                                {ZooPassengerTypes::JOBS, {{1, {first}}}},
                                {ZooPassengerTypes::BUS_PARKING, {{1, {second}}, {2, {first}}}}};
    registry.animalDisbaleData = {{ZooPassengerTypes::TOURS, {{4, {"Zebra_2", "Giraffe_1"}}}}};

    // A miss gives null and is not kept, so entry 1 can still be found afterwards. Once found,
    // that entry answers even a question about JOBS.
    EXPECT_EQ(registry.GetCheckPoints(ZooPassengerTypes::BUS_PARKING, 9), nullptr);
    const auto* spots = registry.GetCheckPoints(ZooPassengerTypes::BUS_PARKING, 1);
    ASSERT_NE(spots, nullptr);
    ASSERT_EQ(spots->size(), 1u);
    EXPECT_EQ(spots->front().get(), &second);
    // The entry found is kept for the map's life, whatever is asked next.
    EXPECT_EQ(registry.GetCheckPoints(ZooPassengerTypes::JOBS, 2), spots);

    // Kind, number and name must all match. The table lists Zebra_2 under 4 only, and the
    // comparison of names minds capitals.
    EXPECT_FALSE(registry.IsAnimalAviabledToDisbaled(ZooPassengerTypes::TOURS, "Zebra_2", 5));
    EXPECT_TRUE(registry.IsAnimalAviabledToDisbaled(ZooPassengerTypes::TOURS, "Zebra_2", 4));
    EXPECT_FALSE(registry.IsAnimalAviabledToDisbaled(ZooPassengerTypes::TOURS, "zebra_2", 4));
    EXPECT_FALSE(registry.IsAnimalAviabledToDisbaled(ZooPassengerTypes::JOBS, "Lion_1", 4));
}

TEST_F(SafariMap, TheRegistryFindsMarkersByNameAndGoesWithItsScene) {
    auto& registry = make<SafariObjectsManager>([](SafariObjectsManager& r) {
        for (const char* name : {"Lodge", "Gate"}) {
            auto& marker = Object::create(name).add<MarkerIdentifier>();
            marker.markerPositionName = name;
            r.startPointParkers.emplace_back(marker);
        }
    });
    runFrames();
    EXPECT_EQ(SafariObjectsManager::Instance(), &registry);
    EXPECT_EQ(registry.GetStartPointMarker("Gate")->object().name(), "Gate");
    EXPECT_EQ(registry.GetStartPointMarker("gate"), nullptr);
    // Start and end markers are kept in separate lists, so a name known to one is unknown to the
    // other, and an unknown name gives null.
    EXPECT_EQ(registry.GetEndPointMarker("Gate"), nullptr);
    EXPECT_EQ(registry.GetMinimapSpawnPoint(), nullptr);
    Faults::take();
    registry.object().destroy();
    runFrames();
    // Instance() must not outlive the scene's object, or a later caller would be handed a
    // destroyed registry.
    EXPECT_EQ(SafariObjectsManager::Instance(), nullptr);
}

TEST_F(SafariMap, TheParkLoadsInDaylightOrInTheNightSceneAndThenItsMinimap) {
    std::vector<std::string> loaded;
    // Each scene is defined with a builder that does nothing but note its name. The name is
    // captured by copy because the loop variable is gone by the time the scene loads.
    for (const std::string name :
         {"Safari", "Safari_Night_scene", "Safari_Animals", "Safari_OpenWorld", "Safari_Traffic", "Safari_MiniMap"})
        SceneManager::define(name, [&loaded, name](Scene&) { loaded.push_back(name); });
    EXPECT_THAT(SafariMapLoader::GetScenes(),
                ElementsAre("Safari_Animals", "Safari_OpenWorld", "Safari_Traffic", "Safari", "Safari_MiniMap"));

    for (const LightMode light : {LightMode::Day, LightMode::Dusk, LightMode::Night}) {
        SCOPED_TRACE(static_cast<int>(light));
        loaded.clear();
        // The mode is set to something else in each round, so that Safari afterwards can only come
        // from LoadMap.
        ZivGameConstants::gameMode = GameMode::FREE_DRIVE;
        SafariMapLoader::LoadMap("home", light);
        // Loading starts after a delay: nothing has been built at 0.4 seconds, and all four scenes
        // have at 0.6. Dusk shares the night scene, and the minimap is left for its own call.
        runSeconds(0.4);
        EXPECT_TRUE(loaded.empty());
        runSeconds(0.2);
        EXPECT_EQ(ZivGameConstants::gameMode, GameMode::Safari);
        EXPECT_THAT(loaded, ElementsAre(light == LightMode::Day ? "Safari" : "Safari_Night_scene", "Safari_Animals",
                                        "Safari_OpenWorld", "Safari_Traffic"));
    }

    int minimaps = 0;
    const ScopedSubscription minimapsHeard(SafariMapLoader::onMiniMapLoaded, [&] { ++minimaps; });
    SafariMapLoader::LoadMiniMap();
    runFrames(2);
    // Another scene arriving later must not be taken for the minimap, so the count stays at one.
    SceneManager::loadAdditive("Safari_Animals");
    runFrames(2);
    EXPECT_EQ(minimaps, 1);
}

TEST_F(SafariMap, AParkThatCannotBeLoadedSaysSo) {
    int failures = 0, minimaps = 0;
    const ScopedSubscription failuresHeard(SafariMapLoader::onLoadFailed, [&] { ++failures; });
    const ScopedSubscription minimapsHeard(SafariMapLoader::onMiniMapLoaded, [&] { ++minimaps; });
    // No scene has been defined in this test, so both loads fail. Each raises onLoadFailed once,
    // and a failed minimap never raises onMiniMapLoaded.
    SafariMapLoader::LoadMap("home", LightMode::Day);
    runSeconds(1);
    EXPECT_EQ(failures, 1);
    SafariMapLoader::LoadMiniMap();
    runFrames(2);
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(minimaps, 0);
    Faults::take();
}

TEST_F(SafariMap, ASkippedCutsceneGivesTheCamerasBackOnceAndNeverCompletesAgain) {
    Object& mainCamera = Object::create("Main Camera");
    mainCamera.add<Camera>();
    // The camera carries the main camera tag, and the controller is given no other reference to
    // it.
    mainCamera.setTag(kMainCameraTag);
    Object& group = Object::create("Cutscene");
    group.setActive(false);
    int completions = 0;
    auto& cutscene = make<CutsceneController>([&](CutsceneController& c) {
        c.cutsceneGroup = group;
        c.duration = 5;
        c.onComplete = [&] { ++completions; };
    });
    runFrames();
    cutscene.PlayCutscene();
    runFrames(2);
    EXPECT_TRUE(group.activeSelf());
    EXPECT_FALSE(mainCamera.activeSelf());
    runSeconds(1);
    cutscene.SkipCutscene();
    EXPECT_FALSE(group.activeSelf());
    EXPECT_TRUE(mainCamera.activeSelf());
    // One second was played before the skip, so this runs past the five at which the cutscene
    // would have ended by itself. The count of one shows that the skip completed it and that the
    // old timer did not do so again.
    runSeconds(6);
    EXPECT_EQ(completions, 1);

    cutscene.PlayCutscene();
    // The same controller can be played again, and this time it completes by running its full five
    // seconds.
    runSeconds(5.5);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(mainCamera.activeSelf());
}

} // namespace
} // namespace kb
