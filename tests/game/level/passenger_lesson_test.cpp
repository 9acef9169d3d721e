/*
 * Plays a two-stop lesson from pick-up to results, with the level manager, the passengers, the
 * camera and the compass working together. Order matters: the group must be waiting before the
 * first stop is reported, and boarding must be over before the second.
 */
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/vehicle_character_settings.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "scenes/level/characters/characters.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

using PassengerLessonTest = LevelTest;

// Both stops lie under the standing bus, and the test reports for them as their boxes would.
TEST_F(PassengerLessonTest, APickUpAndADropOffLeadThroughTheLevelManagerToTheResults) {
    startLevel(1, 2, [](Scene& scene, GameManager& manager) {
        scenes::addLessonCharacters(scene, GameMode::School, scenes::Boarding::AtFirstStop);
        for (const auto& spot : manager.allParkings) spot->object().setPose({{}, euler(0, 90, 0)});
        scenes::addPassengerStop(manager.allParkings[0]->object(), ParkingType::ENTER);
        scenes::addPassengerStop(manager.allParkings[1]->object(), ParkingType::EXIT);
    });
    CharacterManager::instance->CheckForCharacterAnimation();
    runSeconds(2);
    const InGameCharacterSettings& group = *VehicleCharacterSettings::instance->_characterManager;
    ASSERT_TRUE(group.isWaitingAtPark);
    EXPECT_GT(group.GetCharacterPosition().x, 2);

    level().Parked(0, "", false);
    EXPECT_EQ(MyCarCamera::instance->CurrentCarView(), CarViews::TOP);
    EXPECT_FALSE(level().tempCompass->activeSelf());
    // The compass is hidden while the passengers board, so its return marks the moment the player
    // has the bus back.
    ASSERT_TRUE(runUntil([] { return level().tempCompass->activeSelf(); }, 7));
    EXPECT_EQ(MyCarCamera::instance->CurrentCarView(), CarViews::DEFAULT);

    runSeconds(2);
    const auto standInTheBay = [] {
        // Repeated at each poll, as a standing bus would report. The manager is checked first
        // because it may be gone once the results scene has replaced the level.
        if (GameManager::gameManager) level().Parked(1, "", false);
        return SceneManager::isLoaded("InterimScreen");
    };
    EXPECT_TRUE(runUntil(standInTheBay, 6));
}

} // namespace
} // namespace kb
