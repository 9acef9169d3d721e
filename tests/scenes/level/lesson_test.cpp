#include "scenes/level/lesson/lesson.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/faults.hpp"
#include "game/data/chapter_config.hpp"
#include "game/level/lesson/lesson_route.hpp"
#include "game/level/lesson/route_guides.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/roads/road_map.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

class LessonBuilder : public LevelTest {
protected:
    /// Builds the lesson, lets `inspect` see it before anything wakes, and takes it away again.
    static void build(const Json& document, const std::function<void(const LessonRoute&)>& inspect = {}) {
        const BuildScope asleep;
        Scene& scene = SceneManager::create("Lesson");
        const auto clear = [&] {
            while (!scene.roots().empty()) scene.roots().back()->destroyNow();
        };
        try {
            scenes::buildLesson(scene, GameMode::School, 1, document);
        } catch (const DocumentError&) {
            clear();
            throw;
        }
        if (inspect) inspect(*findOfType<LessonRoute>());
        clear();
    }

    static std::string complaintAbout(std::string_view text) {
        try {
            build(Json::parse(text, "wrong.json"));
        } catch (const DocumentError& error) {
            return error.what();
        }
        return "accepted";
    }
};

TEST_F(LessonBuilder, EveryShippedLessonHasItsIntroAndStaysInItsRegion) {
    ChapterConfig& school = *ChapterConfig::find(GameMode::School);
    const RoadMap& map = RoadMap::named();
    for (int number = 1; number <= std::ssize(Assets::names("lessons/")); ++number) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(Localisation::has(school.GetIntroTexts(number)));
        build(Assets::json("lessons/" + school.sceneName(number) + ".json"), [&](const LessonRoute& route) {
            const Lane& lane = map.lanes[map.nearestLane(route.moves.back().path.points().back()).lane];
            EXPECT_EQ(map.regions[map.roads[lane.road].region], nameOf(school.GetMapConfig(number)));
        });
    }
}

TEST_F(LessonBuilder, AWrongLessonIsRefusedWithItsFileAndField) {
    const std::string start = R"({"start": "bandstand", )", end = R"("stops": [{"drop_off": "park_gate"}]})";
    const std::pair<std::string, const char*> cases[] = {
        {R"({"start": "nowhere", )" + end, "wrong.json: start: the map has no"},
        {start + R"("time": 5, )" + end, "time"},
        {start + R"("stops": [{"park": "park_gate"}]})", "stops[0]: a lesson has one drop_off"},
        {start + R"("stops": [{"drop_off": "park_gate", "bay": "reverse"}]})", "stops[0].bay: only a lot"},
        {start + R"("rules": [{"stop": "mill_2"}], )" + end, "rules[0].stop: the route doesn't pass mill_2"},
        {start + R"("rules": [{"halt": "elm_3"}], )" + end, "rules[0]: expected the first field"},
        {start + R"("rules": [{"tip": "No.Such", "at": "elm_3"}], )" + end, "rules[0].tip: there is no such text"},
        {start + R"("rules": [{"zebra": "elm_3-900"}], )" + end, "rules[0].zebra: this is beyond"},
        {start + R"("props": [{"closed": "elm_3", "side": "right"}], )" + end, "props[0].side: the junction has no"},
        {R"({"start": "works", "stops": [{"drop_off": "depot", "at": [36, 2, 45]}]})", "stops[0].at: there is no room"},
    };
    for (const auto& [text, complaint] : cases) EXPECT_THAT(complaintAbout(text), testing::HasSubstr(complaint));
}

TEST_F(LessonBuilder, ARefusedLessonLeavesALevelThatRunsWithoutARoute) {
    // Refused at its stop, after the level's manager and its route exist.
    scenes::defineLesson(
        "School_Level_1",
        Json::parse(R"({"start": "bandstand", "stops": [{"drop_off": "park_gate", "bay": "reverse"}]})",
                    "refused.json"));
    SceneManager::load("School_Level_1");
    runFrames(30);
    ASSERT_TRUE(findOfType<LessonRoute>());
    EXPECT_TRUE(findOfType<LessonRoute>()->moves.empty());
    const std::vector<Fault> faults = Faults::take();
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_THAT(faults[0].message, testing::HasSubstr("refused.json: stops[0].bay"));
    EXPECT_THAT(faults[1].message, testing::HasSubstr("has no parking spots"));
}

TEST_F(LessonBuilder, ABayTakesOnlyAVehicleThatIsBetweenItsLines) {
    scenes::defineLesson("School_Level_1",
                         Json::parse(R"({"start": "bandstand", "stops": [{"drop_off": "park_gate"}]})", "bay.json"));
    SceneManager::load("School_Level_1");
    runFrames(3);
    const MainParker& spot = *level().allParkings.front();
    const Object& bay = *spot.object().require<ParkingBay>().markings;
    struct Case {
        Vec3 offset;
        float turn;
        int boxes;
    };
    for (const Case& place :
         {Case{{0, 0, -6}, 0, 0}, {{0.8f, 0, 2}, 8, 4}, {{-2, 0, 0}, 0, 0}, {{}, 30, 0}, {{0, 0, -3}, 0, 4}}) {
        car().StopVehicle();
        car().object().setPose({bay.transformPoint(place.offset), bay.rotation() * euler(0, place.turn, 0)});
        runFrames(3);
        EXPECT_EQ(spot.checks, place.boxes) << place.offset.x << ", " << place.offset.z << ", " << place.turn;
    }
}

} // namespace
} // namespace kb
