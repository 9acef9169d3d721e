/*
 * Builds and sends the events around playing a level: its start and end, its intro, the controls
 * used, broken objects and play-count milestones. An AnalyticsEvent collects parameters through
 * chained calls, and nothing is reported until send(). The start event is assembled in stages by
 * private helpers that append to the same object, while the others are built in place. Most values
 * are read from shared game state, such as the current car, the running level and the special
 * event state, so they describe the moment of the call.
 */
#include "game/services/analytics/events_manager.hpp"

#include "engine/core/strings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/event_parameters.hpp"
#include "game/services/analytics/special_event_parameters.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// Balances are read at the call, so they are opening figures only if taken before play changes
// them.
AnalyticsParameters openingBalances() {
    return {{"opening_coin_balance", ScoreManager::GetCoinBalance()},
            {"opening_bps_balance", ScoreManager::GetRBPBalance()}};
}

// Both forms of the end-of-level controls event use this list, so a switch added here appears in
// each.
AnalyticsParameters settingSwitches() {
    return {{"sensitivity", CurrentSteeringSensitivityForFirebaseEvents()},
            {"manual", CurrentManualDriveOptionForFirebaseEvents()},
            {"abs", CurrentABSOptionForFirebaseEvents()},
            {"music", CurrentMusicOptionForFirebaseEvents()},
            {"flip", CurrentFlipOptionForFirebaseEvents()},
            {"sfx", CurrentSFXOptionForFirebaseEvents()}};
}

// Leaves the event untouched when there is no level record. Otherwise a timed level reports a
// bonus and its seconds, and an untimed one a destination and a passenger type instead.
void addLevelRecord(AnalyticsEvent& event) {
    const LevelKind& kind = runningKind();
    // A kind whose analytics do not name a record skips the lookup and gives an empty optional, as
    // does a lookup that finds nothing. The return below must stay ahead of the first use of
    // level.
    const auto level = kind.analytics.startNamesRecord
                           ? levelRecordOf(kind, specialEventState().eventIdToLoadForDrivingRulesEventId)
                           : std::nullopt;
    if (!level) return;

    const bool timed = kind.own().timed();
    event.add("level_no", level->number).add(openingBalances()).add("item_name", CurrentCar.get());
    event.add("event_level_type", ZivFirebaseEventsManager::EventLevelType());
    if (timed)
        event.add("time_bonus", Safari_Bus_Parkg_Timer_Bonus.get()).add("time", level->seconds);
    else
        event.add("destination", level->firstDestination);
    event.add("gameplay", "event").add("level_name", level->name);
    event.addIf(!timed, "passenger_type", level->passengerType);
}

void addCustomisation(AnalyticsEvent& event) {
    using enum CustomiseOptions;
    constexpr std::pair<CustomiseOptions, const char*> kKinds[] = {
        {DECALS, "decal_no"}, {RIMS, "rims_no"}, {SPOILERS, "spoiler_no"}, {NEONS, "neon_no"}, {COLORS, "color_no"}};
    for (const auto& [kind, name] : kKinds) {
        // Numbers are raised by one for the report, and -1 means the parameter is left out: rims 0
        // is sent as rims_no 1, and rims 4 as 5.
        const int number = GetCustomOptionNumber(CurrentCar, kind);
        event.addIf(number != -1, name, number + 1);
    }
}

} // namespace

// With no running level the level number falls back to 1. The level record and customisation
// helpers may each add nothing, so the event must make sense without them.
void ZivFirebaseEventsManager::StartLevelEvent(const std::string& source) {
    AnalyticsEvent event("start_level");
    event.comboTag()
        .chapter()
        .add("level", links::runningLevel().value_or(links::RunningLevel{.number = 1}).number)
        .add(openingBalances());
    event.add("controls", ControlType())
        .add("car_name", toLower(CurrentCar.get()))
        .add("car_number", currentCarPositionInThatCategory + 1)
        .add("vehicle_category", currentCarCategoryName())
        .internet();
    addLevelRecord(event);
    addCustomisation(event);
    // The type is set only when both conditions hold; a test drive in a car that is already
    // unlocked carries no "test_drive" mark.
    event.addIf(isTestDriving && !isCarUnlocked(CurrentCar), "type", "test_drive");
    event.add("source_type", source).source(startLevelSource).add("session_count", SessionCounter.get()).send();
}

// An empty endReasonOverride is replaced by lossReason(). Lives lost are full health minus health
// left, so 3 and 1 give 2. The closing balances are turned into text before they are added, unlike
// the opening ones. The caller's own parameters go in last.
void ZivFirebaseEventsManager::EndLevel(const std::string& source, const std::string& buttonName,
                                        const std::string& endReasonOverride,
                                        const AnalyticsParameters& customParameters) {
    // Without a running level, the time and health figures come from a default RunningLevel, so
    // the event is still sent.
    const links::RunningLevel level = links::runningLevel().value_or(links::RunningLevel{});
    AnalyticsEvent event("end_level");
    event.chapter()
        .add("car_name", toLower(CurrentCar.get()))
        .add("end_reason", endReasonOverride.empty() ? lossReason() : endReasonOverride)
        .source(source)
        .internet()
        .add("session", SessionCounter.get())
        .add("level_time", level.secondsSinceStart)
        .add("closing_bps_balance", std::to_string(ScoreManager::GetRBPBalance()))
        .add("closing_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
        .add("vehicle_category", currentCarCategoryName())
        .add("total_lives", level.fullHealth)
        .add("lives_lost", level.fullHealth - level.healthLeft)
        .button(buttonName)
        .addIf(!buttonName.empty(), "action", "tap")
        .levelOrEvent()
        .add("star_count", runningKind().own().reportedStars())
        .add(runningEventEnd())
        .add(customParameters)
        .send();
}

void ZivFirebaseEventsManager::TrackGameplayCumulative() {
    constexpr int kMilestones[] = {5, 10, 15, 20, 25, 50, 100};
    const int count = GamePlayCounter;
    // Only an exact match reports: a count of 25 sends gameplay_25 with the value 25, while 26
    // sends nothing. A milestone the counter skips is not made up for later.
    if (std::ranges::count(kMilestones, count) > 0)
        AnalyticsEvent(fmt::format("gameplay_{0}", count)).add("gameplay", count).send();
}

// Empty overrides fall back to current state: the content to currentContentName(), the source to
// the combo source if there is one, else to startLevelSource. A named button makes the action
// "tap", whatever action was passed.
void ZivFirebaseEventsManager::DisplayLevelIntro(const std::string& buttonName, const std::string& contentOverride,
                                                 const std::string& sourceOverride,
                                                 const std::string& levelNameOverride, const std::string& action,
                                                 SPECIAL_EVENT_SUB_TYPE eventSubTypeOverride,
                                                 const AnalyticsParameters& customParameters) {
    AnalyticsEvent event("display_level_intro");
    event.add("content_name", contentOverride.empty() ? currentContentName() : contentOverride)
        .source(sourceOverride.empty() ? links::eventMenus().comboSource.value_or(startLevelSource) : sourceOverride)
        .source(specialEventState().MarkerSource)
        .button(buttonName)
        .action(buttonName.empty() ? action : "tap");
    // The level name and sub-type overrides matter only while a special event is running;
    // otherwise they are ignored.
    if (IsAnyOfTheSpecialEventRunning())
        event.add(GetSpecialEventParameters(levelNameOverride, eventSubTypeOverride));
    else
        event.level();
    event.add(customParameters).send();
}

void ZivFirebaseEventsManager::LogBreakableEvent() {
    AnalyticsEvent event("breakable_object");
    event.chapter().eventBlock();
    // A level number is attached only in School mode, and only if a level is running.
    if (const auto level = links::runningLevel(); level && gameMode == GameMode::School)
        event.add("level", level->number);
    // Reads the counter and resets it in one step, so objects are not counted twice: 7 broken, a
    // report, then 2 more broken give 7 and 2.
    event.add("count", std::exchange(totalObjectsBroken, 0)).send();
}

// Bonus levels report under an event name of their own, identified by index and lower-cased name,
// and the early return keeps a call from sending both events.
void ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(const std::string& end_reason) {
    if (!isPlayingBonusLevel) {
        AnalyticsEvent("get_end_level_controls")
            .addUnlessEmpty("end_reason", end_reason)
            .eventBlock()
            .add("controls", CurrentSelectedControlForFirebaseEvents())
            .add(settingSwitches())
            .level()
            .add("camera", LastCameraSelected)
            .chapter()
            .send();
        return;
    }
    const links::BonusLevel bonus = links::currentBonusLevel();
    AnalyticsEvent("get_end_level_controls_bonus_level")
        .comboTag()
        .add("end_reason", end_reason)
        .add("controls", CurrentSelectedControlForFirebaseEvents())
        .addIf(bonus.hasCollectible, "event_level_type", "bonus_level")
        .add(settingSwitches())
        .add("bonus_level", bonus.index)
        .add("camera", LastCameraSelected)
        .add("bonus_name", toLower(bonus.name))
        .send();
}

} // namespace kb
