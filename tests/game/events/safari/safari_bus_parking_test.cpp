/*
 * Checks the bus parking event from its JSON document to a started level: reading and refusing
 * documents, time limits, rewards, the order of levels and what a start writes. The fixture
 * provides a three-event collection that the loader and the level list draw on. Results land in
 * shared state (the special event state, the safari state and the saved store), so the fixture
 * clears what it touches around each test.
 */
#include "engine/core/json.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/parking/parking_state.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_flow.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/vehicle/level_link.hpp"
#include "support/game_data_test.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

using namespace ZivGameConstants;
using testing::HasSubstr;

/// Three events, the second at night with two bays.
constexpr auto kEvents = R"({"_levelsData": [
    {"eventId": 1, "levels": [{"levelName": "Safari_Bus_Parkg_lvl_1", "levelNo": 1, "carToLoad": "HM_SAFARIBUS_001",
        "startPoint": "gate_stop", "destinations": ["baobab_stop"], "destinationlocalisation": ["B"],
        "lightMode": "Day", "passengerType": "GUEST"}]},
    {"eventId": 2, "levels": [{"levelName": "Safari_Bus_Parkg_lvl_7", "levelNo": 1, "carToLoad": "HM_SAFARIBUS_001",
        "startPoint": "forest_view", "destinations": ["kopje_view", "river_east"],
        "destinationlocalisation": ["K", "R"], "lightMode": "Night", "passengerType": "TEACHER"}]},
    {"eventId": 3, "levels": [{"levelName": "Night_Drive", "levelNo": 1, "carToLoad": "HM_SAFARIBUS_001",
        "startPoint": "ford", "destinations": ["kopje_view"], "destinationlocalisation": ["K"],
        "lightMode": "Dusk", "passengerType": "STUDENT"}]}]})";

// The collection and both states outlive a test, so the constructor provides and clears them and
// the destructor takes them back. Clearing the level list first matters to the test of a win
// before any intro, which needs it empty.
class SafariBusParking : public GameDataTest {
protected:
    SafariBusParking() {
        SafariBusParkingEventlDataCollection::provide(Json::parse(kEvents, "SafariBusParking_Data.json"));
        specialEventState().SafariBusParkingLevels.clear();
    }
    ~SafariBusParking() override {
        SafariBusParkingEventlDataCollection::provide(nullptr);
        specialEventState().SafariBusParkingLevels.clear();
        ResetSpecialEventSubType();
        // A successful start leaves the running event's manager here; it is dropped so that the
        // next test doesn't find an event still active.
        safariState().zooTourEventManager = nullptr;
    }
};

TEST(SafariBusParkingData, AWrongDocumentNamesItsField) {
    // Swaps the first match of `from` in the good document and returns the reader's error text.
    // `from` must occur in kEvents exactly as written: a failed find gives npos, and replace then
    // throws out_of_range outside the try.
    const auto failureOf = [](std::string from, std::string_view to) {
        std::string text = kEvents;
        text.replace(text.find(from), from.size(), to);
        try {
            SafariBusParkingEventlDataCollection::read(Json::parse(text, "SafariBusParking_Data.json"));
        } catch (const DocumentError& error) {
            return std::string(error.what());
        }
        // Reached when the changed document was accepted. The word holds none of the field names
        // looked for, so the expectation fails.
        return std::string("read");
    };
    EXPECT_THAT(failureOf(R"("passengerType": "GUEST")", R"("passengerType": "PILOT")"), HasSubstr("passengerType"));
    EXPECT_THAT(failureOf(R"("lightMode": "Day",)", ""), HasSubstr("lightMode"));
    // The second event keeps two destinations but has one label left: the two lists must be
    // equally long.
    EXPECT_THAT(failureOf(R"("destinationlocalisation": ["K", "R"])", R"("destinationlocalisation": ["K"])"),
                HasSubstr("destinationlocalisation"));
    EXPECT_THAT(failureOf(R"("destinations": ["baobab_stop"])", R"("destinations": [])"), HasSubstr("destinations"));
    // This leaves the ids 1, 2 and 4, and the gap is enough for the document to be refused.
    EXPECT_THAT(failureOf(R"("eventId": 3)", R"("eventId": 4)"), HasSubstr("eventId"));
}

TEST_F(SafariBusParking, AnIdTheCollectionLacksPlaysItsFirstEvent) {
    const auto collection = SafariBusParkingEventlDataCollection::loaded();
    ASSERT_TRUE(collection);
    // Zero, one past the last id and a negative id take the same fallback, so a caller gets an
    // event back for these rather than null.
    for (const int id : {0, 4, -1}) EXPECT_EQ(collection->GetData(id)->eventId, 1) << id;
    EXPECT_EQ(collection->GetData(2)->GetSpecialEventIndex(1)->PassengerTypeString(), "TEACHER");
}

TEST_F(SafariBusParking, EachOfTheTenLevelsHasItsOwnTunedTimeAndAnyOtherNameTwoMinutes) {
    // Indexed by level - 1: level 7 has defaults[6], which is 93, the time the running event below
    // is expected to have.
    const int defaults[] = {70, 80, 85, 95, 85, 88, 93, 80, 80, 85};
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(safariBusParkingTimeLimit(fmt::format("Safari_Bus_Parkg_lvl_{}", level)), defaults[level - 1]);
    // The whole name has to match: lvl_11 merely begins like level 1, and Bus_Parkg_lvl_1 lacks
    // the park's prefix.
    for (const char* other : {"Night_Drive", "Safari_Bus_Parkg_lvl_11", "Bus_Parkg_lvl_1", ""})
        EXPECT_EQ(safariBusParkingTimeLimit(other), 120) << other;
    // A saved time of 0 is no limit to play against. Level 3 then takes the general 120 and not
    // its own default of 85.
    store::write<int>(Safari_Bus_Parkg_lv3_Time.key(), 0, Flush::Later);
    EXPECT_EQ(safariBusParkingTimeLimit("Safari_Bus_Parkg_lvl_3"), 120);

    // The running event's time, whatever id is asked about; the intro's, that of the id.
    ASSERT_TRUE(SafariBusParkingEventLoader::LoadEvent(2, 1, "test"));
    // Event 2's level is named Safari_Bus_Parkg_lvl_7, hence 93.
    EXPECT_EQ(parkingState().busParkingTimerValue, 93);
    for (const int id : {1, 3, 99}) EXPECT_EQ(SafariBusParkingEventLoader::ReturnLevelTimeForBusParking(id), 93);
    // Here the id does count: event 3's level is Night_Drive, which has no tuned time, and event
    // 1's is level 1 with 70.
    EXPECT_EQ(SafariBusParkingEventLoader::ReturnLevelTimeForBusParkingForIntro(3), 120);
    EXPECT_EQ(SafariBusParkingEventLoader::ReturnLevelTimeForBusParkingForIntro(1), 70);
}

TEST_F(SafariBusParking, StarsCountTheTunedLivesAndCoinsTakeThePenaltyAndTheBonus) {
    struct Case {
        int lives, health;
        bool bonusKept;
        int stars, coins;
    };
    // The rows fit 250, 175 and 100 coins for three, two and one star, less 20 for a life lost,
    // plus 200 for a kept bonus. The last row: four lives with one left is three lost, so 100 - 60
    // + 200 = 240.
    for (const Case& run : {Case{3, 3, true, 3, 450},
                            {3, 2, false, 2, 155},
                            {3, 1, false, 1, 60},
                            // Tuned to four lives, a clean park is still worth three stars and loses nothing.
                            {4, 4, true, 3, 450},
                            {4, 3, true, 2, 355},
                            {4, 1, true, 1, 240}}) {
        SafariBusParkingEventMaxDamage = run.lives;
        const EventReward reward = SafariBusParkingEventResult::reward();
        const int stars = reward.stars(run.health);
        EXPECT_EQ(stars, run.stars) << run.lives << " lives, " << run.health << " left";
        EXPECT_EQ(reward.total(stars, run.health, run.bonusKept), run.coins) << run.lives << ", " << run.health;
    }
    // Zero lives can't be played, so the reward falls back to three.
    SafariBusParkingEventMaxDamage = 0;
    EXPECT_EQ(SafariBusParkingEventResult::reward().lives, 3);
}

TEST_F(SafariBusParking, AWinMovesTheNextLevelOnEvenBeforeAnyIntroFilledTheList) {
    // As after a start from the garage: no intro has listed the levels yet.
    ASSERT_TRUE(specialEventState().SafariBusParkingLevels.empty());
    moveOnToTheNextSafariBusParkingLevel();
    // The saved value is a position counted from 0, not an event id. With nothing saved the win
    // counts for position 0 and moves on to 1, which holds event 2.
    EXPECT_EQ(store::read<int>("last_played_sfbp", -1), 1);
    EXPECT_EQ(specialEventState().SafariBusParkingLevels, (IntList{1, 2, 3}));
    EXPECT_EQ(nextSafariBusParkingEventId(), 2);
    moveOnToTheNextSafariBusParkingLevel();
    moveOnToTheNextSafariBusParkingLevel();
    // Two more wins go from position 1 to 2, and from 2 past the end of the three levels back to
    // 0.
    EXPECT_EQ(store::read<int>("last_played_sfbp", -1), 0);

    // A saved position outside the list starts it again, and a win goes on to its second level.
    for (const int saved : {7, -5}) {
        store::write<int>("last_played_sfbp", saved, Flush::Later);
        EXPECT_EQ(nextSafariBusParkingEventId(), 1) << saved;
        moveOnToTheNextSafariBusParkingLevel();
        EXPECT_EQ(nextSafariBusParkingEventId(), 2) << saved;
    }
}

TEST_F(SafariBusParking, AStartWritesTheLevelsRunAndNightTurnsTheHeadlightsOn) {
    // The collection has neither an event 9 nor a second level. The refused start leaves the sub
    // type at NONE, so no event counts as running.
    EXPECT_FALSE(SafariBusParkingEventLoader::LoadEvent(9, 2, "test"));
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::NONE);

    ASSERT_TRUE(SafariBusParkingEventLoader::LoadEvent(2, 1, "marker"));
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING);
    // Compares addresses: the ads read the shared entry of this level kind, so the pointer must
    // lead to that very entry.
    EXPECT_EQ(specialEventState().eventForAds, &levelKind(SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING));
    EXPECT_EQ(specialEventState().currentZooPassngerEventId, 2);
    EXPECT_EQ(specialEventState().CurrentZooPassengerEventId(), 2);
    EXPECT_EQ(safariState().ZooPassengerMissionStartPoint, "forest_view");
    EXPECT_EQ(safariState().zooPassengerMissionDestinations, (TextList{"kopje_view", "river_east"}));
    EXPECT_EQ(safariState().zooPassengerType, "TEACHER");
    EXPECT_EQ(specialEventState().CarToLoad, "HM_SAFARIBUS_001");
    // The register and the safari state must hold the same manager; code that reads either one has
    // to reach the same event.
    EXPECT_EQ(SafariBusParkingEventRegisterManager::instance().ActiveEvent(), safariState().zooTourEventManager);
    // The first start shows the park's minimap lesson; the next clears the mark that it left.
    EXPECT_EQ(kSafariMinimapOnboarding.get(), 1);
    EXPECT_EQ(kZooFtueNotYetShown.get(), 1);
    ASSERT_TRUE(LevelLink::eventHeadlights);
    EXPECT_EQ(LevelLink::eventHeadlights(), true);

    // A replay does not list the destinations twice.
    ASSERT_TRUE(SafariBusParkingEventLoader::LoadEvent(1, 1, "replay"));
    EXPECT_EQ(safariState().zooPassengerMissionDestinations, (TextList{"baobab_stop"}));
    EXPECT_FALSE(kZooFtueNotYetShown.exists());
    // Event 1 is a day level, so the answer is a definite false.
    EXPECT_EQ(LevelLink::eventHeadlights(), false);
    ResetSpecialEventSubType();
    // With no event there is no answer at all, which is not the same as false: the event leaves
    // the headlights alone instead of turning them off.
    EXPECT_EQ(LevelLink::eventHeadlights(), std::nullopt);
}

// The refusal must come before the first write. The sub type, both saved marks and the destination
// list are checked because a successful start fills all of them.
TEST_F(SafariBusParking, OfflineWithoutThePassNothingChanges) {
    services.device().setOnline(false);
    EXPECT_FALSE(SafariBusParkingEventLoader::LoadEvent(1, 1, "test"));
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::NONE);
    EXPECT_FALSE(kSafariMinimapOnboarding.exists());
    EXPECT_FALSE(kZooFtueNotYetShown.exists());
    EXPECT_TRUE(safariState().zooPassengerMissionDestinations.empty());
    services.device().setOnline(true);
}

} // namespace
} // namespace kb
