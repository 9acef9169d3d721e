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

constexpr Saved<int> kIntrosShown{"nooftimespremiumtripintrodisplayed", 0};
constexpr Saved<int> kRidesStarted{"nooftimespremiumplayed", 0};
constexpr Saved<std::string> kHandShown{"premiumtriphandanim", ""};

using Level = PremiumTripSpecialEventData::PremiumTripSpecialEventLevelData;

const Level* levelOf(int eventId, int levelNo) { return premiumRideLevel(eventId, levelNo); }

constexpr const char* kDistanceKeys[] = {"PremiumTrip.Distance.Short", "PremiumTrip.Distance.Medium",
                                         "PremiumTrip.Distance.Long"};

using PlayReport = TripIntroPlayReport;

/// What the intro's reports say, by where it was opened.
struct ReportRow {
    /// "content_name"; the chapter's when null.
    const char* contentName;
    /// "spl_event_name" of the seasonal or combo event, while one runs.
    bool namesEvent;
    /// The shown report gives the light.
    bool levelOnShown;
    /// The shown report names the button that starts the ride, and every report carries the count of intros shown
    /// and the marker's source.
    bool counted;
    PlayReport play;
};

constexpr ReportRow kRows[] = {
    {.contentName = nullptr, .namesEvent = true, .levelOnShown = true, .counted = true, .play = PlayReport::None},
    {.contentName = "freedrive",
     .namesEvent = false,
     .levelOnShown = false,
     .counted = false,
     .play = PlayReport::AfterStart},
    {.contentName = nullptr,
     .namesEvent = true,
     .levelOnShown = false,
     .counted = false,
     .play = PlayReport::BeforeStart},
};

const ReportRow& rowOf(PremiumTripIntro::Host host) { return kRows[static_cast<int>(host)]; }

VehicleControl* playerCar() {
    GameManager* level = GameManager::gameManager.get();
    return level ? level->myCar.get() : nullptr;
}

} // namespace

void PremiumTripIntro::onAwake() {
    instance = this;
    ZivBackButtonHelper::closes(
        BackLayer::EventIntro, *this, [this] { return panel && panel->activeInHierarchy(); },
        [this] {
            // The menus' popup only hides on the back key: it reports nothing, and its caller hears nothing.
            if (host_ == Host::Menus) return setActiveIfAny(panel, false);
            Later();
        });
}

void PremiumTripIntro::onDestroy() {
    if (instance.get() == this) instance = {};
}

void PremiumTripIntro::show(int eventId, int levelNo, std::function<void(bool)> closed, Host host, std::string source) {
    if (!instance) Template::load(kTemplate).instantiate();
    if (instance)
        instance->DisplayPremiumSpecialEventIntroPopupDetails(eventId, levelNo, std::move(closed), host,
                                                              std::move(source));
}

bool PremiumTripIntro::isShowing() { return instance && instance->panel && instance->panel->activeInHierarchy(); }

void PremiumTripIntro::hideEndPanels() {
    // The trips' win screen leads to their next intro only by way of the map, which it does not outlive.
    if (SpecialEventRevivePanel::instance) setActiveIfAny(SpecialEventRevivePanel::instance->panel, false);
}

void PremiumTripIntro::DisplayPremiumSpecialEventIntroPopupDetails(int premiumTripEventId, int levelNo,
                                                                   std::function<void(bool)> closed, Host host,
                                                                   std::string source) {
    const Level* level = levelOf(premiumTripEventId, levelNo);
    if (!level) {
        Log::warn("The intro has no premium ride {} with a level {}", premiumTripEventId, levelNo);
        return;
    }
    // Each opening sets the one ride that Play starts, so an intro shown again never starts two.
    eventId_ = premiumTripEventId;
    levelNo_ = levelNo;
    closed_ = std::move(closed);
    host_ = TripIntroHosts::of(host);
    source_ = std::move(source);
    if (!std::exchange(nextpassengerChooseForFirebase, false)) loadEventButtonName = "intro_lets_go_ow_premium";
    notInterestedSource = "intro_not_interested_ow_premium";
    if (VehicleControl* car = playerCar()) car->ToggleVehicleAudio(false, false);
    // The open world's intro counts its showings and points at Play the first time; the menus' and a run's do neither.
    const bool counted = rowOf(host_).counted;
    if (counted) kIntrosShown = kIntrosShown.exists() ? kIntrosShown.get() + 1 : 1;
    const bool firstTime = counted && !kHandShown.exists();
    if (firstTime) kHandShown = std::string("yes");
    setActiveIfAny(premiumtripHandAnimation, firstTime);
    rejectedSpecialEventType = "premium";
    PremiumTripEventId = premiumTripEventId;
    if (!PremiumTripSpecialEventLoader::isCheatButton) PremiumTripLevelNo = levelNo;
    isPremiumCarstateLocked = !isCarUnlocked(level->carToLoad);
    premiumLoadButtonName = "intro_lets_go_ow_premium_drive";

    if (premiumTripSpecialeventIntroDescription) {
        const int christmas =
            SavedAt<int>{TripLoader::keyOf("charcter_type_christmas_premium", premiumTripEventId, levelNo)}.get();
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
    if (earnUpTo) earnUpTo->setNumber(PremiumTripSpecialEventResult::CalculateBaseReward(3));
    if (premiumCarToLoad) {
        const std::string picture =
            level->carToLoadImage.empty() ? "CarsImage/" + level->carToLoad + "_Image" : level->carToLoadImage;
        premiumCarToLoad->sprite = Resources::find<Texture>(picture);
    }
    setActiveIfAny(carLocked, isPremiumCarstateLocked);
    setActiveIfAny(panel, true);
    links::pauseAdBreakTimer(true);
    report("shown", loadEventButtonName);
}

void PremiumTripIntro::report(const std::string& action, const std::string& buttonName) const {
    const Level* level = levelOf(eventId_, levelNo_);
    if (!level) return;
    const ReportRow& row = rowOf(host_);
    const bool shown = action == "shown";
    const int index = SavedAt<int>{TripLoader::keyOf("premiumtripcharcters", eventId_, levelNo_)}.get();
    const bool hasPassenger = index >= 0 && index < std::ssize(level->passengers);
    const std::string passenger = hasPassenger ? level->passengers[index] : std::string();
    AnalyticsEvent intro("display_level_intro");
    TripIntroHosts::begin(intro, row.namesEvent, row.contentName);
    if (shown && row.levelOnShown) intro.add("level", static_cast<int>(FreeDriveStart::lightMode()));
    intro.add("item_name", level->carToLoad)
        .add("item_category", GetCarCategoryForUpsell(level->carToLoad))
        .action(action)
        .add("car_state", isPremiumCarstateLocked ? "locked" : "unlocked")
        .add("event_level_type", "ow_premium_trip")
        .add("count_session_gameplay", kRidesStarted.get())
        .add("count_session_openworld", FreeDriveCount.get())
        .add("destination", level->destination);
    // The intro names the passenger after the place; the buttons before the level.
    if (shown) intro.addUnlessEmpty("charcter_id", passenger);
    intro.add("level_name", level->sceneToLoad).add("level_no", level->levelNo);
    if (shown && row.counted) intro.button(buttonName);
    if (!shown) intro.button(buttonName).addUnlessEmpty("charcter_id", passenger);
    if (row.counted) intro.add("counter", kIntrosShown.get()).add("source_type", MarkerSource);
    intro.source(IntroHosts::reportSource(row.counted ? startLevelSource : source_)).send();
}

void PremiumTripIntro::Play() {
    if (!isInternetAvailable() && !AllAccessPassOwned) {
        setActiveIfAny(noInternetPopup, true);
        return;
    }
    GameManager* level = GameManager::gameManager.get();
    const bool fromMenu = MarkerSource == "special_event_in_game_button" ||
                          MarkerSource == "ingame_special_event_list_popup" || MarkerSource == "auto";
    if (level && level->currentGameState == GameManager::AllGameStates::INGAME && fromMenu) {
        // The free drive under way ends here, as far as the reports go.
        if (MarkerSource != "auto")
            startLevelSource = (IsAnyOfTheSpecialEventRunning() ? std::string(runningKind().analytics.levelType)
                                                                : toLower(GetCurrentChapterName())) +
                               "_event_icon";
        const std::string reason =
            SceneManager::isLoaded("Pause") ? MarkerSource : std::string("playnow_intro_premiumtrip");
        ZivFirebaseEventsManager::LogBreakableEvent();
        ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(reason);
        ZivFirebaseEventsManager::EndLevel(startLevelSource, {}, reason);
    }
    setActiveIfAny(panel, false);
    const PlayReport play = rowOf(host_).play;
    if (play == PlayReport::BeforeStart) report("tap", "lets_go");
    sPECIAL_EVENT_TYPE = IntroHosts::typeToPlay(SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT);
    const bool started = PremiumTripSpecialEventLoader::LoadEvent(eventId_, PremiumTripLevelNo);
    if (play == PlayReport::AfterStart) report("tap", "lets_go");
    if (const auto closed = std::exchange(closed_, {})) closed(started);
}

void PremiumTripIntro::Later() {
    setActiveIfAny(panel, false);
    const bool inRide = IsOpenOwrldEventRunning();
    report("tap", "later");
    if (const auto closed = std::exchange(closed_, {})) closed(false);
    // The menus' popup only closes: no car was held for it.
    if (host_ == Host::Menus || IntroHosts::takeLater()) return;
    if (UIManager* hud = UIManager::ui.get()) hud->RejectEvent();
    if (inRide) return;
    // Put off from the map: the ride is marked turned down, and the car is the player's again.
    const PremiumTripSpecialEventData* event = premiumRides().GetData(eventId_);
    if (event) {
        auto turnedDown = std::make_shared<PremiumTripSpecialEventManager>(
            *event, std::make_shared<EventResultOf<PremiumTripSpecialEventResult>>());
        turnedDown->Rejected();
        PremiumTripSpecialEventLoader::premiumTripSpecialEventManager = turnedDown;
    }
    RejectBusParkingEvent();
}

} // namespace kb
