#include "engine/render/camera.hpp"
#include "engine/ui/text.hpp"
#include "game/data/run_state.hpp"
#include "game/level/parking/route_markers.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "kits/localisation/localisation.hpp"
#include "support/hud_test.hpp"

namespace kb {
namespace {

class Parking : public HudTest {
protected:
    static void addBox(MainParker& spot, Vec3 offset) {
        Object& box = spot.object().addChild("Box");
        box.setPosition(spot.object().position() + offset + kUp);
        box.add<BoxCollider>(Vec3{0.5f, 2, 0.5f}).setTrigger(true);
        box.add<ParkCheck>();
    }

    /// Turns the spot so that a car heading along +z faces it the right way, or else the wrong way.
    static MainParker& makeBay(MainParker& spot, bool rightWay = true) {
        spot.object().setEulerAngles({0, rightWay ? 90 : -90, 0});
        for (const float x : {-0.6f, 0.6f})
            for (const float z : {-2.0f, 2.0f}) addBox(spot, {x, 0, z});
        return spot;
    }

    /// Creeps forward until the car's middle is about there, and brakes to a stop.
    void driveTo(float z) {
        ASSERT_TRUE(runUntil([z] {
            const float left = z - car().object().position().z;
            car().CarAccelForward(level().myCarRigidbody->speed() < 1 + left / 4 ? 1 : 0);
            car().CarHandBrake(level().myCarRigidbody->speed() > 2 + left / 3);
            return left < 0.3f;
        }));
        car().CarAccelForward(0);
        car().CarHandBrake(true);
        runSeconds(3);
    }
};

TEST_F(Parking, ACheckpointCountsAtSpeedAndABayOnlyWithAllFourBoxes) {
    startLevel(1, 2, [](Scene&, GameManager& manager) {
        manager.allParkings[0]->_checkpoint = true;
        addBox(*manager.allParkings[0], {});
        makeBay(*manager.allParkings[1]);
    });
    driveTo(75);
    EXPECT_FALSE(level().allParkings[0]->enabled());
    EXPECT_EQ(level().allParkings[1]->checks, 2);
    EXPECT_FALSE(GameManager::levelEnd);
    // A player who stops short is told to go on in.
    ASSERT_TRUE(hud().notificationPanel->activeSelf());
    EXPECT_EQ(hud().notificationText->text(), Localisation::text("Park.FurtherIn"));

    driveTo(80);
    EXPECT_EQ(ZivGameConstants::currentStarCount, 3);
}

TEST_F(Parking, ABayWithADirectionRefusesACarThatFacesTheOtherWay) {
    struct Case {
        bool MainParker::*rule;
        bool rightWay, wins;
    };
    for (const Case bay : {Case{&MainParker::CheckDirection, true, true},
                           {&MainParker::CheckDirection, false, false},
                           {&MainParker::checkDirection2, false, true},
                           {&MainParker::checkDirection3, true, false}}) {
        startLevel(1, 1, [=](Scene&, GameManager& manager) {
            makeBay(*manager.allParkings[0], bay.rightWay).*bay.rule = true;
        });
        driveTo(40);
        EXPECT_EQ(GameManager::levelEnd, bay.wins);
    }
}

TEST_F(Parking, TheCompassTurnsTowardsTheCurrentSpot) {
    startLevel(1, 1, [](Scene&, GameManager& manager) { manager.allParkings[0]->object().setPosition({50, 0, 0}); });
    EXPECT_FALSE(level().tempCompass->activeSelf());
    level().tempCompass->setActive(true);
    runSeconds(3);
    const float lookingTowards = Camera::main()->object().eulerAngles().y;
    EXPECT_NEAR(deltaAngle(90, lookingTowards + Compass::instance->object().localEulerAngles().y), 0, 2);
}

// The arrow points at the spot itself, whichever way the camera looks: in the rear view, which looks back from in
// front of the car, a spot ahead of it lies towards the bottom of the picture, and so does the arrow.
TEST_F(Parking, TheCompassPointsAtTheSpotInEveryView) {
    using enum CarViews;
    startLevel(1, 1, [](Scene&, GameManager& manager) { manager.allParkings[0]->object().setPosition({20, 0, 60}); });
    level().tempCompass->setActive(true);
    for (const CarViews view : {DEFAULT, REAR}) {
        SCOPED_TRACE(static_cast<int>(view));
        MyCarCamera::instance->ChangeCamera(view);
        runSeconds(3);
        const Object& arrow = Compass::instance->object();
        const Vec3 pointing = flattened(arrow.transformPoint({0, 0, 0.1f}) - arrow.transformPoint({0, 0, -0.1f}));
        const Vec3 spot = flattened(level().allParkings[0]->marker().position() - car().object().position());
        EXPECT_NEAR(deltaAngle(headingOf(pointing), headingOf(spot)), 0, 10);
    }
}

} // namespace
} // namespace kb
