/*
 * Plays a level through its HUD and checks what reaches the car, the level state, the notices on
 * screen, the coin balance and the analytics log. A test usually starts a drive, acts by key, by
 * tapping a named widget or by calling a handler on the HUD, lets simulated time run, then reads
 * the result. Globals such as the game mode, the control scheme and the running event are inputs
 * too, and those that shape a level at its start are set before it is loaded. Much of what a
 * handler does shows only after some frames, hence the waits before the expectations.
 */
#include "engine/core/application.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/frame.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/query.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/game_constants.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/seasonal/seasonal_reward_popup.hpp"
#include "game/level/custom_player_controller.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/startup/save_migrations.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "kits/localisation/localisation.hpp"
#include "scenes/level/characters/characters.hpp"
#include "support/hud_test.hpp"
#include "support/scoped.hpp"

#include <nlohmann/json.hpp>

namespace kb {
namespace {

using namespace ZivGameConstants;
using enum CharacterFaceType;
using testing::Contains;
using testing::HasSubstr;

class UIManagerTest : public HudTest {
protected:
    // An empty string stands for a hidden panel, because the label may still hold the words of the
    // last notice after the panel has gone. A panel shown with no words reads the same as a hidden
    // one.
    static std::string notice() { return hud().notificationPanel->activeSelf() ? hud().notificationText->text() : ""; }

    // Loses the level by writing its state directly, with no crash to drive into. Despite its name
    // mCurrentDamage counts the health left, so 0 is a wreck and maxDamage is a whole car. The
    // second that follows gives the revive panel time to come up, which the callers rely on.
    void wreck() {
        level().mCurrentDamage = 0;
        level().currentGameState = State::GAMELOSE;
        runSeconds(1);
    }
};

// The two levels sit on either side of the change: 2 still has half power and 3 is the first with
// all of it. Braking is scaled in the same way but reported as a negative accelBack, so level 2
// gives 0.5 forwards and -0.5 backwards.
TEST_F(UIManagerTest, PedalsGiveHalfPowerInTheFirstTwoLessons) {
    for (const auto& [number, power] : {std::pair{2, 0.5f}, std::pair{3, 1.0f}}) {
        startDriving(number);
        hold(Key::Up);
        EXPECT_EQ(car().accelFwd, power);
        hold(Key::Up, false);
        hold(Key::S);
        EXPECT_EQ(car().accelFwd, 0);
        EXPECT_EQ(car().accelBack, -power);
        hold(Key::S, false);
    }
}

// The key is still down when the engine is tapped off, so the throttle has to be dropped by the
// HUD and not by the release. The second press is a fresh one, and it must be refused with a
// message as well as leave the throttle at 0.
TEST_F(UIManagerTest, SwitchingTheEngineOffReleasesAHeldThrottle) {
    startDriving();
    hold(Key::Up);
    tapWidget("Engine");
    EXPECT_EQ(car().accelFwd, 0);
    hold(Key::Up, false);
    hold(Key::Up);
    EXPECT_EQ(car().accelFwd, 0);
    EXPECT_THAT(shownTexts(), Contains("Start the engine first"));
}

TEST_F(UIManagerTest, KeysSteerInEverySchemeAndForEitherHand) {
    startDriving();
    for (const int side : {1, 2}) {
        for (const int scheme : {0, 1, 2}) {
            SCOPED_TRACE(fmt::format("side {}, scheme {}", side, scheme));
            kDriveSide = side;
            CurrentControl = scheme;
            // The side and the scheme are plain globals changed in the middle of a drive; this
            // call makes the running HUD take them up, so that one level serves all six
            // combinations.
            hud().UpdateDrive();
            // Comparing two truths covers both hands at once: side 1 needs the gas pedal in the
            // right half, and side 2 needs it out of there. The indicators keep their left and
            // right order whichever side is set.
            EXPECT_EQ(middleOf("Gas").x > Screen::width() / 2, side == 1);
            EXPECT_LT(middleOf("IndicatorLeft").x, middleOf("IndicatorRight").x);
            // One letter key and one arrow key, so both sets are exercised. Left is negative;
            // multiplying by the direction turns a steer of -0.9 into 0.9, and one bound then
            // serves both ways.
            for (const auto& [key, direction] : {std::pair{Key::A, -1.0f}, std::pair{Key::Right, 1.0f}}) {
                hold(key);
                runSeconds(1.2);
                EXPECT_GT(car().steerAmount * direction, 0.85f);
                hold(key, false);
                runSeconds(0.6);
                EXPECT_EQ(car().steerAmount, 0);
            }
        }
    }
}

// Left is let go while right is still down, so the turn must end up positive, which is rightwards.
// A release that simply zeroed the steering would fail here.
TEST_F(UIManagerTest, ReleasingOneTurnButtonLeavesTheOtherHeld) {
    CurrentControl = 1;
    startDriving();
    hold(Key::Left);
    hold(Key::Right);
    hold(Key::Left, false);
    EXPECT_GT(level().buttonSensitivity, 0);
}

// The transmission is chosen before the level starts. After one strike of the lever key the
// ordinary forward pedal drives the car backwards, which shows as a z below -1 after three
// seconds.
TEST_F(UIManagerTest, TheGearLeverReversesAManualCar) {
    IsManualTransmission = true;
    startDriving(3);
    strike(Key::G);
    hold(Key::Up);
    runSeconds(3);
    EXPECT_LT(car().object().position().z, -1);
}

// The first drive belts up before moving and earns 250. The three that follow move off first: two
// of them bring the warning and the third does not, so the count of warnings outlives a level,
// while the credits start from 0 each time. A late belt still goes on but pays nothing.
TEST_F(UIManagerTest, TheBeltPaysOnlyBeforeSettingOffAndWarnsTwiceEver) {
    startDriving();
    strike(Key::B);
    EXPECT_EQ(level().totalCreditsEarned, 250);
    for (const bool warns : {true, true, false}) {
        startDriving();
        strike(Key::Up);
        EXPECT_EQ(hud().IsShowingSeatBeltFtueToast(), warns);
        strike(Key::B);
        EXPECT_TRUE(hud().seatBeltOn);
        EXPECT_EQ(level().totalCreditsEarned, 0);
    }
}

TEST_F(UIManagerTest, TheAcademysVerdictOnTheBeltIsInCapitalsInEveryAlphabet) {
    // The wording under test belongs to this event, so it is made the running one before either
    // drive starts.
    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::DRIVING_RULES));
    // The accented and Cyrillic letters are the point: capitals made byte by byte for ASCII alone
    // would leave them small. The French text also has a narrow no-break space before its
    // exclamation mark, which must come through unchanged.
    for (const auto& [language, verdict] : {std::pair{"French", "CEINTURE ATTACHÉE. BRAVO\u202F!"},
                                            std::pair{"Russian", "РЕМЕНЬ ПРИСТЁГНУТ. МОЛОДЕЦ!"}}) {
        ASSERT_TRUE(Localisation::trySetLanguage(language));
        startDriving();
        strike(Key::B);
        EXPECT_EQ(notice(), verdict);
    }
}

// Only one ordinary notice can wait, and a newer one takes its place, so "dropped" is not seen.
// The important notice is still up at 4.8 seconds and has given way by 5.2; the one that waited
// has gone by 9.2.
TEST_F(UIManagerTest, AnOrdinaryNoticeWaitsBehindAnImportantOne) {
    startDriving();
    hud().ShowNotificationPanel("important", true, SAD);
    hud().ShowNotificationPanel("dropped", false, SAD);
    hud().ShowNotificationPanel("waiting", false, SAD);
    runSeconds(4.8);
    EXPECT_EQ(notice(), "important");
    runSeconds(0.4);
    EXPECT_EQ(notice(), "waiting");
    runSeconds(4);
    EXPECT_EQ(notice(), "");
}

TEST_F(UIManagerTest, TheInstructorSpeaksAtTheFirstHitAndTheLastButOne) {
    startDriving();
    level().maxDamage = 4;
    const ChapterConfig& school = *ChapterConfig::find(GameMode::School);
    // Each row holds the health left after a hit, the words expected and the colour of the bar.
    // With a maximum of 4, health 3 is the first hit and health 1 the last but one; the hit
    // between them must leave the panel empty, so the first remark has to be gone by then.
    const std::tuple<int, std::string, Color> hits[] = {
        {3, Localisation::text(school.FirstDamageText), hud().damageGreenColor},
        {2, "", hud().damageOrangeColor},
        {1, Localisation::text(school.LastDamageText), hud().damageRedColor}};
    for (const auto& [health, words, color] : hits) {
        level().mCurrentDamage = health;
        hud().UpdateDamage(true);
        // The bar eases towards its new value, so it is read only once it has had time to arrive;
        // the equality below is exact.
        runSeconds(1);
        EXPECT_EQ(notice(), words);
        EXPECT_EQ(hud().healthBar->value, health);
        EXPECT_EQ(hud().healthBar->color, color);
    }
}

TEST_F(UIManagerTest, TheInstructorInChargeGivesTheNoticesFromTheFirstDayOn) {
    // Builds the expected sprite from the same picture file that the HUD should have picked, so
    // comparing sprites compares whose face it is and in which mood.
    const auto face = [](std::string_view name, std::string_view mood) {
        return ui::Sprite(Resources::load<Texture>(fmt::format("Char/{}_{}", name, mood)));
    };
    const auto withInstructor = [](Scene& scene, GameManager&) {
        scenes::addLessonCharacters(scene, GameMode::School, scenes::Boarding::NoPassengers);
    };
    // Flagged as important because several faces are asked for in a row: an ordinary notice would
    // wait behind the one still on show, and the sprite read back would be the earlier face.
    const auto noticeFace = [&](CharacterFaceType mood) {
        hud().ShowNotificationPanel("Careful!", true, mood);
        return hud().CharacterImage->sprite;
    };

    startDriving(1, withInstructor);
    EXPECT_EQ(noticeFace(SAD), face("Katie", "sad")) << "who meets a new player on the first day";
    CurrentlyChosenCharacter = "Owen";
    startDriving(1, withInstructor);
    EXPECT_EQ(noticeFace(HAPPY), face("Owen", "happy"));
    // Chosen again in the settings over the pause screen.
    CurrentlyChosenCharacter = "Beckie";
    // Applies the new choice to the level already running, both to later notices and to the
    // instructor's face elsewhere on the HUD. The earlier choice was instead picked up by starting
    // the level again.
    hud().UpdateCharacter();
    EXPECT_EQ(noticeFace(ANGRY), face("Beckie", "stern"));
    EXPECT_EQ(hud().instructorFace->sprite, face("Beckie", "happy"));
    // Where nobody is cast, as in an event level, the one in charge gives them all the same.
    startDriving(1);
    EXPECT_EQ(noticeFace(SAD), face("Beckie", "sad"));
    EXPECT_EQ(noticeFace(ANGRY), face("Beckie", "stern"));
}

// Free drive's notices show a face only at the traffic lights, pleased or sad: both are painted behind the loading
// screen, where the compiler runs anyway, rather than at the first light in the middle of a drive.
TEST_F(UIManagerTest, FreeDrivePaintsItsNoticesFacesBehindTheLoadingScreen) {
    // Set before the load, since the mode decides which faces the level has to prepare.
    gameMode = GameMode::FREE_DRIVE;
    loadLevel();
    runSeconds(1);
    rehearseShaders();
    drawCameras(false);
    for (const bool followed : {true, false}) {
        hud().ShowNotificationForRulesFollowed("Red light", followed);
        // A face painted at run time is a RenderTexture. The cast gives null for a plain picture,
        // and the assertion then ends the test before the pointer is used.
        const auto face = std::dynamic_pointer_cast<RenderTexture>(hud().CharacterImage->sprite.texture);
        ASSERT_TRUE(face);
        EXPECT_FALSE(face->paintOnFirstUse) << (followed ? "pleased" : "sad") << ", painted as it is first shown";
    }
}

// Running someone over leaves no health, and the hearts say so in the frame of the hit, however the bar eases down.
TEST_F(UIManagerTest, TheHeartsShowAHitInTheFrameOfIt) {
    // Puts a pedestrian straight ahead of the car before the level starts. The body is kinematic
    // so that it stays put until it is struck, and the collider is raised by 0.9, half its height
    // of 1.8, to stand on the road.
    startDriving(3, [](Scene& scene, GameManager&) {
        Object& walker = scene.add("Walker", {0, 0, 12});
        walker.setTag(ContactTag::kPedestrian);
        walker.add<RigidBody>().setKinematic(true);
        walker.add<CapsuleCollider>(0.3f, 1.8f, Vec3{0, 0.9f, 0});
    });
    // Four is also the number of hearts in the row, so each heart is worth one point of health and
    // the sampling below can divide the row by four.
    level().maxDamage = level().mCurrentDamage = 4;
    hud().UpdateDamage(false);
    runSeconds(1);
    hold(Key::Up);
    // Stops at the first frame in which health has dropped, so the photograph shows that very
    // frame. Letting more time run before it would hide a heart that was late to empty.
    ASSERT_TRUE(runUntil([] { return level().mCurrentDamage < 4; }, 10));
    const Image screen = photographScreen("hearts_at_the_hit");
    const Rect row = *ui::screenRect(widget("Hearts"));
    const auto isFilled = [&](int heart) {
        // Samples the middle of each quarter of the row: heart 0 at 0.125 of its width, heart 3 at
        // 0.875. Screen rectangles measure y upwards from the bottom while the image counts its
        // rows from the top, hence the subtraction from the height.
        const Vec2 centre{lerp(row.min.x, row.max.x, (heart + 0.5f) / 4), row.centre().y};
        const Pixel seen = screen.at(floorToInt(centre.x), Screen::height() - floorToInt(centre.y));
        // A filled heart is told by its redness, so a pale or grey pixel, however bright, counts
        // as empty.
        return seen.r - seen.g > 60;
    };
    // The rules show at least one heart, whatever is left.
    for (int heart = 0; heart < 4; ++heart) EXPECT_EQ(isFilled(heart), heart == 0) << heart;
}

TEST_F(UIManagerTest, RashDrivingIsRemarkedOnTwiceALevel) {
    startDriving();
    int remarks = 0;
    // The first 101 is remarked on; 120 is the same burst of speed and is not. Dropping to 50 lets
    // the next 101 count as the second remark, and the last 101 comes after the allowance for the
    // level is spent.
    for (const float speed : {101.0f, 120.0f, 50.0f, 101.0f, 50.0f, 101.0f}) {
        car().speed = speed;
        // The remark follows the car's own speed, while the argument feeds only the read-out. That
        // is why the dial says 44 throughout, and 44.5 is not shown as 45.
        hud().UpdateSpeed(44.5f);
        remarks += notice().empty() ? 0 : 1;
        // Clears the panel after each step; otherwise a notice left over from one speed would be
        // counted again at the next.
        hud().HideNotificationPanel();
    }
    EXPECT_EQ(remarks, 2);
    EXPECT_EQ(hud().speedText->text(), "44 mph");
}

// Writes a tuned speed of -1 for the default bus into a copy of the catalogue and loads that copy
// as the online values. This happens before the drive starts so that the car is set up from it;
// the car must still have a usable top speed of 60.
TEST_F(UIManagerTest, ATunedSpeedBelowNothingNeverReachesTheGauge) {
    auto catalogue = nlohmann::json::parse(Assets::text("catalogue/cars.json"));
    for (auto& car : catalogue["Cardata"])
        if (car["Name"] == defaultBus) car["SpdStat"]["defaultValue"] = -1;
    CarsDynamicData = catalogue.dump();
    CarDynamicData::carDynamicData->LoadValuesOnline();
    startDriving();
    hud().UpdateSpeed(30);
    EXPECT_EQ(hud().speedText->text(), "30 mph");
    EXPECT_EQ(car().maxSpeed, 60);
}

TEST_F(UIManagerTest, CoinRevivesGetDearerAndAreRefusedWhenShort) {
    startDriving();
    // Adds the difference, so the purse holds exactly 650 whatever it held before.
    ScoreManager::coins.add(650 - ScoreManager::coins.balance());
    // The balances imply the prices: 650 to 450 is 200 for the first revive, and 450 to 150 is 300
    // for the second. Each one restores full health and returns the level to play.
    for (const int left : {450, 150}) {
        wreck();
        tapWidget("ReviveCoins");
        EXPECT_EQ(ScoreManager::coins.balance(), left);
        EXPECT_EQ(level().currentGameState, State::INGAME);
        EXPECT_EQ(level().mCurrentDamage, level().maxDamage);
    }
    wreck();
    // Asks for a third revive with 150 left, less than it costs. Nothing may be taken, and the
    // panel has to stay up so that the player can still choose another way.
    hud().ReviveUsingCoins();
    EXPECT_EQ(ScoreManager::coins.balance(), 150);
    EXPECT_TRUE(hud().IsReviePanelActive());
}

// Both modes are switched on together, so a single revive answers for the clock and for the
// hearts. The level is lost by letting the five seconds run out.
TEST_F(UIManagerTest, ARevivedTimeTrialHasItsWholeTimeAgainAndAnAccuracyTestOneHeart) {
    startDriving(3, [](Scene&, GameManager& manager) {
        manager.isTimetrial = manager.isAccuracyTest = true;
        manager.maxTimeInSeconds = 5;
    });
    strike(Key::Up);
    ASSERT_TRUE(runUntil([] { return hud().IsReviePanelActive(); }, 7));
    hud().ReviveWithoutAds();
    // Just enough frames for the HUD to refresh; a longer wait would let the renewed clock tick
    // below 5.
    runFrames(2);
    EXPECT_EQ(level().currentGameState, State::INGAME);
    EXPECT_EQ(hud().timer->text(), "5");
    EXPECT_EQ(level().mCurrentDamage, 1);
}

TEST_F(UIManagerTest, LosingFocusPausesOnlyWhileDriving) {
    // An empty scene under the name that pausing loads, so whether the game paused can be read
    // from whether that scene is loaded.
    SceneManager::define("Pause", [](Scene&) {});
    const auto pausesOnLosingFocus = [this] {
        Application::setFocused(false);
        Application::setFocused(true);
        runFrames(2);
        return SceneManager::isLoaded("Pause");
    };
    // Loads the level without driving off, so the screens before the drive are still up. Focus is
    // lost once between the two Continue taps, where no pause may come.
    loadLevel();
    runFrames(2);
    tapWidget("Continue");
    EXPECT_FALSE(pausesOnLosingFocus());
    tapWidget("Continue");
    {
        // Nor over an event's own screen, which waits as it is.
        const ScopedLink intro(UIManager::isEventIntroUp, [] { return true; });
        EXPECT_FALSE(pausesOnLosingFocus());
    }
    // Nor over a milestone's reward popup, which holds the car and leaves its controls on show, nor over the blueprint
    // hunt's intro.
    linkSeasonalRewardPopups();
    for (Object* screen : {&SeasonalEventRewardUIHandler::instance->object(), hud().SeasonalEventIntro.get()}) {
        SCOPED_TRACE(screen->name());
        screen->setActive(true);
        runFrames(2);
        EXPECT_FALSE(pausesOnLosingFocus());
        screen->setActive(false);
        runFrames(2);
    }
    // The one case that does pause comes last, because it leaves the Pause scene loaded and time
    // stopped, and the checks before it need neither.
    EXPECT_TRUE(pausesOnLosingFocus());
    EXPECT_EQ(Time::scale(), 0);
}

// The throttle is pressed while the editor is open. That one press has to close the editor and
// also reach the car, which must have moved forward and not merely be free to.
TEST_F(UIManagerTest, APedalLeavesTheCameraEditorAndDrivesOn) {
    startDriving(3);
    hud().OnCLickCustomCameraButton();
    hold(Key::Up);
    runSeconds(3);
    EXPECT_FALSE(hud().customCameraUI->activeSelf());
    EXPECT_GT(car().object().position().z, 1);
}

// The cabin's mirror hangs in the top fifth of the picture; the road ahead is in its middle third.
TEST_F(UIManagerTest, InTheCabinTheViewButtonsStandUnderTheMirrorAndBesideTheWindscreensMiddle) {
    startDriving();
    // Three shapes of the same height: 16:9, 4:3 and 7:3. The narrowest leaves the least room
    // beside the middle third.
    for (const IVec2& size : {IVec2{1280, 720}, IVec2{960, 720}, IVec2{1680, 720}}) {
        SCOPED_TRACE(size.x);
        Screen::setSize(size);
        const Vec2 picture(size);
        for (const CarViews view : {CarViews::INTERIOR, CarViews::DEFAULT}) {
            MyCarCamera::instance->ChangeCamera(view);
            runSeconds(1);
            for (const char* button : {"TimeOfDay", "FrontView", "RearView", "Camera"}) {
                const Rect rect = *ui::screenRect(widget(button));
                // The bounds are fractions of the picture, with y measured upwards. At 1280 by 720
                // a button must begin right of 853; in the cabin its top stays under 576, and in
                // the default view it rises above 648.
                EXPECT_GT(rect.min.x, picture.x * 2 / 3) << button;
                if (view == CarViews::INTERIOR)
                    EXPECT_LT(rect.max.y, picture.y * 0.8f) << button;
                else
                    EXPECT_GT(rect.max.y, picture.y * 0.9f) << button;
            }
        }
    }
}

// Leaving clears the running event, so its kind has to be kept in PREV_SPECIAL_EVENT_SUB_TYPE
// first; both halves are checked.
TEST_F(UIManagerTest, LeavingForTheGarageRemembersTheEvent) {
    SceneManager::define("Garage", [](Scene&) {});
    startDriving();
    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::STUNT));
    hud().OpenGarageFromGameplayWithSource("ow_event_list");
    runFrames();
    EXPECT_TRUE(SceneManager::isLoaded("Garage"));
    EXPECT_EQ(specialEventState().PREV_SPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::STUNT);
    EXPECT_FALSE(IsAnyOfTheSpecialEventRunning());
}

TEST_F(UIManagerTest, TheWayBackToTheMapOffersTheInterstitialOfTheScreenLeft) {
    using Sub = SPECIAL_EVENT_SUB_TYPE;
    // One exit to the map: the event and mode it happens in, the name of the screen being left,
    // and the advert placement and button name expected. Where there is no placement the button is
    // empty too.
    struct Case {
        Sub event;
        GameMode mode;
        const char* screen;
        /// Empty: nothing is offered.
        const char* placement;
        const char* button;
    };
    startDriving();
    for (const Case& run :
         {Case{Sub::BUS_PARKING, GameMode::FREE_DRIVE, "win", "int_ow_schlbus_prkng_endscr", "back_to_openworld"},
          {Sub::BUS_PARKING, GameMode::FREE_DRIVE, "revive", "int_ow_schlbus_prkng_revive", "back_to_openworld"},
          // The safari's own screens are served only on the safari map.
          {Sub::BUS_PARKING, GameMode::FREE_DRIVE, "backtosafari_win", "", ""},
          {Sub::SAFARI_BUS_PARKING, GameMode::Safari, "try_again_safari_revive", "int_safari_busprkng_revive",
           "try_again"},
          {Sub::SAFARI_JOB, GameMode::Safari, "backtosafari_win", "int_safari_job_endscrn", "back_to_safari"},
          {Sub::COPBUST, GameMode::FREE_DRIVE, "win", "", ""},
          {Sub::CHRISTMAS, GameMode::FREE_DRIVE, "revive", "", ""}}) {
        // Both strings are globals that keep their last value. Emptying them before each case
        // means that an empty result shows this call wrote nothing, not that an earlier row
        // happened to match.
        ZivAdHelper::InterestitialVideoTypeForEvents.clear();
        ZivAdHelper::buttonNameForTHisInterestitial.clear();
        gameMode = run.mode;
        SetRunningEvent(levelKind(run.event));
        hud().ShowIntrestitialForBackToOpenWorld(run.screen);
        EXPECT_EQ(ZivAdHelper::InterestitialVideoTypeForEvents, run.placement) << nameOf(run.event) << run.screen;
        EXPECT_EQ(ZivAdHelper::buttonNameForTHisInterestitial, run.button) << nameOf(run.event) << run.screen;
    }
}

TEST_F(UIManagerTest, LeavingTheParkForTheCityNamesTheParkToCityInterstitial) {
    startDriving();
    gameMode = GameMode::Safari;
    // Seeded with a marker so that a call that left the placement untouched would fail.
    ZivAdHelper::InterestitialVideoTypeForEvents = "before";
    hud().ConfirmSafariExitSwitch();
    EXPECT_EQ(ZivAdHelper::InterestitialVideoTypeForEvents, "int_ow_ingame_safari");
    EXPECT_EQ(ZivAdHelper::buttonNameForTHisInterestitial, "explore_the_city");
}

TEST_F(UIManagerTest, TheCityReportsADriveInFromTheParkOnceWithTheWayOutOfIt) {
    links::analyticsReady.open();
    startDriving();
    // This flag marks the drive as coming from the park and makes the start event carry the way
    // out as its source_type, beside the usual source. Starting the city drive uses the flag up,
    // so a later start is not reported as another arrival.
    specialEventState().isFromZooSafariSwitch = true;
    specialEventState().CurrentSessionFirstPlay = 0;
    hud().exploreTheCitySource = "safari_minimap_explore_city";
    startLevelSource = "ingame_minimap";
    hud().StartFreeModeScene(FreeDriveModes::Day);
    EXPECT_THAT(
        loggedEvents("start_level"),
        Contains(testing::AllOf(testing::HasSubstr("content_name=free_drive level="),
                                testing::HasSubstr("source_type=safari_minimap_explore_city source=ingame_minimap"))));
    EXPECT_FALSE(specialEventState().isFromZooSafariSwitch);
}

// The source depends on two conditions together: an animal chosen on the map and the revive panel
// being up. With no choice, or with a choice while the car is whole, it stays a "cruise"; only
// after the wreck does it become an "animal_visit".
TEST_F(UIManagerTest, APrizesDriveOnTheParkNamesTheAnimalVisitsRepairWhenItIsUp) {
    links::analyticsReady.open();
    startDriving();
    gameMode = GameMode::Safari;
    hud().ButtonLetsDriveComboCar();
    EXPECT_THAT(lastLoggedEvent("select_chapter"), testing::HasSubstr("source=cruise_comboEvent_safari"));

    // The car wrecked on the way to an animal chosen on the map.
    const ScopedLink animal(links::minimapChoice, [] { return links::MinimapChoice{"lion", true}; });
    hud().RestartOnSeasonalEventRewwardLetsDrive();
    EXPECT_THAT(lastLoggedEvent("select_chapter"), testing::HasSubstr("source=cruise_seasonalEvent_safari"))
        << "not while the repair is down";
    wreck();
    ASSERT_TRUE(hud().IsReviePanelActive());
    // Runs both prize handlers through member pointers, since each names its own event in the
    // source and either could miss the animal visit alone.
    for (const auto& [drive, source] :
         {std::pair{&UIManager::ButtonLetsDriveComboCar, "source=animal_visit_comboEvent_safari"},
          {&UIManager::RestartOnSeasonalEventRewwardLetsDrive, "source=animal_visit_seasonalEvent_safari"}}) {
        (hud().*drive)();
        EXPECT_THAT(lastLoggedEvent("select_chapter"), testing::HasSubstr(source));
    }
}

// The handlers that the HUD's scenes bind to their buttons and toggles.
TEST_F(UIManagerTest, TheShortStartDrivesAndTheSensitivityButtonsCountInSteps) {
    startDriving();
    // Sets up a paused level by hand: state, time and hidden controls. The short start has to undo
    // all three.
    level().currentGameState = State::PAUSED;
    Time::setScale(0);
    hud().ToggleOnScreenUIPanel(false);
    hud().StartGame2();
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_EQ(level().currentGameState, State::INGAME);
    EXPECT_TRUE(widget("Engine").activeInHierarchy()) << "the driving controls are back";

    // The shipped HUD has no read-out for it; a scene that binds the buttons gives one.
    hud().sensitivityValueText = hud().object().addChild("Sensitivity").add<ui::Text>();
    // The steps add up instead of replacing one another: 1 + 0.5 + 0.25 gives 1.75.
    hud().ChangeButtonSensitivity(0.5f);
    hud().ChangeButtonSensitivity(0.25f);
    EXPECT_EQ(hud().sensitivityValueText->text(), "1.75") << "from 1";
}

TEST_F(UIManagerTest, InvincibilityAsksForTheNetworkAndTheCharacterToggleSwitchesTheView) {
    startDriving();
    // Called online first, while the popup is still hidden; after the offline call it is up, and
    // this check would no longer tell anything.
    hud().BuyInvincibility();
    EXPECT_FALSE(hud().noInternetPopup->activeSelf()) << "online it does nothing";
    services.device().setOnline(false);
    hud().BuyInvincibility();
    EXPECT_TRUE(hud().noInternetPopup->activeSelf());

    hud().CharacterCamToggle(true);
    EXPECT_TRUE(MyCarCamera::instance->IsCharacterCam);
    EXPECT_EQ(MyCarCamera::instance->CurrentCarView(), CarViews::TOP);
    hud().CharacterCamToggle(false);
    EXPECT_EQ(MyCarCamera::instance->CurrentCarView(), CarViews::DEFAULT);
}

TEST_F(UIManagerTest, TheEventListsAndTheSeasonalIntroReportTheirTaps) {
    links::analyticsReady.open();
    startDriving();
    // Takes the controls away, as an open list does, so that the check after closing proves they
    // were handed back.
    car().StopVehicle();
    specialEventState().specialEventPopupSource = "ow_event_list";
    hud().TriggerOpenWorldPopupClosingEvents("close");
    EXPECT_TRUE(car().activeControl) << "the car is given back";
    const std::string tap = lastLoggedEvent("display_spl_event_icon");
    EXPECT_THAT(tap, HasSubstr("action=tap"));
    EXPECT_THAT(tap, HasSubstr("source=ow_event_list"));
    EXPECT_THAT(tap, HasSubstr("button_name=close"));

    // The intro's event takes its source from this shared state, not from an argument, so it is
    // set before the call.
    seasonalEventState().SeasonalEventSource = "home_screen";
    UIManager::DisplaySeasonalEventTriggerIntroTapEvent("lets_go");
    const std::string intro = lastLoggedEvent("display_level_intro");
    EXPECT_THAT(intro, HasSubstr("action=tap"));
    EXPECT_THAT(intro, HasSubstr("button_name=lets_go"));
    EXPECT_THAT(intro, HasSubstr("source=home_screen"));
}

TEST_F(UIManagerTest, TheOlderScenesGarageButtonSetsTheirThemeAndStartsAgainFromTheLaunch) {
    startDriving();
    SceneManager::define("Launch", [](Scene&) {});
    SceneManager::define(LoadingScene::kSceneName, [](Scene&) {});
    // The mode being left decides the name recorded in fromScreen, "cartest" here, so it is set
    // before the button's handler runs.
    GameConstants::constants->currentMode = GameConstants::Modes::Car_test;
    hud().ToGarage();
    EXPECT_EQ(GameConstants::constants->currentScene, GameConstants::Scenes::CAR_SELECT);
    EXPECT_EQ(GameConstants::themeNumber, 10);
    EXPECT_EQ(GameConstants::fromScreen, "cartest");
    runFrames(3);
    EXPECT_TRUE(SceneManager::isLoaded("Launch"));
}

TEST_F(UIManagerTest, TheFullStartGreetsTheDriverAndTheMapAndSettingsButtonsOpenTheirs) {
    startDriving();
    level().currentGameState = State::PAUSED;
    // The full start shows this text as a notice.
    level().startupText = "Mind the school gate";
    Time::setScale(0);
    hud().StartGame();
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_EQ(level().currentGameState, State::INGAME);
    EXPECT_EQ(notice(), "Mind the school gate");

    // The new object starts out active, so the first ShowMap hides it and the second brings it
    // back: the handler is a toggle, not a plain show.
    Object& map = hud().object().addChild("Map");
    hud().map = map;
    hud().ShowMap();
    EXPECT_FALSE(map.activeSelf());
    hud().ShowMap();
    EXPECT_TRUE(map.activeSelf());

    SceneManager::define("Settings", [](Scene&) {});
    hud().OpenSettings();
    runFrames(2);
    EXPECT_TRUE(SceneManager::isLoaded("Settings"));
    EXPECT_TRUE(GameManager::gameManager) << "over the level";
}

// The pedals and the speed dial are drawn only when what they show changes. Held and let go, the car speeding up and
// slowing, the HUD that they keep is the HUD drawn afresh.
TEST_F(UIManagerTest, ThePedalsAndTheDialKeptAreTheHudDrawnAfresh) {
    startDriving();
    // Remembers every drawing that has a source, together with that source, so that it can be
    // taken away for a comparison and put back afterwards.
    std::vector<std::pair<ui::Drawing*, ui::Drawing::Source>> kept;
    for (ui::Drawing* drawing : hud().object().root().getAllInChildren<ui::Drawing>())
        if (drawing->from) kept.emplace_back(drawing, drawing->from);
    // Without this an empty list would make the kept and the fresh HUD trivially equal, and the
    // test would pass having compared nothing.
    ASSERT_GE(kept.size(), 4u) << "the two pedals, the dial and its needle";
    const auto drawn = [] {
        DrawList list;
        ui::draw(list);
        return list;
    };
    // Removing the sources forces each of these drawings to be drawn in full. They are restored
    // before returning, so that the next comparison again finds the HUD with its kept pictures.
    const auto drawnAfresh = [&] {
        for (auto& [drawing, from] : kept) drawing->from = nullptr;
        DrawList fresh = drawn();
        for (auto& [drawing, from] : kept) drawing->from = from;
        return fresh;
    };
    const auto sameAsAfresh = [&](const char* when) {
        drawn(); // a snapshot that changed is drawn afresh, then from its picture once it comes out the same again
        // The kept list is taken before the fresh one, because drawing afresh clears the sources
        // that this list is meant to exercise.
        const DrawList list = drawn();
        EXPECT_TRUE(list.sameAs(drawnAfresh())) << when;
    };

    sameAsAfresh("standing");
    Input::Feed::key(Key::Up, true);
    // Six quarter-second steps with the key held down throughout, comparing after each, so a
    // picture that goes stale at some point of the climb is caught there and not only at the end.
    for (int i = 0; i < 6; ++i) {
        runSeconds(0.25f);
        sameAsAfresh("speeding up");
    }
    // Proves that the car really moved; with a dead throttle the dial would stay still and the
    // comparisons above would mean little.
    EXPECT_GT(car().speed, 1);
    Input::Feed::key(Key::Up, false);
    Input::Feed::key(Key::Down, true);
    for (int i = 0; i < 4; ++i) {
        runSeconds(0.25f);
        sameAsAfresh("braking");
    }
    Input::Feed::key(Key::Down, false);
}

} // namespace
} // namespace kb
