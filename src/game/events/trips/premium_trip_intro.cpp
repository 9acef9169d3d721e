/*
 * Presents one level of a premium ride as an intro popup, reports how the player answers it, and
 * starts or turns down the ride. Each step looks the level up afresh from the event and level
 * numbers that the base class holds. fill() writes the level number and the car's locked state
 * into the shared trips state, where report() and start() read them, so it has to run before both.
 * beforePlay() closes the reports of a free drive under way, and start() then hands over to the
 * loader.
 */
#include "game/events/trips/premium_trip_intro.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/template.hpp"
#include "engine/core/time.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/screens.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/unlocks.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/trips/premium_trip_loader.hpp"
#include "game/events/trips/trip_loader.hpp"
#include "game/events/trips/trip_run.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

// The loader declares these two counters again under the same keys, so a key changed here alone
// would split the count in two.
constexpr Saved<int> kIntrosShown{"nooftimespremiumtripintrodisplayed", 0};
constexpr Saved<int> kRidesStarted{"nooftimespremiumplayed", 0};
constexpr Saved<std::string> kHandShown{"premiumtriphandanim", ""};

using Level = PremiumTripSpecialEventData::PremiumTripSpecialEventLevelData;

const Level* levelOf(int eventId, int levelNo) { return premiumRideLevel(eventId, levelNo); }

// Indexed by the level's distance cast to int, so the order has to follow that enum's and each of
// its values needs an entry.
constexpr const char* kDistanceKeys[] = {"PremiumTrip.Distance.Short", "PremiumTrip.Distance.Medium",
                                         "PremiumTrip.Distance.Long"};

constexpr TripIntroVariant kVariant{.name = "premium ride",
                                    .introsShown = kIntrosShown,
                                    .handShown = kHandShown,
                                    .letsGoButton = "intro_lets_go_ow_premium",
                                    .notInterestedSource = "intro_not_interested_ow_premium",
                                    .rejectedType = "premium"};

/// What the intro's reports say, by where it was opened.
struct ReportRow {
    /// "content_name"; the chapter's when null.
    const char* contentName;
    /// "spl_event_name" of the seasonal or combo event, while one runs.
    bool namesEvent;
    /// The shown report gives the light.
    bool levelOnShown;
};

// One row for each host, in the enum's order, as report() uses the host's value as the index. A
// new host needs a row of its own at the matching place.
constexpr ReportRow kRows[] = {
    {.contentName = nullptr, .namesEvent = true, .levelOnShown = true},
    {.contentName = "freedrive", .namesEvent = false, .levelOnShown = false},
    {.contentName = nullptr, .namesEvent = true, .levelOnShown = false},
};

} // namespace

PremiumTripIntro::PremiumTripIntro() : TripIntroOf(kVariant) {}

bool PremiumTripIntro::hasLevel(int eventId, int levelNo) const { return levelOf(eventId, levelNo) != nullptr; }

// The loader calls this before it opens the next ride's intro; with no revive panel alive it does
// nothing.
void PremiumTripIntro::hideEndPanels() {
    // The trips' win screen leads to their next intro only by way of the map, which it does not outlive.
    if (SpecialEventRevivePanel::instance) setActiveIfAny(SpecialEventRevivePanel::instance->panel, false);
}

// Needs a level that exists, since the lookup is used without a check; hasLevel() answers from the
// same lookup. The widgets are optional, and one that is not bound is passed over.
void PremiumTripIntro::fill() {
    const Level* level = levelOf(eventId_, levelNo_);
    tripsState().PremiumTripEventId = eventId_;
    // start() loads PremiumTripLevelNo, not levelNo_. With isCheatButton set, the number already
    // stored there stays and is the one that start() passes on.
    if (!tripsState().isCheatButton) tripsState().PremiumTripLevelNo = levelNo_;
    // Kept in the shared state because the intro's reports and the loader's start reports read
    // this flag instead of checking the car again.
    tripsState().isPremiumCarstateLocked = !isCarUnlocked(level->carToLoad);
    // The loader gives this name as the button of the start reports, so it has to be set before
    // the ride starts.
    tripsState().premiumLoadButtonName = "intro_lets_go_ow_premium_drive";

    if (premiumTripSpecialeventIntroDescription) {
        const int christmas =
            SavedAt<int>{TripLoader::keyOf("charcter_type_christmas_premium", eventId_, levelNo_)}.get();
        // On a level with a Christmas character, a saved 0 shows the Christmas text, 1 shows the
        // ordinary description, and another value leaves the text as it is. A level without one
        // shows the ordinary description whatever is saved.
        if (level->hasChristmasCharacter && christmas != 1) {
            if (christmas == 0) premiumTripSpecialeventIntroDescription->setKey(level->christmasTextLocalization);
        } else {
            premiumTripSpecialeventIntroDescription->setKey(level->eventDescriptionLocalisation);
        }
    }
    if (premiumTripSpecialeventIntroDestination)
        premiumTripSpecialeventIntroDestination->setKey(level->destinationLocalisation);
    if (distance) distance->setKey(kDistanceKeys[static_cast<int>(level->distance)]);
    if (carName) carName->setText(CarDynamicData::find(level->carToLoad)._DisplayName);
    // The best case: the base for three stars, before the costs of broken rules and damage are
    // taken off, so a ride may pay less than this.
    if (earnUpTo) earnUpTo->setNumber(PremiumTripSpecialEventResult::CalculateBaseReward(3));
    if (premiumCarToLoad) {
        // A level without a picture of its own falls back on the car's name: a car called Jeep
        // would look for "CarsImage/Jeep_Image".
        const std::string picture =
            level->carToLoadImage.empty() ? "CarsImage/" + level->carToLoad + "_Image" : level->carToLoadImage;
        premiumCarToLoad->sprite = Resources::find<Texture>(picture);
    }
    setActiveIfAny(carLocked, tripsState().isPremiumCarstateLocked);
}

// Serves both kinds of report: an empty button name means that the intro was shown, a name means
// that this button was tapped. Unlike fill(), it bears a missing level and then sends nothing.
void PremiumTripIntro::report(const std::string& buttonName) const {
    const Level* level = levelOf(eventId_, levelNo_);
    if (!level) return;
    const ReportRow& row = kRows[static_cast<int>(host_)];
    const bool shown = buttonName.empty();
    const int index = SavedAt<int>{TripLoader::keyOf("premiumtripcharcters", eventId_, levelNo_)}.get();
    // The saved index can lie outside this level's list. With three passengers, 0 to 2 name one; 3
    // or -1 gives an empty name, and addUnlessEmpty() then leaves the field out.
    const bool hasPassenger = index >= 0 && index < std::ssize(level->passengers);
    const std::string passenger = hasPassenger ? level->passengers[index] : std::string();
    AnalyticsEvent intro("display_level_intro");
    TripIntroHosts::begin(intro, row.namesEvent, row.contentName);
    if (shown && row.levelOnShown) intro.add("level", static_cast<int>(FreeDriveStart::lightMode()));
    intro.add("item_name", level->carToLoad)
        .add("item_category", GetCarCategoryForUpsell(level->carToLoad))
        .action(shown ? "shown" : "tap")
        .add("car_state", tripsState().isPremiumCarstateLocked ? "locked" : "unlocked")
        .add("event_level_type", "ow_premium_trip")
        .add("count_session_gameplay", kRidesStarted.get())
        .add("count_session_openworld", FreeDriveCount.get())
        .add("destination", level->destination);
    // The intro names the passenger after the place; the buttons before the level.
    if (shown) intro.addUnlessEmpty("charcter_id", passenger);
    intro.add("level_name", level->sceneToLoad).add("level_no", level->levelNo);
    // When shown, the button is the one that led to the intro, and only a counted intro names it.
    // For a tap it is the button pressed, counted or not.
    if (shown && counted()) intro.button(specialEventState().loadEventButtonName);
    if (!shown) intro.button(buttonName).addUnlessEmpty("charcter_id", passenger);
    if (counted()) intro.add("counter", kIntrosShown.get()).add("source_type", specialEventState().MarkerSource);
    // A counted intro reports the shared start source, which the loader's reports use as well; the
    // others report the source they were opened with.
    intro.source(IntroHosts::reportSource(counted() ? startLevelSource : source_)).send();
}

// Acts only when a level is in play and the intro came from one of these three sources. From
// elsewhere, such as a marker, it returns and leaves the source and the reports alone.
void PremiumTripIntro::beforePlay() {
    GameManager* level = GameManager::gameManager.get();
    const bool fromMenu = specialEventState().MarkerSource == "special_event_in_game_button" ||
                          specialEventState().MarkerSource == "ingame_special_event_list_popup" ||
                          specialEventState().MarkerSource == "auto";
    if (!level || level->currentGameState != GameManager::AllGameStates::INGAME || !fromMenu) return;
    // Opened by "auto", the intro keeps the source it has. Otherwise a running special event gives
    // its level type as it stands, and without one the chapter is put in lower case: a chapter
    // named Desert gives "desert_event_icon".
    if (specialEventState().MarkerSource != "auto")
        startLevelSource = (IsAnyOfTheSpecialEventRunning() ? std::string(runningKind().analytics.levelType)
                                                            : toLower(GetCurrentChapterName())) +
                           "_event_icon";
    // With the pause scene loaded, the level's end is put down to the menu that opened the intro,
    // otherwise to the intro's own Play.
    const std::string reason =
        SceneManager::isLoaded("Pause") ? specialEventState().MarkerSource : std::string("playnow_intro_premiumtrip");
    // These come after startLevelSource is set, because the end of the level is reported with the
    // new source.
    ZivFirebaseEventsManager::LogBreakableEvent();
    ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(reason);
    ZivFirebaseEventsManager::EndLevel(startLevelSource, {}, reason);
}

// False when the loader finds no such level, in which case no scene load has begun.
bool PremiumTripIntro::start() {
    return PremiumTripSpecialEventLoader::LoadEvent(eventId_, tripsState().PremiumTripLevelNo);
}

// Builds a run only to have it rejected. Unlike a run made by LoadEvent(), it is neither
// registered nor initialised here, and it takes the place of the manager in the trips state. An
// unknown event leaves that manager as it was.
void PremiumTripIntro::turnDown() {
    const PremiumTripSpecialEventData* event = premiumRides().GetData(eventId_);
    if (!event) return;
    auto turnedDown = std::make_shared<PremiumTripSpecialEventManager>(
        *event, std::make_shared<EventResultOf<PremiumTripSpecialEventResult>>());
    turnedDown->Rejected();
    tripsState().premiumTripSpecialEventManager = turnedDown;
}

} // namespace kb
