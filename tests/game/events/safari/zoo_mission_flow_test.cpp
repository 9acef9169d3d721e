/*
 * Drives park missions through a real level: tours are loaded with destination markers, the flow
 * is told of arrivals, and wins, stars, health and analytics reports are checked. A test puts its
 * destinations into the safari state, loads the level, sets the game state to INGAME and then
 * calls the running flow. The flow, the special event state and the provided missions are shared
 * beyond a test, so tests put back what the fixture's destructor does not.
 */
#include "engine/physics/collider.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/combo/combo_event_manager.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/events/safari/zoo_mission_flow.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level/safari/safari_objects_manager.hpp"
#include "support/level_test.hpp"
#include "support/make_component.hpp"

#include <gmock/gmock.h>

#include <map>
#include <sstream>

namespace kb {
namespace {

using namespace ZivGameConstants;

/// A tour on a plain with three destination markers ahead of the car, 40 m apart.
class ZooMission : public LevelTest {
protected:
    ZooMission() {
        // An empty scene under this name is enough, as these tests look at nothing on the minimap.
        SceneManager::define("Safari_MiniMap", [](Scene&) {});
        gameMode = GameMode::Safari;
        SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS));
    }
    ~ZooMission() override { ResetSpecialEventSubType(); }

    // Fills the safari state first and builds the level afterwards, so the tour is known by the
    // time the markers are made. Without a car the level is marked as multi parking and the test
    // creates the vehicle itself.
    void loadTour(std::vector<std::string> destinations, bool withCar = true) {
        safariState().zooPassengerMissionDestinations = destinations;
        // The keys are pushed one at a time below; without the clear, a second tour loaded in the
        // same test would keep those of the first.
        safariState().zooPassengerMissionDestinationsLocalisation.clear();
        for (const std::string& name : destinations)
            safariState().zooPassengerMissionDestinationsLocalisation.push_back("Safari.Place." + name);
        // An arrival at a first stop sets this, so it would carry over into the next tour loaded.
        safariState().FirstDestinationReached = false;
        loadLevel(1, 0, [this, withCar](Scene& scene, GameManager& manager) {
            manager.multiParkingLevel = !withCar;
            auto& registry = scene.add("Registry").add<SafariObjectsManager>();
            for (int i = 0; i < 3; ++i) {
                // The markers stand 40, 80 and 120 m ahead, in the order of names_.
                Object& stop = scene.add(names_[i], 40.0f * static_cast<float>(i + 1) * kForward);
                stops_[names_[i]] = stop;
                auto& marker = stop.add<MarkerIdentifier>();
                marker.pointType = MarkerIdentifier::TypeOfPoint::destinations;
                marker.markerPositionName = names_[i];
                // Must stay the stop's first child, because lit() looks at child 0.
                stop.addChild("Visual");
                stop.add<BoxCollider>(Vec3{5, 4, 16}).setTrigger(true);
                stop.add<SafariDestinationMarkerManager>();
                registry.EndPointParkers.emplace_back(marker);
            }
            Object& start = scene.add("Start");
            auto& startMarker = start.add<MarkerIdentifier>();
            // One assignment names both the marker and the tour's start point, so the two can't
            // differ.
            startMarker.markerPositionName = safariState().ZooPassengerMissionStartPoint = "vet_stop";
            registry.startPointParkers.emplace_back(startMarker);
        });
    }

    /// One tour, id 0, of a teacher from the vet's stop to the ford.
    static void provideOneTour() {
        // Both callbacks answer true to whatever name they are given, so the tour can't be refused
        // for a name. Tests that call this provide an empty list at their end, since the missions
        // stay provided until replaced.
        provideZooMissions(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS,
                           readZooMissions(
                               Json::parse(R"({"_levelsData": [{"eventId": 0, "levels": [{"levelNo": 1,
                               "levelName": "Zoo_Tour_1", "destinationIconName": "ford", "hasExitAnimation": false,
                               "carToLoad": "HM_SAFARIBUS_001", "startPoint": "vet_stop", "destinations": ["ford"],
                               "destinationlocalisation": ["Safari.Place.ford"], "passengers": ["Student_Maya"],
                               "passengerType": 1, "eventDescriptionLocalisation": "Safari.Tour.0.Description",
                               "eventDestinationLocalisation": "Safari.Tour.0.Destination"}]}]})",
                                           "ZooTourEventData.json"),
                               [](const std::string&) { return true; }, [](const std::string&) { return true; }));
    }

    // at() throws for a name that loadTour didn't place, so a misspelt stop ends the test instead
    // of adding an empty entry.
    Object& stop(const std::string& name) { return *stops_.at(name); }
    // A stop is lit when it is active, its visual is on and its trigger can be hit. The parts are
    // separate: a stop that waits its turn is active in the scene and still not lit.
    bool lit(const std::string& name) {
        return stop(name).activeInHierarchy() && stop(name).child(0).activeSelf() &&
               stop(name).get<Collider>()->enabled();
    }
    MarkerIdentifier& marker(const std::string& name) { return *stop(name).get<MarkerIdentifier>(); }

    std::map<std::string, Ref<Object>> stops_;
    const std::string names_[3] = {"lodge_stop", "ford", "kopje_view"};
};

/// The names of an event's parameters, in the order they were logged.
std::string parameterNames(const std::string& logged) {
    std::istringstream words(logged);
    std::string word, names;
    // The first word is the event's own name and is dropped. The others are cut at '=', so
    // "unlock_item action=tap level_no=1" gives "action level_no". Values must hold no spaces, or
    // their later words would count as names.
    words >> word;
    while (words >> word) names += (names.empty() ? "" : " ") + word.substr(0, word.find('='));
    return names;
}

TEST_F(ZooMission, ARepairReportsItsTapWhatWasUnlockedAndForAVideoTheAttemptEachInItsOrder) {
    provideOneTour();
    // Id 0 and level 1 pick out the tour provided above, from which the reports take their
    // passenger type.
    specialEventState().currentZooPassngerEventId = 0;
    specialEventState().CurrentZooPassengerLevelNo = 1;
    loadTour({"ford"});
    links::analyticsReady.open();
    // Events logged up to here, such as while the level loads, are skipped by starting at this
    // count.
    const std::size_t before = loggedEvents().size();
    // This call, with true and the interstitial, makes three reports; the one after it, with
    // false, makes two and has no unlock_item_attempt.
    ZooMissionEnd::reportSafariRepair("rv_to_interstitials", true, AdsType::intertitial_video);
    ZooMissionEnd::reportSafariRepair("all_access_pass", false, AdsType::rewarded_video);
    std::vector<std::string> reports;
    const std::vector<std::string> events = loggedEvents();
    for (std::size_t i = before; i < events.size(); ++i) {
        const std::string name = events[i].substr(0, events[i].find(' '));
        // The prefix lets in both unlock_item and unlock_item_attempt; other events in between
        // don't disturb the order that is checked.
        if (name == "display_revive_popup" || name.starts_with("unlock_item"))
            reports.push_back(name + ": " + parameterNames(events[i]));
    }
    // A tour names its destination before the park; the pass's unlock names the way after the level.
    const std::string revive = "display_revive_popup: content_name button_name action end_reason type level_no "
                               "closing_coin_balance closing_bps_balance item_name event_level_type destination "
                               "gameplay level_name passenger_type";
    EXPECT_THAT(reports,
                testing::ElementsAre(revive,
                                     "unlock_item: count_interstitials_ads action source type level_no "
                                     "closing_coin_balance closing_bps_balance item_name event_level_type destination "
                                     "gameplay content_name level_name passenger_type",
                                     "unlock_item_attempt: action type level_no content_name closing_coin_balance "
                                     "closing_bps_balance item_name event_level_type destination gameplay level_name "
                                     "passenger_type source",
                                     revive,
                                     "unlock_item: source type level_no closing_coin_balance closing_bps_balance "
                                     "item_name event_level_type destination gameplay content_name level_name action "
                                     "passenger_type"));
    // The comparison above dropped the values, so a few are checked here on the whole logged line.
    EXPECT_THAT(lastLoggedEvent("unlock_item_attempt"),
                testing::HasSubstr("action=rv_to_interstitials type=safari_tour_fix_now_lose level_no=1"));
    // The document gives the passenger type as the number 1; the report has to spell it out.
    EXPECT_THAT(lastLoggedEvent("display_revive_popup"), testing::HasSubstr("passenger_type=TEACHER"));
    provideZooMissions(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS, {});
}

TEST_F(ZooMission, AFallbackBusStartsAtTheMissionsFullHealth) {
    for (const int lives : {3, 4}) {
        Tours_Mission_Damage = lives;
        loadTour({"ford"}, false);
        // Seven is neither of the tuned values, so the check passes only if creating the vehicle
        // overwrites it. The field holds the health left, which is why it starts equal to
        // maxDamage.
        level().mCurrentDamage = 7;
        level().InstantiateDefaultVehicle();
        EXPECT_EQ(level().maxDamage, lives);
        EXPECT_EQ(level().mCurrentDamage, lives);
    }
}

TEST_F(ZooMission, TwoStopsComeInOrderAndOnlyTheLastEndsTheTour) {
    loadTour({"ford", "kopje_view"});
    // Arrivals count in this state alone among those tried here; in WAITING the flow ignores them.
    level().currentGameState = State::INGAME;
    ASSERT_NE(ZooMissionFlow::running, nullptr);
    // A marker the tour doesn't name is gone; the second stop waits, dark, for Continue.
    EXPECT_FALSE(stop("lodge_stop").activeInHierarchy());
    EXPECT_TRUE(lit("ford"));
    EXPECT_TRUE(stop("kopje_view").activeInHierarchy());
    EXPECT_FALSE(lit("kopje_view"));
    EXPECT_EQ(safariState().currentDestinationMarkers, (TextList{"ford", "kopje_view"}));

    ZooMissionFlow::running->arrived(marker("ford"));
    EXPECT_TRUE(safariState().FirstDestinationReached);
    EXPECT_FALSE(lit("ford"));
    // Longer than the 6 s that bring the win after the last stop, so a win that was merely late
    // would show.
    runSeconds(7);
    EXPECT_NE(level().currentGameState, State::GAMEWIN);
    ZooMissionFlow::running->ContinueToNextDestination();
    EXPECT_TRUE(lit("kopje_view"));

    ZooMissionFlow::running->arrived(marker("kopje_view"));
    runSeconds(6);
    EXPECT_EQ(level().currentGameState, State::GAMEWIN);
}

TEST_F(ZooMission, ATourWonAsAComboLevelCountsItsStarsThereAndOnlyThen) {
    ComboEventManager& combo = make<ComboEventManager>();
    runFrames();
    // The plain safari run comes first, while level 3 has no stars yet. In the other order the
    // combo's stars would still be there and the expected 0 could not hold.
    for (const SPECIAL_EVENT_TYPE type : {SPECIAL_EVENT_TYPE::SAFARI_EVENT, combo.ComboEventType()}) {
        specialEventState().sPECIAL_EVENT_TYPE = type;
        // Set in both rounds, so that the event type alone decides whether the stars count.
        combo.levelNumberBeingPlayed = 3;
        loadTour({"ford"});
        level().currentGameState = State::INGAME;
        ZooMissionFlow::running->arrived(marker("ford"));
        runSeconds(6);
        // Makes sure the tour was won; a lost one would also leave 0 stars and pass the first
        // round for the wrong reason.
        ASSERT_EQ(level().currentGameState, State::GAMEWIN);
        runFrames();
        EXPECT_EQ(combo.GetStarsEarnedForLevel(3), type == combo.ComboEventType() ? currentStarCount : 0);
        EXPECT_EQ(ComboEventScore.get(), combo.GetStarsEarnedForLevel(3));
    }
    // Rules out that the equality above held because currentStarCount was 0.
    EXPECT_GT(combo.GetStarsEarnedForLevel(3), 0);
    // Two tours were won, but the one played under the combo's type is the one counted.
    EXPECT_EQ(combo.GetLevelsPlayed(), 1);
    // The fixture's destructor resets the sub type, not this type, so the test does it.
    specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::NONE;
}

TEST_F(ZooMission, OfflineWithoutThePassAJobOrTourChangesNothingAndLeavesTheSubTypeNone) {
    scenes::addLevelServices(SceneManager::active());
    loadTour({"ford"});
    ASSERT_TRUE(LevelDataManager::instance);
    provideOneTour();
    // The constructor has set a running event. The sub type and the minimap mark are cleared after
    // loading, so whatever is found later was written by LoadEvent.
    ResetSpecialEventSubType();
    kSafariMinimapOnboarding.erase();
    // A marker value that a start would replace with the tour's own "ford".
    safariState().zooPassengerMissionDestinations = {"kept"};
    services.device().setOnline(false);
    EXPECT_FALSE(ZooMissionLoader::LoadEvent(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS, 0, 1, "test"));
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::NONE);
    EXPECT_FALSE(kSafariMinimapOnboarding.exists());
    EXPECT_EQ(safariState().zooPassengerMissionDestinations, (TextList{"kept"}));
    services.device().setOnline(true);
    EXPECT_TRUE(ZooMissionLoader::LoadEvent(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS, 0, 1, "test"))
        << "online the same mission starts";
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS);
    provideZooMissions(SPECIAL_EVENT_SUB_TYPE::SAFARI_TOURS, {});
    ResetSpecialEventSubType();
}

TEST_F(ZooMission, AStopReachedOutsideTheDriveDoesNothing) {
    loadTour({"ford"});
    // The same arrival and the same 6 s as in the winning tests; the state is the difference. The
    // stop stays lit, so it can still be reached once driving begins.
    level().currentGameState = State::WAITING;
    ZooMissionFlow::running->arrived(marker("ford"));
    EXPECT_TRUE(lit("ford"));
    runSeconds(6);
    EXPECT_NE(level().currentGameState, State::GAMEWIN);
}

} // namespace
} // namespace kb
