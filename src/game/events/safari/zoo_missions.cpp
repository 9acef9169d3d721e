/*
 * Reads the job and tour missions of the safari park from their documents, keeps them per
 * sub-type, starts one and works out what a run pays. Documents pass through readLevel and
 * readZooMissions, and provideZooMissions stores the result where the lookups find it.
 * ZooMissionLoader::LoadEvent then picks the mission, fills the shared special-event and safari
 * state, registers an event manager holding the run's ZooMissionResult, and asks for the park
 * last. The running mission is not held here: it is found again from the running kind and the ids
 * in that shared state. The result reads the damage of the level in play, so stars and reward
 * depend on when they are asked for.
 */
#include "game/events/safari/zoo_missions.hpp"

#include "engine/core/log.hpp"
#include "game/data/ad_placements.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/tables.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/event_base.hpp"
#include "game/events/core/event_loading.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"

#include <map>

namespace kb {

using namespace ZivGameConstants;
using Sub = SPECIAL_EVENT_SUB_TYPE;
using Level = ZooMissionEventData::Level;

namespace {

/// Coins a lost life costs.
constexpr int kPenaltyPerLife = 20;
/// What a run pays at least.
constexpr int kLeastTotal = 10;

// One row per mission kind; a sub-type without a row is no zoo mission to the lookups below. The
// order of passengerTypes matters, because a level's passengerType is an index into it: 1 is
// "VETINARY" in a job and "TEACHER" in a tour. maxDamage and rewards are pointers, so their values
// are read when a result is worked out, not when this table is built.
const ZooMissionKind kKinds[] = {
    {.sub = Sub::SAFARI_JOB,
     .document = "ZooJobsEventData",
     .levelType = "safari_job",
     .passengerTypes = {"ZOOKEEPER", "VETINARY", "RANGER"},
     .maxDamage = &Jobs_Mission_Damage,
     .rewards = &ZooJobsRewards,
     .starsAboveMaximum = 1,
     .introTitle = "Safari.Jobs.Title",
     .revivePlacement = PlacementId_safari_job_fix_now_lose,
     .comboRevivePlacement = "rv_safjob_PAE_fixnow_revive",
     .markerSource = "safari_jobs_ingame_marker",
     .playNowEndReason = "playnow_intro_safarijobs",
     .runPlayNamesSourceType = false},
    {.sub = Sub::SAFARI_TOURS,
     .document = "ZooTourEventData",
     .levelType = "safari_tours",
     .passengerTypes = {"STUDENT", "TEACHER", "GUEST"},
     .maxDamage = &Tours_Mission_Damage,
     .rewards = &ZooTourRewards,
     .starsAboveMaximum = 0,
     .introTitle = "Safari.Tours.Title",
     .revivePlacement = PlacementId_safari_tour_fix_now_lose,
     .comboRevivePlacement = "rv_saftour_PAE_fixnow_revive",
     .markerSource = "safari_tours_ingame_marker",
     .playNowEndReason = "playnow_intro_safaritours",
     .runPlayNamesSourceType = true},
};

// Built on first use, so a call during static initialisation of another source still finds a
// constructed map.
std::map<Sub, ZooMissionCollection>& collections() {
    static std::map<Sub, ZooMissionCollection> provided;
    return provided;
}

std::vector<std::string> texts(const Json& list) {
    std::vector<std::string> read;
    for (const Json& item : list.items()) read.push_back(item.asText());
    return read;
}

// Turns one level of a document into a Level and makes the checks that need nothing but the
// document. Later code leans on them: reportStart and zooEventLevel take destinations.front()
// without testing for an empty list. What needs the park or the car catalogue is checked in
// readZooMissions.
Level readLevel(const Json& level) {
    level.allowOnly({"levelNo", "levelName", "destinationIconName", "hasExitAnimation", "carToLoad", "startPoint",
                     "destinations", "destinationlocalisation", "carToLoadImage", "passengers", "passengerType",
                     "eventDescriptionLocalisation", "eventDestinationLocalisation"});
    // Of these fields only carToLoadImage has a fallback, an empty text.
    Level read{.levelNo = level["levelNo"].asInt(),
               .levelName = level["levelName"].asText(),
               .destinationIconName = level["destinationIconName"].asText(),
               .hasExitAnimation = level["hasExitAnimation"].asBool(),
               .carToLoad = level["carToLoad"].asText(),
               .startPoint = level["startPoint"].asText(),
               .destinations = texts(level["destinations"]),
               .destinationlocalisation = texts(level["destinationlocalisation"]),
               .carToLoadImage = level["carToLoadImage"].asText(""),
               .passengers = texts(level["passengers"]),
               .passengerType = level["passengerType"].asInt(),
               .eventDescriptionLocalisation = level["eventDescriptionLocalisation"].asText(),
               .eventDestinationLocalisation = level["eventDestinationLocalisation"].asText()};
    if (read.levelNo != 1) level["levelNo"].fail("every way in starts a mission's level 1, so it is its only one");
    if (read.destinations.empty() || read.destinations.size() > 2)
        level["destinations"].fail("a mission has one destination or two");
    // The two lists are matched by index, so a different length would leave a destination without
    // its name or a name without its place.
    if (read.destinationlocalisation.size() != read.destinations.size())
        level["destinationlocalisation"].fail("each destination has its name on the toast");
    if (read.passengers.empty()) level["passengers"].fail("someone rides");
    // These are the indexes of the three passenger types in each row of kKinds.
    if (read.passengerType < 0 || read.passengerType > 2) level["passengerType"].fail("expected 0, 1 or 2");
    return read;
}

// Null for a sub-type without a row, safari bus parking among them. A pointer it does return stays
// valid for the whole program, since the table is static.
const ZooMissionKind* kindOf(Sub sub) {
    for (const ZooMissionKind& kind : kKinds)
        if (kind.sub == sub) return &kind;
    return nullptr;
}

GameManager* runningLevel() { return GameManager::gameManager.get(); }

/// "display_level_intro" of a mission that starts, but for a run's level, whose intro has reported it.
void reportStart(const ZooMissionKind& kind, const Level& level, const std::string& source) {
    if (isRunOfLevelsLevel()) return;
    AnalyticsEvent intro("display_level_intro");
    // Two origins are sent: "source_type" is what the caller passed in, while source comes from
    // the shared state, where zoosafarisource goes before MarkerSource when it isn't empty.
    intro.comboTag()
        .chapter()
        .add("level_no", level.levelNo)
        .add("event_level_type", kind.levelType)
        .action("tap")
        .button("lets_go")
        .add("source_type", source)
        .source(specialEventState().zoosafarisource.empty() ? specialEventState().MarkerSource
                                                            : specialEventState().zoosafarisource)
        .add("destination", level.destinations.front())
        .add("passenger_type", kind.passengerTypeName(level.passengerType))
        .add("item_name", level.carToLoad)
        .add("level_name", level.levelName)
        .send();
}

} // namespace

const EventDocumentFormat<ZooMissionEventData> ZooMissionEventData::kDocument{.assetName = "ZooJobsEventData",
                                                                              .kindName = "zoo",
                                                                              .levels = &ZooMissionEventData::levels,
                                                                              .readLevel = readLevel,
                                                                              .firstId = 0};

// An index outside the list gives an empty name, so callers need not check the range first.
std::string ZooMissionKind::passengerTypeName(int index) const {
    return index >= 0 && index < std::ssize(passengerTypes) ? passengerTypes[static_cast<std::size_t>(index)] : "";
}

std::span<const ZooMissionKind> zooMissionKinds() { return kKinds; }
const ZooMissionKind* zooMissionKind(Sub sub) { return kindOf(sub); }
// Null while anything but a job or a tour runs, so this also serves as the test for a zoo mission
// being played.
const ZooMissionKind* runningZooMission() { return kindOf(runningKind().event); }

// Fills the report but does not send it; that is left to the caller. The origin goes under
// "source_type" only when playNamesSourceType is set and the button is "lets_go". With the values
// in kKinds, a tour's "lets_go" uses "source_type", while a job's "lets_go" and every other button
// use "source".
void beginParkIntroRunReport(AnalyticsEvent& report, const char* levelType, int eventId, const std::string& buttonName,
                             bool playNamesSourceType) {
    const std::string source = IntroHosts::reportSource({});
    report.comboTag()
        .add("content_name", "safari")
        .add("level_no", eventId)
        .add("event_level_type", levelType)
        .shownOrTapped(buttonName)
        .add(playNamesSourceType && buttonName == "lets_go" ? "source_type" : "source", source);
}

// Reads the whole document, then checks places and cars through the two predicates, so that the
// reader itself need not know the park or the catalogue. Parsed levels and their JSON are walked
// side by side by index, which relies on the collection keeping the document's order. The JSON is
// kept at hand so that a failure is raised on the very field that is wrong.
ZooMissionCollection readZooMissions(const Json& document, const std::function<bool(const std::string&)>& isPlace,
                                     const std::function<bool(const std::string&)>& isCar) {
    ZooMissionCollection missions = ZooMissionCollection::read(document);
    const std::vector<Json> events = document["_levelsData"].items();
    for (std::size_t e = 0; e < events.size(); ++e) {
        const std::vector<Json> levels = events[e]["levels"].items();
        for (std::size_t l = 0; l < levels.size(); ++l) {
            const Level& level = missions.LevelsData()[e].levels[l];
            if (!isPlace(level.startPoint)) levels[l]["startPoint"].fail("the park has no such place");
            const std::vector<Json> destinations = levels[l]["destinations"].items();
            for (std::size_t d = 0; d < destinations.size(); ++d)
                if (!isPlace(level.destinations[d])) destinations[d].fail("the park has no such place");
            if (!isCar(level.carToLoad)) levels[l]["carToLoad"].fail("the catalogue has no such car");
        }
    }
    return missions;
}

ZooPassengerTypes zooPassengerTypeOf(Sub sub) {
    switch (sub) {
    case Sub::SAFARI_JOB: return ZooPassengerTypes::JOBS;
    case Sub::SAFARI_TOURS: return ZooPassengerTypes::TOURS;
    case Sub::SAFARI_BUS_PARKING: return ZooPassengerTypes::BUS_PARKING;
    default: return ZooPassengerTypes::NONE;
    }
}

// A sub-type with nothing provided gets a shared empty collection, so the reference can be used
// without a check. It looks up with find because operator[] would add an entry for each sub-type
// asked about.
const ZooMissionCollection& zooMissions(Sub sub) {
    static const ZooMissionCollection none;
    const auto found = collections().find(sub);
    return found == collections().end() ? none : found->second;
}

// Replaces whatever the sub-type had. Event and level pointers obtained earlier point into the old
// collection and must not be used after this.
void provideZooMissions(Sub sub, ZooMissionCollection missions) { collections()[sub] = std::move(missions); }

const Level* zooMissionLevel(Sub sub, int eventId, int levelNo) {
    return zooMissions(sub).levelToStart(eventId, levelNo);
}

// Joins the running kind with the event id and level number that LoadEvent stored, so those must
// change together. Null when no zoo mission runs or the ids match no level.
const Level* runningZooMissionLevel() {
    const ZooMissionKind* kind = runningZooMission();
    return kind ? zooMissionLevel(kind->sub, specialEventState().currentZooPassngerEventId,
                                  specialEventState().CurrentZooPassengerLevelNo)
                : nullptr;
}

std::optional<links::EventLevel> zooEventLevel(Sub sub, int eventId) {
    const ZooMissionKind* kind = kindOf(sub);
    // Level 1 is asked for outright because readLevel accepts no other number. An unknown kind,
    // event or level ends in an empty optional.
    const ZooMissionEventData* event = zooMissions(sub).GetData(eventId);
    const Level* level = event ? event->GetSpecialEventIndex(1) : nullptr;
    if (!kind || !level) return std::nullopt;
    return links::EventLevel{.number = level->levelNo,
                             .name = level->levelName,
                             .firstDestination = level->destinations.front(),
                             .passengerType = kind->passengerTypeName(level->passengerType)};
}

// Despite its name, mCurrentDamage counts what is left: with a maximum of 5 and 3 left, 2 are
// lost. The floor of 0 keeps health above the maximum from counting as a negative loss, which
// would raise the reward.
int ZooMissionResult::healthLost() const {
    const GameManager* level = runningLevel();
    return level ? std::max(kind_.maxDamage->get() - level->mCurrentDamage, 0) : 0;
}

// A health of 1 or 2 is itself the star count, decided before the maximum is looked at. With a
// maximum of 5, a health of 3 to 5 gives 3 stars, and 6 gives 1 in a job but 0 in a tour.
int ZooMissionResult::stars(const ZooMissionKind& kind, int health, int maximum) {
    if (health == 1 || health == 2) return health;
    return health > maximum ? kind.starsAboveMaximum : 3;
}

int ZooMissionResult::baseReward(const ZooMissionKind& kind, int stars) {
    // No table entry is below a star: a tour that somehow scored none is paid only the least.
    if (stars < 1 || stars > std::ssize(*kind.rewards)) return 0;
    // The table starts at one star, so 3 stars read entry 2.
    return (*kind.rewards)[static_cast<std::size_t>(stars - 1)];
}

// With a base of 100 and 2 lives lost, 100 - 40 pays 60. With a base of 30 the sum is -10, so 10
// is paid instead. The replacement applies only at zero or below; a small positive total is paid
// as it is.
int ZooMissionResult::total(const ZooMissionKind& kind, int stars, int livesLost) {
    const int total = baseReward(kind, stars) - kPenaltyPerLife * livesLost;
    return total > 0 ? total : kLeastTotal;
}

int ZooMissionResult::CalculateStars() {
    const GameManager* level = runningLevel();
    return keepCountedStars(stars(kind_, level ? level->mCurrentDamage : 0, kind_.maxDamage->get()));
}

int ZooMissionResult::CalculateBaseReward(int starCount) { return baseReward(kind_, starCount); }

// Writes the total to both shared fields as well as returning it, so calling it again after the
// damage has changed overwrites what was stored.
int ZooMissionResult::CalculateTotalReward(int starCount) {
    specialEventState().SpecialPassengerMissionTotalReward = specialEventState().OpenWorldEventsCoinEarned =
        total(kind_, starCount, healthLost());
    return specialEventState().SpecialPassengerMissionTotalReward;
}

// The type and the id are simply joined: "RANGER" and 4 give "RANGER4". The type's spelling is
// part of the saved key, so renaming a type makes its played missions count as unplayed.
SavedAt<int> zooMissionPlayedKey(const std::string& passengerType, int eventId) {
    return SavedAt<int>{passengerType + std::to_string(eventId)};
}

// Event 12 at level 1 gives "zoojobscharcters121". There is no separator between the numbers,
// which stays unambiguous as long as the level is always 1. The spelling belongs to the saved
// data: altering it loses each mission's place in its passenger list.
SavedAt<int> zooMissionPassengerKey(int eventId, int levelNo) {
    return SavedAt<int>{"zoojobscharcters" + std::to_string(eventId) + std::to_string(levelNo)};
}

// Goes round the level's passengers, saving the index it hands out. With three passengers,
// successive calls give 0, 1, 2 and 0 again. Each call moves on by one, so call it once per start
// and read passengerId afterwards.
std::string nextZooPassenger(int eventId, const Level& level) {
    if (level.passengers.empty()) return {};
    const SavedAt<int> saved = zooMissionPassengerKey(eventId, level.levelNo);
    int index = saved.exists() ? saved.get() + 1 : 0;
    // Covers the step past the last passenger and also a saved index left over from a longer list.
    if (index < 0 || index >= std::ssize(level.passengers)) index = 0;
    saved = index;
    return level.passengers[static_cast<std::size_t>(index)];
}

// Starts a mission in a fixed order: refusals first, then the old mission's state is cleared, the
// new kind and ids are set, the manager is registered, the level's details are filled in, and the
// park is loaded last. False means that no state was written here; true means that the load was
// asked for.
bool ZooMissionLoader::LoadEvent(Sub sub, int eventId, int levelNo, const std::string& source) {
    const ZooMissionKind* kind = kindOf(sub);
    const ZooMissionCollection& missions = zooMissions(sub);
    const ZooMissionEventData* event = missions.GetData(eventId);
    const Level* level = kind ? missions.levelToStart(eventId, levelNo) : nullptr;
    // Refused before anything is set, so that nothing acts as if a mission ran.
    if (!event || !level || !LevelDataManager::instance) return false;
    if (!mayStartEvent()) return false;

    // The first start sets both keys; any later start finds the onboarding key and removes the
    // not-yet-shown mark.
    if (kSafariMinimapOnboarding.exists()) {
        kZooFtueNotYetShown.erase();
    } else {
        kSafariMinimapOnboarding = 1;
        kZooFtueNotYetShown = 1;
    }
    specialEventState().CurrentSessionZooSafariFirstPlay = 1;
    // Clears what the previous mission left, as markers and destinations would otherwise carry
    // over into this one.
    safariState().zooPassengerMissionHasExitAnim = false;
    safariState().FirstDestinationReached = false;
    safariState().currentDestinationMarkers.clear();
    safariState().zooPassengerMissionDestinationsLocalisation.clear();
    safariState().zooPassengerMissionDestinations.clear();

    ResetSpecialEventSubType();
    StartSpecialEventKind(levelKind(sub).name);
    // From here on runningZooMissionLevel can find the new mission, as it needs these ids together
    // with the kind started just above.
    specialEventState().currentZooPassngerEventId = eventId;
    specialEventState().CurrentZooPassengerLevelNo = levelNo;

    auto result = std::make_shared<ZooMissionResult>(*kind);
    // The manager's type is fixed at compile time by the sub-type, hence the two branches. The
    // kind check above lets only jobs and tours through, so the else branch means tours; a new row
    // in kKinds needs its own branch here.
    if (sub == Sub::SAFARI_JOB) {
        safariState().zooMissionEventManager =
            std::make_shared<ZooMissionEventManager<Sub::SAFARI_JOB>>(*event, result);
        EventRegisterManager<ZooMissionEventManager<Sub::SAFARI_JOB>, ZooMissionEventData>::instance().RegisterEvent(
            safariState().zooMissionEventManager);
    } else {
        safariState().zooMissionEventManager =
            std::make_shared<ZooMissionEventManager<Sub::SAFARI_TOURS>>(*event, result);
        EventRegisterManager<ZooMissionEventManager<Sub::SAFARI_TOURS>, ZooMissionEventData>::instance().RegisterEvent(
            safariState().zooMissionEventManager);
    }

    specialEventState().passengerType = safariState().zooPassengerType = kind->passengerTypeName(level->passengerType);
    specialEventState().passengerId = nextZooPassenger(eventId, *level);
    safariState().ZooPassengerMissionStartPoint = level->startPoint;
    safariState().zooPassengerMissionHasExitAnim = level->hasExitAnimation;
    safariState().destinatioName = specialEventState().destinationForSpecialPassengerLevel = level->destinationIconName;
    specialEventState().sceneToLoadForSpecialPassengerLevel = level->levelName;
    // Reported over a level's screens only, and not by a revive's replay.
    const SpecialEventRevivePanel* revive = SpecialEventRevivePanel::instance.get();
    if (UIManager::ui && (!revive || !revive->panel || !revive->panel->activeInHierarchy()))
        reportStart(*kind, *level, source);
    safariState().zooPassengerMissionDestinations = level->destinations;
    safariState().zooPassengerMissionDestinationsLocalisation = level->destinationlocalisation;
    specialEventState().CarToLoad = level->carToLoad;
    // Comes last, so that the start point, destinations, car and passenger are in place before the
    // park begins to load.
    LevelDataManager::instance->LoadSafari(source, LightMode::Day);
    return true;
}

} // namespace kb
