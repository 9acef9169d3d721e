/*
 * Checks school trips from their data to the drive: seat upgrades, rewards, the order of trips,
 * the intros and their reports, the refuelling break, the leg's clock and the bonus panel. A trip
 * is offered by an intro, started through the loader, and then lives in the shared run state that
 * the break and the clock read. Progress is kept in the saved store behind a singleton, so tests
 * write the saved values first and then reload. Screens are built by hand from the few objects a
 * test needs.
 */
#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/levels_progression.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/trips/long_trip_ui.hpp"
#include "game/events/trips/premium_trip_intro.hpp"
#include "game/events/trips/premium_trip_marker.hpp"
#include "game/events/trips/school_trip_data.hpp"
#include "game/events/trips/school_trip_intro.hpp"
#include "game/events/trips/school_trip_loader.hpp"
#include "game/events/trips/school_trip_state.hpp"
#include "game/events/trips/seat_upgrades.hpp"
#include "game/services/ads/ad_status.hpp"
#include "game/shell/back_key.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

using namespace ZivGameConstants;
using SchoolTrip = GameDataTest;
using ::testing::_;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A bus entry with six base seats; the tests vary the upgrades alone.
VehicleCategoryUpgrade entryWith(std::vector<VehicleUpgrade> upgrades) {
    return {.DefaultSeats = 6, .category = VehicleCategory::BUS, .upgrades = std::move(upgrades)};
}

TEST_F(SchoolTrip, SeatsCountEachOwnedUpgradeOfTheCategory) {
    const VehicleCategoryUpgrade both = entryWith({{.Seats = 4}, {.Seats = 6}});
    const VehicleCategoryUpgrade none = entryWith({});
    // The flags are a bit set: 1 adds the first upgrade's 4 seats to 6, 2 adds the second's 6, and
    // 3 adds both for 16. A negative value has all its bits set and still counts as no upgrade.
    for (const auto& [flags, seats] : {std::pair{0, 6}, {1, 10}, {2, 12}, {3, 16}, {-1, 6}}) {
        EXPECT_EQ(both.GetCurrentSeatsCount(flags), seats) << "flags " << flags;
        EXPECT_EQ(none.GetCurrentSeatsCount(flags), 6) << "flags " << flags;
    }
    EXPECT_EQ(both.MaxSeats(), 16);
    EXPECT_EQ(both.GetUpgradeData(UpgradeFlags::Upgrade2).Seats, 6);
    EXPECT_EQ(both.GetUpgradeData(UpgradeFlags::Upgrade1).Seats, 4);
    // An entry without upgrades offers the record's defaults.
    EXPECT_EQ(none.GetUpgradeData(UpgradeFlags::Upgrade2).price, 2000);
}

TEST_F(SchoolTrip, TheShippedSeatTableGivesABusSixSeatsAndTwoUpgrades) {
    const VehicleUpgradeSO& table = VehicleUpgradeSO::Instance();
    const VehicleCategoryUpgrade& bus = table.FindOrUseDefault(VehicleCategory::BUS);
    ASSERT_EQ(bus.upgrades.size(), 2u);
    EXPECT_EQ(bus.DefaultSeats, 6);
    EXPECT_EQ(bus.upgrades[0].price, 2000);
    // The two prices are in different currencies, so a price means nothing without its option:
    // 2000 coins for the first upgrade, 10 blueprints for the second.
    EXPECT_EQ(bus.upgrades[0].priceOption, PriceOptions::COINS);
    EXPECT_EQ(bus.upgrades[1].price, 10);
    EXPECT_EQ(bus.upgrades[1].priceOption, PriceOptions::BLUEPRINT);
    // A category the table lacks reads the default entry.
    EXPECT_EQ(&table.FindOrUseDefault(VehicleCategory::SPORTS), &table.defaultUpgrade);
}

TEST_F(SchoolTrip, ASeatTableWithOneUpgradeIsRefusedByName) {
    const Json document = Json::parse(
        R"({"vehicleUpgrades": [{"DefaultSeats": 6, "category": "BUS",
                                 "upgrades": [{"Seats": 6, "price": 2000, "priceOption": "COINS"}]}],
            "defaultUpgrade": {"DefaultSeats": 4, "category": "BUS", "upgrades": []}})",
        "VehicleUpgradeSO.json");
    try {
        // The reader has to throw here. The error must name both the document and the field, so
        // that a wrong table can be found from the message alone.
        VehicleUpgradeSO::read(document);
        FAIL() << "an entry with one upgrade was read";
    } catch (const DocumentError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("VehicleUpgradeSO.json"));
        EXPECT_THAT(error.what(), testing::HasSubstr("upgrades"));
    }
}

TEST_F(SchoolTrip, SavedSeatFlagsCountOnlyTheTwoUpgradeBits) {
    startData();
    const std::string bus = defaultBus;
    // The shipped bus gains 6 seats with either upgrade: 1 and 2 both give 12, and 3 gives 18.
    // Higher bits are ignored, so 7 reads as 3 and 4 as none.
    for (const auto& [saved, seats] : {std::pair{0, 6}, {1, 12}, {2, 12}, {3, 18}, {7, 18}, {4, 6}}) {
        store::write<int>(std::string(KEY_CARCAPACITY) + bus, saved, Flush::Now);
        EXPECT_EQ(capacityOf(bus), seats) << "Cap_F " << saved;
    }
    // The loop leaves 4 saved. Starting from 0 shows that the purchase sets the first bit and
    // nothing else.
    store::write<int>(std::string(KEY_CARCAPACITY) + bus, 0, Flush::Now);
    upgradeCapacity(bus, UpgradeFlags::Upgrade1);
    EXPECT_EQ(store::read<int>(std::string(KEY_CARCAPACITY) + bus, -1), 1);
    EXPECT_TRUE(isSeatUpgradePurchased(bus, UpgradeFlags::Upgrade1));
    EXPECT_FALSE(isSeatUpgradePurchased(bus, UpgradeFlags::Upgrade2));
}

TEST_F(SchoolTrip, StarsAndCoinsFollowTheHealthLostAndTheBonus) {
    struct Case {
        int lost, bonus, stars, coins;
    };
    // Three lost still earn two stars and a fourth drops it to one; eight lost leave one star and
    // 10 coins. The bonus is added whole: 300 becomes 400 or 500.
    for (const Case& run :
         {Case{0, 0, 3, 300}, {0, 100, 3, 400}, {0, 200, 3, 500}, {3, 0, 2, 165}, {4, 0, 1, 70}, {8, 0, 1, 10}}) {
        const int stars = SchoolTripSpecialEventResult::stars(run.lost);
        EXPECT_EQ(stars, run.stars) << run.lost << " lost";
        EXPECT_EQ(SchoolTripSpecialEventResult::total(stars, run.lost, run.bonus), run.coins) << run.lost << " lost";
    }
    // Tuned penalties and bonuses below nothing take their defaults.
    for (const char* key : {"SchoolTripDamagePenalty", "SchoolTripTimer_Bonus", "SchoolTripUpgrade_Bonus"})
        store::write<int>(key, -40, Flush::Now);
    // The same input as the table's fourth row with the same 165, so the negative penalty was
    // replaced by the default and did not pay out for damage.
    EXPECT_EQ(SchoolTripSpecialEventResult::total(2, 3, 0), 165);
    EXPECT_EQ(SchoolTripTimer_Bonus.get(), 100);
    EXPECT_EQ(SchoolTripUpgrade_Bonus.get(), 200);
}

TEST_F(SchoolTrip, TheRecordMovesOnOnlyForTheTripWhoseTurnItIs) {
    LevelsProgression record(LevelsProgression::InTurn{"SchoolTriplevelsPlayed", "SchoolTripStarsEarned"});
    record.TryLoadingProgression(8);
    EXPECT_EQ(record.GetStarsEarnedStringValue(), "0,0,0,0,0,0,0,0");
    // Trip 3 won out of turn keeps its stars, and neither skips trip 1 nor makes trip 3 come round again.
    record.AddStarsForLevel(3, 2);
    // The turn belongs to trip GetLevelsPlayed() + 1, here trip 1, so a win of trip 3 doesn't move
    // the count.
    EXPECT_EQ(record.GetLevelsPlayed(), 0);
    record.AddStarsForLevel(1, 3);
    EXPECT_EQ(record.GetLevelsPlayed(), 1);
    record.AddStarsForLevel(1, 3);
    // After the first win the turn is trip 2's, so winning trip 1 again changes nothing.
    EXPECT_EQ(record.GetLevelsPlayed(), 1);
    // A trip's stars sit at its own place in the list: the 2 of trip 3 is third, whatever the
    // order of the wins.
    EXPECT_EQ(store::read<std::string>("SchoolTripStarsEarned", ""), "3,0,2,0,0,0,0,0");
    EXPECT_EQ(store::read<int>("SchoolTriplevelsPlayed", -1), 1);
    // A record kept in turn leaves the combo's saved score alone.
    EXPECT_FALSE(store::has("ComboEventScore"));

    // Saved values out of range read within it.
    store::write<std::string>("SchoolTripStarsEarned", "9,x,-1", Flush::Now);
    store::write<int>("SchoolTriplevelsPlayed", 40, Flush::Now);
    record.TryLoadingProgression(8);
    // The 9 is not cut down to the highest star count: too many, no number and below nothing all
    // read as 0, as do the five missing places. The count of trips, 40, is cut to 8 instead.
    EXPECT_EQ(record.GetStarsEarnedStringValue(), "0,0,0,0,0,0,0,0");
    EXPECT_EQ(record.GetLevelsPlayed(), 8);
}

TEST_F(SchoolTrip, AfterTheLastTripTheOrderStartsAgainWithNoStars) {
    auto& trips = SchoolTripSpecialEventRegisterManager::instance();
    store::write<int>("SchoolTriplevelsPlayed", 0, Flush::Now);
    store::write<std::string>("SchoolTripStarsEarned", "", Flush::Now);
    // The manager is a singleton that keeps the record it has read, so values written to the store
    // take effect after a reload.
    trips.reload();
    ASSERT_EQ(trips.getMaxLevels(), 8);
    for (int id = 1; id <= 8; ++id) {
        const auto next = trips.getRandomEventData();
        // Despite the method's name the trips come in order of id, as long as the one before was
        // won.
        EXPECT_EQ(next.id, id);
        trips.AddStarsForLevel(id, 3);
    }
    // The eighth win leaves the count at 8. Asking for the next trip is what starts the round
    // again, setting the count and all stars to 0, so getRandomEventData() is not a plain read.
    EXPECT_EQ(trips.GetLevelsPlayed(), 8);
    EXPECT_EQ(trips.getRandomEventData().id, 1);
    EXPECT_EQ(trips.GetLevelsPlayed(), 0);
    EXPECT_EQ(store::read<std::string>("SchoolTripStarsEarned", ""), "0,0,0,0,0,0,0,0");
}

// A trip given up on its revive panel hands the turn on only when it was its turn: the first trip, won and then
// replayed and lost, leaves the second to come.
TEST_F(SchoolTrip, ATripGivenUpMovesTheTurnOnOnlyWhenItWasItsTurn) {
    auto& trips = SchoolTripSpecialEventRegisterManager::instance();
    store::write<int>("SchoolTriplevelsPlayed", 0, Flush::Now);
    store::write<std::string>("SchoolTripStarsEarned", "", Flush::Now);
    trips.reload();
    trips.AddStarsForLevel(1, 3);
    ASSERT_EQ(trips.getRandomEventData().id, 2);
    // The argument is the id of the trip given up, not an amount. Trip 1 has been won and trip 2
    // is next, so nothing moves.
    trips.IncrementLevelPlayed(1);
    EXPECT_EQ(trips.getRandomEventData().id, 2);
    trips.IncrementLevelPlayed(2);
    EXPECT_EQ(trips.getRandomEventData().id, 3);
    // One trip won and one given up make two; a trip given up counts as played without earning
    // stars.
    EXPECT_EQ(store::read<int>("SchoolTriplevelsPlayed", -1), 2);
}

TEST_F(SchoolTrip, TheShippedTripsCountTheirGroups) {
    const auto& trips = SchoolTripSpecialEventlDataCollection::shipped();
    ASSERT_EQ(trips.LevelsData().size(), 8u);
    int teachers = 0;
    for (const SchoolTripSpecialEventData& trip : trips.LevelsData()) {
        const auto& level = trip.schoolTripSpecialEventLevelDatas.front();
        // The level's scene name is also the name of its document, so a renamed scene needs its
        // file renamed with it.
        const Json document = Assets::json(fmt::format("events/school_trip/{}.json", level.sceneToLoad));
        const std::vector<Json> groups = document["event"]["groups"].items();
        int students = 0;
        for (const Json& group : groups) {
            students += group["students"].asInt();
            // No group alone outgrows the bus's base seats.
            EXPECT_LE(group["students"].asInt(), 6) << level.sceneToLoad;
        }
        // One group waits at each stop, so the number of groups has to equal the stops the intro
        // and the reports state. ssize is signed, like the count it is compared with.
        EXPECT_EQ(std::ssize(groups), level.stopsCount) << level.sceneToLoad;
        EXPECT_EQ(students, level.passengersCount) << level.sceneToLoad;
        EXPECT_GE(level.stopsCount, 2);
        EXPECT_LE(level.stopsCount, 4);
        // Adds the comparison's true or false as 1 or 0.
        teachers += level.passengerType == PassengerType::TEACHER;
    }
    EXPECT_EQ(teachers, 1);
    // An unknown id gives null here, so callers must check; the bus parking collection answers
    // with its first event instead.
    EXPECT_EQ(trips.GetData(9), nullptr);
}

// Registers the scenes before a test starts, as the tests below open the real intro screens.
class SchoolTripIntroTest : public SchoolTrip {
protected:
    SchoolTripIntroTest() { scenes::registerAll(); }
};

TEST_F(SchoolTripIntroTest, TheDevelopersStartOffersThatTripAndPlayStartsIt) {
    startData();
    SchoolTripSpecialEventLoader::LoadEventCheat(5, 1);
    ASSERT_TRUE(SchoolTripIntro::isShowing());
    // The cheat goes no further than the offer: the chosen id waits in the event state, and the
    // run gets it when Play is called.
    EXPECT_EQ(specialEventState().SchoolTripEventId, 5);
    SchoolTripIntro::instance->Play();
    EXPECT_EQ(schoolTripRun().eventId, 5);
    EXPECT_EQ(store::read<int>("nooftimesschoolplayed", 0), 1);
    ResetSpecialEventSubType();
}

// A school trip drawn while the premium ride's intro is up stands over it; put off, it gives the ride's intro back.
// Played, it leaves nothing behind: a trip put off later closes only itself.
TEST_F(SchoolTripIntroTest, OnlyATripPutOffOverTheRidesIntroBringsTheRideBack) {
    startData();
    {
        // The ride's marker, from which its intro is shown again.
        const BuildScope asleep;
        Object& ride = SceneManager::active().add("Premium Marker");
        ride.addChild("Visuals");
        ride.add<SpecialEventMarker>();
        // The same event id as the intro shown below, which ties this marker to the ride that has
        // to come back.
        ride.add<PremiumTripMarkerCharacterManager>().premiumTripEventId = 1;
    }
    runFrames();
    // Hides the ride's panel by hand, so that finding it shown afterwards proves that Later
    // brought it back.
    const auto hideRide = [] { setActiveIfAny(PremiumTripIntro::instance->panel, false); };
    PremiumTripIntro::show(1, 1);
    ASSERT_TRUE(PremiumTripIntro::isShowing());
    LoadRandomSpecialSchoolTripEvent();
    ASSERT_TRUE(SchoolTripIntro::isShowing());
    hideRide();
    SchoolTripIntro::instance->Later();
    EXPECT_TRUE(PremiumTripIntro::isShowing());

    LoadRandomSpecialSchoolTripEvent();
    ASSERT_TRUE(SchoolTripIntro::isShowing());
    SchoolTripIntro::instance->Play();
    hideRide();
    ResetSpecialEventSubType();
    // Opened directly and not drawn over a ride. If Play had left the ride remembered, putting
    // this trip off would open the ride's intro.
    SchoolTripIntro::show(1, 1);
    SchoolTripIntro::instance->Later();
    EXPECT_FALSE(SchoolTripIntro::isShowing());
    EXPECT_FALSE(PremiumTripIntro::isShowing());
}

// The back key only hides a trip's intro in the menus' popup, with no report and no word to its caller; over the
// town it puts the trip off, as Later does.
TEST_F(SchoolTripIntroTest, TheBackKeyHidesTheMenusPopupAndPutsTheTripOffInTown) {
    startData();
    links::analyticsReady.open();
    // Wraps the two intros behind the same pair of calls, so that the loop puts both through
    // identical steps.
    struct Intro {
        std::function<void(std::function<void(bool)>, TripIntroHost)> show;
        std::function<bool()> isShowing;
    };
    const Intro intros[] = {
        {[](auto closed, TripIntroHost host) { SchoolTripIntro::show(1, 1, std::move(closed), host, "home_screen"); },
         SchoolTripIntro::isShowing},
        {[](auto closed, TripIntroHost host) { PremiumTripIntro::show(1, 1, std::move(closed), host, "home_screen"); },
         PremiumTripIntro::isShowing},
    };
    for (const Intro& intro : intros) {
        bool heard = false;
        intro.show([&](bool) { heard = true; }, TripIntroHost::Menus);
        ASSERT_TRUE(intro.isShowing());
        // Counted after the intro has reported itself shown, so any later difference would come
        // from the back key.
        const std::size_t reports = loggedEvents("display_level_intro").size();
        // True means that this layer took the key; a caller that gets it should not pass the key
        // on.
        EXPECT_TRUE(ZivBackButtonHelper::backOutOf(BackLayer::EventIntro));
        EXPECT_FALSE(intro.isShowing());
        EXPECT_FALSE(heard);
        EXPECT_EQ(loggedEvents("display_level_intro").size(), reports);

        intro.show([&](bool) { heard = true; }, TripIntroHost::OpenWorld);
        EXPECT_TRUE(ZivBackButtonHelper::backOutOf(BackLayer::EventIntro));
        EXPECT_FALSE(intro.isShowing());
        // The callback now runs and the report carries the later button, the two things the menus'
        // popup left out.
        EXPECT_TRUE(heard);
        EXPECT_THAT(lastLoggedEvent("display_level_intro"), HasSubstr("button_name=later"));
    }
}

// The home's popup reports the menus' own row; the open world's intro its row, with the car being driven.
TEST_F(SchoolTripIntroTest, EachHostReportsItsOwnRowOfTheIntro) {
    startData();
    links::analyticsReady.open();
    // A car that is not the trip's bus, so the rows show which of the two a host reports: the
    // menus name hm_bus_001, the open world hm_sed_001.
    CurrentCar = std::string("hm_sed_001");
    ASSERT_TRUE(EventIntros::open(SPECIAL_EVENT_SUB_TYPE::SCHOOL_TRIP, "home_screen"));
    ASSERT_TRUE(SchoolTripIntro::isShowing());
    // The part that the menus' rows and the open world's shown row share. Field order matters,
    // because whole lines are compared.
    const std::string trip = "event_level_type=ow_school_trip count_session_gameplay=0 count_session_openworld=0 "
                             "destination=school_gate level_name=School_Trip_Level_1 passenger_type=STUDENT level_no=1 "
                             "passengers_count=7 stops=2";
    EXPECT_EQ(
        lastLoggedEvent("display_level_intro"),
        "display_level_intro content_name=freedrive level=0 item_name=hm_bus_001 item_category=BUS action=shown " +
            trip + " source=home_screen");
    SchoolTripIntro::instance->Later();
    EXPECT_EQ(lastLoggedEvent("display_level_intro"),
              "display_level_intro content_name=freedrive item_name=hm_bus_001 item_category=BUS action=tap " + trip +
                  " button_name=later source=home_screen");
    // Put off in the menus' popup, nothing is counted and nothing taken back.
    EXPECT_FALSE(store::has("nooftimeschooltripintrodisplayed"));

    EventIntros::open(SPECIAL_EVENT_SUB_TYPE::SCHOOL_TRIP, "home_screen");
    SchoolTripIntro::instance->Play();
    // The first three rows are the intro shown, put off and shown again. Play then adds two: the
    // trip's own row, which says passenger_count, and after it the menus' row, which says
    // passengers_count.
    EXPECT_THAT(loggedEvents("display_level_intro"),
                ElementsAre(_, _, _, HasSubstr("passenger_count=7 stops=2 button_name=lets_go counter=0 source_type="),
                            "display_level_intro content_name=freedrive item_name=hm_bus_001 item_category=BUS "
                            "action=tap " +
                                trip + " button_name=lets_go source=home_screen"));
    ResetSpecialEventSubType();

    // These two end up in the row as source and source_type. The counter is 1 because the showings
    // in the menus' popup were not counted.
    startLevelSource = std::string("ow_school_marker");
    specialEventState().MarkerSource = std::string("ingame_special_event_marker");
    SchoolTripIntro::show(1, 1);
    EXPECT_EQ(
        lastLoggedEvent("display_level_intro"),
        "display_level_intro content_name=free_drive level=0 item_name=hm_sed_001 item_category=SEDAN action=shown " +
            trip +
            " button_name=intro_lets_go_ow_school counter=1 source_type=ingame_special_event_marker "
            "source=ow_school_marker");

    // Serving a run of levels, as the combo's list does: the chapter and the run's source, and Play's tap before the
    // trip starts.
    IntroHosts::serve({.playsAs = SPECIAL_EVENT_TYPE::CUSTOM_OPEN_WORLD_EVENT, .reportSource = "interim_screen"});
    SchoolTripIntro::show(1, 1);
    const std::string run = "display_level_intro content_name=school_duty ";
    // Not the same text as `trip`: a served run spells the field passenger_count.
    const std::string runTrip = "event_level_type=ow_school_trip count_session_gameplay=0 count_session_openworld=0 "
                                "destination=school_gate level_name=School_Trip_Level_1 passenger_type=STUDENT "
                                "level_no=1 passenger_count=7 stops=2";
    EXPECT_EQ(lastLoggedEvent("display_level_intro"),
              run + "level=0 item_name=hm_bus_001 item_category=SEDAN action=shown " + runTrip +
                  " source=interim_screen");
    SchoolTripIntro::instance->Play();
    // Looks through all the rows, so the test doesn't depend on what else Play logs while it
    // starts the trip.
    EXPECT_THAT(loggedEvents("display_level_intro"),
                Contains(run + "item_name=hm_bus_001 item_category=SEDAN action=tap " + runTrip +
                         " button_name=lets_go source=interim_screen"));
    // Play has to start the trip under the type given to serve(), so that the result goes to the
    // run and not to the school trips.
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_TYPE, SPECIAL_EVENT_TYPE::CUSTOM_OPEN_WORLD_EVENT);
    ResetSpecialEventSubType();
}

} // namespace
} // namespace kb

namespace kb {
namespace {

// Builds the break by hand: one panel with the filling gauge and one for the finished message,
// without the rest of the HUD.
class Refuelling : public SchoolTrip {
protected:
    Refuelling() {
        Object& root = SceneManager::active().add("Refuelling");
        pit = root.add<AdBreakManager>();
        pit->refuelingBusUI = root.addChild("Gauge Panel");
        pit->refuelingCompleteUI = root.addChild("Done Panel");
        pit->fuelFillImage = pit->refuelingBusUI->add<ui::Image>();
    }

    Ref<AdBreakManager> pit;
};

TEST_F(Refuelling, WithNoAdReadyTheBreakStillEndsAndGivesTheWayBack) {
    schoolTripRun().adBreakCalled = true;
    bool wayBack = false;
    // HandleAdBreak returns a routine that the component runs over the following frames. The
    // callback fires at its end, so wayBack has to outlive the waits below.
    pit->run(pit->HandleAdBreak([&] { wayBack = true; }));
    runSeconds(1);
    EXPECT_TRUE(pit->refuelingBusUI->activeSelf());
    EXPECT_GT(pit->fuelFillImage->fillAmount, 0.0f);
    EXPECT_LT(pit->fuelFillImage->fillAmount, 1.0f);
    // At 2.5 s in all, the gauge panel has given way to the finished panel, but the way back is
    // still closed.
    runSeconds(1.5);
    // The gauge ends full whatever the frames, and the ad that was not there counts as closed.
    EXPECT_EQ(pit->fuelFillImage->fillAmount, 1.0f);
    EXPECT_FALSE(pit->refuelingBusUI->activeSelf());
    EXPECT_TRUE(pit->refuelingCompleteUI->activeSelf());
    EXPECT_FALSE(wayBack);
    // By 5 s the finished panel is gone too, the callback has run and the run's break flag is
    // cleared, which lets a later break begin.
    runSeconds(2.5);
    EXPECT_FALSE(pit->refuelingCompleteUI->activeSelf());
    EXPECT_TRUE(wayBack);
    EXPECT_FALSE(schoolTripRun().adBreakCalled);
}

TEST_F(Refuelling, TheBreaksAdClosingEndsTheRefuellingThatLaterAdsReport) {
    schoolTripRun().isRefueling = true;
    get_ads_status(AdsType::intertitial_video, AdsStatus::AdOpened);
    // Opening the ad must not end the refuelling, since the player is still away from the game.
    EXPECT_TRUE(schoolTripRun().isRefueling);
    get_ads_status(AdsType::intertitial_video, AdsStatus::AdClosed);
    EXPECT_FALSE(schoolTripRun().isRefueling);
}

TEST_F(Refuelling, TheNoAdsPackAndThePassSkipTheBreak) {
    EXPECT_FALSE(AdBreakManager::skipsBreaks());
    NoAdsPurchased = true;
    EXPECT_TRUE(AdBreakManager::skipsBreaks());
    // Taken back before the pass is tried, so that each purchase is shown to be enough on its own.
    NoAdsPurchased = false;
    AllAccessPassOwned = true;
    EXPECT_TRUE(AdBreakManager::skipsBreaks());
}

TEST_F(Refuelling, ATripStartedAfterOneLeftMidBreakIsNotHeldByIt) {
    startData();
    // Stands for a trip left in the middle of a break: the flag is still set in the run state, and
    // the next start has to clear it.
    schoolTripRun().adBreakCalled = true;
    ASSERT_TRUE(SchoolTripSpecialEventLoader::LoadEvent(2, 1));
    EXPECT_FALSE(schoolTripRun().adBreakCalled);
    EXPECT_EQ(specialEventState().passengersCount, 7);
    EXPECT_EQ(specialEventState().stopsCount, 2);
    // A trip the collection lacks starts nothing.
    EXPECT_FALSE(SchoolTripSpecialEventLoader::LoadEvent(9, 1));
}

class TripClock : public SchoolTrip {
protected:
    TripClock() {
        Object& root = SceneManager::active().add("Clock");
        // Switched off before the clock is added, so that the clock first starts when a test shows
        // the object; by then the leg's 100 s are in the run state.
        root.setActive(false);
        clock = root.add<TimerDetails>();
        clock->secondsText = root.addChild("Seconds").add<ui::Text>();
        schoolTripRun().timer = 100;
    }

    int shown() const { return std::stoi(clock->secondsText->text()); }

    Ref<TimerDetails> clock;
};

TEST_F(TripClock, ShownAgainItGoesOnOnlyWhenToldElseTheLegStartsAfresh) {
    // A clock that never started can't be held.
    clock->PauseTimerState(true);
    EXPECT_FALSE(clock->PauseTimer);
    clock->object().setActive(true);
    // The half second keeps the reading away from the moment a second changes.
    runSeconds(10.5);
    const int left = clock->remainingDuration();
    EXPECT_LT(left, 100);
    // A screen over the drive takes it away and gives it back: it goes on where it stood.
    clock->object().setActive(false);
    // Time spent hidden isn't taken off: the text still shows `left` afterwards.
    runSeconds(5);
    schoolTripRun().doNotResetTimer = true;
    clock->object().setActive(true);
    // The display shows the second now running, while the remaining count has already given it up.
    // So the text reads `left` and the count left - 1.
    EXPECT_EQ(shown(), left);
    // Each second is taken as it begins.
    EXPECT_EQ(clock->remainingDuration(), left - 1);
    // The word holds for one showing and is used up by it, which is why the showing further down
    // starts afresh.
    EXPECT_FALSE(schoolTripRun().doNotResetTimer);
    // Held, it stands still; shown again without the word, the leg starts from the full time.
    clock->PauseTimerState(true);
    runSeconds(3);
    EXPECT_EQ(clock->remainingDuration(), left - 1);
    clock->object().setActive(false);
    clock->object().setActive(true);
    // A fresh start also lifts the hold; otherwise the new leg would stand at 100.
    EXPECT_EQ(shown(), 100);
    EXPECT_FALSE(clock->PauseTimer);
}

class TripBonus : public SchoolTrip {
protected:
    TripBonus() {
        Object& root = SceneManager::active().add("Trip HUD");
        Object& timer = root.addChild("Clock");
        // The timer's object starts switched off, so no clock is running while the bonuses are
        // added.
        timer.setActive(false);
        ui = root.add<LongTripUIManager>();
        ui->TimerUIDetails = timer.add<TimerDetails>();
        ui->TimerUIDetails->clock = timer.addChild("Dial");
        ui->TimerUIDetails->tickMark = ui->TimerUIDetails->clock->addChild("Tick");
        Object& panel = root.addChild("Bonus");
        ui->BonusRewardUI = panel;
        ui->bonusText = panel.addChild("Amount").add<ui::Text>();
        places = panel.add<LongTripRewardUIPositionar>();
        places->rectTransform = panel.add<ui::Element>();
        // The seats' bonus alone has a place of its own. The time bonus has none, which lets the
        // tests check the fallback position as well.
        places->uI_Datas = {{.bonusType = SchoolTripBonusType::UPGRADE, .scale = {2, 2, 1}, .postion = {30, 40, 0}}};
        ui->uiPositionar = places;
    }

    Ref<LongTripUIManager> ui;
    Ref<LongTripRewardUIPositionar> places;
};

TEST_F(TripBonus, OneBonusALegAndTheTimeBonusKeepsThePanel) {
    ui->AddBonusEearned(100, SchoolTripBonusType::TIMER);
    ui->AddBonusEearned(50, SchoolTripBonusType::UPGRADE);
    // The 50 is refused and not added: one leg pays the first bonus it is given.
    EXPECT_EQ(ui->bonusEarned, 100);
    // On a later leg the seats' bonus adds to the total, but the panel stays the clock's, with its own amount.
    ui->isTimerBonusAdded = false;
    ui->AddBonusEearned(100, SchoolTripBonusType::UPGRADE);
    // Two legs of 100 each. The total and the kind shown are kept apart, since a later seats'
    // bonus raises the first but does not replace the second.
    EXPECT_EQ(ui->bonusEarned, 200);
    EXPECT_EQ(ui->bonusType, SchoolTripBonusType::TIMER);
    // The return value is how long the win waits, in seconds: 5 with a bonus to show, 2 without.
    EXPECT_EQ(ui->EnableBonusUI(), 5.0f);
    runSeconds(2.5);
    ASSERT_TRUE(ui->BonusRewardUI->activeSelf());
    // The panel shows what the time bonus was worth, not the total of 200.
    EXPECT_EQ(ui->bonusText->text(), "100");
    // A kind without a place of its own stands where the panel usually does.
    EXPECT_EQ(places->rectTransform->anchoredPosition(), Vec2(0, -175));
    EXPECT_EQ(ui->TimerUIDetails->object().activeSelf(), false);
}

TEST_F(TripBonus, TheSeatsBonusShowsItsTickAndItsPlace) {
    // The car of the event is the one whose upgrades are looked up, so it must be the bus that
    // gets the upgrade on the next line.
    specialEventState().CarToLoad = defaultBus;
    upgradeCapacity(std::string(defaultBus), UpgradeFlags::Upgrade1);
    ui->AddBonusEearned(100, SchoolTripBonusType::UPGRADE);
    EXPECT_EQ(ui->EnableBonusUI(), 5.0f);
    // The clock itself goes, and its tick alone lands.
    runSeconds(1);
    EXPECT_TRUE(ui->TimerUIDetails->tickMark->activeInHierarchy());
    runSeconds(1);
    ASSERT_TRUE(ui->BonusRewardUI->activeSelf());
    // The x and y of the entry's position above; its scale is applied to the same element.
    EXPECT_EQ(places->rectTransform->anchoredPosition(), Vec2(30, 40));
    EXPECT_EQ(places->rectTransform->object().localScale(), Vec3(2, 2, 1));
}

TEST_F(TripBonus, WithNoBonusTheWinWaitsTwoSeconds) {
    EXPECT_EQ(ui->EnableBonusUI(), 2.0f);
    // The shorter wait goes with a panel that stays hidden, so the win is not held up for
    // something nobody sees.
    EXPECT_FALSE(ui->BonusRewardUI->activeSelf());
}

TEST_F(SchoolTrip, ALoneLifeIsNotCountedAsLives) {
    Object& root = SceneManager::active().add("Revive");
    auto& revive = root.add<SpecialEventRevivePanel>();
    revive.lossText = root.addChild("Loss").add<ui::Text>();
    // One life has a text of its own; from the plural on, the number is passed as an argument for
    // the translated text to place.
    showLivesLost(revive, 1);
    EXPECT_EQ(revive.lossText->caption().value, "EventRevive.LifeLost");
    showLivesLost(revive, 6);
    EXPECT_EQ(revive.lossText->caption().value, "EventRevive.LivesLost");
    EXPECT_THAT(revive.lossText->caption().arguments, testing::ElementsAre("6"));
}

} // namespace
} // namespace kb
