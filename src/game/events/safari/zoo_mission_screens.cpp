/*
 * Covers what surrounds a zoo mission: choosing it, offering it, showing its stops, and repairing,
 * replaying or reporting it at the end. A passenger type is drawn, a mission of that type is
 * picked, and the intro keeps that choice until Play hands it to the loader or Later sends the
 * player back. The toast and hint are driven by the mission's flow and created from a template
 * when first needed. The end functions look up what is running at the moment they are called, so
 * most send nothing when no fitting event runs. Safari bus parking shares several of these
 * reports, with its clock in place of a passenger.
 */
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/safari_map_flow.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/ad_placements.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/safari/safari_state.hpp"
#include "game/events/safari/zoo_mission_flow.hpp"
#include "game/events/safari/zoo_missions.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/minimap/minimap_tutorial.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/tween/tween.hpp"

#include <algorithm>
#include <cctype>
#include <map>

namespace kb {

using namespace ZivGameConstants;
using Sub = SPECIAL_EVENT_SUB_TYPE;
using Level = ZooMissionEventData::Level;

namespace {

/// How far below its place the toast's card rises from, and how long it takes.
constexpr float kToastRise = 266;
constexpr float kToastSlideSeconds = 0.5f;

// One generator, built on first use, serves both jobs and tours, so a draw for one kind also moves
// the sequence for the other.
Random& draws() {
    static Random random(11);
    return random;
}

/// The types still to be drawn, by kind.
std::map<Sub, std::vector<std::string>>& bags() {
    // Kept in memory and not saved: after a restart the bags are empty and get refilled at the
    // first draw.
    static std::map<Sub, std::vector<std::string>> left;
    return left;
}

// Returns a reference so that ShowIntro can write through it. Any kind other than a job uses the
// tour's entry.
std::string& lastShown(Sub sub) {
    return sub == Sub::SAFARI_JOB ? safariState().lastJobsPassengerIntroShown
                                  : safariState().lastTourPassengerIntroShown;
}

// For these two sources, report and Play do not use the name itself but build one with
// eventIconSource.
bool isEventListSource(const std::string& source) { return source == "ow_eventlist" || source == "safari_eventlist"; }

bool isEventIconMarker() {
    return specialEventState().MarkerSource == "special_event_in_game_button" ||
           specialEventState().MarkerSource == "ingame_special_event_list_popup";
}

// Names the event under way, or the chapter if there is none: in a chapter called "City" with no
// event running it gives "city_event_icon".
std::string eventIconSource() {
    return (IsAnyOfTheSpecialEventRunning() ? std::string(runningKind().analytics.levelType)
                                            : toLower(GetCurrentChapterName())) +
           "_event_icon";
}

GameManager* runningLevel() { return GameManager::gameManager.get(); }

/// The next buttons' interstitials of the park's events: the combo event's own placements, and the buttons named.
struct NextInterstitial {
    Sub sub;
    // The two combo placements apply when the event type is CUSTOM_SAFARI_EVENT. Otherwise the
    // placements come from the running kind's own ads, so they are not repeated in this table.
    const char* comboRevive;
    const char* comboEndScreen;
    const char* reviveButton;
    const char* endScreenButton;
};
// A kind without a row here gets no interstitial on Next, so a new park event has to be added to
// the table.
constexpr NextInterstitial kNextInterstitials[] = {
    {Sub::SAFARI_JOB, "int_safjob_PAE_revive", "int_safjob_PAE_endscrn", "revive_next_jobs", "safari_job_endscr_next"},
    {Sub::SAFARI_TOURS, "int_saftour_PAE_revive", "int_saftour_PAE_endscrn", "revive_next_tours",
     "safari_tour_endscr_next"},
    {Sub::SAFARI_BUS_PARKING, "int_safbusparking_PAE_revive", "int_safbusparking_PAE_endscrn", "revive_next_busparking",
     "safari_busparking_endscr_next"},
};

// Needs the component, its panel object and every parent to be active: the component can exist
// while its panel is hidden.
bool isReviveUp() {
    const SpecialEventRevivePanel* panel = SpecialEventRevivePanel::instance.get();
    return panel && panel->panel && panel->panel->activeInHierarchy();
}

/// The parameters that the mission's win and revive reports share.
AnalyticsEvent& missionParameters(AnalyticsEvent& event, const ZooMissionKind& kind, const Level* level,
                                  const std::string& buttonName, const char* suffix) {
    // A null level is allowed and gives number 0 and empty names. A level that is passed in must
    // have at least one destination, because the first is read without a check.
    event.comboTag().comboStars().chapter().add("level_no", level ? level->levelNo : 0);
    // An empty name means the screen has just appeared: no button is added and the action is
    // "shown". With "next_level" and the suffix "_jobs", the button is "next_level_jobs" and the
    // action "tap".
    event.addIf(!buttonName.empty(), "button_name", buttonName + suffix)
        .action(buttonName.empty() ? "shown" : "tap")
        .add("closing_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
        .add("closing_bps_balance", ScoreManager::GetRBPBalance())
        .add("item_name", CurrentCar.get())
        .add("event_level_type", kind.levelType)
        .add("destination", level ? level->destinations.front() : std::string())
        .add("gameplay", "event")
        .add("count_earn_coins", 500)
        .add("level_name", level ? level->levelName : std::string())
        .add("passenger_type", level ? kind.passengerTypeName(level->passengerType) : std::string());
    return event;
}

// Sends nothing unless a job or a tour is running, so it can be called from screens that other
// events share.
void reportMissionScreen(const char* name, const std::string& buttonName) {
    const ZooMissionKind* kind = runningZooMission();
    if (!kind) return;
    AnalyticsEvent event(name);
    const char* suffix = kind->sub == Sub::SAFARI_JOB ? "_jobs" : "_tours";
    missionParameters(event, *kind, runningZooMissionLevel(), buttonName, suffix).send();
}

/// Every life back at the last save point, 1 s out of harm's way, the panel gone.
void reviveMission() {
    UIManager* hud = UIManager::ui.get();
    GameManager* level = runningLevel();
    // Tested before anything is changed, so a missing hud or level does not leave the revive half
    // done.
    if (!hud || !level) return;
    gameOverByPedestrian = false;
    hud->restoreDriving(true);
    if (SpecialEventRevivePanel* panel = SpecialEventRevivePanel::instance.get()) setActiveIfAny(panel->panel, false);
}

/// What the reports of a repair or a way out on the park name of the level: a job's or a tour's, or a safari
/// bus-parking level's, whose clock they give in place of a destination and a passenger.
struct ReportedLevel {
    const char* placement = "";
    const char* levelType = "";
    int levelNo = 0;
    std::string levelName;
    std::string destination;
    std::string passengerType;
    // Switches the helpers below between their two forms: true gives the clock, false the
    // destination and the passenger.
    bool timed = false;
    /// A tour's repair names its destination before the park.
    bool destinationFirst = false;
};

// Tries a job or a tour first, then safari bus parking. An empty result means neither is running,
// and the callers then send nothing.
std::optional<ReportedLevel> reportedLevel() {
    if (const ZooMissionKind* kind = runningZooMission()) {
        const Level* level = runningZooMissionLevel();
        // The event can be running without its level being found; the report is still sent, with
        // number 0 and empty names.
        return ReportedLevel{.placement = kind->revivePlacement,
                             .levelType = kind->levelType,
                             .levelNo = level ? level->levelNo : 0,
                             .levelName = level ? level->levelName : std::string(),
                             .destination = level ? level->destinations.front() : std::string(),
                             .passengerType = level ? kind->passengerTypeName(level->passengerType) : std::string(),
                             .destinationFirst = kind->sub == Sub::SAFARI_TOURS};
    }
    if (runningKind().event != Sub::SAFARI_BUS_PARKING) return std::nullopt;
    const SafariBusParkingEventData::Level* level = SafariBusParkingEventLoader::runningLevel();
    // The passenger type stays empty here, and the passenger helper leaves it out because the
    // level is timed.
    return ReportedLevel{.placement = PlacementId_safari_busparking_fix_now_lose,
                         .levelType = "safari_bus_parking",
                         .levelNo = level ? level->levelNo : 0,
                         .levelName = level ? level->levelName : std::string(),
                         .destination =
                             level && !level->destinations.empty() ? level->destinations.front() : std::string(),
                         .timed = true};
}

// Returns the same event it was given, so callers can go on chaining; the additions land in the
// caller's object.
AnalyticsEvent& balancesAndCar(AnalyticsEvent& event) {
    return event.add("closing_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
        .add("closing_bps_balance", ScoreManager::GetRBPBalance())
        .add("item_name", CurrentCar.get());
}

// The time is looked up by the current event id, so this is meant for a running safari bus-parking
// level.
AnalyticsEvent& clock(AnalyticsEvent& event) {
    return event.add("time_bonus", Safari_Bus_Parkg_Timer_Bonus.get())
        .add("time",
             SafariBusParkingEventLoader::ReturnLevelTimeForBusParking(specialEventState().currentZooPassngerEventId));
}

/// Where the level ends up, and that it was an event's: its clock instead for safari bus parking.
AnalyticsEvent& whereTo(AnalyticsEvent& event, const ReportedLevel& level) {
    if (level.timed) return clock(event).add("gameplay", "event");
    return event.add("destination", level.destination).add("gameplay", "event");
}

AnalyticsEvent& passenger(AnalyticsEvent& event, const ReportedLevel& level) {
    return event.addIf(!level.timed, "passenger_type", level.passengerType);
}

/// A repair on the park, by video or with the pass: the tap on the revive, what was unlocked, and for a video the
/// attempt.
void reportRepair(const std::string& action, bool byVideo, AdsType shown) {
    // Copies the level's data once, so that all the reports below describe the same level.
    const std::optional<ReportedLevel> found = reportedLevel();
    if (!found) return;
    const ReportedLevel& level = *found;

    // Sends up to three events in a fixed order: the tap on the revive popup, the unlock, and, for
    // a video, the attempt. Their parameters are added in different orders, which is why they are
    // written out one by one.
    AnalyticsEvent revive("display_revive_popup");
    revive.comboTag()
        .chapter()
        .button("fix_now")
        .action("tap")
        .add("end_reason", "lose_by_health")
        .add("type", level.placement)
        .add("level_no", level.levelNo);
    balancesAndCar(revive).add("event_level_type", level.levelType);
    whereTo(revive, level).add("level_name", level.levelName);
    passenger(revive, level).send();

    AnalyticsEvent unlock("unlock_item");
    if (byVideo) {
        // Counts the ad by what was actually shown: an interstitial video under its own name,
        // anything else as a rewarded video.
        unlock.add(shown == AdsType::intertitial_video ? "count_interstitials_ads" : "count_rv", 1).action(action);
    }
    unlock.source("revive_safari").comboTag().add("type", level.placement).add("level_no", level.levelNo);
    balancesAndCar(unlock).add("event_level_type", level.levelType);
    // The same parameters in either case; only the place of the content name changes, before the
    // destination for jobs and bus parking, after it for tours.
    if (level.destinationFirst) {
        whereTo(unlock, level).add("content_name", "safari");
    } else {
        whereTo(unlock.add("content_name", "safari"), level);
    }
    // With the pass, safari bus parking names the way before the level, the missions after it.
    unlock.addIf(!byVideo && level.timed, "action", action)
        .add("level_name", level.levelName)
        .addIf(!byVideo && !level.timed, "action", action);
    passenger(unlock, level).send();
    // With the pass no video was attempted, so two events are enough.
    if (!byVideo) return;

    AnalyticsEvent attempt("unlock_item_attempt");
    attempt.action(action).add("type", level.placement).add("level_no", level.levelNo).add("content_name", "safari");
    balancesAndCar(attempt).add("event_level_type", level.levelType);
    // Unlike whereTo, the attempt of a timed level carries the clock and its destination as well.
    if (level.timed) clock(attempt);
    attempt.add("destination", level.destination).add("gameplay", "event").add("level_name", level.levelName);
    passenger(attempt, level).comboTag().source("revive_safari").send();
}

/// The free drive's repair on the park: the minimap's destination, while it was the way to an animal.
AnalyticsEvent& animalVisit(AnalyticsEvent& event) {
    const links::MinimapChoice choice = links::minimapChoice();
    // Adds nothing when no minimap icon was pressed, so an ordinary free-drive repair carries no
    // destination from it.
    if (!choice.isIconPressed) return event;
    return event.add("destination", choice.destination).add("event_level_type", "minimap");
}

// The counterpart of reportRepair for driving in the park without a mission: there is no level to
// name, so the car and the placement identify the repair.
void reportFreeDriveRepair(const char* placement, const std::string& action, AdsType shown) {
    const std::string car = toLower(CurrentCar.get());
    AnalyticsEvent attempt("unlock_item_attempt");
    animalVisit(attempt).comboTag().chapter().button("fix_now").add("car_name", car);
    // The action is added for the two known video types; any other type is reported without it.
    attempt.addIf(shown == AdsType::rewarded_video || shown == AdsType::intertitial_video, "action", action)
        .add("type", placement)
        .add("event_level_type", placement)
        .source("revive_safari")
        .send();
    AnalyticsEvent unlock("unlock_item");
    unlock.comboTag().add(shown == AdsType::intertitial_video ? "count_interstitials_ads" : "count_rv", 1);
    animalVisit(unlock).chapter().button("fix_now");
    unlock.addIf(shown == AdsType::rewarded_video || shown == AdsType::intertitial_video, "action", action)
        .add("event_level_type", placement)
        .add("type", placement)
        .add("car_name", car)
        .source("revive_safari")
        .send();
}

} // namespace

// The toast and the hint.

ZooMissionHud* ZooMissionHud::get() {
    // Creates the hud on first use and returns the existing one afterwards. If the template is
    // missing the result is null, so callers check it.
    if (!instance && Template::find(kTemplate)) placeUnderHudScreens(Template::load(kTemplate).instantiate());
    return instance.get();
}

void ZooMissionHud::showToast(const std::string& nameKey) {
    setActiveIfAny(destinationReachedToast, true);
    if (ui::Element* card = toastCard ? toastCard->get<ui::Element>() : nullptr) {
        // The card's place is remembered once. hideToast leaves the card 266 below it, so reading
        // the position at each showing would make the toast sink by 266 every time.
        if (!toastHome_) toastHome_ = card->anchoredPosition();
        card->setAnchoredPosition(*toastHome_ - Vec2(0, kToastRise));
        // Starts from 266 below the remembered place and ends exactly on it, whatever position an
        // earlier slide left behind.
        tween::moveAnchored(*card, *toastHome_, kToastSlideSeconds).ease(Ease::OutQuart);
    }
    setActiveIfAny(reachedDestination, true);
    setActiveIfAny(nextDestination, false);
    // Hidden again in case an earlier stop left it showing; showNextDestination brings it back
    // when the player may go on.
    setActiveIfAny(continueButton, false);
    if (destinationName) destinationName->setKey(nameKey);
    AnalyticsEvent("display_destination_toast")
        .comboTag()
        .chapter()
        .add("destination", nameKey)
        .add("event_level_type", runningKind().analytics.levelType)
        .send();
}

// Swaps the contents of the toast that is already up, without moving its card or sending another
// report.
void ZooMissionHud::showNextDestination() {
    setActiveIfAny(reachedDestination, false);
    setActiveIfAny(nextDestination, true);
    setActiveIfAny(continueButton, true);
}

void ZooMissionHud::hideToast() {
    // If the toast was never shown there is no remembered place, and the card is left where it
    // stands.
    if (ui::Element* card = toastCard ? toastCard->get<ui::Element>() : nullptr; card && toastHome_) {
        // Ends a slide that may still be running; otherwise it would go on pulling the card up
        // after it has been lowered.
        tween::killAll(*card);
        card->setAnchoredPosition(*toastHome_ - Vec2(0, kToastRise));
    }
    setActiveIfAny(destinationReachedToast, false);
    setActiveIfAny(continueButton, false);
}

void ZooMissionHud::show360Hint(bool show) { setActiveIfAny(zooSafari360Ftue, show); }

void Disable360Ftue::onEnable() {
    constexpr float kSwell = 0.1f;
    // Every time the hint is enabled it swells once and starts its own countdown, so it also
    // disappears if no one hides it.
    tween::punch(object(), kSwell, kSeconds);
    // The component is passed as an argument because the routine keeps its parameters, while
    // captures would vanish with the temporary lambda. It is checked after the wait, as the
    // component may be gone by then.
    run([](Ref<Disable360Ftue> self) -> Routine {
        co_await seconds(kSeconds);
        if (self) self->Disable360FtueFromAnim();
    }(this));
}

void Disable360Ftue::Disable360FtueFromAnim() {
    object().setActive(false);
    // The next step of the minimap tutorial waits for this hint to finish, so it is enabled as the
    // hint goes. Without a tutorial the hint just disappears.
    if (MinimapTutorialManager* steps = MinimapTutorialManager::instance.get()) steps->EnableSecondAnimalFTUE(true);
}

// The choice of the next mission.

std::string drawZooPassengerType(const ZooMissionKind& kind) {
    // Draws without putting back: with three types, three draws give each type once, and the
    // fourth refills the bag. A type can still come twice in a row, as the last of one round and
    // the first of the next.
    std::vector<std::string>& bag = bags()[kind.sub];
    if (bag.empty()) bag.assign(kind.passengerTypes.begin(), kind.passengerTypes.end());
    // The upper bound must be exclusive, since a draw equal to the size would point past the last
    // entry. The kind also needs at least one passenger type.
    const auto drawn = bag.begin() + draws().range(0, static_cast<int>(bag.size()));
    // Copied before the erase, which makes the iterator invalid.
    std::string type = *drawn;
    bag.erase(drawn);
    return type;
}

int pickZooMission(const ZooMissionKind& kind) { return pickZooMissionOfType(kind, drawZooPassengerType(kind)); }

// An event belongs to the type of its first level's passenger; events without a first level are
// passed over. The search follows the order of the data, so missions of a type are offered in that
// order.
int pickZooMissionOfType(const ZooMissionKind& kind, const std::string& type) {
    std::vector<int> ofType;
    for (const ZooMissionEventData& event : zooMissions(kind.sub).LevelsData())
        if (const Level* first = event.GetSpecialEventIndex(1);
            first && kind.passengerTypeName(first->passengerType) == type)
            ofType.push_back(event.eventId);
    // 0 says that the kind has no mission for this type.
    if (ofType.empty()) return 0;
    for (const int id : ofType) {
        const SavedAt<int> played = zooMissionPlayedKey(type, id);
        // The presence of the key is what counts, not its value.
        if (played.exists()) continue;
        // Marked when it is offered, not when it is finished, so a mission turned down with Later
        // is also passed over next time. The assignment writes to the saved value, which is why it
        // works on a const object.
        played = 1;
        return id;
    }
    // All of them played: they start again, the first offered without its key.
    for (const int id : ofType) zooMissionPlayedKey(type, id).erase();
    return ofType.front();
}

// The intro.

void ZooMissionIntro::onAwake() {
    instance = this;
    // The back key acts as Later, and only while the panel is visible; a hidden intro does not
    // take the key.
    ZivBackButtonHelper::closes(
        BackLayer::EventIntro, *this, [this] { return panel && panel->activeInHierarchy(); }, [this] { Later(); });
}

void ZooMissionIntro::onDestroy() {
    // A newer intro may already have registered itself, and its entry must survive the end of this
    // one.
    if (instance.get() == this) instance = {};
}

bool ZooMissionIntro::isShowing() { return instance && instance->panel && instance->panel->activeInHierarchy(); }

// Each call picks a mission and thereby marks it as offered, even if the intro then fails to open.
void ZooMissionIntro::ShowRandom(Sub sub, const std::string& source) {
    const ZooMissionKind* kind = zooMissionKind(sub);
    if (!kind) return Log::warn("There is no zoo mission of that kind to offer");
    ShowIntro(sub, pickZooMission(*kind), source);
}

bool ZooMissionIntro::open(Sub sub, const std::string& source) {
    // In the park the intro opens at once and the answer is whether it is visible. Elsewhere the
    // park must be loaded first, and the answer comes from that request instead.
    if (gameMode == GameMode::Safari && runningLevel()) {
        ShowRandom(sub, source);
        return isShowing();
    }
    return loadTheParkFor(sub, source);
}

void ZooMissionIntro::ShowIntro(Sub sub, int eventId, const std::string& source) {
    const ZooMissionKind* kind = zooMissionKind(sub);
    // Looked up before anything is created or changed, so an unknown kind or event leaves the
    // screen and the shared state untouched.
    const Level* level = kind ? zooMissionLevel(sub, eventId, 1) : nullptr;
    if (!level) return;
    // Built on first use and then reused; later openings just fill in the new mission.
    if (!instance) placeAmongHudScreens(Template::load(kTemplate).instantiate());
    ZooMissionIntro* intro = instance.get();
    if (!intro) return;
    // Each opening replaces the mission that Play starts.
    intro->sub_ = sub;
    // Play and report read these fields rather than taking arguments, so they have to be set
    // before the panel opens.
    intro->eventId_ = eventId;
    intro->source_ = source;
    safariState().zooPassengereventIdGoingToload = eventId;
    safariState().zooPassengereventIdGoingToloadSource = source;
    // Has to be written before the passenger's text is set, which reads it back to build its key.
    lastShown(sub) = kind->passengerTypeName(level->passengerType);
    if (intro->title) intro->title->setKey(kind->introTitle);
    if (intro->destinationText) intro->destinationText->setKey(level->eventDestinationLocalisation);
    if (intro->descriptionText) intro->descriptionText->setKey(level->eventDescriptionLocalisation);
    if (intro->passengerText) intro->passengerText->setKey("Safari.Passenger." + lastShown(sub));
    // Shows the last entry of the kind's rewards as the amount that can be earned.
    if (intro->earnUpTo) intro->earnUpTo->setNumber(kind->rewards->back());
    if (intro->carToLoad) {
        // The level's own picture is used if it names one. Otherwise the path is built from the
        // car: "Bus" gives "CarsImage/Bus_Image".
        const std::string picture =
            level->carToLoadImage.empty() ? "CarsImage/" + level->carToLoad + "_Image" : level->carToLoadImage;
        intro->carToLoad->sprite = Resources::find<Texture>(picture);
    }
    if (GameManager* running = runningLevel(); running && running->myCar)
        running->myCar->ToggleVehicleAudio(false, false);
    // Holds the ad break timer while the player is reading the intro.
    links::pauseAdBreakTimer(true);
    setActiveIfAny(intro->panel, true);
    // Comes last, when the fields and the panel are ready, because report looks the mission up
    // through those fields.
    intro->report("shown", "");
}

void ZooMissionIntro::report(const std::string& action, const std::string& buttonName) const {
    const ZooMissionKind* kind = zooMissionKind(sub_);
    const Level* level = kind ? zooMissionLevel(sub_, eventId_, 1) : nullptr;
    if (!level) return;
    // Settles the source in three ways: an event list is reported as the event icon, an in-game
    // event button likewise, and anything else, including "auto", under the name the intro was
    // opened with.
    std::string sourceType = source_;
    if (isEventListSource(source_)) {
        sourceType = eventIconSource();
        // Although the method is const, it updates the shared source here, and the report below
        // and later ones read it. An empty marker source leaves the earlier value standing.
        if (!specialEventState().MarkerSource.empty())
            specialEventState().zoosafarisource = specialEventState().MarkerSource;
    } else if (isEventIconMarker() || specialEventState().MarkerSource == "auto") {
        specialEventState().zoosafarisource = specialEventState().MarkerSource;
        if (specialEventState().MarkerSource != "auto") sourceType = eventIconSource();
    }
    AnalyticsEvent intro("display_level_intro");
    // An intro served for a run sends the run's report in place of the usual one, never both.
    if (IntroHosts::serving()) {
        // Served for a run, the intro reports the run's row; its Play reports here too, before the start.
        beginParkIntroRunReport(intro, kind->levelType, eventId_, action == "shown" ? std::string() : buttonName,
                                kind->runPlayNamesSourceType);
        intro.add("passenger_type", kind->passengerTypeName(level->passengerType))
            .add("item_name", level->carToLoad)
            .add("level_name", level->levelName)
            .send();
        return;
    }
    // The source is the stored one if there is one, otherwise the current marker source. As the
    // lines above may have just stored it, this must come after them.
    intro.comboTag()
        .chapter()
        .add("level_name", level->levelName)
        .add("level_no", level->levelNo)
        .add("event_level_type", kind->levelType)
        .action(action)
        .button(buttonName)
        .add("source_type", sourceType)
        .source(IntroHosts::reportSource(specialEventState().zoosafarisource.empty()
                                             ? specialEventState().MarkerSource
                                             : specialEventState().zoosafarisource))
        .add("destination", level->destinations.front())
        .add("passenger_type", kind->passengerTypeName(level->passengerType))
        .add("item_name", level->carToLoad)
        .send();
}

void ZooMissionIntro::Play() {
    // Without a connection the mission does not start and the intro stays open beneath the popup,
    // so the player can try again. Owners of the pass are let through offline.
    if (!isInternetAvailable() && !AllAccessPassOwned) {
        setActiveIfAny(noInternetPopup, true);
        return;
    }
    std::string source = source_;
    if (isEventListSource(source) || source == "auto") {
        // Both the local source and the global one are replaced, because the end-of-drive report
        // reads the global and the loader gets the local.
        source = startLevelSource = eventIconSource();
        specialEventState().zoosafarisource = specialEventState().MarkerSource;
        // Taken from an event list, the mission ends the drive under way, as far as the reports go.
        const ZooMissionKind* kind = zooMissionKind(sub_);
        // From the pause screen the reason is the marker source; otherwise it is the kind's own
        // text, or empty for an unknown kind.
        const std::string reason = SceneManager::isLoaded("Pause") ? specialEventState().MarkerSource
                                                                   : std::string(kind ? kind->playNowEndReason : "");
        ZivFirebaseEventsManager::LogBreakableEvent();
        ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(reason);
        // Closes the old drive in the reports before LoadEvent begins the new mission; the other
        // way round, the end would be counted against the new one.
        ZivFirebaseEventsManager::EndLevel(startLevelSource, {}, reason);
    }
    // The intro the park was loaded for has been answered, so the request is withdrawn. Otherwise
    // a later Later would take the player out of the park. A request for another kind is kept.
    if (specialEventState().EVENT_TO_LOAD_AFTER_MAP_LOAD == sub_)
        specialEventState().EVENT_TO_LOAD_AFTER_MAP_LOAD = Sub::NONE;
    setActiveIfAny(panel, false);
    // A run's level is reported by its intro; the park's own, by the mission that starts.
    if (IntroHosts::serving()) report("tap", "lets_go");
    // Set before the load; the placements and reports later tell a combo event from an ordinary
    // one by this type.
    specialEventState().sPECIAL_EVENT_TYPE = IntroHosts::typeToPlay(SPECIAL_EVENT_TYPE::SAFARI_EVENT);
    // Starts the mission the intro last showed, at its first level, which is also the one that
    // ShowIntro and report looked up.
    ZooMissionLoader::LoadEvent(sub_, eventId_, 1, source);
}

// Works through the possible origins in order and stops at the first that fits: a run, a park
// loaded for this intro, a mission's end screen, and finally the park itself.
void ZooMissionIntro::Later() {
    setActiveIfAny(panel, false);
    report("tap", "later");
    // A run that served the intro decides for itself what follows, so nothing below applies then.
    if (IntroHosts::takeLater()) return;
    if (specialEventState().EVENT_TO_LOAD_AFTER_MAP_LOAD == sub_) {
        // The park was loaded for this intro: back where the player asked for it.
        const GameMode from = specialEventState().SAFARI_EVENT_LOADED_FROM;
        // The origin was copied just above because both values are cleared before the scene
        // changes; left in place, they would affect the next intro.
        specialEventState().SAFARI_EVENT_LOADED_FROM = GameMode::GAME_MODE_NONE;
        specialEventState().EVENT_TO_LOAD_AFTER_MAP_LOAD = Sub::NONE;
        // A player who came from free driving goes back to it; from anywhere else the chapter
        // choice opens.
        if (from == GameMode::FREE_DRIVE) {
            if (UIManager* hud = UIManager::ui.get()) hud->StartFreeModeScene(FreeDriveStart::lightMode());
        } else {
            gameState = GameStates::CHAPTER_SELECT;
            SceneManager::load("ChapterSelect");
        }
        return;
    }
    // Over a mission's end, the intro's Later leaves the park's mission for the park itself.
    if (SpecialEventInterimScreen::IsActive() || RevivePopup::IsActive()) {
        if (UIManager* hud = UIManager::ui.get()) hud->BackToOPenWorld("splevent_win");
        return;
    }
    if (safariState().isZooPassengerFromMarker) safariState().isZooPassengerFromMarker = false;
    RejectBusParkingEvent();
}

// The ends.

bool ZooMissionEnd::PlayZooPassengerMissionAgain(const std::string& source) {
    const Sub sub = runningKind().event;
    if (zooMissionKind(sub))
        return ZooMissionLoader::LoadEvent(sub, specialEventState().currentZooPassngerEventId, 1, source);
    if (sub == Sub::SAFARI_BUS_PARKING)
        return SafariBusParkingEventLoader::LoadEvent(specialEventState().currentZooPassngerEventId, 1, source);
    // Neither a zoo mission nor safari bus parking: goOnward turns this answer into staying on the
    // screen.
    return false;
}

void ZooMissionEnd::ReviveTheVehicleZooSafariPassengerMission() {
    const ZooMissionKind* kind = runningZooMission();
    if (!kind) return;
    // A combo event uses a placement of its own for the repair video, separate from the mission's
    // usual one.
    const bool combo = specialEventState().sPECIAL_EVENT_TYPE == SPECIAL_EVENT_TYPE::CUSTOM_SAFARI_EVENT;
    repairByVideo(combo ? kind->comboRevivePlacement : kind->revivePlacement,
                  [](const std::string& action, AdsType shown) {
                      // The car is repaired before the reports are sent, and both happen in the
                      // callback, not when the button is pressed.
                      reviveMission();
                      reportRepair(action, true, shown);
                  });
}

void ZooMissionEnd::ReviveTheVehicleZooSafariPassengerMissionWithoutAds() {
    reviveMission();
    // The ad type has no effect here: reportRepair reads it only when the repair came from a
    // video.
    reportRepair("all_access_pass", false, AdsType::rewarded_video);
}

void ZooMissionEnd::reportSafariRepair(const std::string& action, bool byVideo, AdsType shown) {
    reportRepair(action, byVideo, shown);
}

void ZooMissionEnd::ReviveTheVehicleZooSafari() {
    // On the way to an animal chosen on the map, the animal visit's own placement.
    const char* placement = links::minimapChoice().isIconPressed ? PlacementId_revive_minimap_wldlf_safari
                                                                 : PlacementId_revive_wildlife_safari;
    AnalyticsEvent tap("display_revive_popup");
    // Sent at the tap, before the video, so it also counts players who do not finish it.
    animalVisit(tap).comboTag().chapter().button("fix_now").action("tap").add("end_reason", "lose_by_health").send();
    // The placement is captured rather than worked out again, so the report names the one the
    // video was requested with even if the map's choice has changed since.
    repairByVideo(placement, [placement](const std::string& action, AdsType shown) {
        UIManager* hud = UIManager::ui.get();
        // Looked up afresh when the video is over, as the hud or the level may have gone in the
        // meantime.
        if (!hud || !runningLevel()) return;
        // Every life back where the car stands, with no time out of harm's way.
        links::resumeFromPause();
        links::rearmAdBreakTimer();
        // False means no protected second after the repair, whereas a mission's revive passes
        // true.
        hud->restoreDriving(false);
        if (runningLevel()->myCar) runningLevel()->myCar->StartVehicle();
        reportFreeDriveRepair(placement, action, shown);
    });
}

void ZooMissionEnd::reportSafariInfo(const std::string& action) {
    // Covers jobs, tours and safari bus parking; with none of them running, nothing is reported.
    const std::optional<ReportedLevel> found = reportedLevel();
    if (!found) return;
    const ReportedLevel& level = *found;
    AnalyticsEvent event("display_info_how_to_earn_stars");
    event.comboTag().chapter().add("level_no", level.levelNo);
    balancesAndCar(event).add("event_level_type", level.levelType);
    whereTo(event, level);
    // Safari bus parking names the action before its level, the missions after it.
    event.addIf(level.timed, "action", action).add("level_name", level.levelName).addIf(!level.timed, "action", action);
    passenger(event, level).send();
}

void ZooMissionEnd::DisplayLevelWinScreenFirebaseEventForSafari(const std::string& buttonName) {
    const std::optional<ReportedLevel> found = reportedLevel();
    if (!found) return;
    const ReportedLevel& level = *found;
    // The name of the event follows from the screen that is up: the interim screen means a win,
    // anything else counts as the revive popup.
    const bool won = SpecialEventInterimScreen::IsActive();
    // A name of nothing but spaces counts as no button, and so does an empty one, for which all_of
    // is true. The cast is needed because isspace must not be given a negative char.
    const bool blank =
        std::ranges::all_of(buttonName, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    AnalyticsEvent event(won ? "display_level_win_screen" : "display_revive_popup");
    event.comboTag().comboStars().action(blank ? "shown" : "tap").addIf(!blank, "button_name", buttonName);
    event.add("level_no", level.levelNo);
    balancesAndCar(event).add("event_level_type", level.levelType);
    whereTo(event, level).add("level_name", level.levelName);
    passenger(event, level).send();
}

void ZooMissionEnd::ShowIntrestitialForNextJobsTour() {
    const LevelKind& kind = runningKind();
    // The row is found by the running event's kind. Without one the function leaves before
    // touching any ad setting.
    const auto row = std::ranges::find(kNextInterstitials, kind.event, &NextInterstitial::sub);
    if (row == std::end(kNextInterstitials)) return;
    const bool fromRevive = isReviveUp();
    const bool combo = specialEventState().sPECIAL_EVENT_TYPE == SPECIAL_EVENT_TYPE::CUSTOM_SAFARI_EVENT;
    // Two questions give four outcomes: on the revive panel or not, and combo event or not. Combo
    // events take the table's placement, the others the running kind's own.
    ZivAdHelper::InterestitialVideoTypeForEvents =
        fromRevive ? (combo ? row->comboRevive : kind.ads.revive) : (combo ? row->comboEndScreen : kind.ads.endScreen);
    // The revive panel is asked first, so it gives the name if both screens are up.
    if (fromRevive)
        ZivAdHelper::buttonNameForTHisInterestitial = row->reviveButton;
    else if (SpecialEventInterimScreen::IsActive())
        ZivAdHelper::buttonNameForTHisInterestitial = row->endScreenButton;
    // Called last because the placement and the button's name must be in place before the
    // interstitial is checked.
    ZivAdHelper::CheckForInterstitial(ZivAdHelper::InterestitialVideoTypeForEvents);
}

void ZooMissionEnd::DisplayLevelWinScreenZooSafariTriggerEvent(const std::string& buttonName) {
    reportMissionScreen("display_level_win_screen", buttonName);
}

// Also called with an empty name when the panel opens, and with names such as "safari_replay" when
// a button is pressed; reportMissionScreen tells the two apart.
void ZooMissionEnd::DisplayReviveScreenZooSafariTriggerEvent(const std::string& buttonName) {
    reportMissionScreen("display_revive_popup", buttonName);
}

} // namespace kb
