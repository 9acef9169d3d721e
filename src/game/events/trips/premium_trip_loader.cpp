/*
 * Starts premium rides, chooses which level comes next and works out what a ride pays. LoadEvent()
 * is the centre: it finds the level, sets up the run in the shared state, reports the start,
 * boards the passenger and loads the scene, in that order. The reward functions read damage and
 * broken rules from the running level, so they need it alive to see its health. Saved numbers,
 * keyed by event and level, carry the current level and passenger between the marker, the intro
 * and this loader.
 */
#include "game/events/trips/premium_trip_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/core/run_seed.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/trips/premium_trip_data.hpp"
#include "game/events/trips/premium_trip_intro.hpp"
#include "game/events/trips/premium_trip_kind.hpp"
#include "game/events/trips/premium_trip_marker.hpp"
#include "game/events/trips/premium_trip_state.hpp"
#include "game/events/trips/trip_loader.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"

#include <algorithm>

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kLevelType = "ow_premium_trip";
constexpr Saved<int> kRidesStarted{"nooftimespremiumplayed", 0};
constexpr Saved<int> kIntrosShown{"nooftimespremiumtripintrodisplayed", 0};
constexpr Saved<int> kFirstRideStarted{"ftuePremium", 0};
constexpr Saved<int> kTrafficRulesBroken{"trafficRulesBroken", 0};

const PremiumTripSpecialEventlDataCollection& collection() { return premiumRides(); }

using Level = PremiumTripSpecialEventData::PremiumTripSpecialEventLevelData;

/// The name of the passenger waiting for the level now, when the saved index names one.
std::string waitingPassenger(int eventId, const Level& level) {
    // Only reads the saved index and never corrects it. With two passengers a saved 2 gives an
    // empty name, and the reports then leave the passenger out.
    const int count = static_cast<int>(level.passengers.size());
    const SavedAt<int> saved{TripLoader::keyOf("premiumtripcharcters", eventId, level.levelNo)};
    const int index = saved.get();
    return index >= 0 && index < count ? level.passengers[index] : std::string();
}

/// What the three reports of a start share after their own beginnings.
AnalyticsEvent& addRide(AnalyticsEvent& event, const Level& level) {
    // Adds to the event it is given and returns that same event, so callers can go on chaining
    // after the shared fields.
    return event.add("destination", level.destination)
        .add("level_name", level.sceneToLoad)
        .add("level_no", level.levelNo);
}

// The flag is the one that the intro's fill() stores, not a new check of the car.
std::string carState() { return tripsState().isPremiumCarstateLocked ? "locked" : "unlocked"; }

// Sends up to three reports, in this order: the tap on the intro, the first ride's start and the
// start itself. A first ride from the intro sends all three, a later one the first and the last,
// and a later ride played again only the last.
void reportStart(int eventId, const Level& level) {
    const std::string passenger = waitingPassenger(eventId, level);
    // A run's level has had its start reported by the run's intro.
    if (!isPlayAgainForFirebase && !isRunOfLevelsLevel()) {
        AnalyticsEvent intro("display_level_intro");
        intro.comboTag()
            .chapter()
            .add("level", static_cast<int>(FreeDriveStart::lightMode()))
            .add("item_name", level.carToLoad)
            .add("item_category", GetCarCategoryForUpsell(level.carToLoad))
            .action("tap")
            .add("car_state", carState())
            .add("event_level_type", kLevelType)
            .add("count_session_gameplay", kRidesStarted.get())
            .add("count_session_openworld", FreeDriveCount.get());
        addRide(intro, level).button("lets_go");
        intro.addUnlessEmpty("charcter_id", passenger)
            .add("counter", kIntrosShown.get())
            .add("source_type", specialEventState().MarkerSource)
            .source(startLevelSource)
            .send();
    }
    // Cleared after the test above, so that playing again silences the intro's report for one
    // start only.
    isPlayAgainForFirebase = false;

    // Fields that both start reports open with. The level is one less than the number of unlocked
    // levels: five unlocked report 4.
    const auto opening = [&](AnalyticsEvent& event) -> AnalyticsEvent& {
        return event.comboTag()
            .chapter()
            .add("level", ScoreManager::GetUnlockedLevels() - 1)
            .add("opening_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
            .add("opening_bps_balance", ScoreManager::GetRBPBalance())
            .add("item_name", level.carToLoad)
            .add("event_level_type", kLevelType);
    };
    // The key's existence is what counts, not its value. It is written before the report is built,
    // so the first start is reported once for as long as the key is kept.
    if (!kFirstRideStarted.exists()) {
        kFirstRideStarted = 1;
        AnalyticsEvent first("ftue_start_level");
        opening(first).add("gameplay", "event").add("car_state", carState());
        addRide(first, level)
            .internet()
            .addUnlessEmpty("charcter_id", passenger)
            .button(tripsState().premiumLoadButtonName);
        first.add("source_type", specialEventState().MarkerSource).source(startLevelSource).send();
    }

    AnalyticsEvent start("start_level");
    opening(start).add("car_state", carState()).add("gameplay", "event");
    addRide(start, level)
        .internet()
        .addUnlessEmpty("charcter_id", passenger)
        .button(tripsState().premiumLoadButtonName);
    start.add("vehicle_category", currentCarCategoryName());
    // Only the marker's source brings a city: FreezeTheGame() of the marker writes the city
    // together with this source. From elsewhere the stored city may belong to an earlier visit.
    start.addIf(specialEventState().MarkerSource == "ingame_special_event_marker", "city",
                specialEventState().eventCitySource);
    start.add("source_type", specialEventState().MarkerSource);
    // Held in a local because the flag is cleared before the source is chosen below. A start from
    // the direct access popup does not count as one from the pause menu and leaves the flag set.
    const bool fromPause = isOpenWorldEntryFromPause && !specialEventState().isFromSpecialEventDirectAcessPopup;
    if (fromPause) isOpenWorldEntryFromPause = false;
    start.source(fromPause ? "pause" : startLevelSource).send();
}

} // namespace

// mCurrentDamage is used as the health left, so the damage taken is fullHealth less health.
// Without a level both are 0, which gives no damage cost.
PremiumTripSpecialEventResult::Outcome PremiumTripSpecialEventResult::outcome() {
    const GameManager* level = GameManager::gameManager.get();
    return {.health = level ? level->mCurrentDamage : 0,
            .fullHealth = level ? level->maxDamage : 0,
            .rulesBroken = specialEventState().TrafficRulesBrokenForCurrentPassengerMission,
            .damaged = specialEventState().PassengerMissionDamaged,
            .brokeARule = specialEventState().PassengerMissionTrafficRulesBroken};
}

// The result runs from 1 to 3. Hurt and left at 60 of 100 with no rule broken gives 1 + 1 = 2;
// repaired to 100 of 100 it gives 3; still hurt and with a rule broken it gives 1.
int PremiumTripSpecialEventResult::stars(const Outcome& ride) {
    const int base = ride.damaged && ride.health != ride.fullHealth ? 1 : 2;
    return ride.brokeARule ? base : base + 1;
}

// Both costs are held at 0 or above, so a negative count or a health above full cannot raise the
// pay. A base of 100 less costs of 70 and 30 leaves 0 and pays 10, while costs of 70 and 29 leave
// 1 and pay 1.
int PremiumTripSpecialEventResult::total(int starCount, const Outcome& ride) {
    const int rules = std::max(ride.rulesBroken, 0) * PremiumTriTrafficPenalty;
    const int damage = PremiumTripDamagePenalty * std::max(ride.fullHealth - ride.health, 0);
    const int sum = CalculateBaseReward(starCount) - rules - damage;
    return sum < 1 ? 10 : sum;
}

int PremiumTripSpecialEventResult::CalculateStars() { return keepCountedStars(stars(outcome())); }

int PremiumTripSpecialEventResult::CalculateBaseReward(int starCount) {
    // Has to come before the clamp, whose upper bound would otherwise be 0, below its lower bound
    // of 1. With a table of three, 0 stars takes the first entry and 5 stars the third.
    if (PremiumSpecialEventMaxPoints.empty()) return 0;
    const int last = static_cast<int>(PremiumSpecialEventMaxPoints.size());
    return PremiumSpecialEventMaxPoints[std::clamp(starCount, 1, last) - 1];
}

// One outcome serves the stored costs and the total, so the figures belong to the same moment. The
// two costs repeat the sums in total(); a change to one place has to be made in the other, or the
// costs shown would not add up to the pay.
int PremiumTripSpecialEventResult::CalculateTotalReward(int starCount) {
    const Outcome ride = outcome();
    kTrafficRulesBroken = std::max(ride.rulesBroken, 0) * PremiumTriTrafficPenalty;
    tripsState().passengerMissionCurrentDamagePenalty =
        PremiumTripDamagePenalty * std::max(ride.fullHealth - ride.health, 0);
    specialEventState().SpecialPassengerMissionTotalReward = specialEventState().OpenWorldEventsCoinEarned =
        total(starCount, ride);
    return specialEventState().SpecialPassengerMissionTotalReward;
}

// Built on the first call, from the collection as it is then, and kept until the program ends.
// Events added to the collection later would not reach the pool.
PremiumTripSpecialEventRegisterManager& PremiumTripSpecialEventRegisterManager::instance() {
    static PremiumTripSpecialEventRegisterManager manager(collection());
    return manager;
}

PremiumTripSpecialEventRegisterManager::PremiumTripSpecialEventRegisterManager(
    const PremiumTripSpecialEventlDataCollection& rides)
    : draws_(runSeed() ^ 0x9E3A1D35),
      runs_(EventRegisterManager<PremiumTripSpecialEventManager, PremiumTripSpecialEventData>::instance()) {
    for (const PremiumTripSpecialEventData& event : rides.LevelsData())
        for (const Level& level : event.premiumTripSpecialEventLevelDatas)
            (level.isHardLevel ? sEventList : pEventList).push_back({event.eventId, level.levelNo});
    // Both shuffles and the later draws take from the same generator, so swapping these lines or
    // adding a draw between them changes the order of the rides for a given seed.
    draws_.shuffle(pEventList);
    draws_.shuffle(sEventList);
}

PremiumTripSpecialEventRegisterManager::EventLevelData PremiumTripSpecialEventRegisterManager::GetRandomLevel() {
    // Refills from the two source lists, which drawing leaves untouched. With three normal and two
    // hard levels, five draws empty the pool and the sixth fills it again.
    if (allList.empty()) {
        allList = pEventList;
        allList.insert(allList.end(), sEventList.begin(), sEventList.end());
    }
    // Still empty after the refill means that there are no levels at all. The id of 0 returned
    // here is what offerDrawnPremiumRide() takes as no ride.
    if (allList.empty()) return {};
    const auto drawn = allList.begin() + draws_.range(0, static_cast<int>(allList.size()));
    // Copied before the erase, which makes the iterator invalid.
    const EventLevelData level = *drawn;
    allList.erase(drawn);
    return level;
}

bool PremiumTripSpecialEventLoader::LoadEvent(int eventId, int levelNo) {
    const PremiumTripSpecialEventData* event = collection().GetData(eventId);
    const Level* level = event ? event->GetSpecialEventIndex(levelNo) : nullptr;
    // Checked before anything is written, so a failed start leaves the run, the trips state and
    // the saved numbers as they were.
    if (!level) {
        Log::warn("There is no premium ride {} with a level {}", eventId, levelNo);
        return false;
    }
    isSchoolTripLevelEndTestDRive = false;
    // Is given the key of the ride counter and comes before reportStart(), which reads that
    // counter.
    TripLoader::begin(PremiumTripKind::name, kRidesStarted.key());
    TripRun<PremiumTripRun>::start();
    premiumTripRun().eventId = eventId;
    premiumTripRun().levelNo = levelNo;

    // The result is made first because the manager is built around it; the trips state and the
    // manager then work on the same object.
    tripsState().premiumTripSpecialEventResult = std::make_shared<EventResultOf<PremiumTripSpecialEventResult>>();
    tripsState().premiumTripSpecialEventManager =
        std::make_shared<PremiumTripSpecialEventManager>(*event, tripsState().premiumTripSpecialEventResult);
    PremiumTripSpecialEventRegisterManager::instance().RegisterEvent(tripsState().premiumTripSpecialEventManager);
    tripsState().premiumTripSpecialEventManager->Init();

    premiumTripRun().scene = level->sceneToLoad;
    premiumTripRun().destination = level->destination;
    specialEventState().CarToLoad = premiumTripRun().car = level->carToLoad;
    reportStart(eventId, *level);

    // Uses the key that the marker's nextPassenger() writes, so that whoever waited at the marker
    // is the one who rides. The level needs at least one passenger, as the index is used below
    // without a further check.
    const int passenger =
        TripLoader::savedIndex("premiumtripcharcters", eventId, levelNo, static_cast<int>(level->passengers.size()));
    TripLoader::board({.eventId = eventId,
                       .levelNo = level->levelNo,
                       .scene = level->sceneToLoad,
                       .destination = level->destination,
                       .passengerId = level->passengers[passenger]});
    // Comes last, when the run, its car and its passenger are set for the scene to use.
    TripLoader::loadLevel(level->sceneToLoad);
    return true;
}

void PremiumTripSpecialEventLoader::LoadEventFromSpecialEventPopupOrNextEvent(int eventId, int levelNo) {
    // Cleared first, so that the intro's fill() stores the level it shows and Play starts that
    // one.
    tripsState().isCheatButton = false;
    PremiumTripIntro::hideEndPanels();
    tripsState().PremiumTripLevelNo = levelNo;
    PremiumTripMarkerCharacterManager* marker = PremiumTripMarkerCharacterManager::find(eventId);
    // Without a live marker for the event no intro opens, though the panels are already hidden and
    // the level number is already stored.
    if (!marker) return;
    if (UIManager* hud = UIManager::ui.get()) hud->ResetMarker(marker->object(), "premium");
    SavedAt<int>{"ispremiumLoadedDirectly" + std::to_string(eventId)} = 1;
    // While an open world event runs the intro is held back, but the damage display is still
    // updated below.
    if (!IsOpenOwrldEventRunning()) PremiumTripIntro::show(eventId, levelNo);
    if (UIManager* hud = UIManager::ui.get()) hud->UpdateDamage(false);
}

void PremiumTripSpecialEventLoader::LoadEventCheat(int eventId, int levelNo) {
    // Written to the key that the marker steps from: with 4 saved here, the marker's next ordinary
    // showing offers 5, if the event has that many.
    SavedAt<int>{kPremiumTripLevelKey + std::to_string(eventId)} = levelNo;
    SavedAt<int>{"ispremiumLoadedDirectly" + std::to_string(eventId)} = 1;
    PremiumTripIntro::show(eventId, levelNo);
}

// With three levels, a saved 1 becomes 2 and a saved 3 becomes 4 and so goes back to 1. An unknown
// event has a count of 0 and gives 1. savedLevel() sees the step only when eventType is
// kPremiumTripLevelKey.
int PremiumTripSpecialEventLoader::EventIterator(int eventId, const std::string& eventType,
                                                 const std::string& /*source*/) {
    const PremiumTripSpecialEventData* event = collection().GetData(eventId);
    const int count = event ? static_cast<int>(event->premiumTripSpecialEventLevelDatas.size()) : 0;
    const SavedAt<int> saved{eventType + std::to_string(eventId)};
    int next = saved.get() + 1;
    // A saved level outside the event's starts again at the first.
    if (next > count || next < 1) next = 1;
    saved = next;
    tripsState().PremiumTripLevelNo = next;
    return next;
}

// Falls back to 1 without writing it. The limit is the event's stated number of levels, while
// EventIterator() counts the list itself, so the two have to agree for each level saved there to
// be accepted here.
int PremiumTripSpecialEventLoader::savedLevel(int eventId) {
    const PremiumTripSpecialEventData* event = collection().GetData(eventId);
    const int count = event ? event->noOfLevelsInThisLevelType : 0;
    const int saved = SavedAt<int>{kPremiumTripLevelKey + std::to_string(eventId)}.get();
    return saved >= 1 && saved <= count ? saved : 1;
}

} // namespace kb
