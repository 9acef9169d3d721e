/*
 * Walks the shipped bus parking events by id, 1 to 25, and checks that each leads from its data to
 * a level scene that builds and to a name and an intro text that exist.
 */
#include "engine/core/scene.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "kits/localisation/localisation.hpp"
#include "support/level_test.hpp"

#include <fmt/format.h>

#include <set>

namespace kb {
namespace {

using BusParkingLevels = LevelTest;

TEST_F(BusParkingLevels, TwentyFiveEventsEachBuildALevelOfTheirOwnWithItsWords) {
    const BusParkingEventDataCollection& events = BusParkingEventDataCollection::shipped();
    ASSERT_EQ(events.LevelsData().size(), 25u);
    // A set keeps one copy of each name, so two events that share a scene leave it short of 25 and
    // fail the count after the loop.
    std::set<std::string> scenes;
    for (int id = 1; id <= 25; ++id) {
        SCOPED_TRACE(id);
        const BusParkingEventData* event = events.GetData(id);
        ASSERT_TRUE(event);
        EXPECT_EQ(events.GetLevelEventId(fmt::format("Bus_Parkg_lvl_{}", id)), id);
        const auto* level = event->GetSpecialEventIndex(1);
        ASSERT_TRUE(level);
        scenes.insert(level->levelToLoad);
        EXPECT_NO_THROW(SceneManager::buildAside(level->levelToLoad));
        EXPECT_TRUE(Localisation::has(level->levelNameLocalisarionKey));
        EXPECT_TRUE(Localisation::has(level->introTextLocalisationKey));
    }
    EXPECT_EQ(scenes.size(), 25u);
    EXPECT_FALSE(events.GetData(0));
    EXPECT_FALSE(events.GetData(26));
}

} // namespace
} // namespace kb
