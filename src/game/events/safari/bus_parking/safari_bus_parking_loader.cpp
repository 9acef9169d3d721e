/*
 * Starts safari bus-parking levels and works out their time limits and rewards. LoadEvent is the
 * centre: it finds the level, clears what the last run left, writes the new run into the shared
 * safari, special-event and parking states, and then has LevelDataManager load the park. The
 * result class later reads those states and the tuning to count stars and coins. The remaining
 * functions look up the first level of an event or keep the list of event ids that the intro draws
 * from.
 */
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/world_text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/event_loading.hpp"
#include "game/events/core/parking/parking_state.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/safari/safari_kinds.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/analytics/analytics_event.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

namespace {

using Level = SafariBusParkingEventData::Level;

/// The ten levels' own limits, in order from "Safari_Bus_Parkg_lvl_1".
const Saved<int>* const kOwnTimes[] = {
    &Safari_Bus_Parkg_lv1_Time, &Safari_Bus_Parkg_lv2_Time, &Safari_Bus_Parkg_lv3_Time, &Safari_Bus_Parkg_lv4_Time,
    &Safari_Bus_Parkg_lv5_Time, &Safari_Bus_Parkg_lv6_Time, &Safari_Bus_Parkg_lv7_Time, &Safari_Bus_Parkg_lv8_Time,
    &Safari_Bus_Parkg_lv9_Time, &Safari_Bus_Parkg_lv10_Time};
// Used for a level name outside the ten, for an event that isn't found, and for a tuned limit
// below one second.
constexpr int kOtherLevelsTime = 120;
constexpr auto kLevelType = "safari_bus_parking";

/// The first level of that event, or null before the pack has been read.
const Level* firstLevelOf(int eventId) {
    // An id without data and an event without a level 1 give null as well, so callers have to test
    // the result even after the pack is read.
    const auto collection = SafariBusParkingEventlDataCollection::loaded();
    const SafariBusParkingEventData* event = collection ? collection->GetData(eventId) : nullptr;
    return event ? event->GetSpecialEventIndex(1) : nullptr;
}

// A missing event still gets a time: no level name means no match among the tuned limits, and the
// answer is 120.
int timeOfFirstLevel(int eventId) {
    const Level* level = firstLevelOf(eventId);
    return safariBusParkingTimeLimit(level ? level->levelName : std::string());
}

/// The first start shows the park's minimap lesson; each later one clears the mark it left.
void markMinimapOnboarding() {
    // Tests whether the mark exists, not its value. The first start finds none and writes both
    // marks; the second finds it and erases kZooFtueNotYetShown; later starts do the same, with
    // nothing left to erase.
    if (kSafariMinimapOnboarding.exists()) {
        kZooFtueNotYetShown.erase();
        return;
    }
    kSafariMinimapOnboarding = 1;
    kZooFtueNotYetShown = 1;
}

// Has to run before LoadEvent fills in the level. The destination lists are appended to there, so
// without the clearing a replayed level with two destinations would have four.
void resetRun() {
    parkingState().timerCrossed = parkingState().busParkingTimeUp = parkingState().busParkingLevelWon =
        parkingState().isBusParkingLevelFinishedForCheat = false;
    specialEventState().CurrentSessionZooSafariFirstPlay = 1;
    safariState().zooPassengerMissionHasExitAnim = false;
    safariState().FirstDestinationReached = false;
    safariState().currentDestinationMarkers.clear();
    safariState().zooPassengerMissionDestinationsLocalisation.clear();
    safariState().zooPassengerMissionDestinations.clear();
}

/// "display_level_intro" of a level that starts, but for a run's level, whose intro has reported it.
void reportIntro(const Level& level, const std::string& source) {
    // Needs the level's HUD. A start while the revive popup is active isn't reported, as no new
    // intro was accepted for it.
    if (!UIManager::ui || RevivePopup::IsActive() || isRunOfLevelsLevel()) return;
    AnalyticsEvent("display_level_intro")
        .comboTag()
        .add("content_name", toLower(GetCurrentChapterName()))
        .add("level_name", level.levelName)
        .add("level_no", level.levelNo)
        .add("event_level_type", kLevelType)
        .action("tap")
        .button("lets_go")
        .add("source_type", source)
        .source(specialEventState().zoosafarisource.empty() ? specialEventState().MarkerSource
                                                            : specialEventState().zoosafarisource)
        .add("destination", level.destinations.empty() ? std::string() : level.destinations.front())
        .add("passenger_type", level.PassengerTypeString())
        .add("item_name", level.carToLoad)
        .add("time_bonus", Safari_Bus_Parkg_Timer_Bonus.get())
        .add("time", safariBusParkingTimeLimit(level.levelName))
        .send();
}

} // namespace

// The whole name has to match: "Safari_Bus_Parkg_lvl_3" takes the third limit, while a different
// case or an added suffix falls through to 120.
int safariBusParkingTimeLimit(const std::string& levelName) {
    // Level names count from 1 and the array from 0, hence the `number - 1` below. The bound
    // follows the array's size, so a limit added at its end is matched without a change here.
    for (int number = 1; number <= std::ssize(kOwnTimes); ++number)
        if (levelName == fmt::format("Safari_Bus_Parkg_lvl_{}", number)) {
            // A limit under a second, however it was stored, is no limit: such a level takes the others' time.
            const Saved<int>& own = *kOwnTimes[number - 1];
            // A stored 0 or a negative value gives 120, and a stored 1 is already accepted as a
            // limit.
            return store::read<int>(own.key(), own.get()) < 1 ? kOtherLevelsTime : own.get();
        }
    return kOtherLevelsTime;
}

// Empty also for an unknown event. The limit comes from the same function that sets the clock in
// LoadEvent, so the report and the game agree.
std::optional<links::EventLevel> safariBusParkingEventLevel(int eventId) {
    const Level* level = firstLevelOf(eventId);
    if (!level) return std::nullopt;
    return links::EventLevel{.number = level->levelNo,
                             .name = level->levelName,
                             .firstDestination =
                                 level->destinations.empty() ? std::string() : level->destinations.front(),
                             .passengerType = level->PassengerTypeString(),
                             .seconds = safariBusParkingTimeLimit(level->levelName)};
}

void fillSafariBusParkingLevels() {
    // A list that is partly drawn is left alone. Topping it up here would bring back events
    // already offered in this round.
    if (!specialEventState().SafariBusParkingLevels.empty()) return;
    const auto collection = SafariBusParkingEventlDataCollection::loaded();
    if (!collection) return;
    for (const SafariBusParkingEventData& event : collection->LevelsData())
        specialEventState().SafariBusParkingLevels.push_back(event.eventId);
}

int nextSafariBusParkingEventId() {
    fillSafariBusParkingLevels();
    // Without any ids to choose from, event 1 is the answer; LoadEvent still checks whether it
    // exists.
    if (specialEventState().SafariBusParkingLevels.empty()) return 1;
    const int index = LastPlayedSafariBusParkingIndex;
    // With ten ids, index 9 gives the last one, and 10 or -1 gives the first. The check also
    // guards against a saved index that no longer fits the list.
    return specialEventState()
        .SafariBusParkingLevels[index >= 0 && index < std::ssize(specialEventState().SafariBusParkingLevels) ? index
                                                                                                             : 0];
}

EventReward SafariBusParkingEventResult::reward() {
    return {.baseByStars = Safari_Bus_Parking_Reward,
            .lives = SafariBusParkingEventMaxDamage,
            .penaltyPerLife = Safari_BusParkingDamagePenalty,
            .timeBonus = Safari_Bus_Parkg_Timer_Bonus};
}

// Takes the ends of the table rather than searching it, so the table must run from the least to
// the most: 100, 175, 250 gives "100-250". A single entry of 100 would read "100-100".
std::string EarnUptoForSafarBusParking::words() {
    const auto coins = SafariBusParkingEventResult::reward().baseByStars;
    return coins.empty() ? std::string() : fmt::format("{}-{}", coins.front(), coins.back());
}

// Worded anew at each enable, so a changed reward table shows the next time the label appears.
void EarnUptoForSafarBusParking::onEnable() {
    const std::string shown = words();
    if (text) text->setText(shown);
    if (earnUpto) earnUpto->setText(shown);
}

// mCurrentDamage is passed on as the health left, whatever its name suggests. Without a level it
// counts as 0.
int SafariBusParkingEventResult::CalculateStars() {
    const GameManager* level = GameManager::gameManager.get();
    return keepCountedStars(reward().stars(level ? level->mCurrentDamage : 0));
}

// Unlike its two neighbours it stores nothing, so it can be called just to show an amount.
int SafariBusParkingEventResult::CalculateBaseReward(int starCount) { return reward().base(starCount); }

// Overwrites the stored penalty and coins instead of adding to them, so a repeated call doesn't
// pay twice. The time bonus depends on busParkingTimeUp, which must be final by the time this is
// called.
int SafariBusParkingEventResult::CalculateTotalReward(int starCount) {
    const GameManager* level = GameManager::gameManager.get();
    const int health = level ? level->mCurrentDamage : 0;
    parkingState().busParkingCurrentDamagePenalty = reward().penalty(health);
    specialEventState().OpenWorldEventsCoinEarned = reward().total(starCount, health, !parkingState().busParkingTimeUp);
    return specialEventState().OpenWorldEventsCoinEarned;
}

// Runs through LoadEvent in full, with its checks and its reset, so it can be refused like a first
// start.
bool SafariBusParkingEventLoader::playAgainFrom(const std::string& source) {
    return LoadEvent(specialEventState().currentZooPassngerEventId, 1, source);
}

// Relies on currentZooPassngerEventId, which LoadEvent writes. For an event that is only being
// offered, the ForIntro variant takes the id itself.
int SafariBusParkingEventLoader::ReturnLevelTimeForBusParking(int /*eventId*/) {
    return timeOfFirstLevel(specialEventState().currentZooPassngerEventId);
}

int SafariBusParkingEventLoader::ReturnLevelTimeForBusParkingForIntro(int eventID) { return timeOfFirstLevel(eventID); }

// Combines the manager's event with the current level number. LoadEvent sets both in one go, and
// they have to be changed together, or the level found belongs to another run.
const SafariBusParkingEventData::Level* SafariBusParkingEventLoader::runningLevel() {
    if (!safariState().zooTourEventManager) return nullptr;
    return safariState().zooTourEventManager->data().GetSpecialEventIndex(
        specialEventState().CurrentZooPassengerLevelNo);
}

bool SafariBusParkingEventLoader::LoadEvent(int eventId, int levelNo, const std::string& source) {
    // Refused before anything is written, so that a refusal leaves no sign of a run.
    if (!mayStartEvent()) return false;
    const auto collection = SafariBusParkingEventlDataCollection::loaded();
    const SafariBusParkingEventData* event = collection ? collection->GetData(eventId) : nullptr;
    const Level* level = event ? event->GetSpecialEventIndex(levelNo) : nullptr;
    // One test covers an unread collection, an unknown event and an unknown level number. It still
    // comes before the first write, so a failed lookup leaves the previous state whole.
    if (!level) {
        Log::warn("There is no safari bus-parking event {} with a level {} to start", eventId, levelNo);
        return false;
    }
    markMinimapOnboarding();
    resetRun();
    ResetSpecialEventSubType();
    StartSpecialEventKind(SafariBusParkingKind::name);
    // Written from the records that were found, not from the arguments, so the state names the
    // event and level that are really played.
    specialEventState().currentZooPassngerEventId = event->eventId;
    specialEventState().CurrentZooPassengerLevelNo = level->levelNo;

    safariState().zooSafariEventData = collection;
    // The state and the manager share this one result object, so it has to exist before the
    // manager is built.
    safariState().zooTourEventResult = std::make_shared<EventResultOf<SafariBusParkingEventResult>>();
    safariState().zooTourEventManager =
        std::make_shared<SafariBusParkingEventManager>(*event, safariState().zooTourEventResult);
    SafariBusParkingEventRegisterManager::instance().RegisterEvent(safariState().zooTourEventManager);
    safariState().zooTourEventManager->Init();

    specialEventState().passengerType = safariState().zooPassengerType = level->PassengerTypeString();
    // Cleared so that the id of an earlier passenger doesn't stay beside this level's passenger
    // type.
    specialEventState().passengerId.clear();
    safariState().ZooPassengerMissionStartPoint = level->startPoint;
    safariState().zooPassengerMissionHasExitAnim = level->hasExitAnimation;
    safariState().destinatioName = specialEventState().destinationForSpecialPassengerLevel = level->destinationIconName;
    // The level's name doubles as the name of the scene and as the key to its time limit, so
    // renaming a level affects both.
    specialEventState().sceneToLoadForSpecialPassengerLevel = level->levelName;
    safariState().specialEventSource = source;
    reportIntro(*level, source);
    // The clock's starting value, in seconds.
    parkingState().busParkingTimerValue = safariBusParkingTimeLimit(level->levelName);
    // Both lists keep the level's own order, so the first entry of each belongs to the first
    // destination.
    for (const std::string& destination : level->destinations)
        safariState().zooPassengerMissionDestinations.push_back(destination);
    for (const std::string& name : level->destinationlocalisation)
        safariState().zooPassengerMissionDestinationsLocalisation.push_back(name);
    specialEventState().CarToLoad = level->carToLoad;
    // Kept last, so that the load it sets off finds the car, destinations and time already
    // written.
    if (LevelDataManager::instance) LevelDataManager::instance->LoadSafari(source, level->lightMode);
    return true;
}

} // namespace kb
