#include "engine/core/scene.hpp"
#include "game/data/saved.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/trips/trip_loader.hpp"
#include "game/events/trips/trip_run.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/map_loader.hpp"
#include "support/game_data_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using TripLoading = GameDataTest;

/// A stand-in for the open world, with the two stagings a ride hides, and for a ride's level.
void defineScenes() {
    SceneManager::define(MapLoader::kSceneName, [](Scene& scene) {
        scene.add("Stagings");
        scene.add("Static staging");
    });
    SceneManager::define("Loading", [](Scene&) {});
    SceneManager::define("Ride_Test", [](Scene& scene) { scene.add("Ride"); });
    SceneManager::define(LevelDataManager::kOpenWorldLightsScene, [](Scene&) {});
}

TEST_F(TripLoading, BeginCountsTheStartAndClearsTheLastRidesRulesAndDamage) {
    defineScenes();
    store::write<int>("trafficRulesBroken", 40, Flush::Now);
    specialEventState().TrafficRulesBrokenForCurrentPassengerMission = 2;
    specialEventState().PassengerMissionTrafficRulesBroken = specialEventState().PassengerMissionDamaged = true;

    TripLoader::begin("premium_trip", "nooftimespremiumplayed");
    EXPECT_EQ(store::read<int>("nooftimespremiumplayed", 0), 1);
    EXPECT_FALSE(store::has("trafficRulesBroken"));
    EXPECT_EQ(specialEventState().TrafficRulesBrokenForCurrentPassengerMission, 0);
    EXPECT_FALSE(specialEventState().PassengerMissionTrafficRulesBroken || specialEventState().PassengerMissionDamaged);
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::PREMIUM_TRIP);
    EXPECT_EQ(specialEventState().eventForAds, &levelKind(SPECIAL_EVENT_SUB_TYPE::PREMIUM_TRIP));
    TripLoader::begin("premium_trip", "nooftimespremiumplayed");
    EXPECT_EQ(store::read<int>("nooftimespremiumplayed", 0), 2);
    ResetSpecialEventSubType();
}

TEST_F(TripLoading, TheStagingsHideOnlyOnceTheLevelAndTheLightsAreIn) {
    defineScenes();
    // The lights come with the level's own manager; here they come late, to show that the loader waits for them.
    TripLoader::loadLevel("Ride_Test");
    EXPECT_TRUE(TripLoader::isLoading());
    runSeconds(0.5);
    ASSERT_TRUE(SceneManager::isLoaded("Ride_Test"));
    const Ref<Object> stagings = findObject("Stagings"), staticStaging = findObject("Static staging");
    ASSERT_TRUE(stagings && staticStaging);
    EXPECT_TRUE(stagings->activeSelf());
    EXPECT_TRUE(TripLoader::isLoading());

    store::write<int>("isplayingaSpecialPassengerevent", 1, Flush::Now);
    SceneManager::loadAdditive(LevelDataManager::kOpenWorldLightsScene);
    runFrames(2);
    EXPECT_FALSE(TripLoader::isLoading());
    EXPECT_FALSE(stagings->activeSelf());
    EXPECT_FALSE(staticStaging->activeSelf());
    EXPECT_EQ(store::read<int>("timesspecialeventplayed", 0), 1);
    EXPECT_EQ(gameMode.get(), GameMode::FREE_DRIVE);
    // The ride counts as under way a little later.
    EXPECT_EQ(store::read<int>("isplayingaSpecialPassengerevent", -1), 1);
    runSeconds(3.1);
    EXPECT_EQ(store::read<int>("isplayingaSpecialPassengerevent", -1), 0);
}

TEST_F(TripLoading, ASavedPassengerIndexNamingNoneReadsTheFirst) {
    EXPECT_EQ(TripLoader::keyOf("premiumtripcharcters", 3, 2), "premiumtripcharcters32");
    struct Case {
        int saved, count, index;
    };
    for (const Case& c : {Case{1, 3, 1}, {2, 3, 2}, {3, 3, 0}, {-1, 3, 0}, {0, 0, 0}}) {
        store::write<int>("premiumtripcharcters32", c.saved, Flush::Now);
        EXPECT_EQ(TripLoader::savedIndex("premiumtripcharcters", 3, 2, c.count), c.index)
            << c.saved << " of " << c.count;
    }
    store::erase("premiumtripcharcters32");
    EXPECT_EQ(TripLoader::savedIndex("premiumtripcharcters", 3, 2, 3), 0);
}

/// A trip's run goes with the level it was made in, but not the run of a trip started from that level's results,
/// whose level comes after it; asked between trips, a run is a fresh one.
TEST(TripRunTest, ARunGoesWithItsLevelButNotARunStartedSince) {
    struct Run {
        int stops = 0;
    };
    using Runs = TripRun<Run>;
    Runs::start();
    Runs::current().stops = 3;
    auto level = std::make_unique<Runs::Lease>();
    Runs::start();
    EXPECT_EQ(Runs::current().stops, 0);
    Runs::current().stops = 1;
    level.reset();
    EXPECT_EQ(Runs::current().stops, 1);
    {
        const Runs::Lease again;
        Runs::current().stops = 2;
    }
    EXPECT_EQ(Runs::find(), nullptr);
    EXPECT_EQ(Runs::current().stops, 0);
}

} // namespace
} // namespace kb
