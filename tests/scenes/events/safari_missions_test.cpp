/*
 * Checks the two kinds of safari mission, jobs and tours, from their shipped documents to what a
 * player gets from them. The fixture parses a park of its own and reads missions against it, so
 * that a place or car they name must exist. The first tests cover what the reader accepts and
 * refuses; the later ones cover the stars and coins of a result, and the choice of passenger and
 * mission. That choice is kept in saved keys, so the order of the calls within those tests
 * matters.
 */
#include "engine/core/assets.hpp"
#include "engine/core/template.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "scenes/events/safari/safari_park.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"

#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <set>

namespace kb::scenes {
namespace {

using testing::HasSubstr;
using Sub = SPECIAL_EVENT_SUB_TYPE;

std::filesystem::path packFolder() {
    return std::filesystem::canonical(installFolder() + "/assets").parent_path() / "packs" / "safari";
}

std::string document(const char* name) { return *readFile(packFolder() / (std::string(name) + ".json")); }

const ZooMissionKind& jobs() { return *zooMissionKind(Sub::SAFARI_JOB); }
const ZooMissionKind& tours() { return *zooMissionKind(Sub::SAFARI_TOURS); }

/// The park's missions, read against the shipped park and the catalogue's cars.
class SafariMissions : public GameDataTest {
protected:
    // The park is parsed in the initializer, before `registerAll` runs, while the cars are looked
    // up only later, when a test reads missions.
    SafariMissions() : park_(SafariPark::read(Json::parse(document("Safari"), "Safari.json"))) {
        scenes::registerAll();
    }

    // The name goes to the JSON parser alone and doesn't choose the kind of mission, so tours can
    // be read under the default name too.
    ZooMissionCollection read(const std::string& text, const char* name = "ZooJobsEventData.json") const {
        return readZooMissions(
            Json::parse(text, name), [this](const std::string& place) { return park_.roads.findPlace(place); },
            [](const std::string& car) { return static_cast<bool>(Template::find("CarsPrefab/" + car)); });
    }

    SafariPark park_;
};

TEST_F(SafariMissions, EachKindHasTwoMissionsOfEveryPassengerTypeWithOneOrTwoStops) {
    for (const ZooMissionKind* kind : {&jobs(), &tours()}) {
        SCOPED_TRACE(kind->document);
        const ZooMissionCollection missions = read(document(kind->document));
        // A type with no missions reads as 0 from the map, so it fails the count below instead of
        // being passed over.
        std::map<int, int> ofType;
        std::set<std::size_t> stops;
        bool exits = false;
        for (const ZooMissionEventData& event : missions.LevelsData()) {
            const auto* level = event.GetSpecialEventIndex(1);
            ASSERT_NE(level, nullptr);
            ++ofType[level->passengerType];
            stops.insert(level->destinations.size());
            exits = exits || level->hasExitAnimation;
        }
        // Missions are fetched by position from 0, unlike their event ids, which start at 1: the
        // position equal to the size is already past the end and gives null.
        EXPECT_EQ(missions.GetData(0), &missions.LevelsData().front());
        EXPECT_EQ(missions.GetData(static_cast<int>(missions.LevelsData().size())), nullptr);
        for (int type = 0; type < 3; ++type) EXPECT_GE(ofType[type], 2) << kind->passengerTypeName(type);
        // Equality of the sets asks for both: some mission has one stop, some has two, and none
        // has another number.
        EXPECT_EQ(stops, (std::set<std::size_t>{1, 2}));
        EXPECT_TRUE(exits);
    }
}

TEST_F(SafariMissions, AMissionThatCouldNotBePlayedIsRefusedWithItsField) {
    // Each case breaks one rule and names the field that the error must mention. The one with
    // three destinations also has three labels, so it is refused for the number of stops and not
    // for a mismatch; the one with an empty label list tests the mismatch. Passenger type 3 is the
    // first past the valid 0 to 2.
    const std::string shipped = document("ZooJobsEventData");
    const struct {
        std::string_view from, to, field;
    } cases[] = {
        {R"("startPoint": "vet_stop")", R"("startPoint": "car_park")", "startPoint"},
        {R"("destinations": ["water_hole_view"])", R"("destinations": ["moon"])", "destinations"},
        {R"("carToLoad": "HM_SAFARIBUS_001")", R"("carToLoad": "no_such_bus")", "carToLoad"},
        {R"({"eventId": 1,)", R"({"eventId": 2,)", "eventId"},
        {R"("destinations": ["water_hole_view"], "destinationlocalisation": ["Safari.Place.water_hole_view"])",
         R"("destinations": ["water_hole_view", "ford", "kopje_view"], "destinationlocalisation": ["a", "b", "c"])",
         "destinations"},
        {R"("destinations": ["water_hole_view"], "destinationlocalisation": ["Safari.Place.water_hole_view"])",
         R"("destinations": ["water_hole_view"], "destinationlocalisation": [])", "destinationlocalisation"},
        {R"("hasExitAnimation": false, )", "", "hasExitAnimation"},
        {R"("passengerType": 0)", R"("passengerType": 3)", "passengerType"},
        {R"("levelNo": 1, "levelName": "Zoo_Job_1")", R"("levelNo": 2, "levelName": "Zoo_Job_1")", "levelNo"},
    };
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.to);
        // A fresh copy for each case keeps the edits from piling up, and only the first match in
        // it is replaced.
        std::string text = shipped;
        ASSERT_NE(text.find(edit.from), std::string::npos);
        text.replace(text.find(edit.from), edit.from.size(), edit.to);
        try {
            read(text);
            // Reached only if the reader took the broken document without throwing.
            ADD_FAILURE() << "read";
        } catch (const DocumentError& error) {
            EXPECT_THAT(error.what(), HasSubstr(std::string(edit.field)));
        }
    }
}

// The coins in these cases fit a sum for the stars, 250, 175, 100 or 10 for 3, 2, 1 or 0, less 20
// for each life lost. So 2 of 3 gives 175 - 20 = 155, 1 of 3 gives 100 - 40 = 60, and 3 of 4 keeps
// its 3 stars for 250 - 20 = 230.
TEST_F(SafariMissions, StarsAndCoinsFollowTheHealthLeft) {
    struct Case {
        const ZooMissionKind* kind;
        int health, maximum, stars, coins;
    };
    for (const Case& run : {Case{&jobs(), 3, 3, 3, 250},
                            {&jobs(), 2, 3, 2, 155},
                            {&jobs(), 1, 3, 1, 60},
                            {&tours(), 2, 3, 2, 155},
                            // Tuned to 4 lives: a clean run still has 3 stars.
                            {&tours(), 4, 4, 3, 250},
                            {&tours(), 3, 4, 3, 230},
                            // Above the maximum, as a car kept from before the spawn would be.
                            {&jobs(), 5, 3, 1, 100},
                            {&tours(), 5, 3, 0, 10}}) {
        SCOPED_TRACE(fmt::format("{} {} of {}", run.kind->levelType, run.health, run.maximum));
        const int stars = ZooMissionResult::stars(*run.kind, run.health, run.maximum);
        EXPECT_EQ(stars, run.stars);
        // Lives lost stop at 0: with 5 of 3, the difference of -2 must not count as a bonus. The
        // two kinds part here, as a job still earns 1 star and 100 coins, a tour no star and 10.
        EXPECT_EQ(ZooMissionResult::total(*run.kind, stars, std::max(run.maximum - run.health, 0)), run.coins);
    }
}

TEST_F(SafariMissions, EachStartOfAMissionBringsItsNextPassengerRoundItsList) {
    const ZooMissionCollection missions = read(document("ZooJobsEventData"));
    const ZooMissionEventData::Level& level = *missions.GetData(0)->GetSpecialEventIndex(1);
    // The round below is written for exactly two passengers: first, second, then first again.
    ASSERT_EQ(level.passengers.size(), 2u);
    const std::string& first = level.passengers[0];
    const std::string& second = level.passengers[1];
    EXPECT_EQ(nextZooPassenger(0, level), first);
    EXPECT_EQ(nextZooPassenger(0, level), second);
    EXPECT_EQ(nextZooPassenger(0, level), first);
    // A saved index that names none of them starts the round again.
    for (const int bad : {1, 7, -3}) {
        // Overwrites what the call before saved, so that each value is tried by itself. The key
        // takes the mission's position, 0, and its level number, 1.
        zooMissionPassengerKey(0, 1) = bad;
        EXPECT_EQ(nextZooPassenger(0, level), first) << bad;
    }
}

TEST_F(SafariMissions, TheTypesComeOnceInThreeDrawsAndEachTypeItsMissionsInTurn) {
    // The draws and picks below are given only the kind, so its missions have to be provided
    // first.
    provideZooMissions(Sub::SAFARI_TOURS, read(document("ZooTourEventData"), "ZooTourEventData.json"));
    std::set<std::string> drawn;
    // Three draws fill a set of three only if none repeats, whatever their order.
    for (int draw = 0; draw < 3; ++draw) drawn.insert(drawZooPassengerType(tours()));
    EXPECT_EQ(drawn, (std::set<std::string>{"STUDENT", "TEACHER", "GUEST"}));

    // The students' tours are 0 and 3: each offered once, then both keys go and the first comes again, unkeyed,
    // so that it is offered once more before the second.
    for (const int expected : {0, 3, 0, 0, 3}) EXPECT_EQ(pickZooMissionOfType(tours(), "STUDENT"), expected);
    // After the five picks the second round is complete: the fourth keyed tour 0 and the fifth
    // keyed tour 3, and keys are cleared only by the pick that follows a full round.
    EXPECT_TRUE(zooMissionPlayedKey("STUDENT", 3).exists());
    // A type with no tours, or none of the three, offers tour 0.
    EXPECT_EQ(pickZooMissionOfType(tours(), "ZOOKEEPER"), 0);
}

} // namespace
} // namespace kb::scenes
