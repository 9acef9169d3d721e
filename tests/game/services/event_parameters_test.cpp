/*
 * Makes one kind of special event after another the running one and compares the parameters it
 * contributes, by name, value and order. The values come from the event state, from bonus globals
 * and from the level record that a link returns. Two views are taken of each kind, its event block
 * and the list that replaces a level's parameters, because the same kind can fill them
 * differently. The last case turns to the definitions behind them, where a number stands for one
 * name and one reading.
 */
#include "game/data/special_event_state.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/bus_parking/bus_parking_state.hpp"
#include "game/events/cop_bust/cop_bust_data.hpp"
#include "game/events/cop_bust/cop_bust_state.hpp"
#include "game/events/trips/trip_run.hpp"
#include "game/services/analytics/event_parameters.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "services_test.hpp"
#include "support/scoped.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

using namespace ZivGameConstants;
using Sub = SPECIAL_EVENT_SUB_TYPE;
using EventParameters = ServicesTest;

// Puts a space before every pair, so an empty list gives an empty string and lists can be joined
// without a separator. The values are a variant, hence the visit.
std::string written(const AnalyticsParameters& parameters) {
    std::string text;
    for (const auto& [name, value] : parameters)
        text +=
            fmt::format(" {}={}", name, std::visit([](const auto& each) { return fmt::format("{}", each); }, value));
    return text;
}

TEST_F(EventParameters, EachEventDescribesItselfWithItsOwnParametersInTheirOrder) {
    // Derives the numbers from the id and level asked for, so an expected value shows which were
    // passed. Bus parking asks for id 7 and level 0 and gets 7 * 100 + 0 = 700 seconds; the safari
    // kinds ask for 1 and 1 and get number 11 and, for parking, 101 seconds.
    const ScopedLink eventLevelLink(links::eventLevel,
                                    [](std::string_view kind, int id, int level) -> std::optional<links::EventLevel> {
                                        return links::EventLevel{.number = id * 10 + level,
                                                                 .name = std::string(kind),
                                                                 .firstDestination = "gate",
                                                                 .passengerType = "vet",
                                                                 .seconds = id * 100 + level};
                                    });
    // The two checkpoints visited are reported as parking_spot=2, and the bonus of 40 appears only
    // in the parameters for the end of the trip.
    const ScopedLink schoolTripLink(links::schoolTrip,
                                    [] { return links::SchoolTrip{.checkPointsVisited = 2, .bonusEarned = 40}; });
    specialEventState().sceneToLoadForSpecialPassengerLevel = "scene";
    specialEventState().passengerType = "pupil";
    specialEventState().passengerId = "p1";
    specialEventState().passengersCount = 12;
    specialEventState().stopsCount = 3;
    // Different numbers keep the two trips apart: the school trip reports the event id, 4, as its
    // level_no, the premium trip the level, 5.
    tripsState().passengerMissionEventId = 4;
    tripsState().levelNoSpecialPassengerMission = 5;
    CopBustRun::start(6);
    specialEventState().SpecialEventName = "Fried Chicken";
    specialEventState().SpecialEventType = "BALLOON";
    specialEventState().SpecialEventIndex = 2;
    specialEventState().CollectibleName = "Chicken Leg";
    busParkingState().eventIdToLoadForBusParkingIntro = 7;
    specialEventState().eventIdToLoadForDrivingRulesEventId = 8;
    specialEventState().CurrentZooPassengerEventId() = 1;
    specialEventState().CurrentZooPassengerLevelNo = 1;
    // The two parking kinds have separate bonuses, so unequal values show a mix-up: 20 belongs to
    // bus parking and 30 to the safari one.
    Bus_Parkg_Timer_Bonus = 20;
    Safari_Bus_Parkg_Timer_Bonus = 30;

    // The event block, then the parameters that take the place of a level's.
    const std::pair<Sub, const char*> table[] = {
        {Sub::NONE, " | level_name=scene passenger_type=pupil charcter_id=p1 destination=school"},
        {Sub::BUS_PARKING, " event_level_type=ow_schlbus_prkng time_bonus=20 time=700 level_name=bus_parking | "
                           "level_name=scene event_level_type=ow_schlbus_prkng passenger_type=pupil charcter_id=p1 "
                           "destination=school time_bonus=20 time=700"},
        {Sub::STUNT,
         " bonus_name=fried_chicken bonus_type=BALLOON bonus_level=2 level_name=scene event_level_type=ow_fun_level | "
         "level_name=scene event_level_type=ow_fun_level passenger_type=pupil charcter_id=p1 destination=school "
         "bonus_name=fried_chicken bonus_level=2 bonus_type=BALLOON collect_item=chicken_leg"},
        {Sub::SCHOOL_TRIP, " level_name=scene destination=school passenger_type=pupil passengers_count=12 stops=3 "
                           "parking_spot=2 level_no=4 event_level_type=ow_school_trip | level_name=scene "
                           "event_level_type=ow_school_trip passenger_type=pupil charcter_id=p1 destination=school "
                           "level_no=4 parking_spot=2 passengers_count=12 stops=3"},
        {Sub::PREMIUM_TRIP, " level_name=scene event_level_type=ow_premium_trip level_no=5 | level_name=scene "
                            "event_level_type=ow_premium_trip passenger_type=pupil charcter_id=p1 destination=school"},
        {Sub::SAFARI_JOB, " level_no=11 event_level_type=safari_job level_name=safari_job | level_name=scene "
                          "event_level_type=safari_job passenger_type=pupil charcter_id=p1 destination=school"},
        {Sub::SAFARI_TOURS, " level_no=11 event_level_type=safari_tours level_name=safari_tours | level_name=scene "
                            "event_level_type=safari_tours passenger_type=pupil charcter_id=p1 destination=school"},
        {Sub::SAFARI_BUS_PARKING,
         " level_no=11 event_level_type=safari_bus_parking time_bonus=30 time=101 level_name=safari_bus_parking | "
         "level_name=scene event_level_type=safari_bus_parking passenger_type=pupil charcter_id=p1 destination=school "
         "time_bonus=30 time=101"},
        {Sub::CHRISTMAS, " | level_name=scene passenger_type=pupil charcter_id=p1 destination=school"},
        {Sub::DRIVING_RULES, " event_level_type=academy level_no=8 level_name=driving_rules | level_name=scene "
                             "event_level_type=academy passenger_type=pupil charcter_id=p1 destination=school"},
        {Sub::COPBUST,
         " event_level_type=cop_bust level_no=6 | event_level_type=cop_bust level_no=6 event_level_type=cop_bust"},
    };
    for (const auto& [event, expected] : table) {
        // Set afresh in each round, before the kind becomes the running one, so that every row
        // starts from the same destination whatever the round before did to it.
        specialEventState().destinationForSpecialPassengerLevel = "school";
        SetRunningEvent(levelKind(event));
        // The bar splits the two views, so a parameter that moves from one to the other fails the
        // row even if the overall order stays the same.
        EXPECT_EQ(written(runningEventBlock()) + " |" + written(ZivFirebaseEventsManager::GetSpecialEventParameters()),
                  expected);
        EXPECT_EQ(written(runningEventEnd()), event == Sub::SCHOOL_TRIP ? " bonus=40" : "") << nameOf(event);
    }

    // Without their level's record, the events that have records leave their block out.
    const ScopedLink eventLevelLink2(links::eventLevel, [](std::string_view, int, int) { return std::nullopt; });
    // The driving rules belong here too: their level_no is the event id, 8, and not a number from
    // the record, yet their block still vanishes without one.
    for (const Sub event : {Sub::BUS_PARKING, Sub::SAFARI_JOB, Sub::DRIVING_RULES}) {
        SetRunningEvent(levelKind(event));
        EXPECT_EQ(written(runningEventBlock()), "") << nameOf(event);
    }
    // Unlike the block, the list that replaces a level's parameters is still written without a
    // record: the bonus comes from its global, and the time falls back to 0.
    SetRunningEvent(levelKind(Sub::BUS_PARKING));
    EXPECT_THAT(written(ZivFirebaseEventsManager::GetSpecialEventParameters()),
                ::testing::EndsWith("time_bonus=20 time=0"));
}

TEST_F(EventParameters, AKindsNumberThatAnotherHoldsIsRefusedAndTheFirstReadingStays) {
    constexpr EventParameter probe = kindEventParameter(99);
    // Both readings are kept in named constants because the repeat below has to pass the very same
    // one to count as the same definition.
    const KindParameter seven = [](const EventReport&) -> AnalyticsValue { return 7; };
    const KindParameter eight = [](const EventReport&) -> AnalyticsValue { return 8; };
    defineEventParameter(probe, "probe_level", seven);
    // The same definition again, as a registration run twice gives it, is no clash.
    EXPECT_NO_THROW(defineEventParameter(probe, "probe_level", seven));
    // Each refusal changes one thing, first the name and then the reading, so neither alone is
    // enough to pass for the definition already held.
    EXPECT_THROW(defineEventParameter(probe, "probe_name", seven), std::logic_error);
    EXPECT_THROW(defineEventParameter(probe, "probe_level", eight), std::logic_error);
    // A kind that picks the chase's number under the chase's own name is refused as well.
    EXPECT_THROW(defineEventParameter(ChaseLevel, "level_no", eight), std::logic_error);

    // Reads both parameters after the refused attempts. The probe still gives 7 under its first
    // name and the chase still gives its run number, 6, so a refusal leaves the earlier definition
    // untouched. The output follows the order of this array.
    const EventParameter both[] = {probe, ChaseLevel};
    CopBustRun::start(6);
    EXPECT_EQ(written(eventParameters({.kind = levelKind(Sub::COPBUST), .levelType = "", .academyEvent = 0}, both)),
              " probe_level=7 level_no=6");
}

} // namespace
} // namespace kb
