/*
 * Puts a started level through pedestrian contacts and follows mCurrentDamage, which counts the
 * lives left: each hit takes one, and the game state changes only some time after the last is
 * gone. The steps build on one another's count, so their order matters.
 */
#include "engine/core/object.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/events/trips/trip_contact.hpp"
#include "game/level/custom_player_controller.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using State = GameManager::AllGameStates;
using TripContact = LevelTest;

TEST_F(TripContact, APedestrianCostsOneLifeAndTheLastEndsTheTrip) {
    startLevel();
    const int full = level().mCurrentDamage;
    ASSERT_GT(full, 2);
    const Ref<Object> pedestrian = Object::create("Walker");
    pedestrian->setTag(ContactTag::kPedestrian);
    const Ref<Object> wall = Object::create("Wall");

    // An object without the pedestrian tag is answered with false and costs nothing.
    EXPECT_FALSE(tripPedestrianHit(level(), *wall));
    EXPECT_EQ(level().mCurrentDamage, full);

    // No cooldown: two in a row are two lives, and the walker stays where it was.
    EXPECT_TRUE(tripPedestrianHit(level(), *pedestrian));
    EXPECT_TRUE(tripPedestrianHit(level(), *pedestrian));
    EXPECT_EQ(level().mCurrentDamage, full - 2);
    EXPECT_TRUE(pedestrian->activeSelf());
    EXPECT_FALSE(gameOverByPedestrian);
    runSeconds(0.6);
    EXPECT_EQ(level().currentGameState, State::INGAME);

    // The hit still counts as one, but the lives stay at full - 2. The flag is global, so it goes
    // back before the last life is tried.
    isUnlimitedHealthPackPurchased = true;
    EXPECT_TRUE(tripPedestrianHit(level(), *pedestrian));
    EXPECT_EQ(level().mCurrentDamage, full - 2);
    isUnlimitedHealthPackPurchased = false;

    level().mCurrentDamage = 1;
    EXPECT_TRUE(tripPedestrianHit(level(), *pedestrian));
    EXPECT_EQ(level().mCurrentDamage, 0);
    EXPECT_EQ(level().currentGameState, State::INGAME);
    runSeconds(0.6);
    EXPECT_NE(level().currentGameState, State::INGAME);
}

} // namespace
} // namespace kb
