/*
 * Drives a bus along the city's roads with the throttle held and no steering input, and checks
 * what it does to the bus's damage. The start pose is taken from the road map, the level scene is
 * added beside the loaded town, and the level is then put into play by hand. From there runUntil
 * steps the game until a condition holds or its seconds run out.
 */
#include "game/level/loading/map_loader.hpp"
#include "game/level/props/breakable_object.hpp"
#include "kits/roads/road_map.hpp"
#include "support/fingers.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

/// The real bus on the real map, with the gas held down.
class CityDriving : public LevelTest {
protected:
    void loadCity(MapConfig config, LightMode mode) {
        MapLoader::LoadMap(config, mode);
        runFrames(3);
    }

    void driveFrom(MapConfig config, LightMode mode, const RoadPose& start) {
        // The scene is defined before the map is loaded and is then added to it, so the town stays
        // in place under the bus. The start pose is captured by value for when the scene is built.
        SceneManager::define("Drive", [=](Scene& scene) {
            scenes::addGameManager(scene, 1, start.pose())
                .allParkings.emplace_back(scene.add("Spot").add<MainParker>());
        });
        MapLoader::LoadMap(config, mode);
        SceneManager::loadAdditive("Drive");
        runSeconds(2);
        level().StartLevel();
        level().currentGameState = State::INGAME;
        car().StartVehicle();
        car().CarAccelForward(1);
    }

    // The damage figure starts at its maximum when nothing has been hit, so equality means
    // untouched.
    static bool isUnharmed() { return level().mCurrentDamage == level().maxDamage; }

    const RoadMap& map = RoadMap::named();
};

TEST_F(CityDriving, ABridgeCarriesTheBusOverTheRiverUnharmed) {
    const Polyline& lane = map.lanes[map.laneBetween("grand_3", "grand_4")].path;
    driveFrom(MapConfig::City2, LightMode::Day, lane.poseAt(0));
    // The bus must first have climbed above 3, so that reaching the lane's end afterwards counts
    // as a crossing of the bridge.
    ASSERT_TRUE(runUntil([&] { return car().object().position().y > 3; }, 30));
    photographScreen("city_bridge");
    ASSERT_TRUE(runUntil([&] { return lane.project(car().object().position()).along >= lane.length() - 1; }, 30));
    EXPECT_TRUE(isUnharmed());
}

TEST_F(CityDriving, AKerbAndALampPostCostNothingButAWallDoes) {
    loadCity(MapConfig::City1, LightMode::Night);
    const Place& place = *map.findPlace("bakery");
    // Of the breakables with a light, keeps those facing as the pavement does and standing 2 to 3
    // to the right of the kerbside line, then takes the nearest to the place. At least one must be
    // left, as the result is dereferenced.
    const auto lampPostByThePlace = [&] {
        std::vector<BreakableObject*> posts = findAllOfType<BreakableObject>();
        std::erase_if(posts, [&](const BreakableObject* post) {
            return !post->breakableLight || glm::dot(post->object().forward(), place.pavement.forward()) < 0.9f ||
                   std::abs(glm::dot(post->object().position() - place.kerbside.position, place.kerbside.right()) -
                            2.5f) > 0.5f;
        });
        return *std::ranges::min_element(posts, {}, [&](const BreakableObject* post) {
            return glm::distance(post->object().position(), place.kerbside.position);
        });
    };
    // The heading is turned 40 degrees from the kerb's and the start lies 12 back along it, so
    // driving straight on meets the post.
    const RoadPose atPost{flattened(lampPostByThePlace()->object().position()), place.kerbside.heading + 40};
    driveFrom(MapConfig::City1, LightMode::Night, atPost.moved(0, -12));
    // Looked up again because driveFrom has called LoadMap since the first search.
    const BreakableObject& post = *lampPostByThePlace();
    EXPECT_TRUE(post.breakableLight->activeSelf());
    photographScreen("city_night");

    ASSERT_TRUE(runUntil([&] { return post.isBroken(); }, 15));
    EXPECT_FALSE(post.breakableLight->activeSelf());
    EXPECT_TRUE(isUnharmed());
    // The throttle is still held after the post breaks, so the bus carries on over the pavement
    // towards the wall.
    EXPECT_TRUE(runUntil([&] { return !isUnharmed(); }, 5));
}

} // namespace
} // namespace kb
