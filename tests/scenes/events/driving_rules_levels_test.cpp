/*
 * Walks the shipped driving rules levels by id, 1 to 30, checking that each one's scene builds and
 * its words exist. On the way it gathers the scene names and a tally of rule titles, which are
 * judged after the loop.
 */
#include "engine/core/scene.hpp"
#include "game/events/driving_rules/driving_rules_data.hpp"
#include "kits/localisation/localisation.hpp"
#include "support/level_test.hpp"

#include <fmt/format.h>

#include <map>
#include <set>

namespace kb {
namespace {

using DrivingRulesLevels = LevelTest;

TEST_F(DrivingRulesLevels, ThirtyLevelsBuildEachWithItsWordsAndTeachEveryRuleTwiceOrMore) {
    const DrivingRulesEventDataCollection& academy = DrivingRulesEventDataCollection::shipped();
    ASSERT_EQ(academy.LevelsData().size(), 30u);
    std::set<std::string> scenes;
    std::map<std::string, int> taught;
    for (int id = 1; id <= 30; ++id) {
        SCOPED_TRACE(id);
        const DrivingRulesEventData* event = academy.GetData(id);
        ASSERT_TRUE(event);
        EXPECT_EQ(academy.GetLevelEventId(fmt::format("Driving_Rules_lvl_{}", id)), id);
        const auto* level = event->GetSpecialEventIndex(1);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->mapConfig, MapConfig::City1);
        scenes.insert(level->levelToLoad);
        // The intro title stands for the rule: a title met for the first time starts at 0, so this
        // counts its levels. Thirty levels must share nine titles, with no title used only once.
        ++taught[level->rulesInfoIntroTitle];
        EXPECT_NO_THROW(SceneManager::buildAside(level->levelToLoad));
        EXPECT_TRUE(Localisation::has(level->introTextLocalisationKey));
        EXPECT_TRUE(Localisation::has(level->rulesInfoIntroTitle));
    }
    EXPECT_EQ(scenes.size(), 30u);
    EXPECT_EQ(taught.size(), 9u);
    for (const auto& [rule, levels] : taught) EXPECT_GE(levels, 2) << rule;
    EXPECT_FALSE(academy.GetData(0));
    EXPECT_FALSE(academy.GetData(31));
}

} // namespace
} // namespace kb
