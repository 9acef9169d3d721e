#include "game/vehicle/driving_test.hpp"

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

    void layTar(float fromZ, float toZ) {
        Object& tar = slab(ContactTag::kStreet, {0, 0.003f, (fromZ + toZ) / 2}, {40, 0.004f, toZ - fromZ});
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
