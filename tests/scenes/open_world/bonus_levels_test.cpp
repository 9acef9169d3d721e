/*
 * Builds each bonus level from its data and JSON document and compares the scene with what the
 * data promises, then feeds the same builder faulty documents and reads its complaints. The levels
 * share one process, so each scene's roots are destroyed before the next is built; otherwise the
 * type-wide searches would count the last level's objects too.
 */
#include "engine/core/assets.hpp"
#include "engine/core/scene.hpp"
#include "game/level/traffic/ai_routes.hpp"
#include "game/level/traffic/smart_ai_car.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/open_world/bonus_levels/bonus_race.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/open_world/open_world.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

class BonusLevelScenes : public LevelTest {};

// Every shipped bonus level has its scene, named as its data says, with as many items as it asks the player to
// collect, or with one finish line and one rival; and its words in English.
TEST_F(BonusLevelScenes, EveryBonusLevelHasTheSceneThatItsDataDescribes) {
    const BonusLevelDataCollection collection = BonusLevelDataCollection::load();
    // Stops the test on a wrong count, because an empty collection would pass the loops below
    // without checking anything.
    ASSERT_EQ(collection.bonusChapterData.size(), 4u);
    for (const BonusChapterData& chapter : collection.bonusChapterData) {
        for (const BonusLevelData& level : chapter.bonusLevelData) {
            SCOPED_TRACE(level.levelToLoad);
            EXPECT_TRUE(Localisation::has(level.levelNameLocalisarionKey));
            EXPECT_TRUE(Localisation::has(level.introTextLocalisationKey));
            const Json document = Assets::json("bonus_levels/levels/" + level.levelToLoad + ".json");
            // What is built stays asleep while this lives, so no level starts to run. That is why
            // the searches below have to include inactive objects.
            const BuildScope asleep;
            Scene& scene = SceneManager::create(level.levelToLoad);
            scenes::buildBonusLevel(scene, BonusLevelHandler::GetGameModeFromChapterName(chapter.chapterName),
                                    level.bonusLevelIndex, document);
            const auto items = findAllOfType<BonusCollectible>(Search::IncludeInactive);
            const auto finishes = findAllOfType<BonusRaceWinnerDetector>(Search::IncludeInactive);
            const auto rivals = findAllOfType<SAICSmartAICar>(Search::IncludeInactive);
            if (level.isCollectibleAvailableInThisLevel) {
                EXPECT_EQ(std::ssize(items), level.totalCollectibles);
                EXPECT_TRUE(finishes.empty());
            } else {
                EXPECT_TRUE(items.empty());
                // These two stop the test on failure, since front() is called on both lists next.
                ASSERT_EQ(finishes.size(), 1u);
                ASSERT_EQ(rivals.size(), 1u);
                EXPECT_TRUE(rivals.front()->object().hasTag(kRaceCarTag));
                const SAICSmartAICar& rival = *rivals.front();
                EXPECT_FALSE(rival.enabled()) << "the rival waits for the countdown";
                EXPECT_TRUE(rival._rigidBody()->isKinematic());
                // It lines up beside the player, clear of the player's way out, and drives on past the line.
                const Object& start = *findObject("AllCars/Start");
                // The rival's place as seen from the start: x is to the right and z ahead. An
                // offset of (-3, 0, 1) passes, being three to the left and one ahead.
                const Vec3 offset = start.inverseTransformPoint(rival.object().position());
                EXPECT_LT(offset.x, -2) << "on the player's left";
                EXPECT_LT(std::abs(offset.z), 5) << "beside the player";
                const Vec3 line = finishes.front()->object().position();
                const Vec3 beyond = rival.waypointsContainer->waypoints.back();
                // The dot product is the distance past the line along its forward direction,
                // whatever the sideways offset: a last waypoint 12 ahead and 3 to the side gives
                // 12.
                EXPECT_GT(glm::dot(beyond - line, finishes.front()->object().forward()), 10);
            }
            while (!scene.roots().empty()) scene.roots().back()->destroyNow();
        }
    }
}

TEST_F(BonusLevelScenes, ABonusLevelIsAHuntOrARace) {
    // Builds a level from the text and returns the document error's message. A document that
    // builds gives "accepted", which contains none of the expected texts and so fails its case.
    const auto complaint = [](std::string_view text) -> std::string {
        const BuildScope asleep;
        Scene& scene = SceneManager::create("Wrong");
        try {
            scenes::buildBonusLevel(scene, GameMode::School, 1, Json::parse(text, "wrong.json"));
        } catch (const DocumentError& error) {
            while (!scene.roots().empty()) scene.roots().back()->destroyNow();
            return error.what();
        }
        return "accepted";
    };
    // The part that each case shares, so that the cases differ only in their hunt and race.
    const std::string lesson =
        R"("lesson": {"start": "bandstand", "route": ["elm_3"], "stops": [{"drop_off": "park_gate"}]})";
    // In order: neither hunt nor race, both at once, a hunt without items, an item whose place is
    // refused and is named by its index, and a key that a race does not take.
    const std::pair<std::string, const char*> cases[] = {
        {"{" + lesson + "}", "a hunt or a race"},
        {"{" + lesson + R"(, "hunt": {"items": []}, "race": {"finish": "end-20"}})", "a hunt or a race"},
        {"{" + lesson + R"(, "hunt": {"items": []}})", "wrong.json: hunt.items: a hunt needs at least one item"},
        {"{" + lesson + R"(, "hunt": {"items": ["start+9000"]}})", "hunt.items[0]"},
        {"{" + lesson + R"(, "race": {"finish": "end-20", "laps": 2}})", "laps"},
    };
    for (const auto& [text, expected] : cases) EXPECT_THAT(complaint(text), testing::HasSubstr(expected)) << text;
}

} // namespace
} // namespace kb
