/*
 * Drives a four-wheeled car over flat ground, a kerb and a slope, and compares its motion with
 * figures worked out by hand. The fixture builds the car above the ground; each test first lets it
 * settle under its brakes, then sets torques and steering for a stretch of time and reads the body
 * and wheels. Every test runs once for each wheel mass.
 */
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "support/engine_test.hpp"

namespace kb {
namespace {

/// A two-tonne car with the extreme tyre values that the game writes; the parameter is the wheels' mass.
class WheelTest : public EngineTest, public ::testing::WithParamInterface<float> {
protected:
    WheelTest() {
        ground.add<BoxCollider>(Vec3{2000, 2, 2000}, Vec3{0, -1, 0});
        car.setPosition({0, 0.55f, 0});
        car.add<BoxCollider>(Vec3{1.8f, 1.2f, 4.4f}, Vec3{0, 0.9f, 0});
        body.mass = 2000;
        body.centreOfMass = Vec3{0, 0.4f, 0.2f};
        for (const Vec3& hub :
             {Vec3{0.8f, 0.5f, 1.4f}, {-0.8f, 0.5f, 1.4f}, {0.8f, 0.5f, -1.4f}, {-0.8f, 0.5f, -1.4f}}) {
            // At rest the car's origin is at y 0: hubs 0.5 up and a radius of 0.4 leave each wheel
            // 0.1 below its hub, half the suspension's travel.
            auto& wheel = car.addChild("Wheel", hub).add<WheelCollider>();
            wheel.radius = 0.4f;
            wheel.mass = GetParam();
            wheel.suspensionDistance = 0.2f;
            wheel.suspensionSpring = {.spring = 25000, .damper = 1500};
            wheel.forwardFriction = {.extremumSlip = 2, .asymptoteSlip = 20, .asymptoteValue = 5000, .stiffness = 2};
            wheel.sidewaysFriction = {.asymptoteSlip = 2, .asymptoteValue = 7500, .stiffness = 200};
            wheels.push_back(&wheel);
        }
    }

    void drive(float motor, float brake, float steer, double duration) {
        for (WheelCollider* wheel : wheels) {
            wheel->motorTorque = motor;
            wheel->brakeTorque = brake;
        }
        // The first two wheels are the front pair, at z 1.4; the order of the hubs in the
        // constructor decides this.
        wheels[0]->steerAngle = wheels[1]->steerAngle = steer;
        runSeconds(duration);
    }

    static constexpr float kLocked = std::numeric_limits<float>::max();
    Object& ground = Object::create("Ground");
    Object& car = Object::create("Car");
    // Members are initialised in the order they are declared, so car must stay above body.
    RigidBody& body = car.add<RigidBody>();
    std::vector<WheelCollider*> wheels;
};

TEST_P(WheelTest, SettlesLevelAcceleratesAndBrakes) {
    drive(0, 1000, 0, 4);
    EXPECT_NEAR(car.position().y, 0, 0.005);
    EXPECT_GT(car.up().y, 0.99999f);

    drive(1000, 0, 0, 3);
    // Four wheels push with 1000 / 0.4 each for 3 s. A disc's spin resists like half its mass, so
    // four add twice one wheel's: 30000 / 2040 = 14.7 for light wheels, 30000 / 4000 = 7.5 for
    // heavy.
    const float expected = 3 * 4 * 1000 / 0.4f / (2000 + 2 * GetParam());
    EXPECT_NEAR(body.velocity().z, expected, 0.3);
    EXPECT_NEAR(wheels[2]->rpm(), expected / 0.4f * 60 / (2 * kPi), 10);
    EXPECT_EQ(&wheels[2]->groundHit()->collider->object(), &ground);

    drive(0, kLocked, 0, 0.2);
    EXPECT_EQ(wheels[0]->rpm(), 0);
    EXPECT_LT(wheels[0]->groundHit()->forwardSlip, -1);
    drive(0, kLocked, 0, 4);
    EXPECT_LT(body.speed(), 0.005);
    EXPECT_NEAR(car.position().x, 0, 0.05);
}

TEST_P(WheelTest, TurnsOnTheCircleOfItsSteering) {
    drive(0, 1000, 0, 2);
    drive(600, 0, 0, 1.5);
    drive(0, 0, 25, 1);
    // The axles are 2.8 apart, which gives about 6.0. Forward speed is the same all along the
    // car's middle line, so the body's will do for the rear axle's.
    const float rearAxleRadius = 2.8f / std::tan(25 * kDegToRad);
    EXPECT_NEAR(glm::dot(body.velocity(), car.forward()) / body.angularVelocity().y, rearAxleRadius, 0.2);
}

TEST_P(WheelTest, ClimbsAKerb) {
    // The kerb begins at z 6 and its top is at y 0.15; past z 9 the rear wheels, 1.4 behind, are
    // up too.
    Object::create("Pavement").add<BoxCollider>(Vec3{40, 0.3f, 200}, Vec3{0, 0, 106});
    drive(0, 1000, 0, 2);
    drive(800, 0, 0, 4);
    drive(0, 8000, 0, 5);
    EXPECT_GT(car.position().z, 9);
    EXPECT_NEAR(car.position().y, 0.15, 0.01);
}

TEST_P(WheelTest, StandsOnASlopeWithoutCreeping) {
    ground.setEulerAngles({10, 0, 8});
    car.setRotation(ground.rotation());
    for (const float brake : {kLocked, 1000.0f}) {
        drive(0, brake, 15, 8);
        const Vec3 parked = car.position();
        runSeconds(60);
        EXPECT_LT(glm::distance(car.position(), parked), 0.002);
    }
    // Let go, the car must roll, which shows that the brakes were holding it.
    drive(0, 0, 0, 2);
    EXPECT_GT(body.speed(), 1);
}

INSTANTIATE_TEST_SUITE_P(LightAndHeavyWheels, WheelTest, ::testing::Values(20.0f, 1000.0f));

} // namespace
} // namespace kb
