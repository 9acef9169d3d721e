#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "kits/vehicle_ai/ai_driver.hpp"
#include "support/engine_test.hpp"

namespace kb {
namespace {

/// A car of 1.4 t on a plain, with the tyres that the game's cars have, and a route 100 m north and then 100 m east.
class AIDriverTest : public EngineTest {
protected:
    AIDriverTest() {
        ground.add<BoxCollider>(Vec3{2000, 2, 2000}, Vec3{0, -1, 0});
        car.setPosition({0, 0.45f, 0});
        car.add<BoxCollider>(Vec3{1.8f, 1.2f, 4.4f}, Vec3{0, 0.9f, 0});
        auto& body = car.add<RigidBody>();
        body.mass = 1400;
        body.centreOfMass = Vec3{0, 0.3f, 0};
        auto& drive = car.add<AIDriveSystem>();
        const Vec3 hubs[] = {{0.8f, 0.45f, 1.4f}, {-0.8f, 0.45f, 1.4f}, {0.8f, 0.45f, -1.4f}, {-0.8f, 0.45f, -1.4f}};
        for (size_t i = 0; i < 4; ++i) {
            auto& wheel = car.addChild("Wheel", hubs[i]).add<WheelCollider>();
            wheel.radius = 0.35f;
            wheel.suspensionDistance = 0.2f;
            wheel.suspensionSpring = {.spring = 30000, .damper = 2500};
            wheel.forwardFriction = {.extremumSlip = 2, .asymptoteSlip = 20, .asymptoteValue = 5000, .stiffness = 2};
            wheel.sidewaysFriction = {.asymptoteSlip = 2, .asymptoteValue = 7500, .stiffness = 200};
            drive.wheels[i] = wheel;
        }
        settings->topSpeed = 14;
        drive.vehicleSettings = settings;
        auto points = std::make_shared<std::vector<Vec3>>();
        for (float z = 5; z <= 100; z += 5) points->push_back({0, 0, z});
        for (float x = 5; x <= 100; x += 5) points->push_back({x, 0, 100});
        driver.route = points;
        driver.settings.obstacles = layerBit(kObstacleLayer);
    }

    /// Drives until the car is within 6 m of the route's end, or the time is up; the fastest speed seen.
    float driveToTheEnd(double seconds) {
        float fastest = 0;
        const bool arrived = runUntil(
            [&] {
                fastest = std::max(fastest, car.get<RigidBody>()->speed());
                return glm::length(flattened(car.position() - Vec3{100, 0, 100})) < 6;
            },
            seconds);
        EXPECT_TRUE(arrived) << "stopped at " << car.position().x << ", " << car.position().z;
        return fastest;
    }

    /// A car's box in the lane, halfway along the first leg.
    Object& park() {
        Object& parked = Object::create("Parked");
        parked.setPosition({0, 0, 50});
        parked.setLayer(kObstacleLayer);
        parked.add<BoxCollider>(Vec3{2, 1.5f, 4.5f}, Vec3{0, 0.75f, 0});
        return parked;
    }

    static constexpr int kObstacleLayer = 7;
    Object& ground = Object::create("Ground");
    Object& car = Object::create("Suspect");
    std::shared_ptr<AIVehicleSettings> settings = std::make_shared<AIVehicleSettings>();
    AIDriver& driver = car.add<AIDriver>();
};

TEST_F(AIDriverTest, HoldsStillUntilStartedThenTakesTheBendWithinItsTopSpeed) {
    runSeconds(2);
    EXPECT_LT(glm::length(car.position() - Vec3{0, 0, 0}), 0.3f);
    driver.StartDriving();
    const float fastest = driveToTheEnd(40);
    EXPECT_GT(fastest, 10);
    EXPECT_LT(fastest, settings->topSpeed + 0.5f);
    // A zone lowers the shared top speed, and the car keeps to the new one.
    settings->topSpeed = 5;
    runSeconds(2);
    EXPECT_LT(car.get<RigidBody>()->speed(), 5.5f);
    driver.StopDriving();
    runSeconds(4);
    EXPECT_LT(car.get<RigidBody>()->speed(), 0.1f);
}

TEST_F(AIDriverTest, BacksOutOfASpinAndFindsItsRoute) {
    // Facing south-west, away from its route, as a car that a ram has spun round.
    car.setRotation(angleAxis(-150, kUp));
    runSeconds(1);
    driver.StartDriving();
    driveToTheEnd(60);
}

TEST_F(AIDriverTest, StopsShortOfWhatIsInItsLaneAndGoesOnOnceItHasGone) {
    Object& parked = park();
    driver.StartDriving();
    runSeconds(10);
    EXPECT_LT(car.position().z, 50 - 2.25f - 2.2f);
    EXPECT_GT(car.position().z, 30);
    EXPECT_LT(car.get<RigidBody>()->speed(), 0.3f);
    parked.destroyNow();
    driveToTheEnd(40);
}

/// A car that stays where it stopped, such as a police car that has given up the chase, holds it up for a while and
/// then is driven round, a lane's width aside.
TEST_F(AIDriverTest, GoesRoundWhatStaysInItsLane) {
    park();
    driver.StartDriving();
    driveToTheEnd(60);
}

} // namespace
} // namespace kb
