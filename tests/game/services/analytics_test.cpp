/*
 * Runs the analytics builders and widgets against the test platform's service and compares what
 * was logged, each event written as its name followed by name=value pairs. The cases that begin
 * with startServices wait for the remote values and empty the log, so they see only their own
 * events; the first two deal with start-up itself and do without it. Builders read level, event
 * and store state from globals and links at the moment of the call, so that state has to be set
 * first. Expectations are exact in the order of events and of parameters.
 */
#include "engine/core/assets.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/ui.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/cop_bust/cop_bust_state.hpp"
#include "game/services/analytics/adjust_event_handler.hpp"
#include "game/services/analytics/analytics_components.hpp"
#include "game/services/analytics/day_track_event_handler.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "services_test.hpp"
#include "support/scoped.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using namespace ZivFireBaseHelper;
using namespace ZivFirebaseEventsManager;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

using AnalyticsTest = ServicesTest;

// An event gathers its parameters over several calls and is pending meanwhile; a call with another
// name logs it first. Here a keeps both values of x, b is pushed out by c, and c is still pending
// when the service comes up, so it is absent from the first list and appears only once d follows.
// Calls made before the helper exists are kept and logged in order later.
TEST_F(AnalyticsTest, CallsWaitForTheServiceAndFollowThePendingEventRule) {
    LogFireBaseEvent("a", "x", "Some Text", false);
    LogFireBaseEvent("a", "x", 2, true);
    LogFireBaseEvent("b", "y", 0.5f, false);
    // Goes out whole without disturbing the pending b, which is logged after it. The strings are
    // read as name and value pairs, so the third has no partner and is dropped.
    LogFireBaseEventFromValues("at_once", {"A Name", "A Value", "odd"});
    LogFireBaseEvent("c", "z", 1, true); // logs b, and stays pending itself
    UserProperty("School", "3");
    Object::create("FirebaseHelper").add<FirebaseHelper>();
    EXPECT_THAT(loggedEvents(), IsEmpty());

    ASSERT_TRUE(runUntil(FirebaseHelper::IsFirebaseInited));
    EXPECT_EQ(SceneManager::active().name(), "MainScene");
    EXPECT_THAT(loggedEvents(), ElementsAre("a x=Some Text x=2", "at_once A Name=a_value", "b y=0.5"));
    EXPECT_EQ(services.analytics().userProperties().at("School"), "3");

    AnalyticsEvent("d").add("p", 1).add("q", 2).send();
    EXPECT_THAT(loggedEvents("c"), ElementsAre("c z=1"));
    EXPECT_THAT(loggedEvents("d"), ElementsAre("d p=1 q=2"));
}

TEST_F(AnalyticsTest, AnUnavailableServiceLogsNothingAndTheGameGoesOn) {
    services.analytics().setAvailable(false);
    SceneManager::load("First");
    runSeconds(3);
    TapScreenButton("play", "home");
    EXPECT_EQ(SceneManager::active().name(), "MainScene");
    EXPECT_THAT(loggedEvents(), IsEmpty());
}

TEST_F(AnalyticsTest, TheFileShowsALevelsEventsWithTheirTypesInOrder) {
    startServices();
    currentLevelNo = 4;
    currentStarCount = 2;
    ScoreManager::coins.add(700 - ScoreManager::coins.balance());
    ScoreManager::blueprints.add(3 - ScoreManager::blueprints.balance());
    // The end event derives values from this record: full health of 5 with 3 left gives lives_lost
    // 2, and 61.5 seconds keeps its fraction in level_time.
    const ScopedLink runningLevelLink(links::runningLevel, [] {
        return links::RunningLevel{.number = 4, .secondsSinceStart = 61.5f, .fullHealth = 5, .healthLeft = 3};
    });

    StartLevelEvent("replay");
    EndLevel("ingame_screen", "home", "", {{"extra", 1}});

    // Reads the log as it was written to disk, because only there do the value types show: the
    // opening balance is the number 700 and the closing one the string "700". The text of
    // loggedEvents has no quotes to tell them apart. The caller's extra pair has to come last.
    const std::string file = *readFile(profile / platform::LocalAnalytics::kFileName);
    EXPECT_THAT(file,
                HasSubstr(R"({"name":"start_level","parameters":[["content_name","school_duty"],["level",4],)"
                          R"(["opening_coin_balance",700],["opening_bps_balance",3],["controls","steering"],)"
                          R"(["car_name","hm_bus_001"],["car_number",1],["vehicle_category","BUS"],["internet","on"],)"
                          R"(["color_no",1],["source_type","replay"],["source","home"],["session_count",0]]})"));
    EXPECT_THAT(
        file, HasSubstr(R"({"name":"end_level","parameters":[["content_name","school_duty"],["car_name","hm_bus_001"],)"
                        R"(["end_reason","lose_by_health"],["source","ingame_screen"],["internet","on"],["session",0],)"
                        R"(["level_time",61.5],["closing_bps_balance","3"],["closing_coin_balance","700"],)"
                        R"(["vehicle_category","BUS"],["total_lives",5],["lives_lost",2],["button_name","home"],)"
                        R"(["action","tap"],["level",4],["star_count",2],["extra",1]]})"));
}

TEST_F(AnalyticsTest, BuildersLeaveOutWhatIsEmptyAndFillInTheRest) {
    startServices();
    currentLevelNo = 0;
    const ScopedLink themeNameLink(links::themeName, [] { return "Dark"; });
    const ScopedLink pendingMapDownloadLink(links::pendingMapDownload, [] {
        return links::MapDownload{"safari", "garage", "car_7"};
    });
    // Each case pairs a call with the complete list of lines it must log. Empty arguments are not
    // treated alike: update_popup drops its empty one, while the download cancel logs button_name
    // with nothing after it. With currentLevelNo at 0 some events report level 1 and others level
    // 0, so an expectation can't be carried from one builder to another. Seat offers and the
    // drill-down menu report a tap when a button is given and shown otherwise.
    const std::pair<std::function<void()>, std::vector<std::string>> cases[] = {
        {[] { UpdatePopup("shown", "", 50); },
         {"update_popup content_name=school_duty action=shown level=1 currency_type=coins reward=50"}},
        {[] { DisplayLevelIntro("continue"); },
         {"display_level_intro content_name=school_duty source=home source=home_screen button_name=continue action=tap "
          "level=0"}},
        {[] { MapDownloadCancelEvent("tap", ""); },
         {"display_new_city_download_cancel content_name=school_duty action=tap button_name= car_name=hm_bus_001 "
          "source=garage_car_7"}},
        {[] { GetEndLevelControlsFirebaseEvent(); },
         {"get_end_level_controls controls=steering sensitivity=on manual=off abs=on music=on flip=off sfx=on level=0 "
          "camera=free_cam content_name=school_duty"}},
        {[] {
             UnlockItemFirebaseEvent({.item_type = "car", .source = "garage", .iap = "yes", .coins_spent = "EARNED"});
         },
         {"unlock_item item_type=car source=garage iap=garage spend_type=EARNED level=1 last_chapter_played=school "
          "content_name=school_duty"}},
        {[] {
             UnlockItemEventCustom({{"count", 2}}, UnlockStage::Both);
         },
         {"unlock_item_attempt content_name=school_duty level=0 count=2 theme=dark",
          "unlock_item content_name=school_duty level=0 count=2 theme=dark"}},
        {[] {
             // The counter passes through 4, 5 and 6, but only 5 logs an event.
             for (GamePlayCounter = 4; GamePlayCounter <= 6; ++GamePlayCounter) TrackGameplayCumulative();
         },
         {"gameplay_5 gameplay=5"}},
        {[] {
             // The flag holds for one report: the call itself has to clear it, so that the next
             // display of the list does not inherit it.
             specialEventState().isFromSpecialEventDirectAcessPopup = true;
             Display_fun_level_list("shown");
             EXPECT_FALSE(specialEventState().isFromSpecialEventDirectAcessPopup);
         },
         {"display_fun_level_list source_type=home_screen source=home_screen stars_earned=0 total_stars=0 "
          "action=shown"}},
        {[] { Buy_more_seats("garage", "full"); },
         {"buy_more_seats source=garage item_name=hm_bus_001 item_category=BUS status=full action=shown"}},
        {[] { Buy_more_seats("garage", "full", "buy"); },
         {"buy_more_seats source=garage item_name=hm_bus_001 item_category=BUS status=full button_name=buy "
          "action=tap"}},
        {[] {
             specialEventState().sceneToLoadForSpecialPassengerLevel = "Trip_3";
             KeepDrivingToast("shown");
         },
         {"keep_driving level_name=Trip_3 event_level_type=ow_school_trip action=shown"}},
        {[] { DrillDownMenuEvent("stunt_menu", "", "right"); },
         {"event_selection_screen action=shown event_type=stunt_menu right_position=right source="}},
        {[] { DrillDownMenuEvent("ow_eventlist", "left", "", "play"); },
         {"event_selection_screen action=tap button_name=play event_type=ow_eventlist left_position=left "
          "source=school_duty_event_icon"}},
        {[] { TapButtonEvent("play", "home"); },
         {"tap_screen_button content_name=school_duty spl_event_name= source=home button_name=play"}},
    };
    // Clearing the log also drives out a pending event, so no case inherits a line from the one
    // before it.
    for (const auto& [build, expected] : cases) {
        forgetEvents();
        build();
        EXPECT_EQ(loggedEvents(), expected);
    }
}

// While a special event runs, its parameters stand where the level number would. The cop bust
// reports its run, 7, as level_no, and its type appears twice because its list holds the type both
// before and after the number.
TEST_F(AnalyticsTest, ASpecialEventTakesThePlaceOfTheLevel) {
    startServices();
    specialEventState().passengerType = "pupil";
    CopBustRun::start(7);
    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::COPBUST));
    TapScreenButton("pause", "hud");
    EXPECT_EQ(specialEventState().passengerType, "");

    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::SAFARI_BUS_PARKING));
    // The level has no record yet, so only the content name and the action are logged. Once the
    // link below answers, the same call adds number 3, 90 seconds and the name dam from the
    // record, and the bonus of 20 from its global.
    Tap_light_toggle_icon("without_a_record");
    const ScopedLink eventLevelLink(
        links::eventLevel, [](auto...) { return links::EventLevel{.number = 3, .name = "dam", .seconds = 90}; });
    Safari_Bus_Parkg_Timer_Bonus = 20;
    Tap_light_toggle_icon("on");

    EXPECT_THAT(loggedEvents(),
                ElementsAre("tap_screen_button content_name=school_duty source=hud button_name=pause "
                            "event_level_type=cop_bust level_no=7 event_level_type=cop_bust",
                            "tap_light_toggle_icon content_name=school_duty action=without_a_record",
                            "tap_light_toggle_icon content_name=school_duty level_no=3 "
                            "event_level_type=safari_bus_parking time_bonus=20 time=90 level_name=dam action=on"));

    SetRunningEvent(levelKind(SPECIAL_EVENT_SUB_TYPE::CHRISTMAS));
    gameMode = GameMode::FREE_DRIVE;
    EXPECT_EQ(EventIconSource(), "free_drive_event_icon");
}

TEST_F(AnalyticsTest, WidgetsReportTheirOwnUse) {
    startServices();
    storeComingFrom = "garage";
    // Slider and toggle share one setup with both flags set, so the suffix has to follow from the
    // widget: a value of 0.5 gives music_0.5, and switching on gives music_on.
    const auto named = [](FirebaseEventForButton& event) {
        event.source = SourceForScreenButtonTap::setting_screen;
        event.button_name = "music";
        event.isSlider = event.isToggle = true;
    };
    const ui::Node slider = ui::slider("Volume").with<FirebaseEventForButton>(named);
    const ui::Node toggle = ui::toggle("Music").with<FirebaseEventForButton>(named);
    const ui::Node button = ui::iconButton("Buy", Icon::Cart)
                                .with<FireAnalyticsEvent>([](auto& event) {
                                    event.EventLabel = event.EventParameter = event.EventValue = "one";
                                })
                                .with<FireMultipleAnalyticsEvent>([](auto& event) {
                                    event.EventLabel = "many";
                                    event.Parameters = {{"a", "1"}, {"b", "2"}};
                                    // Logs once when the component starts, during runFrames, and
                                    // again at the tap, which is why the expected list holds this
                                    // event twice.
                                    event.FireOnStart = true;
                                })
                                .with<TapEvent>([](TapEvent& event) { event.source = event.buttonName = "store"; });
    ui::screen(Object::create("Screen"), {slider, toggle, button});
    runFrames();
    slider.get<ui::Slider>().setValue(0.5f);
    toggle.get<ui::Toggle>().setOn(true);
    // One tap serves three components, and their events follow the order in which they were
    // attached.
    button.get<ui::Button>().tap();

    const std::string tap = "tap_screen_button content_name=school_duty level=1 source=";
    EXPECT_THAT(loggedEvents(), ElementsAre("many a=1 b=2", tap + "setting_screen button_name=music_0.5",
                                            tap + "setting_screen button_name=music_on", "one one=one", "many a=1 b=2",
                                            tap + "garage button_name=store"));
}

// Fourteen steps of twelve hours cross seven midnights, which with the starting date makes eight
// dates. A second visit on the same date adds nothing. Days 4 to 6 are counted without an event;
// 1, 2, 3 and 7 each log one.
TEST_F(AnalyticsTest, DatesOfUseAreCountedOnceEach) {
    startServices();
    for (int halfDays = 0; halfDays < 14; ++halfDays) {
        Clock::set(Clock::utcNow() + std::chrono::hours(12));
        Object::create("Days").add<DayTrackEventHandler>();
    }
    EXPECT_EQ(DayTrackEventHandler::DaysCounter.get(), 8);
    EXPECT_THAT(loggedEvents(), ElementsAre("get_user_day_1 action=day_1", "get_user_day_2 action=day_2",
                                            "get_user_day_3 action=day_3", "get_user_day_7 action=day_7"));
    EXPECT_NE(AdjustEventHandler::GetEventToken("day7"), "");
    EXPECT_EQ(AdjustEventHandler::GetEventToken("Retention_D1"), "");
}

// A new category discards what the older one held. "Watch Video" and "watch_video" come out as the
// same name, so the third call joins the second; the_source already has a value there, and garage
// does not replace home_screen.
TEST(LegacyRecorderTest, KeepsTheFirstLabelsOfTheLatestCategory) {
    GAHelper::LogEvent("Older", "Gone", "");
    GAHelper::LogEvent("Watch Video", "The Source", "Home Screen");
    GAHelper::LogEvent("watch_video", "the source", "garage");
    EXPECT_EQ(GAHelper::currentEvent, "watch_video");
    EXPECT_THAT(GAHelper::dictionaryOfParams, ElementsAre(::testing::Pair("the_source", "home_screen")));
}

} // namespace
} // namespace kb
