/*
 * Checks the traffic of a level: signals and the rules around them, cars that follow routes,
 * parked cars, pedestrians and the spawners that fill the streets. Most tests lay a straight road
 * along +z, place trigger lines or zones on it and run the simulation until something passes a
 * given z. The player's car matters too, since some traffic waits for it, stops behind it or moves
 * only when it is near. Times and places are chosen on either side of a change, so the checks
 * depend on order and not on exact frames.
 */
#include "engine/core/resources.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/loading/level_lighting.hpp"
#include "game/level/props/world_props.hpp"
#include "game/level/traffic/ai_routes.hpp"
#include "game/level/traffic/ai_skidmarks.hpp"
#include "game/level/traffic/level_ai_cars.hpp"
#include "game/level/traffic/pedestrians.hpp"
#include "game/level/traffic/smart_ai_car.hpp"
#include "game/level/traffic/traffic_config.hpp"
#include "game/level/traffic/traffic_lights.hpp"
#include "kits/paths/path_follower.hpp"
#include "kits/traffic/traffic_car.hpp"
#include "scenes/level/traffic/traffic.hpp"
#include "scenes/level/traffic/traffic_models.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Type = TrafficLightTypes;

class LevelTraffic : public LevelTest {
protected:
    /// A trigger across the way of whatever drives along +z there.
    static Object& addLine(Vec3 position, float heading = 0) {
        Object& line = Object::create("Line");
        // The box is 16 long on its own z axis, so it is turned a quarter to lie across the
        // heading. Raising it by one puts its lower edge on the ground, as it is 2 high.
        line.setPose({position + kUp, angleAxis(heading - 90, kUp)});
        line.add<BoxCollider>(Vec3{0.4f, 2, 16}).setTrigger(true);
        return line;
    }

    // The heading is the direction of travel that the judge looks for; 180 makes it face cars that
    // come the other way.
    static TrafficLightTrigger& addJudge(Type type, float z, float heading = 0) {
        auto& judge = addLine(kForward * z, heading).add<TrafficLightTrigger>();
        judge.lightType = type;
        return judge;
    }

    static SAICSmartAICar& addAiCar(const std::vector<Vec3>& route) {
        return scenes::addAiCar(Object::create("Cars"), Polyline(route), 0).require<SAICSmartAICar>();
    }
    /// A trigger box where the cars that drive in slow to `targetSpeed`.
    static void addBrakeZone(Vec3 size, Vec3 centre, float targetSpeed) {
        Object& zone = Object::create("Zone");
        zone.add<BoxCollider>(size, centre).setTrigger(true);
        zone.add<SAICBrakeZone>().targetSpeed = targetSpeed;
    }

    static float zOf(const Component& part) { return part.object().position().z; }

    // The accelerator is still down on return, so the car keeps going until something stops it.
    // The result is false if z is not reached in time, which is why it may not be ignored.
    [[nodiscard]] bool driveTo(float z) {
        car().StartVehicle();
        car().CarAccelForward(1);
        return runUntil([&] { return zOf(car()) > z; });
    }
};

TEST_F(LevelTraffic, OnlyEnteringARedPhaseFromItsSideCountsAsABrokenRule) {
    startLevel();
    int judged = 0;
    const auto watch = [&](TrafficLightTrigger& judge) { judge.SignalDone.subscribe(&judge, [&] { ++judged; }); };
    // Three judges are watched but only two report, because the one at 25 faces the other way. A
    // report alone is not a broken rule: the count is still zero at 60.
    watch(addJudge(Type::Green, 15));
    watch(addJudge(Type::Yellow, 20));
    watch(addJudge(Type::Red, 25, 180));
    TrafficLightTrigger &late = addJudge(Type::Red, 30), &quiet = addJudge(Type::Red, 40);
    runSeconds(3);
    late.object().setActive(false);
    // This judge is marked as done beforehand, so passing it on red costs nothing.
    quiet.setSignalDone();
    ASSERT_TRUE(driveTo(30));
    // The judge appears with the vehicle already inside it. That is not an entry from its side, so
    // it does not count.
    late.object().setActive(true); // under the bus
    // This is the plain case: a red light ahead, entered from the right side, and the count goes
    // up by one.
    addJudge(Type::Red, 90);
    ASSERT_TRUE(driveTo(60));
    EXPECT_EQ(judged, 2);
    EXPECT_EQ(CurrentTrafficRulesBrokenCount.get(), 0);
    ASSERT_TRUE(driveTo(95));
    EXPECT_EQ(CurrentTrafficRulesBrokenCount.get(), 1);
}

TEST_F(LevelTraffic, ALightOnItsOwnStepsThroughItsPhases) {
    auto& light = Object::create("Light").add<TrafficLightSystem>();
    Object &green = light.object().addChild("Green"), &red = light.object().addChild("Red");
    // One round lasts 3 seconds, green to 2 and red to 3. The checks at 1.2, 2.4 and 3.6 seconds
    // therefore find green, red and green again.
    light.TrafficLights = {{Type::Green, 2, green}, {Type::Red, 1, red}};
    // The subscribers only switch their own phase on; switching the other one off is left to the
    // light.
    light.OnGreenLightActive.subscribe(&light, [&] { green.setActive(true); });
    light.OnRedLightActive.subscribe(&light, [&] { red.setActive(true); });
    for (const bool isGreen : {true, false, true}) {
        runSeconds(1.2);
        EXPECT_EQ(green.activeSelf(), isGreen);
        EXPECT_EQ(red.activeSelf(), !isGreen);
    }
}

TEST_F(LevelTraffic, AJunctionsLightsTakeTurnsAndOneThatIsMissingIsLeftOut) {
    auto& junction = Object::create("Junction").add<TrafficLightsGroupManager>();
    const auto addLight = [&] {
        auto& light = junction.object().addChild("Light").add<TrafficLightSystem>();
        for (const Type type : {Type::Green, Type::Yellow, Type::Red})
            light.TrafficLights.push_back({type, 0, light.object().addChild("Phase")});
        return &light;
    };
    const std::array lights{addLight(), addLight()};
    // The list holds an object that is not a light and an empty entry between the two real ones.
    // Neither may cause a fault or take a turn, or the sequence below would shift.
    junction.TrafficLights = {lights[0]->object(), Object::create("Not A Light"), {}, lights[1]->object()};
    junction.GreenLightTime = 2;
    junction.YellowLightTime = 1;
    const auto shown = [&] {
        // One letter is added for each phase that is showing, so a light with two phases lit, or
        // none, changes the length and fails the comparison.
        std::string out;
        for (const TrafficLightSystem* light : lights) {
            for (const LightOptions& phase : light->TrafficLights)
                if (phase.lightParentObj->activeSelf()) out += "GYR"[static_cast<int>(phase._lightType)];
        }
        return out;
    };
    runSeconds(1);
    // A full round is 6 seconds, 2 of green and 1 of yellow for each light. The samples at 1, 2.5,
    // 4, 5.5 and 7 seconds fall inside the successive phases, and the last is the first phase
    // again.
    for (const char* expected : {"GR", "YR", "RG", "RY", "GR"}) {
        EXPECT_EQ(shown(), expected) << "at " << Time::time() << " s";
        runSeconds(1.5);
    }
}

TEST_F(LevelTraffic, ARedLightReleasesEveryCarThatItStopped) {
    startLevel();
    for (const bool isForAnyCar : {false, true}) {
        // The two rounds stand 40 apart, so the cars and the line of one do not meet those of the
        // other. The line reaches 8 to each side and so covers all three lanes.
        const float x = isForAnyCar ? 20 : -20;
        Object& red = addLine({x, 0, 25});
        if (isForAnyCar)
            red.add<AICarFollowTrafficSignal>();
        else
            red.add<SmartAICarsFollowTrafficSignal>();
        SAICSmartAICar &first = addAiCar({{x - 5, 0, 5}, {x - 5, 0, 90}}), &second = addAiCar({{x, 0, 0}, {x, 0, 90}}),
                       &retired = addAiCar({{x + 5, 0, 0}, {x + 5, 0, 90}});
        runSeconds(12);
        for (const SAICSmartAICar* held : {&first, &second, &retired}) EXPECT_NEAR(zOf(*held), 23, 2);
        // This car is retired while it is held. When the light goes, AICarFollowTrafficSignal
        // enables it again all the same, while SmartAICarsFollowTrafficSignal leaves it disabled.
        retired.isActive = false;
        red.setActive(false);
        runSeconds(5);
        EXPECT_GT(std::min(zOf(first), zOf(second)), 30);
        EXPECT_EQ(retired.enabled(), isForAnyCar);
    }
}

TEST_F(LevelTraffic, AnAiCarWaitsForThePlayerThenDrivesItsRouteRoundACornerAndStops) {
    // The light mode is chosen before the level and the car exist, and the headlights are checked
    // against it.
    LevelLighting::Mode = LightMode::Night;
    startLevel();
    const Polyline route = roundCorners({{10, 0, 80}, {10, 0, 140}, {70, 0, 140}}, 12);
    SAICSmartAICar& ai = addAiCar(route.points());
    runSeconds(3);
    EXPECT_NEAR(zOf(ai), 80, 0.1f);
    EXPECT_TRUE(ai.Headlights->activeSelf());
    ASSERT_TRUE(driveTo(40));
    // driveTo leaves the accelerator down, so the player is stopped here once its approach has set
    // the other car going.
    level().stopCar();
    float strayed = 0;
    int topGear = 0;
    // The condition also does the measuring: it runs again and again during the drive, so strayed
    // and topGear keep the worst values of the whole route and not just the last ones.
    ASSERT_TRUE(runUntil([&] {
        strayed = std::max(strayed, route.project(ai.object().position()).distance);
        topGear = std::max(topGear, ai.currentGear);
        return ai.lap == 1 && !ai.enabled();
    }));
    EXPECT_LT(strayed, 1.5f);
    EXPECT_EQ(topGear, 1);
}

TEST_F(LevelTraffic, AnAiCarSlowsInABrakeZoneSteersFromWhatItSeesAndStopsBehindThePlayer) {
    startLevel();
    SAICSmartAICar& ai = addAiCar({{20, 0, 0}, {20, 0, 200}});
    // The zone covers z 50 to 110, so the car is measured at 45, before it, and at 100, well
    // inside it.
    addBrakeZone(Vec3{10, 4, 60}, Vec3{20, 0, 80}, 8);
    // The wall's near face is at x = 22, to the right of the car's line at 20, so steering away
    // from it means a negative steer.
    Object::create("Wall").add<BoxCollider>(Vec3{1, 3, 10}, Vec3{22.5f, 1, 135});
    ai.obstacleLayers = kAllLayers;
    // This car starts 30 behind the player, who does not move in this test. Its route goes on to
    // 50, so stopping near -12 is due to the player and not to the end of the route.
    const SAICSmartAICar& follower = addAiCar({{0, 0, -30}, {0, 0, 50}});

    ASSERT_TRUE(runUntil([&] { return zOf(ai) > 45; }));
    EXPECT_GT(ai.speed, 18);
    ASSERT_TRUE(runUntil([&] { return zOf(ai) > 100; }));
    EXPECT_LT(ai.speed, 14);
    ASSERT_TRUE(runUntil([&] { return ai.raycasting; }));
    EXPECT_LT(ai.newInputSteer, 0);
    EXPECT_NEAR(zOf(follower), -12, 2);
}

TEST_F(LevelTraffic, AnAiCarSmokesItsTyresAndMarksTheRoadWhileItBrakesHardAndNotOnceItIsHeld) {
    startLevel();
    SAICSmartAICar& ai = addAiCar({{20, 0, 0}, {20, 0, 300}});
    // The second car is there so that finding a single SAICSkidmarks shows that the cars share it.
    addAiCar({{-40, 0, 0}, {-40, 0, 10}});
    // The zone begins at z = 80 with a very low target speed, so the car arrives fast and has to
    // brake hard.
    addBrakeZone(Vec3{10, 4, 200}, Vec3{20, 0, 180}, 1);
    runFrames();
    // The scene holds one mesh of marks for all its cars, bare until a tyre slides.
    const std::vector<SAICSkidmarks*> marks = findAllOfType<SAICSkidmarks>();
    ASSERT_EQ(marks.size(), 1u);
    const MeshRenderer& rubber = marks[0]->object().require<MeshRenderer>();
    EXPECT_EQ(rubber.mesh()->triangleCount(), 0);
    const std::vector<ParticleSystem*> smoke = ai.object().getAllInChildren<ParticleSystem>();
    ASSERT_EQ(smoke.size(), 4u);
    const auto smoking = [&] {
        return std::ranges::count_if(
            smoke, [](const ParticleSystem* puffs) { return puffs->emissionEnabled && puffs->isEmitting(); });
    };
    EXPECT_EQ(smoking(), 0);
    ASSERT_TRUE(runUntil([&] { return ai.inBrakeZone && smoking() > 0; }));
    EXPECT_GT(ai.brakeInput, 0.5f);
    runFrames(3);
    // Its smoke is born moving with the tyres that slide, and only then left behind on the road.
    int young = 0;
    // A particle's age is its lifetime less what remains. Only puffs up to 0.04 seconds old are
    // checked, because older ones have had time to slow down.
    for (ParticleSystem* puffs : smoke)
        for (const Particle& puff : puffs->particles()) {
            if (puff.lifetime - puff.remaining > 0.04f) continue;
            ++young;
            EXPECT_GT(puff.velocity.z, 0.6f * ai._rigidBody()->velocity().z);
        }
    // Without this count the loop above would also pass if no young puff had been found.
    EXPECT_GT(young, 0);
    EXPECT_GT(rubber.mesh()->triangleCount(), 0);
    EXPECT_LT(rubber.mesh()->bounds().min.y, 0.1f);
    EXPECT_NEAR(rubber.mesh()->bounds().centre().x, 20, 1.5f);
    // Disabling the controller stands for a car that is being held, and its smoke has to stop with
    // it.
    ai.setEnabled(false);
    runFrames(2);
    EXPECT_EQ(smoking(), 0);
}

TEST_F(LevelTraffic, AnAiCarTakesARouteAsSoonAsThereIsOne) {
    SAICSmartAICar& ai = addAiCar({{0, 0, 0}, {0, 0, 50}});
    ai.object().add<RandomRouteDetector>();
    // No tagged route exists during this second, so the detector must keep looking and not give up
    // after its first try.
    runSeconds(1);
    auto& route = Object::create("Route").add<SAICWaypointsContainer>();
    route.object().setTag(AI_PathTag);
    runSeconds(0.3);
    EXPECT_EQ(ai.waypointsContainer.get(), &route);
}

TEST_F(LevelTraffic, SkidMarksJoinUpAndTheOldestAreDropped) {
    auto& marks = Object::create("Marks").add<SAICSkidmarks>();
    const Mesh& mesh = *marks.object().require<MeshRenderer>().mesh();
    int last = -1;
    // Each mark is linked to the one before by the index that the last call returned, and -1
    // starts a new trail. The index also gives the place, so the marks run along z.
    const auto skid = [&](int count) {
        while (count-- > 0) last = marks.AddSkidMark(kForward * static_cast<float>(last), kUp, 2, last);
        runFrames();
    };
    skid(3);
    // Three marks make two joined strips, each of two triangles.
    EXPECT_EQ(mesh.triangleCount(), 4);
    EXPECT_NEAR(mesh.bounds().size().x, marks.markWidth, 1e-4f);
    skid(2000);
    // Over two thousand marks have been asked for by now. The mesh stays shorter than 1024 because
    // the oldest ones give up their place.
    EXPECT_LT(mesh.bounds().size().z, 1024);
    // A mark with negative intensity is refused and returns -1, so a later mark given that index
    // begins a new trail.
    EXPECT_EQ(marks.AddSkidMark({}, kUp, -1, last), -1);
}

TEST_F(LevelTraffic, APathCarPullsAwayThenSlowsForATightBendWithItsWheelsTurned) {
    Object& object = Object::create("Car");
    auto& path = object.add<PathFollower>();
    // The long straight lets the car reach its full pace, and the corners near z = 215 are only 15
    // apart.
    path.waypoints = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 215}, {15, 0, 215}, {15, 0, 200}, {15, 0, 0}};
    auto& driver = object.add<AIController>();
    driver.time = 20;
    driver.wheels = {object.addChild("Wheel")};
    runSeconds(0.1);
    // The duration is the time for the whole path, so a larger one means a slower car. It starts
    // above 200, falls to the 20 asked for, and rises past 22 at the bend.
    EXPECT_GT(path.duration(), 200);
    ASSERT_TRUE(runUntil([&] { return path.duration() == 20; }, 10));
    ASSERT_TRUE(runUntil([&] { return path.duration() > 22; }, 20));
    EXPECT_GT(zOf(path), 190);
    // deltaAngle is needed because Euler angles wrap: a wheel turned 10 degrees to the left may
    // read 350.
    EXPECT_GT(std::abs(deltaAngle(0, driver.wheels[0]->localEulerAngles().y)), 10);
}

TEST_F(LevelTraffic, AStopZoneHaltsATownCarForGood) {
    const RoadMap& map = RoadMap::named();
    const int lane = map.laneBetween("depot_turn", "works_4");
    auto& townCar = scenes::townCars().front().prefab.instantiate().require<TrafficCar>();
    townCar.object().setActive(false);
    ASSERT_TRUE(townCar.enter(std::make_shared<TrafficNetwork>(map, 0), lane, 10));
    const RoadPose stop = map.lanes[lane].path.poseAt(50);
    // The zone lies 50 along the lane and takes the lane's heading there, so it crosses the way of
    // a car that enters at 10.
    addLine(stop.position, stop.heading).add<AICarFollowSigns>();
    runSeconds(20);
    EXPECT_GT(townCar.secondsStanding(), 5);
    EXPECT_LT(glm::distance(townCar.object().position(), stop.position), 15);
}

TEST_F(LevelTraffic, ParkedCarsAreSwappedAndPaintedAndHiddenOnASmallDevice) {
    startLevel();
    const MaterialPtr red = Material::lit(), spare = Material::lit();
    // The prefab wears the spare material but lists red first, so finding red on the parked car
    // shows that it was repainted.
    Object::create("Cars").add<ParkedCarsContainer>().allCars = {Template("Saloon", [&](Object& root) {
        auto& colours = root.add<AiColorSwitch>();
        colours.body = root.add<MeshRenderer>(cubeMesh(), spare);
        colours.myMaterials = {red, spare};
    })};
    for (const int memory : {4000, 2047}) {
        services.device().setSystemMemoryMb(memory);
        auto& spot = Object::create("Parked Cars 1").add<GenerateRandomCars>();
        spot.myCar = spot.object().addChild("Placeholder");
        runFrames(2);
        // The new car takes the placeholder's place and does not join it, and myCar then points to
        // the new one, as the placeholder has no renderer.
        ASSERT_EQ(spot.object().childCount(), 1);
        EXPECT_EQ(spot.myCar->require<MeshRenderer>().materials.front(), red);
        // With 2047 MB the spot is hidden, though its car has been made and painted as usual.
        EXPECT_EQ(spot.object().activeSelf(), memory > 2047);
    }
}

TEST_F(LevelTraffic, PedestriansWalkTheirLoopsOnlyWhileThePlayerIsNear) {
    // The controller, its prefabs and both paths are set up while the scene is built. One path is
    // near the player's start and the other begins at 150.
    startLevel(1, 1, [](Scene& scene, GameManager&) {
        auto& controller = scene.add("People").add<SmartPedestrianController>();
        controller.pedestrianPrefabs = scenes::strollers();
        controller.pedestrianParent = controller.object();
        for (const float z : {20.f, 150.f}) {
            controller.object().addChild("Point").addChild("Path").add<SAICWaypointsContainer>().waypoints = {
                {10, 0, z}, {10, 0, z + 8}};
        }
    });
    Object& people = *findObject("People");
    const auto &near = *people.child(0).getInChildren<SmartPedestrian>(),
               &far = *people.child(1).getInChildren<SmartPedestrian>();
    ASSERT_TRUE(runUntil([&] { return zOf(near) > 26; }, 10));
    ASSERT_TRUE(runUntil([&] { return zOf(near) < 22; }, 10));
    // The distant pedestrian has not moved at all, and its first child is hidden, while the near
    // one has gone up its path and back.
    EXPECT_EQ(zOf(far), 150);
    EXPECT_FALSE(far.object().child(0).activeSelf());
    // At 90 the player is 60 from the second path, which is close enough to show that pedestrian
    // and set it walking.
    ASSERT_TRUE(driveTo(90));
    EXPECT_GT(zOf(far), 150.5f);
    EXPECT_TRUE(far.object().child(0).activeSelf());
}

TEST_F(LevelTraffic, TheOlderWalkerIsSentOnByNumberedTriggers) {
    auto& walker = Object::create("Walker").add<pedestrianNew>();
    walker.object().add<SphereCollider>();
    auto& body = walker.object().add<RigidBody>();
    // Gravity is off because there is no ground under the walker, and the drag keeps its speed
    // down.
    body.useGravity = false;
    body.mass = 20;
    body.drag = 4;
    for (const auto& [name, z] : {std::pair{"1", 6.f}, std::pair{"2", 12.f}}) {
        // addLine raises a line by one, so -1 brings its centre to the height of the walker.
        Object& way = addLine({0, -1, z});
        way.setName(name);
        way.setTag("way");
        walker.waypoints.emplace_back(way);
    }
    ASSERT_TRUE(runUntil([&] { return walker.currentWaypoint == 1; }));
    // After the second trigger the count returns to 0, so the waypoints form a loop. The walker's
    // z shows that it really got there.
    ASSERT_TRUE(runUntil([&] { return walker.currentWaypoint == 0; }));
    EXPECT_GT(zOf(walker), 11);
}

TEST_F(LevelTraffic, OnlyTheLessonsListedWithTrafficGetItAndItRidesOnTheCamera) {
    // Lessons 1 and 7 have no traffic and lesson 25 has. The same scene code runs for all three,
    // so the difference comes from the lesson.
    for (const auto& [number, hasTraffic] : {std::pair{1, false}, {7, false}, {25, true}}) {
        loadLevel(number, 1, [](Scene& scene, GameManager&) { scenes::addTraffic(scene); });
        runSeconds(1.5);
        const auto spawners = findAllOfType<TrafficSpawner>();
        ASSERT_EQ(spawners.size(), hasTraffic ? 1 : 0) << number;
        if (hasTraffic) {
            EXPECT_EQ(spawners[0]->object().parent()->name(), "Main Camera");
        }
    }
}

TEST_F(LevelTraffic, DensitiesAndThePanelDecideTheNextSpawner) {
    // With the pedestrian settings gone, Initialise must not call back, and a request for spawners
    // must quietly make none.
    Resources::remove<TrafficConfigLevels>(Traffic::kPedestrianConfig);
    Traffic::Initialise([] { FAIL(); });
    Traffic::LoadAllTrafficSpawner();
    EXPECT_FALSE(findOfType<TrafficSpawner>());

    scenes::registerTraffic();
    auto& panel = Object::create("Panel").add<TrafficConfigPanel>();
    for (auto* field : {&panel.TotalCarsInPool, &panel.TotalCarsActive, &panel.TotalPedInPool, &panel.TotalPedActive})
        *field = Object::create("Field").add<ui::TextInput>();
    runFrames();
    // The panel has filled in its fields by now, so this is the configured number, kept to compare
    // with the spawner's.
    const int active = std::stoi(panel.TotalCarsActive->text());
    panel.TotalCarsInPool->onEndEdit.raise("5");
    // Text that is not a number is ignored and the earlier value stays, while the 5 above is taken
    // over as the size of the pool.
    panel.TotalCarsActive->onEndEdit.raise("many");

    // With the pedestrians at NONE neither call makes a spawner for them, so the only one found is
    // for cars. Of the two scenes whose names begin alike, it goes into ITS.
    Traffic::SetPedestrianTrafficLevel(Traffic::Level::NONE);
    SceneManager::create("ITS_Washington");
    SceneManager::create("ITS");
    Traffic::LoadPedestrianTrafficSpawner();
    Traffic::LoadAllTrafficSpawner();
    const auto spawners = findAllOfType<TrafficSpawner>();
    ASSERT_EQ(spawners.size(), 1);
    EXPECT_EQ(spawners[0]->object().scene().name(), "ITS");
    EXPECT_EQ(spawners[0]->poolSize, 5);
    EXPECT_EQ(spawners[0]->activeCount, active);
    EXPECT_EQ(spawners[0]->entries.size(), scenes::townCars().size());
}

} // namespace
} // namespace kb
