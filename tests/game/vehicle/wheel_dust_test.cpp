#include "game/vehicle/driving_test.hpp"

#include "engine/physics/wheel_collider.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/particle_system.hpp"
#include "game/data/constants.hpp"
#include "game/level/custom_player_controller.hpp"

namespace kb {
namespace {

/// The bus on the safari park's loose ground, with a strip of tar laid over it as the park marks its roads.
class WheelDustTest : public DrivingTest {
protected:
    void SetUp() override {
        DrivingTest::SetUp();
        findObject("Street")->destroyNow();
        slab(ContactTag::kSand, {0, -1, 0}, {4000, 2, 4000}).setLayer(ZivGameConstants::TERRAIN_AND_ROAD_LAYER);
        spawn();
    }

    void layTar(float fromZ, float toZ, float width = 40) {
        Object& tar = slab(ContactTag::kStreet, {0, 0.003f, (fromZ + toZ) / 2}, {width, 0.004f, toZ - fromZ});
        tar.setLayer(ZivGameConstants::TERRAIN_AND_ROAD_LAYER);
        tar.get<BoxCollider>()->setTrigger(true);
    }

    std::vector<ParticleSystem*> dust() const {
        std::vector<ParticleSystem*> found;
        for (ParticleSystem* system : car->object().getAllInChildren<ParticleSystem>())
            if (system->object().name() == "WheelParticle") found.push_back(system);
        return found;
    }
    int wheelsThrowingDust() const {
        return static_cast<int>(std::ranges::count_if(
            dust(), [](const ParticleSystem* puffs) { return puffs->emissionEnabled && puffs->isEmitting(); }));
    }
};

TEST_F(WheelDustTest, EveryWheelThrowsSandColouredDustOnceTheBusPassesWalkingPace) {
    EXPECT_EQ(wheelsThrowingDust(), 0);
    pedals(1, 0);
    ASSERT_TRUE(runUntil([&] { return car->speed > 5.5f; }, 10));
    runFrames(2);
    EXPECT_EQ(wheelsThrowingDust(), 4);
    for (ParticleSystem* puffs : dust()) {
        ASSERT_EQ(puffs->colors.size(), 1u);
        EXPECT_GT(puffs->colors[0].r, puffs->colors[0].b); // sand, not the grey of tyre smoke
    }
    runSeconds(1);
    EXPECT_GT(dust()[0]->particleCount(), 4u);
}

// Lit as in the open, the puffs in a shadow read as pale balls over the dark sand: they take the shadow of the bus and
// of anything else between them and the sun, as the ground does, and none by night, when nothing casts one.
TEST_F(WheelDustTest, PuffsInTheSunsShadowAreDarkenedAsTheGroundUnderThem) {
    const auto shades = [&] {
        std::vector<Vec3> found;
        for (ParticleSystem* puffs : dust())
            for (const Particle& puff : puffs->particles()) found.push_back(puff.shade);
        return found;
    };
    const Vec3 shadowed = shadowedShare(environment());
    ASSERT_LT(shadowed.r, 0.8f);
    ASSERT_TRUE(reachSpeed(8));
    runSeconds(1);
    // In the open the bus shades those at its wheels on the side away from the sun, and no other.
    std::vector<Vec3> open = shades();
    ASSERT_GT(open.size(), 8u);
    EXPECT_TRUE(std::ranges::any_of(open, [](Vec3 shade) { return shade == Vec3(1); }));
    EXPECT_TRUE(std::ranges::any_of(open, [&](Vec3 shade) { return glm::distance(shade, shadowed) < 0.01f; }));

    Object& roof = slab("Roof", {0, 12, 0}, {4000, 0.2f, 4000});
    runSeconds(0.5f);
    for (const Vec3& shade : shades()) EXPECT_LT(glm::distance(shade, shadowed), 0.01f);

    const Environment day = environment();
    environment().shadowStrength = 0;
    runSeconds(0.5f);
    for (const Vec3& shade : shades()) EXPECT_LT(glm::distance(shade, Vec3(1)), 0.01f);
    environment() = day;
    roof.destroyNow();
}

// A car that leaves the ground, off a ledge, stops throwing dust from its wheels until it is down again; the puffs it
// threw live out their time.
TEST_F(WheelDustTest, WheelsOffTheGroundStopThrowingDustTillTheyAreDown) {
    findObject(ContactTag::kSand)->destroyNow();
    slab(ContactTag::kSand, {0, -1, -80}, {60, 2, 200}).setLayer(ZivGameConstants::TERRAIN_AND_ROAD_LAYER);
    slab(ContactTag::kSand, {0, -6, 120}, {60, 2, 200}).setLayer(ZivGameConstants::TERRAIN_AND_ROAD_LAYER);
    spawn();
    pedals(1, 0);
    ASSERT_TRUE(runUntil([&] { return car->object().position().z > 10; }, 20));
    EXPECT_EQ(wheelsThrowingDust(), 4);
    const auto airborne = [&] {
        return std::ranges::none_of(
            car->wheels, [](const WheelComponent& wheel) { return wheel.collider->groundHit().has_value(); });
    };
    ASSERT_TRUE(runUntil(airborne, 10));
    runFrames(3);
    ASSERT_TRUE(airborne());
    EXPECT_EQ(wheelsThrowingDust(), 0);
    EXPECT_TRUE(std::ranges::any_of(dust(), [](ParticleSystem* puffs) { return !puffs->particles().empty(); }));
    const auto allDown = [&] {
        return std::ranges::all_of(car->wheels,
                                   [](const WheelComponent& wheel) { return wheel.collider->groundHit().has_value(); });
    };
    ASSERT_TRUE(runUntil([&] { return allDown() && car->speed > 5.5f; }, 10));
    runFrames(2);
    EXPECT_EQ(wheelsThrowingDust(), 4);
}

// A sliding tyre's smoke is born moving with it and only then left behind, so that a slide's smoke stays round the car
// where its chasing camera sees it; a rolling wheel's dust is thrown off a tread that stands on the ground, and is left
// where it was thrown. Laid where the ground was, the smoke of a car sliding at speed lay in a trail under the camera.
TEST_F(WheelDustTest, ASlidingTyresSmokeIsCarriedAlongWhereRollingDustIsLeftBehind) {
    // How fast along the car's way the puffs born in the last frame or two go, at the slowest and the fastest.
    const auto youngPuffs = [&] {
        const Vec3 way = normalized(car->myRigidbody->velocity());
        float slowest = 1e9f, fastest = -1e9f;
        for (ParticleSystem* puffs : dust())
            for (const Particle& puff : puffs->particles()) {
                if (puff.lifetime - puff.remaining > 0.07f) continue;
                slowest = std::min(slowest, glm::dot(puff.velocity, way));
                fastest = std::max(fastest, glm::dot(puff.velocity, way));
            }
        return std::pair{slowest, fastest};
    };
    ASSERT_TRUE(reachSpeed(10));
    runSeconds(0.5f);
    ASSERT_EQ(wheelsThrowingDust(), 4);
    EXPECT_LT(youngPuffs().second, 2.5f); // no faster than they are thrown

    ZivGameConstants::ABSOn = false; // which would hold the slide back
    layTar(-2000, 2000, 4000);
    spawn("hm_911_002");
    ASSERT_TRUE(reachSpeed(20));
    ASSERT_EQ(wheelsThrowingDust(), 0);
    car->CarSteer(1);
    ASSERT_TRUE(runUntil([&] { return wheelsThrowingDust() > 0; }, 3));
    runFrames(3);
    const float speed = glm::length(car->myRigidbody->velocity());
    ASSERT_GT(speed, 10);
    EXPECT_GT(youngPuffs().first, 0.6f * speed);
}

// In a slide under the back pedal, whose shaping opens the throttle for a step now and then, the front wheels smoke on
// through those steps: their smoke went out in every one of them, in runs of a few frames, and flickered.
TEST_F(WheelDustTest, FrontWheelsSlidingUnderTheBackPedalSmokeWithoutABreak) {
    ZivGameConstants::ABSOn = false; // which would hold the slide back
    layTar(-2000, 2000, 4000);
    spawn("hm_911_002");
    ASSERT_TRUE(reachSpeed(20));
    car->CarSteer(1);
    ASSERT_TRUE(runUntil([&] { return wheelsThrowingDust() > 0; }, 3));
    pedals(0, 1);
    const auto frontSmoking = [&] { return int{dust()[0]->emissionEnabled} + int{dust()[1]->emissionEnabled}; };
    ASSERT_TRUE(runUntil([&] { return frontSmoking() == 2; }, 1));
    bool openedTheThrottle = false;
    for (int frame = 0; frame < 30; ++frame) {
        runFrames(1);
        openedTheThrottle |= car->accel >= 0;
        const auto& grip = car->wheels[0].collider->groundHit();
        ASSERT_TRUE(grip && std::abs(grip->sidewaysSlip) > 0.6f) << "the front wheel no longer slides";
        EXPECT_EQ(frontSmoking(), 2) << "frame " << frame;
    }
    EXPECT_TRUE(openedTheThrottle);
}

TEST_F(WheelDustTest, TarLaidOverTheSandRollsCleanAndChangesNothingOfTheDrive) {
    layTar(4, 400);
    pedals(1, 0);
    ASSERT_TRUE(runUntil([&] { return car->object().position().z > 30; }, 20));
    EXPECT_GT(car->speed, 5);
    EXPECT_EQ(wheelsThrowingDust(), 0);
    // The tar is only a marker of the surface: the wheels still stand on the sand's top.
    EXPECT_NEAR(car->object().position().y, 0, 0.05f);
}

} // namespace
} // namespace kb
