/*
 * Turns lesson documents into levels by two routes and checks what comes out. The first two tests
 * build a document straight into a scene that stays asleep and is emptied at once, so they see the
 * route or the complaint and no play. The other three define a document under a level's name, load
 * that level and run frames, so that its triggers work. There the car is set down at chosen poses
 * instead of being driven, and each step starts from the state the step before it left.
 */
#include "scenes/level/lesson/lesson.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/faults.hpp"
#include "game/data/chapter_config.hpp"
#include "game/level/lesson/lesson_route.hpp"
#include "game/level/lesson/route_guides.hpp"
#include "game/level/level_triggers.hpp"
#include "game/level/rules/sign_zones.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/roads/road_map.hpp"
#include "support/level_test.hpp"

namespace kb {
namespace {

class LessonBuilder : public LevelTest {
protected:
    /// Builds the lesson, lets `inspect` see it before anything wakes, and takes it away again.
    static void build(const Json& document, const std::function<void(const LessonRoute&)>& inspect = {}) {
        // Declared first, so it is destroyed last: the building, the inspection and the clearing
        // all happen inside this scope.
        const BuildScope asleep;
        Scene& scene = SceneManager::create("Lesson");
        // The roots are asked for afresh at each turn because destroying one changes the list; the
        // loop ends only when it is empty.
        const auto clear = [&] {
            while (!scene.roots().empty()) scene.roots().back()->destroyNow();
        };
        try {
            scenes::buildLesson(scene, GameMode::School, 1, document);
        } catch (const DocumentError&) {
            // A refusal can come halfway through the building. What already stands is cleared
            // before the error goes on, so that the next document in the same test starts from an
            // empty scene.
            clear();
            throw;
        }
        if (inspect) inspect(*findOfType<LessonRoute>());
        clear();
    }

    // The text of the refusal, whether the parsing or the building raised it. A document that
    // passes gives "accepted", which holds none of the expected complaints, so its case fails with
    // a readable word.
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
    // Lessons count from 1, and the number of files serves as the last number, so the files have
    // to be numbered without a gap.
    for (int number = 1; number <= std::ssize(Assets::names("lessons/")); ++number) {
        SCOPED_TRACE(number);
        EXPECT_TRUE(Localisation::has(school.GetIntroTexts(number)));
        build(Assets::json("lessons/" + school.sceneName(number) + ".json"), [&](const LessonRoute& route) {
            // The region is that of the road whose lane lies nearest to the last point of the
            // route's last move, so the route must have at least one move.
            const Lane& lane = map.lanes[map.nearestLane(route.moves.back().path.points().back()).lane];
            EXPECT_EQ(map.regions[map.roads[lane.road].region], nameOf(school.GetMapConfig(number)));
        });
    }
}

/// From the bandstand to the park gate, by way of mill_3 and elm_4 `times` times.
std::string roundTrips(int times) {
    std::string route;
    // Each turn adds two places and elm_3 closes the list: 8 turns name 17 places, within the 32
    // allowed, so the length is what is refused; 16 turns name 33, one too many.
    for (int i = 0; i < times; ++i) route += R"("mill_3", "elm_4", )";
    return R"({"start": "bandstand", "route": [)" + route + R"("elm_3"], "stops": [{"drop_off": "park_gate"}]})";
}

TEST_F(LessonBuilder, AWrongLessonIsRefusedWithItsFileAndField) {
    // The two halves of a sound lesson, with the wrong field put between them. Cases whose fault
    // lies in the start or the stops write that half themselves.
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
        {start + R"("props": [{"key": "elm_3", "number": 0}], )" + end, "props[0].number: a key's number is 1"},
        {start + R"("props": [{"key": "elm_3"}], )" + end, "props[0].number"},
        {start + R"("props": [{"checkpoints": []}], )" + end, "props[0].checkpoints: expected a list"},
        {start + R"("props": [{"checkpoints": ["elm_3"]}, {"checkpoints": ["park_gate"]}], )" + end,
         "props[1]: a lesson has one row"},
        {start + R"("props": [{"wrong_approach": "elm_3"}], )" + end,
         "props[0].wrong_approach: the route meets no stop"},
        {R"({"cars": [{"vehicle": "hm_hbk_003", "start": "works", "stops": [{"park": "depot", "at": [-8, 44]}]},
                      {"vehicle": "hm_bus_001", "start": "warehouses", "stops": [{"drop_off": "depot", "at": [8, 44]}]}]})",
         "cars[1].vehicle: the last car is the one the player has chosen"},
        {roundTrips(8), "route: a route is at most 6 km long"},
        {roundTrips(16), "route: a route names at most 32 places"},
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
    // Enough frames for whatever reads the route to meet it empty.
    runFrames(30);
    ASSERT_TRUE(findOfType<LessonRoute>());
    EXPECT_TRUE(findOfType<LessonRoute>()->moves.empty());
    const std::vector<Fault> faults = Faults::take();
    // Exactly two, in this order: the refusal itself, then the level's own complaint that it was
    // left without a spot.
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
    // The offset is in metres in the bay's own axes, the turn in degrees about the vertical, and
    // boxes is the count expected in the spot's checks.
    struct Case {
        Vec3 offset;
        float turn;
        int boxes;
    };
    // A car 0.8 m aside and turned by 8 degrees still counts four, as does one 3 m back; 6 m back,
    // 2 m aside or turned by 30 degrees counts none. Full and empty places are mixed, so the count
    // must also fall back to 0 when the car leaves.
    for (const Case& place :
         {Case{{0, 0, -6}, 0, 0}, {{0.8f, 0, 2}, 8, 4}, {{-2, 0, 0}, 0, 0}, {{}, 30, 0}, {{0, 0, -3}, 0, 4}}) {
        car().StopVehicle();
        car().object().setPose({bay.transformPoint(place.offset), bay.rotation() * euler(0, place.turn, 0)});
        runFrames(3);
        EXPECT_EQ(spot.checks, place.boxes) << place.offset.x << ", " << place.offset.z << ", " << place.turn;
    }
}

TEST_F(LessonBuilder, KeysCheckpointsAndAWrongApproachAreMetOnTheRoute) {
    scenes::defineLesson("School_Level_1", Json::parse(R"({
        "start": "bandstand", "route": ["elm_3", "elm_2"], "stops": [{"drop_off": "school_gate"}],
        "props": [{"key": "elm_3+20", "number": 7}, {"checkpoints": ["elm_3+45", "elm_3+75"]}, {"wrong_approach": "elm_2"}]
    })",
                                                       "triggers.json"));
    SceneManager::load("School_Level_1");
    runFrames(3);
    // Sets the car down at the object's pose, moved along that object's own right and forward. The
    // object is read only before the frames run, since they may destroy it, as they do the key.
    const auto driveThrough = [this](const Object& where, float toRight = 0, float ahead = 0) {
        car().StopVehicle();
        car().object().setPose(
            {where.position() + toRight * where.right() + ahead * where.forward(), where.rotation()});
        runFrames(3);
    };
    // Met 1.5 m to the side, the key is still taken, and its number, 7, names the saved entry.
    driveThrough(*findObject("Key"), 1.5f);
    EXPECT_EQ(findObject("Key"), nullptr);
    EXPECT_TRUE(SavedAt<bool>{"key7"});

    auto& row = *findOfType<Checkpointer>();
    // Held by reference from here on, so that it can still be asked about once it is switched off.
    const Object& arrow = *findObject("CheckpointArrow");
    EXPECT_NEAR(glm::distance(arrow.position(), car().object().position()), 5, 0.5f) << "it rides over the car";
    driveThrough(*findObject("Checkpoints/1"));
    EXPECT_EQ(row.cpPosition, findObject("Checkpoints/2")->position());
    EXPECT_TRUE(arrow.activeSelf());
    driveThrough(*findObject("Checkpoints/2"));
    EXPECT_FALSE(arrow.activeSelf());

    // On the oncoming side, and then stopped in the zone: no praise, and the sign stays.
    const auto& wrongSide = *findOfType<CorrectEntryForStop>(Search::IncludeInactive);
    StopSign& zone = *wrongSide.myStop;
    EXPECT_FALSE(zone.isStopper);
    // Short of the sign's own zone: in the right lane, and then across in the other.
    driveThrough(wrongSide.object(), kLaneWidth, -9);
    EXPECT_FALSE(zone.collidedWithWrongSide);
    // The same 9 m short of the mark, but one lane further left: only the side differs from the
    // step before, so the side alone sets the flag.
    driveThrough(wrongSide.object(), 0, -9);
    EXPECT_TRUE(zone.collidedWithWrongSide);
    car().object().setPose(zone.object().pose());
    runFrames(10);
    EXPECT_TRUE(zone.carStopped);
    EXPECT_FALSE(zone.rewarded);
    EXPECT_TRUE(zone.object().parent()->activeSelf());
    // Driving on over the line, it is not taken for a car that ran the sign.
    level().notificationTime = 0;
    // One metre a frame, so that the car passes through whatever lies in the 16 m beyond the sign
    // and does not jump over it.
    for (int ahead = 1; ahead <= 16; ++ahead) {
        car().object().setPose(
            {zone.object().position() + float(ahead) * zone.object().forward(), zone.object().rotation()});
        runFrames(1);
    }
    EXPECT_EQ(level().notificationTime, 0);
    EXPECT_TRUE(zone.myChild->activeSelf()) << "the blocker is back for the next car";
    // From the right side it is praised.
    driveThrough(*findObject("Checkpoints/2"));
    // The same pose and the same ten frames earned no praise before. The car has been away at the
    // checkpoint and comes back without crossing the wrong side, so the earlier mark must not
    // outlast that first visit.
    car().object().setPose(zone.object().pose());
    runFrames(10);
    EXPECT_TRUE(zone.rewarded);
}

} // namespace
} // namespace kb
