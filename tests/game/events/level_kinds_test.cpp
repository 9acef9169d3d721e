/*
 * Checks the table of level kinds, which gives each event or map its name, its report and ad
 * names, its map and its own behaviour. The running kind is worked out from shared state: the
 * event set last, the bonus level flag and the game mode. Reports, ad placements, the garage and
 * the results screen then take their wording from that kind. Behaviour comes from a registry of
 * objects found by the row's name, and a kind without one answers as a lesson. The tests mostly
 * walk through tables of cases, setting all of that state before each question, because it carries
 * over from one case to the next.
 */
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/cop_bust/cop_bust_level.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/core/event_records.hpp"
#include "game/events/core/menus/event_panels.hpp"
#include "game/events/core/own_way_kind.hpp"
#include "game/events/level_kinds.hpp"
#include "game/garage/screen/garage_widgets.hpp"
#include "game/results/coin_multiplier_panel.hpp"
#include "game/results/interim_screen.hpp"
#include "game/results/revive_upsell/revive_panel_upsell.hpp"
#include "game/services/ads/ad_status.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/event_parameters.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "scenes/results/results.hpp"
#include "support/game_data_test.hpp"
#include "support/hud_test.hpp"

#include <functional>
#include <set>
#include <string>

namespace kb {
namespace {

using namespace ZivGameConstants;
using Sub = SPECIAL_EVENT_SUB_TYPE;
using LevelKinds = GameDataTest;

TEST_F(LevelKinds, TheRunningKindFollowsTheEventTheBonusLevelAndTheMap) {
    struct Case {
        GameMode mode;
        bool bonus;
        Sub event;
        const char* kind;
        bool isEvent;
    };
    // With no event running, the bonus level comes before the mode, and the mode then decides:
    // School and VIP are both lessons, while free drive and the safari have kinds of their own.
    for (const Case& run : {Case{GameMode::School, false, Sub::NONE, "lesson", false},
                            {GameMode::VIP, false, Sub::NONE, "lesson", false},
                            {GameMode::FREE_DRIVE, false, Sub::NONE, "free_drive", false},
                            {GameMode::Safari, false, Sub::NONE, "safari_map", false},
                            {GameMode::Teacher, true, Sub::NONE, "bonus_level", false},
                            {GameMode::FREE_DRIVE, false, Sub::DRIVING_RULES, "driving_rules", true},
                            {GameMode::Safari, false, Sub::SAFARI_JOB, "safari_job", true},
                            // A bonus level started after an event is a bonus level.
                            {GameMode::School, true, Sub::STUNT, "bonus_level", false}}) {
        gameMode = run.mode;
        isPlayingBonusLevel = run.bonus;
        // Setting the event to the row for NONE is how a case says that no event is running.
        SetRunningEvent(levelKind(run.event));
        EXPECT_STREQ(runningKind().name, run.kind) << nameOf(run.event);
        EXPECT_EQ(IsAnyOfTheSpecialEventRunning(), run.isEvent) << nameOf(run.event);
    }
    // An event that the player leaves a bonus level for, by the level's list of events, is that event.
    gameMode = GameMode::School;
    isPlayingBonusLevel = true;
    // Starting an event differs from merely setting one: the flag for the bonus level is still
    // true just before this, and yet the event wins. The last row above sets the stunt with the
    // same flag, and there the bonus level wins.
    StartSpecialEventKind("bus_parking");
    EXPECT_STREQ(runningKind().name, "bus_parking");
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, Sub::BUS_PARKING);
    EXPECT_EQ(specialEventState().eventForAds, &levelKind("bus_parking"));

    // Every kind has its row under its name, once, and every number that saved values and documents give an
    // event stands for one row.
    for (const LevelKind& kind : allLevelKinds()) EXPECT_EQ(&levelKind(kind.name), &kind) << kind.name;
    // NONE is skipped because it stands for no event, so its row would fail both checks.
    for (const Sub event : membersOf<Sub>()) {
        if (event == Sub::NONE) continue;
        EXPECT_EQ(levelKind(event).event, event) << nameOf(event);
        EXPECT_TRUE(levelKind(event).isEvent()) << nameOf(event);
    }

    // With an empty table the lookup still has to give a row, as it returns a reference. Even the
    // stunt then falls back to a lesson that is no event.
    defineLevelKinds({});
    isPlayingBonusLevel = false;
    SetRunningEvent(levelKind(Sub::STUNT));
    EXPECT_STREQ(runningKind().name, "lesson");
    EXPECT_FALSE(IsAnyOfTheSpecialEventRunning());
}

// A kind is known by its name: one that no saved value or report numbers runs, and is remembered, without a
// sub-type.
TEST_F(LevelKinds, AKindThatNothingNumbersRunsByItsName) {
    // The rows are static because the table refers to them where they are: the checks below
    // compare addresses, and the remembered previous event is a pointer to one of them.
    static constexpr LevelKind kRows[] = {
        {.play = LevelKind::Play::Lesson},
        {.play = LevelKind::Play::Event, .event = Sub::STUNT, .name = "stunt"},
        {.play = LevelKind::Play::Event, .name = "parade", .map = LevelKind::Map::City},
    };
    defineLevelKinds(kRows);
    StartSpecialEventKind("stunt");
    // Started on top of the stunt, to show that an event without a number clears the number of the
    // one before it.
    StartSpecialEventKind("parade");
    EXPECT_EQ(&runningKind(), &kRows[2]);
    EXPECT_TRUE(IsAnyOfTheSpecialEventRunning());
    EXPECT_TRUE(IsOpenOwrldEventRunning());
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, Sub::NONE) << "the stunt's number is gone with it";
    EXPECT_EQ(specialEventState().eventForAds, &kRows[2]) << "ad reports know it by its row";
    // The parade's row leaves its event at NONE, but asking for NONE must give the same fallback
    // as an unknown name. Otherwise having no event at all would look like the parade.
    EXPECT_EQ(&levelKind(Sub::NONE), &levelKind("no such kind")) << "no number finds the parade";
    // Reports find its record by its name.
    defineEventRecords("parade", [](int eventId) { return std::optional<links::EventLevel>({.number = eventId}); });
    // The record is found by the kind's name and then by this event number, so 4 set here comes
    // back as the record's number. A kind that defined no records gives an empty answer.
    specialEventState().CurrentZooPassengerEventId() = 4;
    EXPECT_EQ(levelRecordOf(runningKind(), 0).value_or(links::EventLevel{}).number, 4);
    EXPECT_FALSE(levelRecordOf(kRows[1], 0)) << "the stunt keeps no record";

    // Caching has to come before the reset, which clears the running event. As the parade has no
    // number, the cached sub-type is NONE and only the pointer to its row can tell which event it
    // was.
    CacheEventTypes();
    ResetSpecialEventSubType();
    EXPECT_STREQ(runningKind().name, "lesson");
    EXPECT_EQ(previousEvent, &kRows[2]) << "the garage's way back knows it";
    EXPECT_EQ(specialEventState().PREV_SPECIAL_EVENT_SUB_TYPE, Sub::NONE);

    StartSpecialEventKind("stunt");
    // The stunt is running at this point, so an unknown name does more than fail to start: it also
    // ends what was running.
    StartSpecialEventKind("no such kind");
    EXPECT_FALSE(IsAnyOfTheSpecialEventRunning()) << "a name with no row starts nothing";
    EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, Sub::NONE);
    // Puts the game's own rows back in place of the three used here.
    registerLevelKinds();
}

TEST_F(LevelKinds, EachEventKeepsTheNamesThatReportsAndAdsKnowItBy) {
    // The names must match to the letter, since they are spelled separately for each use. They
    // cannot be built from the level type: bus parking's end screen stops at "endscr" where the
    // stunt's has "endscrn", and the chase uses one name for both its end and its revive.
    struct Names {
        Sub event;
        const char* levelType;
        const char* icon;
        const char* endScreen;
        const char* revive;
        const char* testDrive;
        const char* multiplier;
    };
    const Names table[] = {
        {Sub::BUS_PARKING, "ow_schlbus_prkng", "ow_school_busparking_event_icon", "int_ow_schlbus_prkng_endscr",
         "int_ow_schlbus_prkng_revive", "ow_schbus_prk_revive_testdrive", "ow_schlbus_prkng_rwdmltpr"},
        {Sub::STUNT, "ow_fun_level", "ow_fun_level_event_icon", "int_ow_funlevel_endscrn", "int_ow_funlevel_revive",
         "ow_funlevel_revive_testdrive", "ow_fun_level_rwd_mltpr_endscr"},
        {Sub::SCHOOL_TRIP, "ow_school_trip", "ow_school_trip_event_icon", "int_ow_shooltrip_endscrn",
         "int_ow_shooltrip_revive", "ow_schl_trip_revive_testdrive", "ow_school_rwd_mltpr_endscr"},
        {Sub::PREMIUM_TRIP, "ow_premium_trip", "ow_premium_trip_event_icon", "int_ow_premium_endscrn",
         "int_ow_premium_revive", "ow_premium_revive_testdrive", "ow_premium_rwd_mltpr_endscr"},
        {Sub::SAFARI_JOB, "safari_job", "safari_job_event_icon", "int_safari_job_endscrn", "int_safari_job_revive",
         "safari_job_revive_testdrive", "safari_job_rwd_mltpr_endscr"},
        {Sub::SAFARI_TOURS, "safari_tours", "safari_tours_event_icon", "int_safari_tour_endscrn",
         "int_safari_tour_revive", "safari_tour_revive_testdrive", "safari_tour_rwd_mltpr_endscr"},
        {Sub::SAFARI_BUS_PARKING, "safari_bus_parking", "safari_bus_parking_event_icon", "int_safari_busprkng_endscr",
         "int_safari_busprkng_revive", "safari_busprk_revive_testdrive", "safari_busprkng_rwdmltpr"},
        {Sub::CHRISTMAS, "", "school_duty_event_icon", "int_schoolduty_endscrn", "int_schoolduty_revive",
         "school_duty_revive_testdrive", "rewards_video"},
        {Sub::DRIVING_RULES, "academy", "academy_event_icon", "int_academy_endscrn", "int_academy_revive",
         "academy_revive_testdrive", "rv_academy_mltpr_endscr"},
        {Sub::COPBUST, "cop_bust", "cop_bust_event_icon", "copbust_lose", "copbust_lose",
         "school_duty_revive_testdrive", "multiplier_copbust_lose"},
    };
    gameMode = GameMode::School;
    for (const Names& names : table) {
        SetRunningEvent(levelKind(names.event));
        const LevelKind& kind = runningKind();
        SCOPED_TRACE(kind.name);
        // The level type is asked for by the event's number, while the questions after it take no
        // argument and read the running kind.
        EXPECT_EQ(ZivFirebaseEventsManager::GetEventLevelType(names.event), names.levelType);
        EXPECT_EQ(ZivFirebaseEventsManager::EventIconSource(), names.icon);
        EXPECT_EQ(GetInterstitialPlacementIdEndScreen(), names.endScreen);
        EXPECT_EQ(GetInterstitialPlacementIdRevive(), names.revive);
        EXPECT_EQ(GetTestDrivelPlacementIdRevive(), names.testDrive);
        // The rewarded video that the results' coin multiplier offers.
        EXPECT_EQ(CoinMultiplierPanel::videoPlacement(), names.multiplier);
    }

    // In a combo, the safari's multipliers are the combo's; a bust has its own.
    const std::pair<Sub, const char*> special[] = {{Sub::SAFARI_JOB, "rv_safjob_PAE_mltpr_endscrn"},
                                                   {Sub::SAFARI_TOURS, "rv_saftour_PAE_mltpr_endscrn"},
                                                   {Sub::SAFARI_BUS_PARKING, "rv_safbusparking_PAE_mltpr_endscrn"}};
    // The combo is marked by the type, which is separate from the sub-type and survives each
    // change of event below. That is why it is set once before the loop and cleared by its own
    // reset.
    specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::CUSTOM_SAFARI_EVENT;
    for (const auto& [event, placement] : special) {
        SetRunningEvent(levelKind(event));
        EXPECT_EQ(CoinMultiplierPanel::videoPlacement(), placement);
    }
    // The combo's type is still set here, so an event without a combo name must fall back to its
    // ordinary one.
    SetRunningEvent(levelKind(Sub::BUS_PARKING));
    EXPECT_EQ(CoinMultiplierPanel::videoPlacement(), "ow_schlbus_prkng_rwdmltpr") << "no combo placement of its own";
    ResetSpecialEventType();

    ResetSpecialEventSubType();
    // With no event running, the map alone picks the revive and test drive names.
    gameMode = GameMode::FREE_DRIVE;
    EXPECT_EQ(GetInterstitialPlacementIdRevive(), "int_ow_revive");
    EXPECT_EQ(GetTestDrivelPlacementIdRevive(), "ow_revive_testdrive");
    gameMode = GameMode::Safari;
    EXPECT_EQ(GetInterstitialPlacementIdRevive(), "int_safari_revive");
    EXPECT_EQ(GetTestDrivelPlacementIdRevive(), "safari_revive_testdrive");
}

class EventResults : public HudTest {
protected:
    // The results scenes must be registered before the test can load one, and analytics opened
    // before a report can be read back from the log.
    EventResults() {
        scenes::registerResults();
        scenes::addLevelServices(SceneManager::active());
        links::analyticsReady.open();
    }
    /// The button that the next interstitial's report names.
    std::string reportedButton() {
        // Reports an interstitial as opened, which writes the current button name to the log where
        // it can be read.
        get_ads_status(AdsType::intertitial_video, AdsStatus::AdOpened);
        const std::string report = lastLoggedEvent("get_ads_status");
        const std::size_t from = report.find("button_name=");
        if (from == std::string::npos) return "(none)";
        // The name starts right after the 12 characters of "button_name=": found at 20, it starts
        // at 32, and a space at 40 makes it 8 characters long. If the field comes last there is no
        // space, and substr then takes all that is left.
        const std::size_t start = from + std::string_view("button_name=").size();
        return report.substr(start, report.find(' ', start) - start);
    }
};

// The results' claim of an event names its interstitial: one name before the reward is claimed and another after.
// The school trip's two are the other way round.
TEST_F(EventResults, AnEventsClaimNamesTheInterstitialThatFollowsIt) {
    // The first name is expected when the reward is still to be claimed, the second when it has
    // been claimed already.
    struct Case {
        Sub event;
        const char* claim;
        const char* claimed;
    };
    const Case cases[] = {
        {Sub::BUS_PARKING, "busparking_interim_next_claim", "busparking_interim_next"},
        {Sub::STUNT, "funlevelwin_interim_next_claim", "funlevelwin_interim_next"},
        {Sub::SCHOOL_TRIP, "schooltrip_interim_next", "schooltrip_interim_next_claim"},
        {Sub::PREMIUM_TRIP, "premiumride_interim_next_claim", "premiumride_interim_next"},
        {Sub::SAFARI_JOB, "safarijobs_interim_next_claim", "safarijobs_interim_next"},
        {Sub::SAFARI_TOURS, "safaritour_interim_next_claim", "safaritour_interim_next"},
        {Sub::DRIVING_RULES, "drivingrules_interim_next_claim", "drivingrules_interim_next"},
        // These leave the name that the interstitial had.
        {Sub::SAFARI_BUS_PARKING, "before", "before"},
        {Sub::CHRISTMAS, "before", "before"},
        {Sub::COPBUST, "before", "before"},
        {Sub::NONE, "before", "before"},
    };
    gameMode = GameMode::School;
    // The level and its successor are set before the screen loads, so that it opens as after a
    // lesson. One screen then serves every case, with only the event changed.
    GameManager::lastLevel().thisLevelNumber = currentLevelNo = 1;
    GameManager::lastLevel().nextLevelNumber = 2;
    SceneManager::load(InterimScreen::kSceneName);
    runSeconds(3.5);
    ASSERT_TRUE(InterimScreen::instance);
    for (const Case& run : cases) {
        SCOPED_TRACE(nameOf(run.event));
        SetRunningEvent(levelKind(run.event));
        for (const bool claimed : {false, true}) {
            isAlreadyClaimed = claimed;
            // Written again before every claim, so that a kind that sets no name is seen to leave
            // this one, and a name from the case before cannot pass for its own.
            ZivAdHelper::buttonNameForTHisInterestitial = "before";
            InterimScreen::instance->AddTheNonClaimedReward({}, {});
            EXPECT_EQ(reportedButton(), claimed ? run.claimed : run.claim);
        }
    }
    // Cleared by hand, as the last case ends with the reward claimed.
    isAlreadyClaimed = false;
    ResetSpecialEventSubType();
}

// For the chase, being busted gives the "win" names, while an escape and no ending at all share
// the "lose" names. The other kinds must pay no attention to how the last chase ended.
TEST_F(LevelKinds, TheChaseEndsOnTheAdsOfHowItEnded) {
    using CopBust::CoPBustEndType;
    struct Case {
        Sub event;
        SPECIAL_EVENT_TYPE type;
        CoPBustEndType end;
        const char* endScreen;
        const char* multiplier;
    };
    gameMode = GameMode::FREE_DRIVE;
    for (const Case& run : {
             Case{Sub::COPBUST, SPECIAL_EVENT_TYPE::NONE, CoPBustEndType::BUSTED, "copbust_win",
                  "multiplier_copbust_win"},
             {Sub::COPBUST, SPECIAL_EVENT_TYPE::NONE, CoPBustEndType::ESCAPED, "copbust_lose",
              "multiplier_copbust_lose"},
             {Sub::COPBUST, SPECIAL_EVENT_TYPE::NONE, CoPBustEndType::NONE, "copbust_lose", "multiplier_copbust_lose"},
             // The last chase's bust is no other kind's.
             {Sub::BUS_PARKING, SPECIAL_EVENT_TYPE::NONE, CoPBustEndType::BUSTED, "int_ow_schlbus_prkng_endscr",
              "ow_schlbus_prkng_rwdmltpr"},
             {Sub::NONE, SPECIAL_EVENT_TYPE::NONE, CoPBustEndType::BUSTED, "int_schoolduty_endscrn", "rewards_video"},
             // Inside the combo, a park mission's video is the combo's.
             {Sub::SAFARI_JOB, SPECIAL_EVENT_TYPE::CUSTOM_SAFARI_EVENT, CoPBustEndType::BUSTED,
              "int_safari_job_endscrn", "rv_safjob_PAE_mltpr_endscrn"},
             {Sub::SAFARI_JOB, SPECIAL_EVENT_TYPE::NONE, CoPBustEndType::NONE, "int_safari_job_endscrn",
              "safari_job_rwd_mltpr_endscr"},
         }) {
        SCOPED_TRACE(nameOf(run.event));
        SetRunningEvent(levelKind(run.event));
        specialEventState().sPECIAL_EVENT_TYPE = run.type;
        // The ending is static and outlasts its chase, which is why cases of other events are
        // given BUSTED too: it may still be set when they are played.
        CopBust::CopBustLevelManager::coPBustEndType = run.end;
        EXPECT_EQ(GetInterstitialPlacementIdEndScreen(), run.endScreen);
        EXPECT_EQ(CoinMultiplierPanel::videoPlacement(), run.multiplier);
    }
    // Left at BUSTED, it would change the ad names of a later chase that has not ended.
    CopBust::CopBustLevelManager::coPBustEndType = CoPBustEndType::NONE;
}

TEST_F(LevelKinds, AKindOfItsOwnWaysCallsWhatItGaveAndAnswersAsALessonForTheRest) {
    std::vector<std::string> calls;
    // Only three of the ways are given, and the kind has to work out from their presence what it
    // does itself. So it claims its own repair by video but not its own repair with a pass.
    const OwnWayKind kind({
        .returnFromGarage =
            [&](const std::string& source) {
                calls.push_back("garage " + source);
                return true;
            },
        .repairByVideo = [&] { calls.emplace_back("video"); },
        .reportWayBack = [&](const std::string& button) { calls.push_back("way back " + button); },
    });
    EXPECT_TRUE(kind.ownRepairByVideo());
    EXPECT_FALSE(kind.ownRepairWithPass());
    EXPECT_TRUE(kind.returnFromGarage("revive"));
    kind.repairByVideo();
    // Neither this nor the garage tap was given, so both calls must pass without effect. The exact
    // list below would show anything extra, as well as a wrong order.
    kind.repairWithPass();
    kind.reportGarageTap("garage");
    kind.reportWayBack("home");
    EXPECT_THAT(calls, ::testing::ElementsAre("garage revive", "video", "way back home"));
    // An empty answer means that the kind has no say in what comes next, which is different from
    // an answer that refuses.
    EXPECT_FALSE(kind.replayOrNext(true).has_value());

    // A kind that gave no way back from the garage leads to free drive.
    EXPECT_FALSE(OwnWayKind({}).returnFromGarage("garage"));
}

TEST_F(LevelKinds, EachKindIsRegisteredOnceUnderItsNameAndAnswersForItsRow) {
    std::vector<std::string> names;
    // Goes round the whole circle for each entry: its name finds its row, the row leads to its
    // object, and the name finds the same entry again. A misspelled registration would break the
    // first step.
    for (const EventKinds::Entry& entry : EventKinds::all()) {
        names.emplace_back(entry.name);
        EXPECT_EQ(std::string_view(entry.row().name), entry.name) << "a kind registered for a row of its name";
        EXPECT_EQ(&entry.row().own(), entry.kind) << entry.name;
        EXPECT_EQ(EventKinds::find(entry.name), &entry);
        EXPECT_EQ(EventKinds::event(entry.name), entry.row().event) << entry.name;
    }
    // A set drops repeats, so equal sizes mean that no name was registered twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "each name once";
    // Each event that saved values number does something its own way, and has registered it.
    for (const LevelKind& row : allLevelKinds()) {
        // Rows without a number are let off, since only numbered events must have registered
        // something. The safari map shows that a kind which is no event may register as well.
        if (row.event == Sub::NONE) continue;
        EXPECT_NE(EventKinds::find(row.name), nullptr) << row.name;
    }
    EXPECT_NE(EventKinds::find("safari_map"), nullptr);
    EXPECT_EQ(EventKinds::find("lesson"), nullptr);
    // The lookup is exact about case, and it gives null for an unknown name, whereas asking for
    // the event's number gives NONE.
    EXPECT_EQ(EventKinds::find("COP_BUST"), nullptr) << "a kind is known by its row's name";
    EXPECT_EQ(EventKinds::event("cop_bust"), Sub::COPBUST);
    EXPECT_EQ(EventKinds::event("lesson"), Sub::NONE);

    // Starting again keeps the objects, which a revive panel's buttons may still hold.
    const EventKind* chase = &levelKind("cop_bust").own();
    // Registering again must reuse what is there: the chase's object keeps its address and the
    // number of entries does not grow. A new object would leave earlier pointers pointing at the
    // old one.
    registerLevelKinds();
    EXPECT_EQ(&levelKind("cop_bust").own(), chase);
    EXPECT_EQ(EventKinds::all().size(), names.size());

    // A row that registered nothing answers as a lesson.
    const EventKind& lesson = levelKind("lesson").own();
    // These are the defaults that a new kind gets for whatever it does not define: no say in the
    // next level, no way back from the garage, no repair or police car of its own, no pause report
    // and no look.
    EXPECT_FALSE(lesson.replayOrNext(true).has_value());
    EXPECT_FALSE(lesson.returnFromGarage("garage"));
    EXPECT_FALSE(lesson.ownRepairByVideo() || lesson.ownRepairWithPass() || lesson.policeCar());
    EXPECT_FALSE(lesson.reportPauseEnd("quit"));
    EXPECT_FALSE(lesson.levelLook(1, 1).has_value());
}

// The end of an event's level reports the stars that the last result counted, whichever kind's; any other level's,
// the stars of the level.
TEST_F(LevelKinds, TheEndOfALevelReportsTheStarsOfTheLastResultInAnEventAndOfTheLevelElse) {
    links::analyticsReady.open();
    // The two counts differ on purpose, 1 for the level and 3 for the last result, so the report
    // shows which was read.
    currentStarCount = 1;
    keepCountedStars(3);
    for (const LevelKind& row : allLevelKinds()) {
        if (!row.isEvent()) continue;
        // Every event row is started by its name, so an event added to the table is covered
        // without a change here.
        StartSpecialEventKind(row.name);
        ZivFirebaseEventsManager::EndLevel("ingame_screen");
        // The space before the field's name keeps the match from falling on the end of a longer
        // one.
        EXPECT_THAT(lastLoggedEvent("end_level"), ::testing::HasSubstr(" star_count=3")) << row.name;
    }
    struct Case {
        GameMode mode;
        bool bonus;
    };
    for (const Case& map : {Case{GameMode::School, false},
                            {GameMode::FREE_DRIVE, false},
                            {GameMode::Safari, false},
                            {GameMode::Teacher, true}}) {
        // The loop above leaves its last event running, and the level's own count is reported only
        // when there is none.
        ResetSpecialEventSubType();
        gameMode = map.mode;
        isPlayingBonusLevel = map.bonus;
        ZivFirebaseEventsManager::EndLevel("ingame_screen");
        EXPECT_THAT(lastLoggedEvent("end_level"), ::testing::HasSubstr(" star_count=1")) << runningKind().name;
    }
}

// The garage's source and the revive source are separate spellings, so one cannot be made from the
// other: the chase has the garage's bare "revive_screen" but a revive name it shares with the
// Christmas event. Outside an event, both follow the map being driven. An empty heading means that
// the kind has no title for its intro.
TEST_F(LevelKinds, TheGarageAndTheRevivePanelEachSpellTheKindTheirOwnWay) {
    struct Case {
        GameMode mode;
        Sub event;
        const char* garage;
        const char* revive;
        const char* heading;
    };
    for (const Case& run : {
             Case{GameMode::FREE_DRIVE, Sub::NONE, "revive_screen_ow", "revive_fix_ow_cruise", ""},
             {GameMode::Safari, Sub::NONE, "revive_screen_safari", "revive_fix_safari_cruise", ""},
             {GameMode::FREE_DRIVE, Sub::BUS_PARKING, "revive_screen_busparking", "revive_fix_bus_parking",
              "BusParking.Intro.Title"},
             {GameMode::FREE_DRIVE, Sub::STUNT, "revive_screen_funlevels", "revive_fix_fun_levels", ""},
             {GameMode::FREE_DRIVE, Sub::DRIVING_RULES, "revive_screen_academy", "revive_fix_academy", ""},
             {GameMode::Safari, Sub::SAFARI_TOURS, "revive_screen_safaritours", "revive_fix_safari_tours",
              "Safari.Tours.Title"},
             {GameMode::Safari, Sub::SAFARI_JOB, "revive_screen_safarijobs", "revive_fix_safari_jobs",
              "Safari.Jobs.Title"},
             {GameMode::Safari, Sub::SAFARI_BUS_PARKING, "revive_screen_safaribusparking",
              "revive_fix_safari_bus_parking", "SafariBusParking.Intro.Title"},
             // The chase and the hunts have no spelling of their own.
             {GameMode::FREE_DRIVE, Sub::COPBUST, "revive_screen", "revive_fix_school_duty", "CopBust.Title"},
             {GameMode::FREE_DRIVE, Sub::CHRISTMAS, "revive_screen", "revive_fix_school_duty", ""},
         }) {
        SCOPED_TRACE(nameOf(run.event));
        gameMode = run.mode;
        SetRunningEvent(levelKind(run.event));
        EXPECT_EQ(GarageButton::getSourceForGarageFromReviveScreen(), run.garage);
        EXPECT_EQ(RevivePanelUpsell::GetSource("fix"), run.revive);
        // The heading is looked up by the name handed in and not by the running kind, unlike the
        // two sources before it.
        EXPECT_EQ(introHeadingKey(levelKind(run.event).name), run.heading);
    }
}

TEST_F(LevelKinds, TheMapOfTheEventSaysWhereItIsPlayed) {
    // The mode stays at free drive even for the safari's events, so a right answer can only come
    // from the event's own map.
    gameMode = GameMode::FREE_DRIVE;
    for (const Sub event : membersOf<Sub>()) {
        SetRunningEvent(levelKind(event));
        const bool safari = event == Sub::SAFARI_JOB || event == Sub::SAFARI_TOURS || event == Sub::SAFARI_BUS_PARKING;
        EXPECT_EQ(IsSafariEventRunning(), safari) << nameOf(event);
        // The two questions exclude each other while an event runs, and both are false when none
        // does. Code that takes "not safari" to mean the open world would therefore be wrong
        // outside events.
        EXPECT_EQ(IsOpenOwrldEventRunning(), event != Sub::NONE && !safari) << nameOf(event);
    }
}

} // namespace
} // namespace kb
