/*
 * Tests the premium trip events from their data to their payout: reading and checking the ride
 * document, drawing levels from the pool, stepping levels and passengers at a marker, showing the
 * intro, starting the ride and working out stars and coins. These steps meet in saved values keyed
 * by event and level number and in global run state, so several tests write a key first and then
 * call the code that reads it. The fixture's tests run on the shipped rides, while the pool and
 * parser tests build small documents of their own. Tests that press Play reset the running event
 * when they end.
 */
#include "engine/core/json.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/trips/premium_trip_data.hpp"
#include "game/events/trips/premium_trip_intro.hpp"
#include "game/events/trips/premium_trip_loader.hpp"
#include "game/events/trips/premium_trip_marker.hpp"
#include "game/events/trips/premium_trip_state.hpp"
#include "scenes/scenes.hpp"
#include "support/game_data_test.hpp"

#include <fmt/format.h>

#include <set>
#include <vector>

namespace kb {
namespace {

using namespace ZivGameConstants;
using Outcome = PremiumTripSpecialEventResult::Outcome;
using Ride = PremiumTripSpecialEventRegisterManager::EventLevelData;
using ::testing::_;
using ::testing::ElementsAre;
/// The shipped rides, whose cars and scenes must exist.
class PremiumTrip : public GameDataTest {
protected:
    PremiumTrip() { scenes::registerAll(); }

    /// A marker of that event as the town has them, shown on the next frame.
    static Object& addMarker(int eventId) {
        // Holds the new objects asleep until the function returns, so premiumTripEventId is
        // already set when the marker wakes. Without the scope the component could wake with its
        // default event.
        const BuildScope asleep;
        Object& spot = SceneManager::active().add("Premium Marker");
        spot.add<BoxCollider>(Vec3{4, 4, 14}).setTrigger(true);
        spot.addChild("Visuals");
        spot.add<SpecialEventMarker>();
        spot.add<PremiumTripMarkerCharacterManager>().premiumTripEventId = eventId;
        return spot;
    }
};

// A ride starts from three stars and loses one for damage that still shows and one for broken
// rules, however many there were. The coins start from an amount set by the stars and fall by each
// life missing and each rule broken.
TEST_F(PremiumTrip, StarsAndCoinsFollowTheDamageAndTheRulesBroken) {
    struct Case {
        Outcome ride;
        int stars, coins;
    };
    // With the default penalties each missing life and each broken rule costs 20 coins, from 250,
    // 175 or 100 for three, two or one stars. So 2 of 3 lives with one rule broken gives 100 - 20
    // - 20 = 60, and full health with four rules broken gives 175 - 80 = 95. No lives and two
    // rules give 100 - 60 - 40 = 0, which falls under the minimum and pays 10.
    for (const Case& run : {Case{{3, 3, 0, false, false}, 3, 250},
                            // A rule and a life lost.
                            {{2, 3, 1, true, true}, 1, 60},
                            {{3, 3, 2, false, true}, 2, 135},
                            {{1, 3, 0, true, false}, 2, 135},
                            // Damaged, then repaired to full: the damage no longer counts.
                            {{3, 3, 0, true, false}, 3, 250},
                            // A total of exactly 1 pays 1; below it pays 10.
                            {{0, 3, 2, true, true}, 1, 10},
                            {{3, 3, 4, false, true}, 2, 95}}) {
        const int stars = PremiumTripSpecialEventResult::stars(run.ride);
        EXPECT_EQ(stars, run.stars) << run.ride.health << " of " << run.ride.fullHealth << ", " << run.ride.rulesBroken;
        EXPECT_EQ(PremiumTripSpecialEventResult::total(stars, run.ride), run.coins) << run.ride.rulesBroken;
    }
    // One rule broken at full health leaves only the traffic penalty to take off the one-star 100,
    // so the three tunings walk over the edge: 100 - 79 = 21, 100 - 99 = 1, and 100 - 100 = 0,
    // which pays 10 instead.
    store::write<int>(PremiumTriTrafficPenalty.key(), 79, Flush::Now);
    EXPECT_EQ(PremiumTripSpecialEventResult::total(1, {1, 1, 1, false, true}), 21);
    store::write<int>(PremiumTriTrafficPenalty.key(), 99, Flush::Now);
    EXPECT_EQ(PremiumTripSpecialEventResult::total(1, {1, 1, 1, false, true}), 1);
    store::write<int>(PremiumTriTrafficPenalty.key(), 100, Flush::Now);
    EXPECT_EQ(PremiumTripSpecialEventResult::total(1, {1, 1, 1, false, true}), 10);
    // A tuned penalty below nothing takes its default.
    store::write<int>(PremiumTriTrafficPenalty.key(), -40, Flush::Now);
    store::write<int>(PremiumTripDamagePenalty.key(), -5, Flush::Now);
    // Both tunings are negative here, so both fall back to 20 and the sum is the 60 of the table
    // above. Used as they stand, they would have raised the payout over 100.
    EXPECT_EQ(PremiumTripSpecialEventResult::total(1, {2, 3, 1, true, true}), 60);
}

TEST_F(PremiumTrip, TheMarkerOffersEachLevelInTurnAndEachPassengerInTurn) {
    // Each call steps the saved level and returns the new one. Nothing is saved at first, so the
    // first call gives 1, and the fourth wraps from 3 because event 1 has three levels.
    for (const int expected : {1, 2, 3, 1})
        EXPECT_EQ(PremiumTripSpecialEventLoader::EventIterator(1, kPremiumTripLevelKey), expected);
    EXPECT_EQ(store::read<int>("premiumTrip1", 0), 1);
    EXPECT_EQ(tripsState().PremiumTripLevelNo, 1);
    // A saved level outside the event's starts again at the first.
    for (const int saved : {7, -3}) {
        store::write<int>("premiumTrip2", saved, Flush::Now);
        EXPECT_EQ(PremiumTripSpecialEventLoader::EventIterator(2, kPremiumTripLevelKey), 1) << saved;
        // The call above has already stored its own pick over the bad value, so the bad value is
        // written again to check that savedLevel, which does not step, corrects it by itself.
        store::write<int>("premiumTrip2", saved, Flush::Now);
        EXPECT_EQ(PremiumTripSpecialEventLoader::savedLevel(2), 1) << saved;
    }

    // The first showing brings the first passenger; later ones the next, back to the first after the last.
    for (const int expected : {0, 1, 2, 0})
        EXPECT_EQ(PremiumTripMarkerCharacterManager::nextPassenger(1, 2, 3), expected);
    // The key ends in the event number followed by the level number, so 12 means event 1, level 2.
    // Unlike levels, passengers count from 0, so with three of them the saved index stays within 0
    // to 2, and the 9 written next is out of range.
    EXPECT_EQ(store::read<int>("premiumtripcharcters12", -1), 0);
    store::write<int>("premiumtripcharcters12", 9, Flush::Now);
    EXPECT_EQ(PremiumTripMarkerCharacterManager::nextPassenger(1, 2, 3), 0);
}

// A won ride's Next moves its event on to its next level and passenger, and notes it among the saved values: the
// town loaded after a quit offers that level at its marker, and steps on by itself again only at the showing after.
TEST_F(PremiumTrip, TheLevelThatNextMovedOnToOutlivesAQuit) {
    // Event 2 is used only to see the flag being written. The rest of the test sets event 1's keys
    // by hand, so the two parts do not disturb each other.
    PremiumTripMarkerCharacterManager::movedOnByNext(2);
    EXPECT_EQ(store::read<int>("premiumTripMovedOnByNext2", 0), 1);
    // What a run that quit after the first ride's Next left.
    store::write<int>("premiumTripMovedOnByNext1", 1, Flush::Now);
    store::write<int>("premiumTrip1", 2, Flush::Now);
    store::write<int>("premiumtripcharcters12", 1, Flush::Now);

    // With the flag set, this showing keeps level 2 and passenger 1 as they were saved and uses
    // the flag up. The second marker then finds no flag and steps from 2 to 3.
    Object& afterTheQuit = addMarker(1);
    runFrames();
    EXPECT_EQ(tripsState().PremiumTripLevelNo, 2);
    EXPECT_EQ(store::read<int>("premiumTrip1", 0), 2);
    EXPECT_EQ(store::read<int>("premiumtripcharcters12", -1), 1);
    // The first marker goes before the second is added, so only one marker of event 1 can step the
    // saved level in the frames that follow.
    afterTheQuit.destroyNow();
    addMarker(1);
    runFrames();
    EXPECT_EQ(tripsState().PremiumTripLevelNo, 3);
}

TEST(PremiumTripPool, DrawsEveryLevelOnceBeforeAnyAgain) {
    const PremiumTripSpecialEventlDataCollection rides = readPremiumRides(Json::parse(
        R"({"_levelsData": [
            {"eventId": 1, "levels": [
                {"levelNo": 1, "distance": "SHORT", "carToLoad": "c", "destination": "d", "sceneToLoad": "s",
                 "eventDescriptionLocalisation": "e", "destinationLocalisation": "l", "passengers": ["p"]},
                {"levelNo": 2, "isHardLevel": true, "distance": "LONG", "carToLoad": "c", "destination": "d",
                 "sceneToLoad": "s", "eventDescriptionLocalisation": "e", "destinationLocalisation": "l",
                 "passengers": ["p"]}]},
            {"eventId": 2, "levels": [
                {"levelNo": 1, "distance": "MEDIUM", "carToLoad": "c", "destination": "d", "sceneToLoad": "s",
                 "eventDescriptionLocalisation": "e", "destinationLocalisation": "l", "passengers": ["p"]},
                {"levelNo": 2, "distance": "MEDIUM", "carToLoad": "c", "destination": "d", "sceneToLoad": "s",
                 "eventDescriptionLocalisation": "e", "destinationLocalisation": "l", "passengers": ["p"]},
                {"levelNo": 3, "isHardLevel": true, "distance": "LONG", "carToLoad": "c", "destination": "d",
                 "sceneToLoad": "s", "eventDescriptionLocalisation": "e", "destinationLocalisation": "l",
                 "passengers": ["p"]}]}]})",
        "PremiumTripSpecialEventData.json"));
    PremiumTripSpecialEventRegisterManager pool(rides);
    // The pool splits levels by isHardLevel: the three ordinary ones go to pEventList and the two
    // hard ones to sEventList. Together they make the five draws of one round.
    EXPECT_EQ(pool.pEventList.size(), 3u);
    EXPECT_THAT(pool.sEventList, ::testing::UnorderedElementsAre(Ride{1, 2}, Ride{2, 3}));
    // The second round shows the refill: allList is empty after five draws, so the sixth has to
    // fill it again before it can pick. The set drops duplicates, so a size of 5 means that no
    // level came twice within a round.
    for (int round = 0; round < 2; ++round) {
        std::set<std::pair<int, int>> drawn;
        for (int draw = 0; draw < 5; ++draw) {
            const Ride ride = pool.GetRandomLevel();
            drawn.emplace(ride.id, ride.level);
        }
        EXPECT_EQ(drawn.size(), 5u) << "round " << round;
        EXPECT_TRUE(pool.allList.empty());
    }

    // The game's own draws in between, the traffic's and the other kinds', leave the order of the rides as it was.
    const auto drawsOf = [&](bool othersDraw) {
        // This draw comes before the pool is built, so a pool that took its seed from the shared
        // generator would give another order. The draws inside the loop catch one that takes each
        // pick from it. Ten draws cover two rounds, and so a refill as well.
        if (othersDraw) rng().bits();
        PremiumTripSpecialEventRegisterManager again(rides);
        std::vector<Ride> order;
        for (int draw = 0; draw < 10; ++draw) {
            if (othersDraw) rng().range(0, 7);
            order.push_back(again.GetRandomLevel());
        }
        return order;
    };
    EXPECT_EQ(drawsOf(true), drawsOf(false));
}

TEST(PremiumTripData, AWrongDocumentNamesItsField) {
    // Turns the outcome into text: the reader's error message, or "accepted" when nothing is
    // thrown. Each check below can then look for the name of the field at fault. The doubled
    // braces are fmt's way of writing a literal brace.
    const auto failureOf = [](std::string_view events) {
        try {
            readPremiumRides(
                Json::parse(fmt::format(R"({{"_levelsData": [{}]}})", events), "PremiumTripSpecialEventData.json"));
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string("accepted");
    };
    // Builds a level that is valid by default, so a caller that changes one argument breaks one
    // field and the message can only be about that.
    const auto level = [](int number, std::string_view car = "c", std::string_view passengers = R"(["p"])") {
        return fmt::format(R"({{"levelNo": {}, "distance": "SHORT", "carToLoad": "{}", "destination": "d",
            "sceneToLoad": "s", "eventDescriptionLocalisation": "e", "destinationLocalisation": "l",
            "passengers": {}}})",
                           number, car, passengers);
    };
    const auto event = [](int id, const std::string& levels) {
        return fmt::format(R"({{"eventId": {}, "levels": [{}]}})", id, levels);
    };
    EXPECT_EQ(failureOf(event(1, level(1) + "," + level(2)) + "," + event(2, level(1))), "accepted");
    // Event numbers must start at 1, and level numbers must run on without a gap, so a lone event
    // 2 and a level 3 straight after level 1 are both refused.
    EXPECT_THAT(failureOf(event(2, level(1))), ::testing::HasSubstr("eventId"));
    EXPECT_THAT(failureOf(event(1, level(1) + "," + level(3))), ::testing::HasSubstr("levelNo"));
    EXPECT_THAT(failureOf(event(1, "")), ::testing::HasSubstr("levels"));
    EXPECT_THAT(failureOf(event(1, level(1, ""))), ::testing::HasSubstr("carToLoad"));
    EXPECT_THAT(failureOf(event(1, level(1, "c", "[]"))), ::testing::HasSubstr("passengers"));
    std::string ten;
    // The numbers run from 1 to 10 in order and each event has one good level, so it is an upper
    // limit on events that refuses this document, not a gap.
    for (int id = 1; id <= 10; ++id) ten += (id > 1 ? "," : "") + event(id, level(1));
    EXPECT_THAT(failureOf(ten), ::testing::HasSubstr("eventId"));
}

TEST_F(PremiumTrip, TheShippedRidesHaveTheirCarsScenesAndPassengers) {
    const auto& rides = premiumRides();
    ASSERT_EQ(rides.LevelsData().size(), 6u);
    int hard = 0, christmas = 0;
    for (const PremiumTripSpecialEventData& event : rides.LevelsData()) {
        EXPECT_EQ(event.noOfLevelsInThisLevelType, 3) << event.eventId;
        for (const auto& level : event.premiumTripSpecialEventLevelDatas) {
            // Adds the flags as 0 or 1 over all 18 levels, six events of three. The totals below
            // therefore change whenever a shipped level gains or loses a flag.
            hard += level.isHardLevel;
            christmas += level.hasChristmasCharacter;
            EXPECT_TRUE(level.passengers.size() == 2 || level.passengers.size() == 3) << level.sceneToLoad;
            // Goes through pointers so that neither list is copied. A level whose Christmas list
            // is empty simply adds no checks.
            for (const auto* names : {&level.passengers, &level.chritmasPassengers})
                for (const std::string& passenger : *names)
                    EXPECT_TRUE(Template::find("PremiumPassengers/" + passenger)) << passenger;
        }
    }
    EXPECT_EQ(hard, 6);
    EXPECT_EQ(christmas, 1);
}

// The Christmas ride's passenger rides while its intro tells of them: at first, and every other win after.
TEST_F(PremiumTrip, TheChristmasPassengerRidesWhenTheIntroSaysSo) {
    const auto* christmas = premiumRideLevel(4, 2);
    ASSERT_TRUE(christmas && christmas->hasChristmasCharacter);
    // Nothing is saved yet, and that counts as 0, the value for the Christmas passenger. Any other
    // saved value tried below, 1 or 7, keeps the passenger that was passed in.
    EXPECT_EQ(premiumRider(4, *christmas, "Mr_Bright"), "Father_Winter");
    for (const auto& [saved, rider] : {std::pair{1, "Mr_Bright"}, {0, "Father_Winter"}, {7, "Mr_Bright"}}) {
        store::write<int>("charcter_type_christmas_premium42", saved, Flush::Now);
        EXPECT_EQ(premiumRider(4, *christmas, "Mr_Bright"), rider) << saved;
    }
    // Level 1 has no Christmas character, so even a saved 0 under its own key changes nothing.
    store::write<int>("charcter_type_christmas_premium41", 0, Flush::Now);
    EXPECT_EQ(premiumRider(4, *premiumRideLevel(4, 1), "Mr_Sato"), "Mr_Sato");

    // The marker shows whom the ride will carry.
    store::write<int>("charcter_type_christmas_premium42", 0, Flush::Now);
    // The marker steps on when it shows, so a saved level of 1 makes it offer level 2, the
    // Christmas ride whose key was set just above.
    store::write<int>("premiumTrip4", 1, Flush::Now);
    Object& spot = addMarker(4);
    runFrames();
    const auto* marker = spot.get<PremiumTripMarkerCharacterManager>();
    ASSERT_TRUE(marker && marker->currentCharacter);
    EXPECT_EQ(marker->currentCharacter->name(), "Father_Winter");
}

TEST_F(PremiumTrip, AnIntroShownAgainStartsOneRideTheOneItShowsLast) {
    // The second show takes over from the first while it is still open. A leftover handler from
    // the first would show up as a play count of 2 or a run for event 1.
    PremiumTripIntro::show(1, 1);
    PremiumTripIntro::show(2, 1);
    ASSERT_TRUE(PremiumTripIntro::isShowing());
    PremiumTripIntro::instance->Play();
    EXPECT_EQ(store::read<int>("nooftimespremiumplayed", 0), 1);
    EXPECT_EQ(premiumTripRun().eventId, 2);
    EXPECT_EQ(premiumTripRun().scene, "Premium_Trip_2_1");
    ResetSpecialEventSubType();
}

// The menus' popup reports its own row, with no light, count of intros or marker; the open world's intro its row.
TEST_F(PremiumTrip, EachHostReportsItsOwnRowOfTheIntro) {
    startData();
    links::analyticsReady.open();
    // Ends at "count_session_gameplay=" with no value, because the count changes during the test:
    // callers add 0 before the first ride has started and 1 after it.
    const auto ride = [](const std::string& played) {
        return "item_name=hm_sed_001 item_category=SEDAN action=" + played +
               " car_state=locked event_level_type=ow_premium_trip count_session_gameplay=";
    };
    const std::string place = "count_session_openworld=0 destination=church";
    const std::string level = "level_name=Premium_Trip_1_1 level_no=1";
    const std::string menus = "display_level_intro content_name=freedrive ";
    PremiumTripIntro::show(1, 1, {}, PremiumTripIntro::Host::Menus, "recommendation_popup");
    EXPECT_EQ(lastLoggedEvent("display_level_intro"), menus + ride("shown") + "0 " + place +
                                                          " charcter_id=Lady_Marlowe " + level +
                                                          " source=recommendation_popup");
    PremiumTripIntro::instance->Later();
    // The rows are compared as whole strings, so the order of fields counts: a shown row has
    // charcter_id before the level, a tap row after button_name.
    EXPECT_EQ(lastLoggedEvent("display_level_intro"), menus + ride("tap") + "0 " + place + " " + level +
                                                          " button_name=later charcter_id=Lady_Marlowe "
                                                          "source=recommendation_popup");
    EXPECT_FALSE(store::has("nooftimespremiumtripintrodisplayed"));
    // Play: the ride's start reports its tap, and the popup its own after it.
    PremiumTripIntro::show(1, 1, {}, PremiumTripIntro::Host::Menus, "recommendation_popup");
    PremiumTripIntro::instance->Play();
    // The log keeps all rows of the test, so the three wildcards stand for the first popup's shown
    // and tap rows and the second popup's shown row. The last two come from the single Play, in
    // the order they must be sent.
    EXPECT_THAT(loggedEvents("display_level_intro"),
                ElementsAre(_, _, _, ::testing::HasSubstr("button_name=lets_go charcter_id=Lady_Marlowe counter=0"),
                            menus + ride("tap") + "1 " + place + " " + level +
                                " button_name=lets_go charcter_id=Lady_Marlowe source=recommendation_popup"));
    ResetSpecialEventSubType();

    // Both sources are set before the intro opens because its row reports them as it is shown, as
    // source and source_type. The counter is 1 here since the popups before it were not counted.
    startLevelSource = "ow_premium_trip_marker";
    specialEventState().MarkerSource = "ingame_special_event_marker";
    PremiumTripIntro::show(1, 1);
    EXPECT_EQ(lastLoggedEvent("display_level_intro"),
              "display_level_intro content_name=school_duty level=0 " + ride("shown") + "1 " + place +
                  " charcter_id=Lady_Marlowe " + level +
                  " button_name=intro_lets_go_ow_premium counter=1 source_type=ingame_special_event_marker "
                  "source=ow_premium_trip_marker");

    // Serving a run of levels, as the combo's list does: the run's source, and Play's tap before the ride starts.
    IntroHosts::serve(
        {.playsAs = SPECIAL_EVENT_TYPE::CUSTOM_OPEN_WORLD_EVENT, .reportSource = "event_level_select_screen"});
    // The host's reportSource now takes the place of startLevelSource, which still holds the
    // marker's value, and the row has no button, counter or source_type.
    PremiumTripIntro::show(1, 1);
    const std::string run = "display_level_intro content_name=school_duty ";
    EXPECT_EQ(lastLoggedEvent("display_level_intro"), run + ride("shown") + "1 " + place +
                                                          " charcter_id=Lady_Marlowe " + level +
                                                          " source=event_level_select_screen");
    PremiumTripIntro::instance->Play();
    EXPECT_THAT(loggedEvents("display_level_intro"),
                ::testing::Contains(run + ride("tap") + "1 " + place + " " + level +
                                    " button_name=lets_go charcter_id=Lady_Marlowe source=event_level_select_screen"));
    // Play took the type from the host's playsAs, so a ride started from a run of levels still
    // counts as part of that run.
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_TYPE, SPECIAL_EVENT_TYPE::CUSTOM_OPEN_WORLD_EVENT);
    ResetSpecialEventSubType();
}

} // namespace
} // namespace kb
