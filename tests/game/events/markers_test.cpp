/*
 * Places a car around event markers at chosen distances and speeds and checks when they show, what
 * a stop in one offers and how the car is given back. A test has addMarker build its marker while
 * the scene is set up, then moves the car with putCar, which runs frames so that the components
 * react before anything is read. Other tests cover the event list, the toasts that take turns, the
 * scenes a level loads and the spacing of the city's markers. Much state is global, such as
 * gameMode, the saved toast indices and specialEventState(), so a test sets what it depends on
 * before the step that reads it.
 */
#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/element.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/bus_parking/bus_parking_marker.hpp"
#include "game/events/bus_parking/bus_parking_state.hpp"
#include "game/events/combo/combo_event_manager.hpp"
#include "game/events/cop_bust/cop_bust_marker.hpp"
#include "game/events/cop_bust/cop_bust_screens.hpp"
#include "game/events/core/event_levels.hpp"
#include "game/events/core/markers/marker_gate.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/markers/toast_manager.hpp"
#include "game/events/core/parking/special_event_intro.hpp"
#include "game/events/driving_rules/academy_marker.hpp"
#include "game/events/driving_rules/driving_rules_state.hpp"
#include "game/events/safari/safari_mission_marker.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/events/stunt/stunt_marker.hpp"
#include "game/events/trips/premium_trip_intro.hpp"
#include "game/events/trips/premium_trip_marker.hpp"
#include "game/events/trips/trip_run.hpp"
#include "game/open_world/free_drive/free_drive_flow.hpp"
#include "game/open_world/free_drive/free_drive_preview_timer.hpp"
#include "kits/traffic/traffic_spawner.hpp"
#include "scenes/vehicle/fleet.hpp"
#include "support/hud_test.hpp"
#include "support/make_component.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

/// A marker as the map has them: a box trigger, its visuals as its first child and the sign among them.
struct MarkerParts {
    // These pointers own nothing: the objects belong to the scene, so they are of use only while
    // it is loaded. They start null because tests fill the struct from a scene-building callback.
    Object* object = nullptr;
    SpecialEventMarker* marker = nullptr;
    Object* sign = nullptr;
    BoxCollider* box = nullptr;
};

// Visuals must stay the first child and Default the first below it, since the tests reach them as
// child(0) and child(0).child(0), not by name. The yaw is in degrees: 0 faces along kForward, 180
// faces back.
MarkerParts addMarker(Scene& scene, Vec3 at, float yaw = 0, bool busParking = false) {
    Object& object = scene.add("Marker", at, euler(0, yaw, 0));
    auto& box = object.add<BoxCollider>(Vec3{4, 4, 14}, Vec3{0, 2, 0});
    box.setTrigger(true);
    Object& visuals = object.addChild("Visuals");
    Object& sign = visuals.addChild("Default").addChild("Sign");
    auto& marker = object.add<SpecialEventMarker>();
    marker.hailingTransform = sign;
    if (busParking) object.add<BusParkingMarkerManager>();
    return {&object, &marker, &sign, &box};
}

class Markers : public HudTest {
protected:
    /// The car on the plain, the marker `ahead` metres in front of it and facing `yaw` from the car's heading.
    MarkerParts startWithMarker(float ahead, float yaw = 0, bool busParking = false) {
        // Captured by reference and filled while startDriving builds the scene. The callback has
        // to run before startDriving returns, or the copy handed back would hold null pointers.
        MarkerParts parts;
        startDriving(1,
                     [&](Scene& scene, GameManager&) { parts = addMarker(scene, ahead * kForward, yaw, busParking); });
        return parts;
    }

    // Teleports the car, then runs frames so that the markers measure the new distance before the
    // test looks. The velocity is left as it was: a test that has set one must zero it if the car
    // is to count as stopped.
    void putCar(Vec3 at) {
        car().object().setPosition(at);
        runFrames();
    }
};

TEST_F(Markers, AMarkerShowsNearTheCarHeadedItsWayWithItsSignGrowingWithDistance) {
    const MarkerParts parts = startWithMarker(0);
    struct Case {
        float behind;
        bool shown;
        float scale;
    };
    // The scales lie on a line from 0.8 at the marker to 2 at 50 away: at 25 it is 0.8 + 1.2 / 2 =
    // 1.4. The limit itself is outside, so at exactly 50 the marker is dark and its scale is not
    // checked.
    for (const Case& seen : {Case{49.9f, true, 1.9976f}, {50, false, 0}, {25, true, 1.4f}, {0, true, 0.8f}}) {
        SCOPED_TRACE(seen.behind);
        putCar(-seen.behind * kForward);
        EXPECT_EQ(parts.object->child(0).activeSelf(), seen.shown);
        EXPECT_EQ(parts.box->enabled(), seen.shown);
        if (seen.shown) {
            EXPECT_NEAR(parts.sign->localScale().x, seen.scale, 1e-3f);
        }
    }
}

TEST_F(Markers, AMarkerFacingAwayFromTheCarsHeadingStaysDark) {
    // A dot product of 0.21 shows it, 0.19 does not, nor does a marker that faces the car.
    const MarkerParts parts = startWithMarker(10, glm::degrees(std::acos(0.21f)));
    EXPECT_TRUE(parts.object->child(0).activeSelf());
    parts.object->setRotation(euler(0, glm::degrees(std::acos(0.19f)), 0));
    runFrames();
    EXPECT_FALSE(parts.object->child(0).activeSelf());
    EXPECT_FALSE(parts.box->enabled());
    parts.object->setRotation(euler(0, 180, 0));
    runFrames();
    EXPECT_FALSE(parts.object->child(0).activeSelf());
}

TEST_F(Markers, AUsedMarkerStaysDarkUntilTheCarIsThirtyAway) {
    const MarkerParts parts = startWithMarker(0);
    // Set by hand, as a stop would leave it. At 29 away the marker is well inside the 50 at which
    // it shows, so the darkness below comes from this flag; at 30 the flag is cleared and the
    // visuals return.
    parts.marker->hideMarker = true;
    putCar(-29.0f * kForward);
    EXPECT_FALSE(parts.object->child(0).activeSelf());
    EXPECT_TRUE(parts.marker->hideMarker);
    putCar(-30.0f * kForward);
    EXPECT_TRUE(parts.object->child(0).activeSelf());
    EXPECT_FALSE(parts.marker->hideMarker);
}

TEST_F(Markers, AUsedSafariMissionMarkerStaysDarkFarAwayUntilTheControllerReArmsIt) {
    const MarkerParts parts = startWithMarker(0);
    parts.object->add<SafariMissionMarker>();
    // As its use leaves it.
    parts.marker->hideMarker = parts.marker->triggerd = true;
    hud().DisableMarker(*parts.object, true);
    putCar(-40.0f * kForward);
    EXPECT_FALSE(parts.object->child(0).activeSelf()) << "30 away is not enough";
    // The two waits straddle the return time: one second short of it the marker is still dark, and
    // two more seconds go past it. Taking the length from the game's own value keeps the test
    // right when that is tuned.
    runSeconds(SpecialEventMarkerReAppearTime.get() - 1);
    EXPECT_FALSE(parts.object->child(0).activeSelf());
    runSeconds(2);
    EXPECT_FALSE(parts.marker->triggerd);
    EXPECT_TRUE(parts.object->child(0).activeSelf());
    EXPECT_TRUE(parts.box->enabled());
}

TEST_F(Markers, ASafariMissionMarkerShowsFromAnySideButNotToACarThatStartsBesideIt) {
    // Facing the car, as a city marker would stay dark.
    const MarkerParts parts = startWithMarker(10, 180);
    parts.object->add<SafariMissionMarker>();
    runFrames();
    // The car starts 10 away, near enough for a marker to be seen, yet this one stays dark. Moving
    // back to 35 away shows it, and 55 is out of range again.
    EXPECT_FALSE(parts.object->child(0).activeSelf());
    putCar(-25.0f * kForward);
    EXPECT_TRUE(parts.object->child(0).activeSelf());
    EXPECT_TRUE(parts.box->enabled());
    putCar(-45.0f * kForward);
    EXPECT_FALSE(parts.object->child(0).activeSelf()) << "55 away";
}

// The cases read as the speed capped at the top speed, rounded, and compared with 10. So 30 with a
// top speed of 8 counts as 8 and passes, while 10.6 rounds to 11 and does not.
TEST(MarkerGate, LetsThroughOnlyACarThatRoundsToTenOrLessOrReverses) {
    struct Case {
        float speed, maxSpeed;
        bool through;
    };
    // Rounding half up would turn 10.5 into 11 and refuse it. Half to even gives 10 for 10.5 but
    // 12 for 11.5, which is why both halves are listed.
    for (const Case& gate : {Case{10, 100, true},
                             {10.5f, 100, true}, // a half goes to the even number
                             {11.5f, 100, false},
                             {10.6f, 100, false},
                             {0, 100, true},
                             // Reversing in passes, however fast.
                             {-25, 100, true},
                             // The car's top speed caps what is read.
                             {30, 8, true}}) {
        EXPECT_EQ(MarkerGate::isSlowEnough(gate.speed, gate.maxSpeed), gate.through) << gate.speed;
    }
}

TEST_F(Markers, StoppingInABusParkingMarkerOffersTheNextEventAMomentLaterAndLaterGivesTheCarBack) {
    const MarkerParts parts = startWithMarker(30, 0, true);
    // The offer is the entry after this index, so 0 leads to busParkingLevelsOrder[1] below. The
    // index is global, and setting it here keeps an earlier value from shifting the answer.
    busParkingLevelsOrderIndex = 0; // the first of the order was offered before
    runSeconds(2);
    putCar(30.0f * kForward);
    runSeconds(0.5);
    ASSERT_FALSE(parts.box->enabled());
    EXPECT_TRUE(parts.marker->hideMarker);
    EXPECT_FALSE(car().activeControl);
    EXPECT_FALSE(hud().IsOnScreenUIPanelActive());
    // The intro may not exist yet, so a null instance counts as not showing. The checks at about
    // 0.5 and 0.9 seconds bracket the pause between taking the car and making the offer, without
    // fixing its exact length.
    EXPECT_FALSE(SpecialEventIntro::instance && SpecialEventIntro::instance->isShowing());

    runSeconds(0.4);
    ASSERT_TRUE(SpecialEventIntro::instance && SpecialEventIntro::instance->isShowing());
    EXPECT_EQ(busParkingState().eventIdToLoadForBusParkingIntro, busParkingLevelsOrder[1]);
    EXPECT_EQ(specialEventState().MarkerSource, "ingame_special_event_marker");
    EXPECT_EQ(specialEventState().eventCitySource, "city_1");
    EXPECT_TRUE(FreeDrivePreviewTimer::instance->IsTimerPaused());

    tapWidget("Later");
    runSeconds(1);
    EXPECT_TRUE(car().activeControl);
    EXPECT_TRUE(hud().IsOnScreenUIPanelActive());
    EXPECT_FALSE(FreeDrivePreviewTimer::instance->IsTimerPaused());
    // It stays dark, and its trigger off, until the car has driven 30 away; then it is back.
    EXPECT_FALSE(parts.object->child(0).activeSelf());
    // The marker stands at 30, so this is 31 away: far enough to end the used state, which takes
    // 30, and still within the 50 at which a marker shows.
    putCar(-1.0f * kForward);
    EXPECT_TRUE(parts.object->child(0).activeSelf());
    EXPECT_TRUE(parts.box->enabled());
}

TEST_F(Markers, StoppingInAnAcademyMarkerOpensItsLevelListAMomentLaterWithTheWayBackToTheDrive) {
    const MarkerParts parts = startWithMarker(30);
    parts.object->add<AcademyMarkerManager>();
    runSeconds(2);
    // Rolling through it at speed does nothing.
    car().object().setPosition(30.0f * kForward);
    car().myRigidbody->setVelocity(8.0f * kForward);
    runFrames(2);
    EXPECT_TRUE(parts.box->enabled());
    car().myRigidbody->setVelocity(Vec3{0});
    runSeconds(0.5);
    ASSERT_FALSE(parts.box->enabled());
    EXPECT_FALSE(car().activeControl);
    EXPECT_FALSE(SceneManager::isLoaded(kDrivingRulesLevelSelect));

    runSeconds(0.4);
    EXPECT_TRUE(SceneManager::isLoaded(kDrivingRulesLevelSelect));
    EXPECT_EQ(drivingRulesState().drivingRulesLevelSelectSource, "ow_marker");
    EXPECT_EQ(AcedemyOpenedFrom, GameStates::GAME_PLAY);
    EXPECT_EQ(specialEventState().RejectedSpecialEventType, "drivingrules");
}

// A premium marker offers its ride at once, and once a visit: stopped in again after its ride, it rests.
TEST_F(Markers, StoppingInAPremiumMarkerOffersItsRideOnceAVisit) {
    MarkerParts parts;
    startDriving(1, [&](Scene& scene, GameManager&) {
        parts = addMarker(scene, 30.0f * kForward);
        // Set while the scene is still being built. The id comes back below as PremiumTripEventId
        // and as the 1 that ends the saved key, so changing it means changing those checks too.
        parts.object->add<PremiumTripMarkerCharacterManager>().premiumTripEventId = 1;
    });
    runSeconds(2);
    putCar(30.0f * kForward);
    runFrames(2);
    ASSERT_TRUE(PremiumTripIntro::isShowing());
    EXPECT_FALSE(car().activeControl);
    EXPECT_EQ(store::read<int>("ispremiumAlreadyReached1", 0), 1);
    EXPECT_EQ(tripsState().PremiumTripEventId, 1);
    runSeconds(0.8);
    EXPECT_EQ(specialEventState().MarkerSource, "ingame_special_event_marker");

    // As the town is after the ride: the intro gone, the car driving again and the marker armed.
    PremiumTripIntro::instance->panel->setActive(false);
    car().StartVehicle();
    // From 40 away the trigger is switched on and the marker reset by hand. With the marker armed
    // again, a missing intro at the second stop is due to the visit already recorded and not to a
    // dead trigger.
    putCar(-10.0f * kForward);
    parts.box->setEnabled(true);
    hud().ResetMarker(*parts.object, "premium");
    putCar(30.0f * kForward);
    runSeconds(1);
    EXPECT_FALSE(PremiumTripIntro::isShowing());
    EXPECT_EQ(store::read<int>("ispremiumAlreadyReached1", 0), 1);
}

/// The HUD's prompt to stop is for any marker that shows, not for bus parking's alone, and for none while an event
/// runs, when no marker would offer one.
TEST_F(Markers, ThePromptToStopShowsInAnAcademyMarkerAsTheCarRollsThroughIt) {
    const MarkerParts parts = startWithMarker(30);
    parts.object->add<AcademyMarkerManager>();
    runSeconds(2);
    EXPECT_FALSE(SpecialEventMarker::isCarInAnyShownMarker());
    car().object().setPosition(28.0f * kForward);
    car().myRigidbody->setVelocity(8.0f * kForward);
    runFrames(2);
    EXPECT_TRUE(SpecialEventMarker::isCarInAnyShownMarker());
    // The car has not left the marker, so the false below comes from the running event alone. The
    // kind is global and must be reset before the last check, or that one would pass for the same
    // reason.
    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::COPBUST));
    EXPECT_FALSE(SpecialEventMarker::isCarInAnyShownMarker());
    ResetSpecialEventSubType();
    car().myRigidbody->setVelocity(Vec3{0});
    // 40 away is outside the trigger but within the 50 at which a marker shows, so a marker merely
    // in sight must bring no prompt.
    putCar(-10.0f * kForward);
    EXPECT_FALSE(SpecialEventMarker::isCarInAnyShownMarker());
}

TEST_F(Markers, TheManagerSwitchesBusParkingMarkersOffAndBackWithoutTheirTriggers) {
    MarkerParts parts;
    startDriving(1, [&](Scene& scene, GameManager&) {
        scene.add("Markers").add<SpecialEventMarkerManager>();
        // Far away, so that its own visibility check leaves it alone.
        parts = addMarker(scene, 500.0f * kForward, 0, true);
    });
    // Switched on by hand so that finding it off after DisableMarkers proves a change.
    // EnableMarkers brings back only the visuals; the trigger is left to the marker's own distance
    // check, which turns it on when a car comes near.
    parts.box->setEnabled(true);
    Object& shown = parts.object->child(0).child(0);
    SpecialEventMarkerManager::instance->DisableMarkers();
    EXPECT_FALSE(shown.activeSelf());
    EXPECT_FALSE(parts.box->enabled());
    SpecialEventMarkerManager::instance->EnableMarkers();
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(parts.box->enabled());
}

TEST_F(Markers, TheEventButtonsListHoldsTheCarAndTheAdBreakUntilItIsClosed) {
    startDriving();
    ASSERT_TRUE(hud().specialEventDirectAcessButton->activeInHierarchy());
    tapWidget("EventButton");
    EXPECT_TRUE(hud().isEventListUp());
    EXPECT_FALSE(car().activeControl);
    EXPECT_TRUE(FreeDrivePreviewTimer::instance->IsTimerPaused());
    EXPECT_FALSE(hud().IsOnScreenUIPanelActive());
    // Spells out the key and the default, so it reads the value the game saved: 0 if the list was
    // never opened, 1 once it has been.
    constexpr Saved<int> listSeen{"isDirectAcessFtue", 0};
    EXPECT_EQ(listSeen.get(), 1);

    // The list's event opens its intro over the list, which Later leaves up.
    tapWidget("BusParkingEvent");
    ASSERT_TRUE(SpecialEventIntro::instance->isShowing());
    tapWidget("Later");
    runSeconds(1);
    // In the marker tests Later gives the car back. Here the list underneath still holds it, so
    // control returns only with Close; a release tied to the intro alone would let the car drive
    // off under the list.
    EXPECT_TRUE(hud().isEventListUp());
    EXPECT_FALSE(car().activeControl);

    tapWidget("Close");
    EXPECT_FALSE(hud().isEventListUp());
    EXPECT_TRUE(car().activeControl);
    EXPECT_FALSE(FreeDrivePreviewTimer::instance->IsTimerPaused());
    EXPECT_TRUE(hud().IsOnScreenUIPanelActive());
}

class Toasts : public GameDataTest {
protected:
    Toasts() { scenes::registerFleet(); }
};

TEST_F(Toasts, TheOpenWorldsGoRoundOneToFourAndTheSafarisFiveToSevenABadSavedValueReadingAsNone) {
    linkComboEvent();
    ComboEventManager& combo = make<ComboEventManager>();
    runFrames();
    ASSERT_EQ(ComboEventManager::instance.get(), &combo);
    struct Case {
        GameMode mode;
        std::optional<int> saved;
        int next;
        bool grandPrizeWon = false;
    };
    // Free drive goes round 1 to 4 and safari 5 to 7. A won grand prize moves only the start of
    // the safari round, from 5 to 6: after 7 comes 5 either way. School gives 0, which belongs to
    // neither round.
    for (const Case& toast : {Case{GameMode::FREE_DRIVE, std::nullopt, 1},
                              {GameMode::FREE_DRIVE, 1, 2},
                              {GameMode::FREE_DRIVE, 3, 4},
                              {GameMode::FREE_DRIVE, 4, 1},
                              // A bad saved value starts the round again.
                              {GameMode::FREE_DRIVE, 0, 1},
                              {GameMode::FREE_DRIVE, -2, 1},
                              {GameMode::FREE_DRIVE, 9, 1},
                              {GameMode::Safari, std::nullopt, 5},
                              {GameMode::Safari, 5, 6},
                              {GameMode::Safari, 6, 7},
                              {GameMode::Safari, 7, 5},
                              // With the combo's grand prize won, none saved starts past the first toast.
                              {GameMode::Safari, std::nullopt, 6, true},
                              {GameMode::Safari, 6, 7, true},
                              {GameMode::Safari, 7, 5, true},
                              // A value outside 5 to 7 reads exactly as none saved, with the prize won or not.
                              {GameMode::Safari, 4, 5},
                              {GameMode::Safari, 2, 5},
                              {GameMode::Safari, 8, 5},
                              {GameMode::Safari, 4, 6, true},
                              {GameMode::Safari, 0, 6, true},
                              {GameMode::Safari, -5, 6, true},
                              {GameMode::Safari, 8, 6, true},
                              {GameMode::Safari, 42, 6, true},
                              {GameMode::School, 1, 0}}) {
        gameMode = toast.mode;
        // One manager serves the whole table, so a prize claimed in one case has to be cleared
        // before the next. The assertion below confirms that the setup took before the index is
        // judged.
        combo.progression.rewardsClaimedForRewardType.clear();
        if (toast.grandPrizeWon)
            combo.progression.rewardsClaimedForRewardType.push_back(
                combo.comboEventData.rewardData.getMegaRewardCrateType());
        ASSERT_EQ(combo.IsActualMegaRewardClaimed(), toast.grandPrizeWon);
        // The two rounds are saved under separate keys. School falls in with free drive here, so
        // its saved 1 goes to the free drive key.
        const Saved<int>& key = toast.mode == GameMode::Safari ? safariToast : freedriveToast;
        if (toast.saved)
            key = *toast.saved;
        else
            key.erase();
        EXPECT_EQ(ToastManager::nextIndex(), toast.next) << nameOf(toast.mode) << " after " << toast.saved.value_or(-99)
                                                         << (toast.grandPrizeWon ? ", prize won" : "");
    }
}

TEST_F(Markers, TheOpenWorldsToastsTakeTurnsAndTheParksRoundStartsWithSafariBusParking) {
    startDriving();
    gameMode = GameMode::FREE_DRIVE;
    Object& toasts = *hud().specialEventToast;
    Object& busParking = *toasts.get<ToastManager>()->toasts[1];
    // Switching the object on picks the next toast, saves its index and shows it; the index is
    // also its place in the toasts array. It is switched off and on again below because activating
    // an object that is already active would pick nothing new.
    toasts.setActive(true);
    EXPECT_EQ(freedriveToast.get(), 1);
    EXPECT_TRUE(busParking.activeSelf());
    EXPECT_EQ(specialEventState().toastType, "ow_schlbus_prkng");
    runSeconds(SpecialEventToast::kShownSeconds + 0.5);
    EXPECT_FALSE(busParking.activeSelf());

    toasts.setActive(false);
    toasts.setActive(true);
    EXPECT_EQ(freedriveToast.get(), 2);
    EXPECT_EQ(specialEventState().toastType, "ow_fun_levels");
    EXPECT_TRUE(toasts.get<ToastManager>()->toasts[2]->activeSelf());
    runSeconds(SpecialEventToast::kShownSeconds + 0.5);

    for (const auto& [index, kind] : {std::pair{3, "ow_premium_trip"}, std::pair{4, "ow_school_trip"}}) {
        toasts.setActive(false);
        toasts.setActive(true);
        EXPECT_EQ(freedriveToast.get(), index);
        EXPECT_EQ(specialEventState().toastType, kind);
        EXPECT_TRUE(toasts.get<ToastManager>()->toasts[static_cast<size_t>(index)]->activeSelf()) << kind;
        runSeconds(SpecialEventToast::kShownSeconds + 0.5);
    }

    // On the safari map the round is the park's own, from safari bus parking's.
    gameMode = GameMode::Safari;
    toasts.setActive(false);
    toasts.setActive(true);
    EXPECT_EQ(safariToast.get(), 5);
    EXPECT_EQ(specialEventState().toastType, "safari_bus_parking");
    EXPECT_TRUE(toasts.get<ToastManager>()->toasts[5]->activeSelf());
}

TEST_F(Markers, StoppingInAStuntMarkerOffersTheFunLevelsListAMomentLaterAndClosingItGivesTheCarBack) {
    MarkerParts parts;
    startDriving(1, [&](Scene& scene, GameManager&) {
        parts = addMarker(scene, 30.0f * kForward);
        // Not the city_1 seen with the bus parking marker, so the eventCitySource check below
        // shows that this field is passed on.
        parts.object->add<StuntSpecialEventMarker>().cityType = StuntSpecialEventMarker::city::city_2;
    });
    runSeconds(2);
    putCar(30.0f * kForward);
    runSeconds(0.5);
    ASSERT_FALSE(parts.box->enabled());
    EXPECT_FALSE(car().activeControl);
    EXPECT_FALSE(FunLevelsPopup::isShown());
    // Already written while the popup is still to come. The academy test reads
    // RejectedSpecialEventType, with a capital: C++ takes these as two separate names, so mind
    // which one a marker writes.
    EXPECT_EQ(specialEventState().rejectedSpecialEventType, "stunt");

    runSeconds(0.4);
    ASSERT_TRUE(FunLevelsPopup::isShown());
    EXPECT_EQ(specialEventState().MarkerSource, "funlevel_marker");
    EXPECT_EQ(specialEventState().SpecialEventSourceForRandomLoading, "Marker");
    EXPECT_EQ(specialEventState().eventCitySource, "city_2");
    EXPECT_TRUE(FreeDrivePreviewTimer::instance->IsTimerPaused());

    FunLevelsPopup::instance->CloseFunLevelsPopup();
    runSeconds(1);
    EXPECT_TRUE(car().activeControl);
    EXPECT_TRUE(hud().IsOnScreenUIPanelActive());
    EXPECT_FALSE(FreeDrivePreviewTimer::instance->IsTimerPaused());
}

TEST_F(Markers, StoppingInAChaseMarkerOffersAChaseAMomentLaterAndLaterGivesBackTheCarAndTheAdBreak) {
    MarkerParts parts;
    startDriving(1, [&](Scene& scene, GameManager&) {
        parts = addMarker(scene, 30.0f * kForward);
        parts.object->add<CopBustMarkerManager>();
    });
    runSeconds(2);
    putCar(30.0f * kForward);
    runSeconds(0.5);
    // The hold comes before the offer: at half a second the car has lost control with no intro up
    // yet, and at about 0.9 the intro is there.
    EXPECT_FALSE(car().activeControl);
    EXPECT_FALSE(CopBustIntro::isShowing());

    runSeconds(0.4);
    ASSERT_TRUE(CopBustIntro::isShowing());
    EXPECT_TRUE(FreeDrivePreviewTimer::instance->IsTimerPaused());

    CopBustIntro::instance->Reject();
    runSeconds(1);
    EXPECT_FALSE(CopBustIntro::isShowing());
    EXPECT_TRUE(car().activeControl);
    EXPECT_FALSE(FreeDrivePreviewTimer::instance->IsTimerPaused());
}

TEST_F(Markers, TheFunLevelsToastOpensTheirListOverTheHeldCar) {
    startDriving();
    gameMode = GameMode::FREE_DRIVE;
    // The next toast is the one after the saved index, so 1 brings up number 2, the fun levels
    // toast whose button is tapped below.
    freedriveToast = 1;
    hud().specialEventToast->setActive(true);
    tapWidget("FunToastPlayNow");
    ASSERT_TRUE(FunLevelsPopup::isShown());
    EXPECT_EQ(specialEventState().MarkerSource, "ingame_notification_popup");
    // The same popup opened from a stunt marker records Marker and funlevel_marker instead, so the
    // two ways in can be told apart afterwards.
    EXPECT_EQ(specialEventState().SpecialEventSourceForRandomLoading, "Popup");
    EXPECT_FALSE(car().activeControl);
    EXPECT_TRUE(FreeDrivePreviewTimer::instance->IsTimerPaused());
    FunLevelsPopup::instance->CloseFunLevelsPopup();
    // No frames run after the close, so the popup and the timer have to change within the call
    // itself.
    EXPECT_FALSE(FunLevelsPopup::isShown());
    EXPECT_FALSE(FreeDrivePreviewTimer::instance->IsTimerPaused());
}

TEST_F(Markers, TheLevelsLightsComeWithItAndItsTrafficOnlyWhereNoSpawnerIsAbout) {
    // Counting the builders' runs shows how often a scene was loaded, which isLoaded cannot tell.
    int lights = 0, traffic = 0;
    SceneManager::define(EventLevelManager::kTrafficLightScene, [&](Scene&) { ++lights; });
    SceneManager::define(EventLevelManager::kTrafficScene, [&](Scene&) { ++traffic; });
    EventLevelManager* manager = nullptr;
    loadLevel(1, 1, [&](Scene& scene, GameManager&) {
        manager = &scene.add("Event Level").add<EventLevelManager>();
        manager->isTrafficSignalEnable = true;
        manager->trafficType = Traffic::TrafficType::VEHICLES;
    });
    runSeconds(1);
    EXPECT_EQ(lights, 1);
    EXPECT_EQ(traffic, 1);
    EXPECT_EQ(Traffic::CurrentTrafficType(), Traffic::TrafficType::VEHICLES);

    // Loaded again, the scene is first unloaded; with a spawner about, it stays so.
    SceneManager::active().add("Spawner").add<TrafficSpawner>();
    // LoadITS is handed to run and given a second to work through its steps. It unloads the scene,
    // then stops because of the spawner, so the scene ends up gone and the count stays at 1.
    manager->run(manager->LoadITS(EventLevelManager::kTrafficScene));
    runSeconds(1);
    EXPECT_FALSE(SceneManager::isLoaded(EventLevelManager::kTrafficScene));
    EXPECT_EQ(traffic, 1);
}

TEST_F(Markers, TheLevelsOwnTrafficGoesWithIt) {
    int traffic = 0;
    SceneManager::define(EventLevelManager::kTrafficScene, [&](Scene&) { ++traffic; });
    SceneManager::define(EventLevelManager::kTrafficLightScene, [](Scene&) {});
    loadLevel(1, 1, [](Scene& scene, GameManager&) { scene.add("Event Level").add<EventLevelManager>(); });
    runSeconds(1);
    // Without lights or traffic, nothing is loaded; the lights come when asked for, and only then.
    EXPECT_EQ(traffic, 0);
    EXPECT_FALSE(SceneManager::isLoaded(EventLevelManager::kTrafficLightScene));
    auto* manager = findOfType<EventLevelManager>();
    ASSERT_NE(manager, nullptr);
    manager->AttemptToLoadTrafficLight(false);
    runFrames(2);
    EXPECT_FALSE(SceneManager::isLoaded(EventLevelManager::kTrafficLightScene));
    manager->AttemptToLoadTrafficLight(true);
    runFrames(2);
    EXPECT_TRUE(SceneManager::isLoaded(EventLevelManager::kTrafficLightScene));
    // Loaded directly and not through the manager, so that there is a traffic scene to remove.
    // Without the assertion that it is there, the last check could pass with nothing tested.
    SceneManager::loadAdditive(EventLevelManager::kTrafficScene);
    runFrames(2);
    ASSERT_TRUE(SceneManager::isLoaded(EventLevelManager::kTrafficScene));
    SceneManager::load("ChapterSelect");
    runFrames(3);
    EXPECT_FALSE(SceneManager::isLoaded(EventLevelManager::kTrafficScene));
}

TEST_F(Markers, TheListsDotsLightTheSecondPagePastItsMiddle) {
    EventListPageNation* pages = nullptr;
    loadLevel(1, 1, [&](Scene& scene, GameManager&) {
        Object& list = scene.add("List");
        pages = &list.add<EventListPageNation>();
        for (int page = 0; page < 2; ++page)
            pages->pageNationHiglights[static_cast<size_t>(page)] = list.addChild("Dot");
    });
    Object& content = SceneManager::active().add("Content");
    auto& element = content.add<ui::Element>();
    pages->scrollViewContent = element;
    // x goes negative as the list scrolls on. At -230 the first dot is still lit, at -230.5 the
    // second. The EXPECT_NE holds the first dot to the opposite of the second, so exactly one is
    // lit.
    for (const auto& [x, second] : {std::pair{0.f, false}, {-230.f, false}, {-230.5f, true}}) {
        element.setAnchoredPosition({x, 0});
        runFrames();
        EXPECT_EQ(pages->pageNationHiglights[1]->activeSelf(), second) << x;
        EXPECT_NE(pages->pageNationHiglights[0]->activeSelf(), second) << x;
    }
}

TEST_F(Markers, NoTwoOfTheCitysMarkersStandInOneLaneWithinAStopOfEachOther) {
    // A car stopped in two at once would be offered two events, and their signs would stand in each other. Across
    // the street, facing the other way, is another lane.
    constexpr float kApart = 20;
    loadLevel();
    SceneManager::loadAdditive(FreeDriveFlow::kEventMarkersScene);
    runFrames(2);
    // Inactive markers are searched too, since one that is switched off at the moment still has a
    // place in the street and could stand too near another.
    const auto markers = findAllOfType<SpecialEventMarker>(Search::IncludeInactive);
    // With no markers the loops below would compare nothing and the test would pass. 40 markers
    // make 780 pairs, each compared once because j starts after i.
    ASSERT_GE(markers.size(), 40u);
    for (std::size_t i = 0; i < markers.size(); ++i)
        for (std::size_t j = i + 1; j < markers.size(); ++j) {
            const Object& one = markers[i]->object();
            const Object& other = markers[j]->object();
            // 0.5 is the cosine of 60 degrees, so pairs turned further apart than that are
            // skipped. Markers in opposite lanes have a dot product near -1 and may stand close
            // together.
            if (glm::dot(one.forward(), other.forward()) < 0.5f) continue;
            EXPECT_GT(glm::distance(one.position(), other.position()), kApart) << one.name() << " and " << other.name();
        }
}

} // namespace
} // namespace kb
