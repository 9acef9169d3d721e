/*
 * Checks that the analytics events about an ad name the game event the ad belongs to. The tests
 * set the game mode and the current event, call get_ads_status directly with opened and closed
 * states, and search the text of the logged events. No advert is played, so the order of these
 * calls stands in for an ad's life: the event is taken at the opening and kept until the closing.
 */
#include "game/data/ad_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/cop_bust/cop_bust_state.hpp"
#include "game/events/safari/park_mission_kind.hpp"
#include "game/services/ads/ad_status.hpp"
#include "game/services/service_links.hpp"
#include "services_test.hpp"
#include "support/scoped.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using Sub = SPECIAL_EVENT_SUB_TYPE;
using AdStatus = ServicesTest;

TEST_F(AdStatus, AnAdIsReportedWithTheEventThatItBelongsTo) {
    startServices();
    // These stubbed values reappear in the expected strings, so lvl, gate, vet and 3 there can be
    // traced to this link.
    const ScopedLink eventLevelLink(links::eventLevel, [](std::string_view, int, int) {
        return links::EventLevel{.number = 3, .name = "lvl", .firstDestination = "gate", .passengerType = "vet"};
    });
    // The icon counts as pressed throughout, so destination=zoo can turn up wherever the minimap
    // is allowed to claim an ad.
    const ScopedLink minimapChoiceLink(
        links::minimapChoice, [] { return links::MinimapChoice{.destination = "zoo", .isIconPressed = true}; });
    // The chase's own number, 7, is expected in its row instead of the 3 that the level link
    // returns.
    CopBustRun::start(7);

    // The two strings are matched as parts of different events: status in get_ads_status, value in
    // ad_value. A null flag means that the row has none to raise or check.
    struct Case {
        GameMode mode;
        Sub adEvent;
        bool* flag;
        const char* status;
        const char* value;
    };
    // The two events may use different names for one kind, as ow_bus_prkng and ow_bus_parking
    // show. In the chase row, "level_no=7 source" proves that no minimap destination slipped in
    // between.
    const Case table[] = {
        {GameMode::FREE_DRIVE, Sub::BUS_PARKING, nullptr, "event_level_type=ow_bus_prkng level_name=lvl",
         "event_level_type=ow_bus_parking level_name=lvl"},
        // A chase that has ended leaves its ads the minimap's too, but in the revenue event only.
        {GameMode::FREE_DRIVE, Sub::COPBUST, nullptr, "event_level_type=cop_bust level_no=7 source",
         "event_level_type=cop_bust level_no=7 destination=zoo event_level_type=minimap"},
        // The safari mission just left still owns the ad, once.
        {GameMode::Safari, Sub::NONE, &isFromZooTourForGetAdStatus,
         "level_no=3 event_level_type=safari_tours destination=gate gameplay=event level_name=lvl passenger_type=vet",
         "destination=zoo event_level_type=minimap"},
    };
    for (const Case& ad : table) {
        SCOPED_TRACE(nameOf(ad.adEvent));
        gameMode = ad.mode;
        // Set anew for each row, so one row's event cannot pass to the next. With null, the raised
        // flag is all that links the ad to the safari.
        specialEventState().eventForAds = ad.adEvent == Sub::NONE ? nullptr : &levelKind(ad.adEvent);
        if (ad.flag) *ad.flag = true;
        get_ads_status(AdsType::rewarded_video, AdsStatus::AdOpened);
        AnalyticsEvent value("ad_value");
        addAdValueContext(value);
        value.send();
        const std::vector<std::string> events = loggedEvents();
        // The checks below index back from the end of the log, so two events must exist before
        // they run.
        ASSERT_GE(events.size(), 2u);
        EXPECT_THAT(events[events.size() - 2], AllOf(HasSubstr("get_ads_status"), HasSubstr(ad.status)));
        EXPECT_THAT(events.back(), AllOf(HasSubstr("ad_value"), HasSubstr(ad.value)));
        if (ad.flag) {
            // The flag is used up by one ad; left raised, it would claim a later ad that has
            // nothing to do with the tour.
            EXPECT_FALSE(*ad.flag);
        }
        // An open ad holds on to its event, so it is closed before the next row opens another.
        get_ads_status(AdsType::rewarded_video, AdsStatus::AdClosed);
        forgetEvents();
    }

    // Away from the safari map, the flag is left for later.
    gameMode = GameMode::FREE_DRIVE;
    isFromZooJobForGetAdStatus = true;
    get_ads_status(AdsType::rewarded_video, AdsStatus::AdOpened);
    // ElementsAre also fixes the number of events at one, so an empty log cannot pass for a report
    // without safari_job.
    EXPECT_THAT(loggedEvents("get_ads_status"), testing::ElementsAre(Not(HasSubstr("safari_job"))));
    EXPECT_TRUE(isFromZooJobForGetAdStatus);
}

// A kind that nothing numbers owns the ads of its own levels only: while no event runs it has no number to match.
TEST_F(AdStatus, AKindThatNothingNumbersOwnsOnlyTheAdsShownWhileItRuns) {
    startServices();
    static constexpr EventParameter kParadeStatus[] = {EventParameter::LevelType};
    // Static storage keeps the rows, and the parameter list that one of them refers to, in
    // existence after the test body returns.
    static constexpr LevelKind kRows[] = {
        {.play = LevelKind::Play::Lesson},
        {.play = LevelKind::Play::Event,
         .name = "parade",
         .map = LevelKind::Map::City,
         .ads = {.statusType = "ow_parade", .status = kParadeStatus}},
    };
    defineLevelKinds(kRows);
    // A lesson with no event running: neither the opening nor the closing may be credited to the
    // parade.
    gameMode = GameMode::School;
    get_ads_status(AdsType::rewarded_video, AdsStatus::AdOpened);
    get_ads_status(AdsType::rewarded_video, AdsStatus::AdClosed);
    EXPECT_THAT(loggedEvents("get_ads_status"), testing::Each(Not(HasSubstr("ow_parade"))));

    StartSpecialEventKind("parade");
    get_ads_status(AdsType::rewarded_video, AdsStatus::AdOpened);
    // The event ends while its ad is still open, so the closing report has to rely on what was
    // remembered at the opening.
    ResetSpecialEventSubType();
    get_ads_status(AdsType::rewarded_video, AdsStatus::AdClosed);
    const std::vector<std::string> events = loggedEvents("get_ads_status");
    // Two reports come from the lesson's ad and two from the parade's, which makes 2 and 3 the
    // indexes of the parade's.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_THAT(events[2], HasSubstr("event_level_type=ow_parade"));
    EXPECT_THAT(events[3], HasSubstr("event_level_type=ow_parade")) << "the ad keeps the event it opened in";
}

} // namespace
} // namespace kb
