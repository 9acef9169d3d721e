/*
 * Checks free drive through level tests that set the global game mode, load a level, let game time
 * pass and then read the level, the car or the navigation singleton. The mode is set before the
 * level is loaded, since what comes up depends on it. enter() is the shared way into free drive,
 * while the cases for other modes and for an event load a level themselves.
 */
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/open_world/free_drive/free_drive_flow.hpp"
#include "game/open_world/free_drive/road_signs.hpp"
#include "game/open_world/navigation/navigation_manager.hpp"
#include "kits/navigation/path_finder.hpp"
#include "support/fingers.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

/// Free drive on the bare plain, with three spawn points 100 m apart along x, each facing a different way.
class FreeDrive : public LevelTest {
protected:
    FreeDrive() { gameMode = GameMode::FREE_DRIVE; }

    void enter() {
        hasenterdOpenWorld = true;
        loadLevel(1, 0, [](Scene& scene, GameManager&) {
            auto& holder = scene.add("Spawn Points").add<SpawnPointsHolder>();
            // Point i stands at x = 100 * (i + 1) and faces 90 * i degrees, giving (100, 0), (200,
            // 90) and (300, 180), so position and heading each tell which point was used.
            for (int i = 0; i < 3; ++i)
                holder.spawnPoints.emplace_back(
                    holder.object().addChild("Point", {100.0f * (i + 1), 0, 0}, euler({0, 90.0f * i, 0})));
            scene.add("Road Graph").add<RoadPathFinder>();
        });
    }
};

TEST_F(FreeDrive, EachEntryStartsAtTheNextSpawnPointAndTheCountComesRound) {
    // The columns are the saved index, the point used and the index saved afterwards. Saved 2 uses
    // the last point and stores 3, which is past the end; 5 and -4 show that an index out of range
    // falls back to point 0 instead of being reduced modulo 3.
    for (const auto& [saved, point, next] : {std::tuple{1, 1, 2}, {2, 2, 3}, {5, 0, 1}, {-4, 0, 1}}) {
        FreeDriveFlow::spawnIndex = saved;
        enter();
        // Lowered after loading, so the later comparison with maxDamage shows that health is
        // refilled during the two seconds that follow.
        level().mCurrentDamage = 1;
        runSeconds(2);
        EXPECT_NEAR(car().object().position().x, 100.0f * (point + 1), 0.5f) << "saved " << saved;
        EXPECT_NEAR(headingOf(car().object().forward()), 90.0f * point, 1) << "saved " << saved;
        EXPECT_EQ(level().mCurrentDamage, level().maxDamage) << "an entry starts at full health";
        EXPECT_EQ(FreeDriveFlow::spawnIndex.get(), next) << "saved " << saved;
    }
}

TEST_F(FreeDrive, TheDriveStartsAtTheFirstTouch) {
    enter();
    runSeconds(4);
    EXPECT_EQ(level().currentGameState, State::WAITING);
    tapAt({640, 360});
    EXPECT_EQ(level().currentGameState, State::INGAME);
}

TEST_F(FreeDrive, RoutesAreReadyTwoSecondsInOnEveryMapButBusParkings) {
    // The road graph is present in all three cases, so bus parking going without routes comes from
    // the event and not from missing roads.
    const auto withRoads = [](Scene& scene, GameManager&) { scene.add("Road Graph").add<RoadPathFinder>(); };
    for (const auto& [mode, event, ready] : {std::tuple{GameMode::FREE_DRIVE, SPECIAL_EVENT_SUB_TYPE::NONE, true},
                                             {GameMode::School, SPECIAL_EVENT_SUB_TYPE::NONE, true},
                                             {GameMode::FREE_DRIVE, SPECIAL_EVENT_SUB_TYPE::BUS_PARKING, false}}) {
        gameMode = mode;
        SetRunningEvent(levelKind(event));
        if (mode == GameMode::FREE_DRIVE && event == SPECIAL_EVENT_SUB_TYPE::NONE)
            enter();
        else
            loadLevel(1, 1, withRoads);
        // 1.8 and then 0.4 more seconds bracket the two-second mark: nothing is initialised at
        // 1.8, and the result is read at 2.2.
        runSeconds(1.8);
        EXPECT_FALSE(DynamicNavigationManager::instance && DynamicNavigationManager::instance->IsInitialised);
        runSeconds(0.4);
        EXPECT_EQ(DynamicNavigationManager::instance && DynamicNavigationManager::instance->IsInitialised, ready)
            << nameOf(mode) << " " << nameOf(event);
    }
}

TEST_F(FreeDrive, TheLessonsSignsAreHiddenOnlyInFreeDrive) {
    for (const auto& [mode, shown] : {std::pair{GameMode::FREE_DRIVE, false}, {GameMode::School, true}}) {
        gameMode = mode;
        Object& signs = Object::create("Lesson Signs");
        // The test loads no level here, so the game mode alone decides whether the signs stay
        // active.
        signs.add<freeDriveRoadsignsDisable>();
        runFrames();
        EXPECT_EQ(signs.activeSelf(), shown) << nameOf(mode);
    }
}

TEST_F(FreeDrive, TheSpotArrowShowsOnlyOverASpotToReach) {
    for (const auto& [mode, shown] : {std::pair{GameMode::FREE_DRIVE, false}, {GameMode::School, true}}) {
        gameMode = mode;
        if (mode == GameMode::FREE_DRIVE)
            enter();
        else
            loadLevel(1, 2);
        runSeconds(1);
        ASSERT_TRUE(level().arrow) << nameOf(mode);
        EXPECT_EQ(level().arrow->activeInHierarchy(), shown) << nameOf(mode);
        if (shown) {
            EXPECT_EQ(level().arrow->position(), Vec3(0, 5, 40)) << "over the first spot";
        }
    }
}

} // namespace
} // namespace kb
