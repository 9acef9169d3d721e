#include "game/events/trips/premium_trip_flow.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/trips/premium_trip_kind.hpp"
#include "game/events/trips/trip_run.hpp"

#include "engine/core/scene.hpp"
#include "game/data/ad_placements.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/trips/premium_trip_data.hpp"
#include "game/events/trips/premium_trip_end.hpp"
#include "game/events/trips/premium_trip_intro.hpp"
#include "game/events/trips/premium_trip_loader.hpp"
#include "game/events/trips/premium_trip_marker.hpp"
#include "game/events/trips/premium_trip_state.hpp"
#include "game/events/trips/trip_loader.hpp"
#include "game/events/trips/trip_tuning.hpp"
#include "game/events/trips/trip_way_back.hpp"
#include "game/hud/intro_analytics.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/analytics/event_parameters.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {
constexpr TripWayBack kWayBack{PlacementId_int_ow_premium_ride_ingame, PlacementId_int_ow_premium_ride_endscrn,
                               "ow_premium_trip", "ow_premium"};
// Seconds of game time: the pause after the stop, and the one before the screen.
constexpr float kWinSteps[] = {2.25f, 2.25f};
} // namespace

PremiumTripFlow::PremiumTripFlow(GameManager& level)
    : TripFlow(kWayBack, "premiumRevive", level, ZivGameConstants::PremiumRidesMaxDamage) {}

void PremiumTripFlow::spawnCar() { level_.InstantiateVehicle(specialEventState().CarToLoad); }

void PremiumTripFlow::intro() { level_.run(openingDrive()); }

/// The passenger gets in by themselves; the controls come once they are seated.
Routine PremiumTripFlow::openingDrive() {
    while (LoadingScene::IsActive) co_await nextFrame();
    level_.currentGameState = GameManager::AllGameStates::INGAME;
    IntroAnalytics::levelStarted(level_.thisLevelNumber);
    if (UIManager* hud = UIManager::ui.get()) hud->ActivateOrbitalControls(true);
}

void PremiumTripFlow::whileWon() {
    if (std::exchange(won_, true)) return;
    level_.currentGameState = GameManager::AllGameStates::OTHER;
    if (level_.myCar) level_.myCar->activeControl = false;
    const int stars = PremiumTripSpecialEventResult::CalculateStars();
    bookEventStars(stars);
    bonusCoinsEarned = 1;
    Level_win_lose = true;
    HudLink::showWin();
    level_.run(ShowPremiumTripWin());
}

/// Once a win: the Christmas passenger's turn flips, the car falls silent, and the screen follows.
Routine PremiumTripFlow::ShowPremiumTripWin() {
    const auto* level =
        premiumRideLevel(tripsState().passengerMissionEventId, specialEventState().passengerMissionLevelNo);
    if (level && level->hasChristmasCharacter) {
        const SavedAt<int> christmas{TripLoader::keyOf("charcter_type_christmas_premium",
                                                       tripsState().passengerMissionEventId,
                                                       specialEventState().passengerMissionLevelNo)};
        if (christmas.get() == 0 || christmas.get() == 1) christmas = 1 - christmas.get();
    }
    co_await seconds(kWinSteps[0]);
    if (CarSoundSettings::instance) CarSoundSettings::instance->DisableAudio();
    co_await seconds(kWinSteps[1]);
    // The fare is counted before the screen opens, whose coin wheel multiplies it as it wakes.
    PremiumTripSpecialEventResult::CalculateTotalReward(PremiumTripSpecialEventResult::CalculateStars());
    winReady_ = true;
    showResults();
}

void PremiumTripFlow::showResults() {
    if (!winReady_) return;
    if (SpecialEventInterimScreen* screen = SpecialEventInterimScreen::show(kTripInterimScreen))
        PremiumTripEnd::showWin(*screen);
}

void PremiumTripFlow::openRevive() { PremiumTripEnd::showRevive(); }

void PremiumTripFlow::beforeReplay() {
    if (SceneManager::isLoaded("Pause")) specialEventState().MarkerSource = "premium_trip_pause_replay";
}

/// A won ride's Next moves its event on to the next level, and that level on to its next passenger: the marker offers
/// them when the town comes back, so that each level comes up once in turn.
void PremiumTripFlow::beforeNext() {
    if (!won_) return;
    // The level, its passenger and the note that they are moved on are saved together, so a quit keeps all or none.
    const store::Together together;
    const int levelNo =
        PremiumTripSpecialEventLoader::EventIterator(tripsState().PremiumTripEventId, kPremiumTripLevelKey, "in_game");
    const auto* level = premiumRideLevel(tripsState().PremiumTripEventId, levelNo);
    const int passengers = level ? static_cast<int>(level->passengers.size()) : 0;
    PremiumTripMarkerCharacterManager::nextPassenger(tripsState().PremiumTripEventId, levelNo, passengers);
    // The town that Next loads shows this level and passenger on the marker, without a step of its own.
    PremiumTripMarkerCharacterManager::movedOnByNext(tripsState().PremiumTripEventId);
}

void registerPremiumTrip() {
    EventKinds::add<PremiumTripKind>();
    registerTripTuning();
    defineEventParameter(PremiumTripLevel, "level_no", [](const EventReport&) -> AnalyticsValue {
        return tripsState().levelNoSpecialPassengerMission;
    });
    SpecialEventMarkerManager::addMarkers(SpecialEventMarkerManager::markersOfType<PremiumTripMarkerCharacterManager>,
                                          true);
    addOwnEventIntro(PremiumTripIntro::isShowing);
    LevelFlow::define(PremiumTripKind::name,
                      [](GameManager& level) { return std::make_unique<PremiumTripFlow>(level); });
    // The menus' way in: the intro of a ride drawn from the pool, in the menus' popup.
    EventIntros::define(
        PremiumTripKind::name,
        [](const std::string& source, auto closed) {
            const auto drawn = PremiumTripSpecialEventRegisterManager::instance().GetRandomLevel();
            startLevelSource = source;
            PremiumTripIntro::show(drawn.id, drawn.level, std::move(closed), PremiumTripIntro::Host::Menus, source);
        },
        PremiumTripIntro::isShowing);
    EventIntros::defineLevelIntro(PremiumTripKind::name, [](int eventId, int levelNo, const auto&) {
        PremiumTripIntro::show(eventId, levelNo);
        return PremiumTripIntro::isShowing();
    });
    // In a level, the intro of a ride drawn from the pool, over the menu.
    EventIntros::defineOverLevel(PremiumTripKind::name, offerDrawnPremiumRide);
    UIManager::defineUpsellOffer("premium", PremiumTripEnd::LoadRandomSpecialPremiumTripEvent);
}

} // namespace kb
