/*
 * Spawns cars from the fleet on the fixture's flat road, drives them by pedal, steering and gear
 * calls, and checks speed, position, lights and sounds against bounds. Inputs stay as last set
 * while frames run, so each phase of a test starts from the motion and pedals the one before it
 * left. forwardSpeed() is in metres a second, while car->speed and the limits in carSetting are in
 * the game's own unit, reached by multiplying with kSpeedUnitsPerMps. The parameterised suite at
 * the end puts the catalogue through one fixed course.
 */
#include "game/vehicle/driving_test.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/time.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/car_door_controller.hpp"
#include "support/scoped.hpp"

namespace kb {
namespace {

using HandlingTest = DrivingTest;

TEST_F(HandlingTest, GasClimbsThroughTheGearsToTheSpeedLimit) {
    spawn();
    car->ToggleVehicleAudio(true);
    pedals(1, 0);
    const float idlePitch = car->carSounds.HighEngine->pitch;
    int gear = 0;
    double lastShift = -1;
    float fastest = 0;
    for (int frame = 0; frame < 30 * 30; ++frame) {
        runFrames();
        fastest = std::max(fastest, car->speed);
        if (car->currentGear == gear) continue;
        // The expected gear goes up by one at each change, so a skipped gear or a shift down fails
        // here.
        EXPECT_EQ(car->currentGear, ++gear);
        // exchange() hands back the time of the previous shift while storing this one. Starting
        // from -1 lets the first shift pass at any time from 0 on.
        EXPECT_GE(Time::time() - std::exchange(lastShift, Time::time()), 1);
    }
    EXPECT_EQ(gear, 5);
    EXPECT_NEAR(car->speed, car->carSetting.LimitForwardSpeed, 0.5);
    // Taken from every frame, so an overshoot that has died away by the end still counts.
    EXPECT_LT(fastest, car->carSetting.LimitForwardSpeed + 0.5);
    EXPECT_GT(car->carSounds.HighEngine->pitch, idlePitch + 1);
    EXPECT_TRUE(car->carSounds.HighEngine->isPlaying());
    EXPECT_NEAR(car->object().position().x, 0, 0.5);
    EXPECT_GT(car->distanceTravelled, 0);
}

TEST_F(HandlingTest, TheBrakeStopsTheBusAndThenBacksItUp) {
    spawn();
    // The second round starts with the bus still reversing at its limit; reachSpeed() lets go of
    // the brake and has to turn that motion round first.
    for (const float pedal : {1.0f, 0.5f}) {
        ASSERT_TRUE(reachSpeed(11));
        EXPECT_FALSE(car->reverseLights[0]->activeSelf());
        const float start = car->object().position().z;
        pedals(0, pedal);
        ASSERT_TRUE(runUntil([&] { return forwardSpeed() <= 0; }, 5));
        EXPECT_THAT(car->object().position().z - start, testing::AllOf(testing::Gt(6), testing::Lt(16)));
        // The pedal is still down: once the bus has stopped, the same pedal drives it backwards.
        runSeconds(5);
        EXPECT_TRUE(car->reverseLights[0]->activeSelf());
        EXPECT_NEAR(forwardSpeed() * kSpeedUnitsPerMps, -car->carSetting.LimitBackwardSpeed, 0.5);
    }
}

TEST_F(HandlingTest, ATapOfAPedalMovesTheBusLessThanHalfAMetre) {
    spawn();
    for (const float way : {1.0f, -1.0f}) {
        const float start = car->object().position().z;
        pedals(way > 0 ? 1 : 0, way > 0 ? 0 : 1);
        runSeconds(0.4);
        pedals(0, 0);
        runSeconds(2);
        // Multiplying by way makes travel in the pedal's direction positive for both rounds. The
        // lower bound proves that the tap moved the bus at all.
        EXPECT_THAT((car->object().position().z - start) * way, testing::AllOf(testing::Gt(0.03), testing::Lt(0.5)));
    }
}

TEST_F(HandlingTest, ManualReverseDrivesBackwardsOnTheGasAndStopsOnTheBrake) {
    ZivGameConstants::IsManualTransmission = true;
    spawn();
    ASSERT_TRUE(reachSpeed(3));
    // With the manual setting a held brake must leave the bus at rest, where the automatic one
    // would start to reverse.
    pedals(0, 1);
    runSeconds(4);
    EXPECT_NEAR(forwardSpeed(), 0, 0.01);

    pedals(0, 0);
    car->ReverGearOn(true);
    car->CarAccelForward(1);
    runSeconds(3);
    EXPECT_LT(forwardSpeed(), -2);
    car->CarAccelForward(0);
    car->CarAccelBack(-1);
    runSeconds(2);
    EXPECT_NEAR(forwardSpeed(), 0, 0.01);

    car->ReverGearOn(false);
    EXPECT_TRUE(reachSpeed(3));
}

TEST_F(HandlingTest, AbsSlowsTheBusForACornerAndLeavesOtherDragAlone) {
    const auto speedThroughCorner = [&](bool abs) {
        ZivGameConstants::ABSOn = abs;
        spawn();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
        // returns a float. The gas stays down through the corner, so without ABS the speed keeps
        // above 10.
        EXPECT_TRUE(reachSpeed(10));
        car->CarSteer(0.4f);
        runSeconds(3);
        return forwardSpeed();
    };
    EXPECT_GT(speedThroughCorner(false), 10);
    EXPECT_THAT(speedThroughCorner(true), testing::AllOf(testing::Gt(3), testing::Lt(6)));

    // This is the car of the second call, with ABS on. Once it runs straight, a drag set from
    // outside must still take hold, even with the gas down.
    car->CarSteer(0);
    runSeconds(2);
    car->myRigidbody->drag = 250;
    runSeconds(0.5);
    EXPECT_LT(forwardSpeed(), 0.1);
}

TEST_F(HandlingTest, AStoppedVehicleStaysPutUntilItIsStarted) {
    spawn();
    ASSERT_TRUE(reachSpeed(8));
    car->StopVehicle();
    // The gas is still down from reachSpeed(), and the comparison below is exact: not even a creep
    // is allowed.
    const Vec3 held = car->object().position();
    runSeconds(2);
    EXPECT_EQ(car->object().position(), held);
    car->StartVehicle();
    EXPECT_TRUE(reachSpeed(3));
}

TEST_F(HandlingTest, AWallStopsTheBusAndItCanBackAway) {
    spawn();
    slab("Wall", {0, 5, 120}, {60, 10, 0.3f});
    pedals(1, 0);
    runSeconds(16);
    // The wall is 0.3 thick about z = 120, so its near face is at 120 - 0.15 = 119.85. The
    // tolerance lets the bus's front end press in no further than the wall's middle.
    EXPECT_NEAR(car->object().position().z + model->localBounds().max.z, 119.85, 0.15);
    pedals(0, 1);
    runSeconds(4);
    EXPECT_LT(forwardSpeed(), -1);
    EXPECT_GT(car->object().up().y, 0.999f);
}

TEST_F(HandlingTest, NoReverseIsReportedUntilTheCarHasMoved) {
    std::vector<int> reports;
    // Not spawn(), which runs two seconds before it returns: a report made while the car settles
    // would come before the subscription and be missed.
    Object& root = Template::load("CarsPrefab/hm_bus_001").instantiate();
    car = root.require<MyCarControl>();
    car->OnDirectionChanged.subscribeUnowned([&](int direction) { reports.push_back(direction); });
    runSeconds(2);
    EXPECT_TRUE(reports.empty());
    pedals(0, 1);
    runSeconds(1);
    EXPECT_TRUE(car->reverseLights[0]->activeSelf());
    ASSERT_TRUE(reachSpeed(1));
    EXPECT_EQ(reports, (std::vector{-1, 1}));
}

TEST_F(HandlingTest, AManualGearboxGoesReverseNeutralFirst) {
    spawn();
    car->carSetting.automaticGear = false;
    std::vector<int> directions;
    for (const bool up : {true, true, false, false}) {
        up ? car->ShiftUp() : car->ShiftDown();
        // Must be ignored. If it counted, the first round would read 1 instead of 0. The 1.1 s
        // wait below then lets the next round's shift through.
        car->ShiftUp(); // too soon
        directions.push_back(car->direction());
        runSeconds(1.1);
    }
    EXPECT_EQ(directions, (std::vector{0, 1, 0, -1}));
}

TEST_F(HandlingTest, EngineSoundFadesOutUnlessSwitchedBackOnAndDoorsFollowTheirCues) {
    spawn();
    const AudioSource& idle = *car->carSounds.IdleEngine;
    EXPECT_FALSE(idle.isPlaying());
    car->ToggleVehicleAudio(true);
    car->ToggleVehicleAudio(false);
    runSeconds(0.1);
    // Switching on again must cancel the fade begun 0.1 s earlier, or the idle sound would be
    // silent a second later.
    car->ToggleVehicleAudio(true);
    runSeconds(1);
    EXPECT_TRUE(idle.isPlaying());
    car->ToggleVehicleAudio(false);
    // With game time stopped the fade still has to finish, so it cannot depend on scaled time. The
    // scale is put back before the doors are tried.
    Time::setScale(0);
    runSeconds(0.5);
    EXPECT_FALSE(idle.isPlaying());
    Time::setScale(1);

    const auto& door = car->doorController->rightDoor;
    car->TirggerDoorOpen();
    runSeconds(0.4);
    EXPECT_FALSE(door.isOpen);
    runSeconds(2);
    EXPECT_LT(angleBetween(door.doorTransform->localRotation(), euler(door.openRotation)), 1);
}

TEST_F(HandlingTest, TheEngineIsMixedApartFromTheDoors) {
    const AudioManager& audio = Object::create("Audio").add<AudioManager>();
    spawn();
    const CarSounds& sounds = car->carSounds;
    for (const Ref<AudioSource>& source :
         {sounds.IdleEngine, sounds.LowEngine, sounds.HighEngine, sounds.switchGear, sounds.CrashSound}) {
        EXPECT_EQ(source->group, audio.CarEngineMixer) << source->object().name();
    }
    EXPECT_EQ(sounds.DoorOpenSound->group, audio.SFXMixer);
}

/// Each test takes every fourth car of the catalogue, so that they run side by side.
class EveryCarTest : public DrivingTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    /// Runs on, checking in every frame that the car is upright, on its wheels and made of numbers, and, if it is
    /// parked, that it stays within two millimetres of where it stands.
    void watch(double duration, float groundHeight = 0, std::optional<Vec3> parked = {}) {
        for (double t = 0; t < duration; t += kFrameSeconds) {
            runFrames();
            // One NaN or infinity among the three makes the whole sum non-finite, so a single
            // check covers them.
            ASSERT_TRUE(std::isfinite(car->speed + car->motorRPM + car->distanceTravelled));
            ASSERT_GT(car->object().up().y, 0.98f);
            ASSERT_GT(car->object().position().y, -0.1f);
            ASSERT_LT(car->object().position().y, groundHeight + 0.2f);
            if (parked) {
                ASSERT_LT(glm::distance(car->object().position(), *parked), 0.002) << "after " << t << " s";
            }
        }
    }

    // The steps build on each other: pull away, turn, climb the kerb, stop, stand. The pavement is
    // placed from wherever the turn left the car.
    void takeTheTest() {
        constexpr float kTownSpeed = 11;
        constexpr float kKerb = 0.15f;
        pedals(1, 0);
        watch(2);
        EXPECT_THAT(forwardSpeed(), testing::AllOf(testing::Gt(3), testing::Lt(12)));

        ASSERT_TRUE(reachSpeed(kTownSpeed));
        pedals(0, 0);
        car->CarSteer(1);
        watch(1.5);
        EXPECT_THAT(car->object().eulerAngles().y, testing::AllOf(testing::Gt(35), testing::Lt(140)));
        car->CarSteer(0);
        watch(0.5);

        ASSERT_TRUE(reachSpeed(kTownSpeed));
        // Centred 112 ahead and 200 long, the slab begins about 12 ahead, roughly a second away at
        // town speed. Being 0.3 thick about the road's level, it stands 0.15 proud. The 3 degree
        // turn makes the left and right wheels meet the edge one after the other.
        Object& pavement =
            slab("footpath_collider", flattened(car->object().transformPoint({0, 0, 112})), {200, 2 * kKerb, 200});
        pavement.setEulerAngles({0, car->object().eulerAngles().y + 3, 0});
        watch(2.5, kKerb);
        EXPECT_GT(forwardSpeed(), kTownSpeed);

        pedals(0, 1);
        // The pedal is released just short of rest, since holding it would send the car into
        // reverse.
        ASSERT_TRUE(runUntil([&] { return forwardSpeed() < 0.5f; }, 5));
        pedals(0, 0);
        watch(4, kKerb);
        const Pose parked = car->object().pose();
        EXPECT_NEAR(parked.position.y, kKerb, 0.01);
        // Over a whole minute even a slow creep adds up: 2 mm in 60 s is about 0.03 mm a second.
        watch(60, kKerb, parked.position);
        EXPECT_LT(car->myRigidbody->speed() + glm::length(car->myRigidbody->angularVelocity()), 0.002);
        // spawn() replaces only the car, so the pavement has to go before the next one is dropped
        // at the origin.
        pavement.destroyNow();
    }
};

TEST_P(EveryCarTest, PullsAwayTurnsClimbsAKerbStopsAndStands) {
    ZivGameConstants::ABSOn = false; // which would slow the turn
    const CarList& cars = CarDynamicData::carDynamicData->DynamicCars;
    ASSERT_GT(cars.size(), GetParam());
    // Parameter 1, for instance, drives cars 1, 5, 9 and so on. The stride must equal the end of
    // the range given to the suite below, or cars are left out or driven twice.
    for (std::size_t i = GetParam(); i < cars.size(); i += 4) {
        SCOPED_TRACE(cars[i]._CarName);
        spawn(cars[i]._CarName);
        takeTheTest();
    }
}

INSTANTIATE_TEST_SUITE_P(Fleet, EveryCarTest, ::testing::Range<std::size_t>(0, 4));

TEST_F(HandlingTest, TheDefaultProfileWithItsExtremeValuesStillDrives) {
    using namespace Orv::CarProfileSystem;
    spawn("hm_911_002");
    int changes = 0;
    // Subscribed after spawn(), so profile changes made while the car is set up are not counted.
    // Choosing the same profile twice must raise the event once.
    const ScopedSubscription heard(CarProfileHandler::OnProfileChanged, [&](CarProfileType) { ++changes; });
    model->carProfileHandler->SetProfileType(CarProfileType::RACE);
    model->carProfileHandler->SetProfileType(CarProfileType::RACE);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(car->myRigidbody->mass, 2000);
    EXPECT_EQ(car->carSetting.LimitBackwardSpeed, 60);
    EXPECT_EQ(car->maxSpeed, static_cast<float>(car->dynamicCarProperties._Speed()));

    ASSERT_TRUE(reachSpeed(20));
    car->CarSteer(1);
    runSeconds(3);
    EXPECT_GT(car->object().up().y, 0.95f);
    car->CarSteer(0);
    pedals(0, 1);
    EXPECT_TRUE(runUntil([&] { return forwardSpeed() < -2; }, 5));
}

} // namespace
} // namespace kb
