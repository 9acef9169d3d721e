/*
 * The rules behind timed events are checked here, from the coins and stars of a reward and the
 * ticks of a countdown to the reading of bus parking levels and the registering of their runs. The
 * reward and clock tests work on plain values that they build themselves. The loading tests go
 * through a singleton manager and global tuning values, so they take a copy of the run list or
 * timer table first, and compare with it or put it back. A started event passes from the loader to
 * the manager, which keeps its id and makes it the active one.
 */
#include "engine/core/json.hpp"
#include "engine/core/scene.hpp"
#include "game/data/constants.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/bus_parking/bus_parking_loader.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/event_clock.hpp"
#include "game/events/core/event_reward.hpp"
#include "support/game_data_test.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

using namespace ZivGameConstants;
using BusParking = GameDataTest;

TEST(EventReward, StarsAndCoinsFollowTheLivesLeftAndTheBonusKept) {
    // The base is picked by stars, the first entry being for one star. Each life lost then takes
    // the penalty off, and a kept bonus is added.
    constexpr int kBase[] = {100, 175, 250};
    struct Case {
        int lives, health;
        bool bonusKept;
        int stars, coins;
    };
    // With 3 lives and 2 left, 175 less 20 plus 200 gives 355. With 5 lives and 2 left, three are
    // lost, so 175 less 60 plus 200 gives 315. A lost bonus with 1 of 3 left gives 100 less 40,
    // which is 60.
    for (const Case& run : {Case{3, 3, true, 3, 450},
                            {3, 2, true, 2, 355},
                            {3, 1, false, 1, 60},
                            // Full health comes first, however few the lives.
                            {2, 2, true, 3, 450},
                            {1, 1, false, 3, 250},
                            // With more lives, every life short of full but the last keeps two stars.
                            {5, 4, true, 2, 355},
                            {5, 2, true, 2, 315},
                            {5, 1, true, 1, 220}}) {
        const EventReward reward{.baseByStars = kBase, .lives = run.lives, .penaltyPerLife = 20, .timeBonus = 200};
        const int stars = reward.stars(run.health);
        EXPECT_EQ(stars, run.stars) << run.lives << " lives, " << run.health << " left";
        EXPECT_EQ(reward.total(stars, run.health, run.bonusKept), run.coins) << run.lives << " lives, " << run.health;
    }
}

TEST(EventReward, AFloorHoldsTheCoinsUpWhereTheKindHasOne) {
    constexpr int kBase[] = {10, 20, 30};
    EventReward reward{.baseByStars = kBase, .lives = 5, .penaltyPerLife = 40};
    // Four lost lives at 40 each cost 160, and with no floor set the total may go negative, here
    // to -150.
    EXPECT_EQ(reward.total(1, 1, false), 10 - 160);
    // A floor of 0 is not the same as no floor: it lifts the -150 to 0.
    reward.floor = 0;
    EXPECT_EQ(reward.total(1, 1, false), 0);
}

/// Ticks the clock down, and says what each second showed.
std::vector<EventClock::Tick> runDown(int seconds) {
    EventClock clock(seconds);
    std::vector<EventClock::Tick> ticks;
    while (!clock.hasRunOut()) ticks.push_back(clock.tick());
    // The clock is asked before each tick, so the tick that brings it to nought is still in the
    // list, and a limit of 8 gives 8 ticks.
    return ticks;
}

TEST(EventClock, TheCountdownFollowsTheSecondsLeftAndTheBonusGoesAtNought) {
    // The limits sit round the ten-second countdown. From 8 and 10 the first tick already counts,
    // showing 7 and 9, from 11 it shows 10, and from 120 the countdown stays empty for a long
    // while.
    for (const int limit : {8, 10, 11, 120}) {
        const std::vector<EventClock::Tick> ticks = runDown(limit);
        ASSERT_EQ(std::ssize(ticks), limit);
        int lost = 0;
        for (int index = 0; index < limit; ++index) {
            const int left = limit - index - 1;
            const EventClock::Tick& tick = ticks[index];
            // The fill is the share left before the tick, while the countdown shows the seconds
            // after it. With a limit of 8 it runs from 8/8 down to 1/8 and never reaches 0.
            EXPECT_FLOAT_EQ(tick.fill, static_cast<float>(left + 1) / static_cast<float>(limit));
            if (left >= 1 && left <= 10)
                EXPECT_EQ(tick.countdown, left) << limit << " s limit";
            else
                EXPECT_FALSE(tick.countdown) << limit << " s limit, " << left << " left";
            // The flag is added as 0 or 1, so the sum proves that the bonus is reported lost once
            // over the whole run.
            lost += tick.bonusLost;
            EXPECT_EQ(tick.bonusLost, left == 0) << limit << " s limit, " << left << " left";
        }
        EXPECT_EQ(lost, 1);
    }
}

TEST(EventClock, WarnsAtTwoFifthsAndAtOneFifthOfTheTimeLeft) {
    // With a limit of 100, the tick at index i leaves 99 - i seconds. Index 59 leaves 40 and index
    // 79 leaves 20, so each warning begins on its boundary and not one second after it.
    const std::vector<EventClock::Tick> ticks = runDown(100);
    using enum EventClock::Warning;
    EXPECT_EQ(ticks[58].warning, None);    // 41 s left
    EXPECT_EQ(ticks[59].warning, HurryUp); // 40 s
    EXPECT_EQ(ticks[78].warning, HurryUp); // 21 s
    EXPECT_EQ(ticks[79].warning, LastChance);
    EXPECT_EQ(ticks[99].warning, LastChance);
}

TEST(EventClock, AClockResumedWithNoTimeLeftHasLostItsBonus) {
    EventClock clock(60);
    // Resuming sets the seconds left and keeps the limit apart from them, so the next tick shows
    // 9.
    clock.resumeAt(10);
    EXPECT_FALSE(clock.isBonusLost());
    EXPECT_EQ(clock.tick().countdown, 9);
    // No tick has reached nought here, so the clock must work out the lost bonus from the time it
    // is resumed at.
    clock.resumeAt(0);
    EXPECT_TRUE(clock.isBonusLost());
    EXPECT_TRUE(clock.hasRunOut());
    // A limit of 0 is raised to one second.
    EXPECT_EQ(EventClock(0).duration(), 1);
}

TEST(BusParkingData, AWrongDocumentNamesItsField) {
    // The helper gives back the error's text, or an empty string when the document is read without
    // one, so success and failure can be compared in the same way.
    const auto failureOf = [](std::string_view text) {
        try {
            BusParkingEventDataCollection::read(Json::parse(text, "BusParking_Data.json"));
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    // This level is passed to the formatter as an argument, so its braces stay single, while those
    // in the surrounding templates must be doubled.
    constexpr auto kLevel = R"({"levelNo": 1, "mapConfig": "City1", "lightMode": "Dusk", "levelToLoad": "L",
        "carNameToLoad": "hm_bus_001", "levelNameLocalisarionKey": "N", "introTextLocalisationKey": "I"})";
    // The sound document comes first: it shows that the level itself is accepted, so the next
    // failure comes from the changed levelType.
    EXPECT_EQ(failureOf(fmt::format(R"({{"_levelsData": [{{"eventId": 1, "levelType": "Bus_Parkg_lvl_1",
        "levels": [{}]}}]}})",
                                    kLevel)),
              "");
    // The level type must end in the event's own id, and here id 1 is paired with the type of
    // level 2.
    EXPECT_THAT(failureOf(fmt::format(R"({{"_levelsData": [{{"eventId": 1, "levelType": "Bus_Parkg_lvl_2",
        "levels": [{}]}}]}})",
                                      kLevel)),
                ::testing::HasSubstr("levelType"));
    // An event with no levels is refused at reading instead of being kept as an empty entry.
    EXPECT_THAT(failureOf(R"({"_levelsData": [{"eventId": 1, "levelType": "Bus_Parkg_lvl_1", "levels": []}]})"),
                ::testing::HasSubstr("levels"));
    EXPECT_THAT(failureOf(R"({"_levelsData": [{"eventId": 1, "levelType": "Bus_Parkg_lvl_1", "levels": [
        {"levelNo": 1, "mapConfig": "Moon", "lightMode": "Day", "levelToLoad": "L", "carNameToLoad": "c",
         "levelNameLocalisarionKey": "N", "introTextLocalisationKey": "I"}]}]})"),
                ::testing::HasSubstr("mapConfig"));
}

TEST_F(BusParking, TheTimeLimitIsTheTableByIdThenTheTunedOneOfLevelsOneToTwelve) {
    // A tuned value wins for levels 1 to 12, and it is read at each call, so the change shows at
    // once.
    Bus_Parkg_lv1_Time = 95;
    EXPECT_EQ(busParkingTimeLimit(1, "Bus_Parkg_lvl_1"), 95);
    EXPECT_EQ(busParkingTimeLimit(12, "Bus_Parkg_lvl_12"), 120);
    Bus_Parkg_lv2_Time = 0;
    // A tuned time of 0 counts as not set and gives the default, not an event that ends at once.
    EXPECT_EQ(busParkingTimeLimit(2, "Bus_Parkg_lvl_2"), busParkingLevelTimerDefault);
    // Level 13 has no tuned value, so its limit comes from the table, at the position of its id.
    EXPECT_EQ(busParkingTimeLimit(13, "Bus_Parkg_lvl_13"), busParkingLevelTimerValues[13]);
    EXPECT_EQ(busParkingTimeLimit(0, ""), busParkingLevelTimerDefault);
    EXPECT_EQ(busParkingTimeLimit(25, "Bus_Parkg_lvl_25"), busParkingLevelTimerDefault);
    // The table is global, so it is copied before entry 14 is zeroed and put back afterwards. A
    // zero in the table gives the default, just as a tuned zero does.
    const IntList shipped = busParkingLevelTimerValues;
    busParkingLevelTimerValues[14] = 0;
    EXPECT_EQ(busParkingTimeLimit(14, "Bus_Parkg_lvl_14"), busParkingLevelTimerDefault);
    busParkingLevelTimerValues = shipped;
}

TEST_F(BusParking, EachStartRegistersANewRunOfItsEventBeforeTheMapLoads) {
    BusParkingEventRegisterManager& runs = BusParkingEventRegisterManager::instance();
    const std::vector<int> before = runs.specialEventControlIds;
    ASSERT_TRUE(BusParkingEventLoader::LoadEvent(1, 1, "test"));
    // Holding the shared pointer keeps the first run alive after later starts replace it as the
    // active one, so it can still be compared and looked up below.
    const std::shared_ptr<BaseEvent> first = runs.ActiveEvent();
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::BUS_PARKING);
    // The start has succeeded and the run is registered, yet the city scene is not loaded, which
    // is the order the test's name promises.
    EXPECT_FALSE(SceneManager::isLoaded("City_1"));
    ASSERT_TRUE(BusParkingEventLoader::LoadEvent(1, 1, "replay"));
    ASSERT_TRUE(BusParkingEventLoader::LoadEvent(13, 1, "next"));

    std::vector<int> expected = before;
    // A replay of event 1 adds its id a second time, so the list records starts and not distinct
    // events.
    expected.insert(expected.end(), {1, 1, 13});
    EXPECT_EQ(runs.specialEventControlIds, expected);
    EXPECT_TRUE(runs.isSpecialEventStarted);
    ASSERT_TRUE(runs.ActiveEvent());
    EXPECT_NE(runs.ActiveEvent(), first);
    ASSERT_TRUE(LevelRun<BusParkingRun>::find());
    // The level's run and the manager must share one object, or a change of state made through one
    // would be missed by the other.
    EXPECT_EQ(runs.ActiveEvent(), LevelRun<BusParkingRun>::find()->BusParkingEventManager);
    EXPECT_EQ(LevelRun<BusParkingRun>::find()->specialEventSource, "next");
    EXPECT_EQ(runs.ActiveEvent()->state(), EventState::INIT);
    ASSERT_TRUE(runs.controlData);
    EXPECT_EQ(runs.controlData->levelType, "Bus_Parkg_lvl_13");
    // The first run stays registered although two later ones have followed it.
    EXPECT_TRUE(runs.CheckifEventRegistered(*first));

    // An id the collection lacks starts and registers nothing.
    EXPECT_FALSE(BusParkingEventLoader::LoadEvent(26, 1, "test"));
    // The refused start must leave the list exactly as the three good ones made it.
    EXPECT_EQ(runs.specialEventControlIds, expected);
    // The run's state outlives the profile: later tests start with no event.
    ResetSpecialEventSubType();
}

TEST(EventRegisterManager, KeepsOnlyItsOwnKindsRunsAndTheirStates) {
    struct OtherData : EventData {};
    class OtherManager final : public EventManagerOf<OtherData> {
    public:
        using EventManagerOf::EventManagerOf;
    };
    BusParkingEventRegisterManager& runs = BusParkingEventRegisterManager::instance();
    const std::vector<int> before = runs.specialEventControlIds;
    const std::shared_ptr<BaseEvent> active = runs.ActiveEvent();
    OtherData other;
    // Were the foreign event accepted, a 7 would appear at the end of the bus parking ids.
    other.eventId = 7;
    // An event of another kind and a null one are both ignored, leaving the ids and the active
    // event as they were.
    runs.RegisterEvent(std::make_shared<OtherManager>(other, nullptr));
    runs.RegisterEvent(nullptr);
    EXPECT_EQ(runs.specialEventControlIds, before);
    EXPECT_EQ(runs.ActiveEvent(), active);

    BusParkingEventData ours;
    ours.eventId = 7;
    // This run is never registered. The operations change its own state and need no manager behind
    // them.
    BusParkingEventManager run(ours, nullptr);
    // The operations run one after another on the same object, so no state bars the next, and Init
    // comes last to show that even a failed run can go back to its start.
    for (const auto& [operation, state] :
         std::initializer_list<std::pair<void (BaseEvent::*)(), EventState>>{{&BaseEvent::Accepted, EventState::ACCEPT},
                                                                             {&BaseEvent::Rejected, EventState::REJECT},
                                                                             {&BaseEvent::Aborted, EventState::ABORT},
                                                                             {&BaseEvent::Failed, EventState::FAILED},
                                                                             {&BaseEvent::Init, EventState::INIT}}) {
        (run.*operation)();
        EXPECT_EQ(run.state(), state);
    }
}

TEST_F(BusParking, TunedLivesBelowOneKeepThree) {
    // A tuned 0 falls back to 3 lives, while the 5 below is taken as it is. The reward is built
    // anew at each call, so it follows the tuning.
    BusParkingEventMaxDamage = 0;
    EXPECT_EQ(BusParkingEventResult::reward().lives, 3);
    BusParkingEventMaxDamage = 5;
    EXPECT_EQ(BusParkingEventResult::reward().lives, 5);
}

} // namespace
} // namespace kb
