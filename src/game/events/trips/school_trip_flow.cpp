/*
 * Runs a school trip from spawning the bus to the results screen, and connects the trip to the
 * menus, reports and seat upgrades. The `LongTripManager` handles the groups, while the
 * `LongTripUIManager` holds the clock and the bonus; either `instance` can be null and is tested
 * before use. `begin` loads the trip's HUD and starts the manager, and `openingDrive` starts the
 * level once loading is over. `whileWon` books the win, and the results follow when the bonus has
 * been shown. `registerSchoolTrip` defines the callbacks through which other code reaches the
 * running trip.
 */
#include "game/events/trips/school_trip_flow.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/trips/school_trip_kind.hpp"
#include "game/events/trips/trip_run.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/render/frame.hpp"
#include "engine/ui/text.hpp"
#include "game/data/ad_placements.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/trips/long_trip_manager.hpp"
#include "game/events/trips/long_trip_ui.hpp"
#include "game/events/trips/premium_trip_end.hpp"
#include "game/events/trips/premium_trip_intro.hpp"
#include "game/events/trips/school_trip_data.hpp"
#include "game/events/trips/school_trip_intro.hpp"
#include "game/events/trips/school_trip_loader.hpp"
#include "game/events/trips/school_trip_marker.hpp"
#include "game/events/trips/school_trip_state.hpp"
#include "game/events/trips/seat_upgrades.hpp"
#include "game/events/trips/trip_tuning.hpp"
#include "game/events/trips/trip_way_back.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/event_parameters.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/toolkit_links.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <utility>

namespace kb {

using namespace ZivGameConstants;

namespace {
constexpr TripWayBack kWayBack{PlacementId_int_ow_school_trip_ingame, PlacementId_int_ow_school_trip_endscrn,
                               "ow_school_trip", "ow_school"};

void setText(const Ref<ui::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

// Null while there is no trip manager, so callers test it before use.
LongTripManager* trip() { return LongTripManager::instance.get(); }

} // namespace

SchoolTripFlow::SchoolTripFlow(GameManager& level) : TripFlow(kWayBack, "schoolRevive", level) {}

void SchoolTripFlow::spawnCar() {
    // An event that names no bus gets the default one; otherwise an empty name would go to
    // `InstantiateVehicle`.
    level_.InstantiateVehicle(specialEventState().CarToLoad.empty() ? std::string(defaultBus)
                                                                    : specialEventState().CarToLoad);
}

// The bus makes no difference: the saved setting, 6 by default, holds for whichever one the level
// loads. `fallbackHealthOf` gives the same number.
int SchoolTripFlow::healthOf(const _DynamicCarProperties& /*car*/) const { return LongSchoolTripMaxDamage; }

// Calls `LevelFlow::begin` by name, so a `begin` of `TripFlow` would not run from here. The HUD
// scene is loaded even without a trip manager; the steps after it need one.
void SchoolTripFlow::begin() {
    LevelFlow::begin();
    SceneManager::loadAdditive(LongTripUIManager::kSceneName);
    if (!trip()) return;
    // The trip starts before the spot is checked, so the first group is asked for on a trip
    // already under way.
    trip()->StartLongTrip();
    // The first group waits at the first stop.
    level_.CheckParkingSpotType(level_.currentParkingNumber);
}

void SchoolTripFlow::intro() { level_.run(openingDrive()); }

// Once the drive is open this routine never finishes by itself but goes on handing back memory.
// Without a HUD it ends early, and then the level isn't started from here.
Routine SchoolTripFlow::openingDrive() {
    constexpr float kAfterLoading = 0.5f;
    while (LoadingScene::IsActive) co_await nextFrame();
    co_await seconds(kAfterLoading);
    // Looked up after the waits, since a pointer taken before them could be stale by now.
    UIManager* hud = UIManager::ui.get();
    if (!hud) co_return;
    hud->ToggleOnScreenUIPanel(true);
    // The state and the flag are set before `StartLevel`, so code that it calls finds the level in
    // play.
    level_.currentGameState = GameManager::AllGameStates::INGAME;
    hud->isLevelStarted = true;
    level_.StartLevel();
    LongTripManager::UpdateSeatsCount.raise();
    // Between the stops a long trip's frames leave memory free that the drawing keeps for later frames; handed back
    // now and then, it doesn't pile up over the trip.
    constexpr float kGiveBackEvery = 10;
    for (;;) {
        // The wait comes first, so the first hand-back falls 10 seconds after the opening and not
        // within it.
        co_await seconds(kGiveBackEvery);
        giveBackFreedMemory();
    }
}

void SchoolTripFlow::sendPassengersTo(PSCharacterAnimationSettings& stop) {
    if (trip()) trip()->sendGroupTo(stop);
}

/// At the end of the way back the main route resumes at that stop, where the next report of the bus boards the group.
void SchoolTripFlow::pickUpPassengers() {
    // The bus stands at each stop a while: the memory that the drive there left free goes back, so that a long trip's
    // frames don't pile it up.
    giveBackFreedMemory();
    LongTripManager* running = trip();
    if (!running) return;
    // Two cases share this call. On the way back from a drop-off the bus rejoins the main route
    // and nobody boards yet; in any other state the group at this stop starts to get in.
    if (running->longTripState == LongTripManager::LONG_TRIP_STATE::STATE_GOTO_NEXT_CHECKPOINT) {
        // Cleared before the route is reset, so that `links::holdsDroppedGroups` no longer answers
        // yes once the main route is back.
        schoolTripRun().hasDroppedStudents = false;
        running->ResetBackToMainCheckpoints();
    } else
        running->StartCharacterParkingEntryAnim();
}

void SchoolTripFlow::dropOffPassengers() {
    giveBackFreedMemory();
    if (trip()) trip()->StartCharacterExitAnim();
}

bool SchoolTripFlow::isWonAtLastSpot() const { return false; }

void SchoolTripFlow::pauseTimers() {
    // The clock lives in the HUD, which has a scene of its own, so both the HUD and its timer are
    // tested.
    if (LongTripUIManager* ui = LongTripUIManager::instance.get(); ui && ui->TimerUIDetails)
        ui->TimerUIDetails->PauseTimerState(true);
}

void SchoolTripFlow::resumed() {
    LongTripUIManager* ui = LongTripUIManager::instance.get();
    // Closing a pause must not set the clock going after a win or under the revive panel, where
    // `openRevive` has stopped it.
    if (!ui || !ui->TimerUIDetails || won_ || HudLink::isRevivePanelActive()) return;
    ui->TimerUIDetails->PauseTimerState(false);
}

bool SchoolTripFlow::holdsTheControls() const { return schoolTripRun().adBreakCalled; }

void SchoolTripFlow::quickWin() {
    // The bonus is entered as 0, with no type, before the win goes ahead, because the results and
    // the reports read it.
    if (LongTripUIManager* ui = LongTripUIManager::instance.get()) ui->AddBonusEearned(0, SchoolTripBonusType::NONE);
    LevelFlow::quickWin();
}

/// Booked once, as the last group has got out at school; the panel follows the bonus.
void SchoolTripFlow::whileWon() {
    // The exchange lets the first call through and turns later ones back; without it each further
    // call would book the stars and coins again. `won_` also tells `resumed` and `beforeNext` that
    // the trip was won.
    if (std::exchange(won_, true)) return;
    level_.currentGameState = GameManager::AllGameStates::OTHER;
    // Takes the controls from the player, so the bus isn't driven on while the bonus is shown.
    if (level_.myCar) level_.myCar->activeControl = false;
    const int stars = SchoolTripSpecialEventResult::CalculateStars();
    bookEventStars(stars);
    SchoolTripSpecialEventRegisterManager::instance().AddStarsForLevel(tripsState().passengerMissionEventId, stars);
    // Worked out here already, so that the coins are known during the wait before the results;
    // `showResults` sets the same field again.
    rewardedCoinsEarned = SchoolTripSpecialEventResult::CalculateTotalReward(stars);
    Level_win_lose = true;
    HudLink::showWin();
    level_.run(showWinAfter());
}

Routine SchoolTripFlow::showWinAfter() {
    LongTripUIManager* ui = LongTripUIManager::instance.get();
    // `EnableBonusUI` returns how long to wait for it; without the HUD the results come after 2
    // seconds.
    co_await seconds(ui ? ui->EnableBonusUI() : 2.0f);
    // Fetched anew, because the HUD may have gone during the wait and the earlier pointer with it.
    if (LongTripUIManager* hud = LongTripUIManager::instance.get()) {
        hud->DisableAllUIs();
        setActiveIfAny(hud->seatCounter, false);
    }
    // Must be set before the call, as `showResults` returns at once without it.
    resultsDue_ = true;
    showResults();
}

/// Only once the bonus has been shown: the last group getting out asks for the results sooner.
void SchoolTripFlow::showResults() {
    if (!resultsDue_) return;
    SpecialEventInterimScreen* screen = SpecialEventInterimScreen::show(kTripInterimScreen);
    if (!screen) return;
    const int stars = SchoolTripSpecialEventResult::CalculateStars();
    TripWinUI& lines = screen->trip;
    PremiumTripEnd::labelNextTrip(*screen, nullptr);
    // At most one greeting is switched on, and the list runs from best to worst: 3 stars pick
    // index 0, 2 stars index 1 and 1 star index 2. For 0 stars it would be index 3, if the list
    // goes that far.
    for (int index = 0; const Ref<Object>& greeting : lines.specialPassengerModeGreetings)
        setActiveIfAny(greeting, index++ == 3 - stars);
    const int total = SchoolTripSpecialEventResult::CalculateTotalReward(stars);
    rewardedCoinsEarned = total;
    setText(lines.finalFare, std::to_string(total));
    setText(lines.tripFare, std::to_string(SchoolTripSpecialEventResult::CalculateBaseReward(stars)));
    setText(lines.damagePenalty, penaltyLine(tripsState().passengerMissionCurrentDamagePenalty));
    // Held at 0 so that the line never shows a negative count: a `maxDamage` of 6 with
    // `mCurrentDamage` at 4 gives 2, and with 7 it gives 0.
    if (lines.damgePenaltyCountDescription)
        lines.damgePenaltyCountDescription->setKey(
            "Openworld.Levelendscreen.Text2", {std::to_string(std::max(level_.maxDamage - level_.mCurrentDamage, 0))});
    // Both rows are switched outright, so it doesn't matter how the screen had them before.
    setActiveIfAny(lines.trafficRow, false);
    setActiveIfAny(lines.bonusRow, true);
    setText(lines.bonus, std::to_string(schoolTripRun().bonusEarned));
    if (lines.bonusDescription) lines.bonusDescription->setKey("bonus.text");
    PremiumTripEnd::reportSchoolTripWin(schoolTripRun().bonusEarned);
}

// The trip's own displays go and its clock stops before the panel is asked for. `resumed` then
// leaves the clock alone for as long as the panel is up.
void SchoolTripFlow::openRevive() {
    if (LongTripUIManager* ui = LongTripUIManager::instance.get()) {
        ui->DisableAllUIs();
        if (ui->TimerUIDetails) ui->TimerUIDetails->PauseTimerState(true);
    }
    SpecialEventRevivePanel* revive = SpecialEventRevivePanel::show();
    if (!revive) return;
    specialEventState().MarkerSource = "ow_school_trip_revive";
    silenceTheWreck();
    showLivesLost(*revive, level_.maxDamage);
    setActiveIfAny(revive->timeLeft, false);
}

// `whileWon` has entered a won trip in the register with its stars, so only a trip left without a
// win is counted here.
void SchoolTripFlow::beforeNext() {
    // The map offers the next turn anew.
    if (!won_)
        SchoolTripSpecialEventRegisterManager::instance().IncrementLevelPlayed(tripsState().passengerMissionEventId);
}

void repairSchoolTripByVideo() {
    if (UIManager::ui) UIManager::ui->WatchAd(PlacementId_int_ow_schooltrip_fixnow_revive);
}

// The callbacks capture nothing and look up the HUD, the manager or the run when they are called,
// so they can be defined before a trip exists and stay valid from one trip to the next.
void registerSchoolTrip() {
    EventKinds::add<SchoolTripKind>();
    registerTripTuning();
    defineEventParameter(TripEvent, "level_no",
                         [](const EventReport&) -> AnalyticsValue { return tripsState().passengerMissionEventId; });
    // Goes through `links::schoolTrip`, defined further down, so the report has the HUD's bonus
    // while there is a HUD.
    defineEventParameter(TripBonus, "bonus",
                         [](const EventReport&) -> AnalyticsValue { return links::schoolTrip().bonusEarned; });
    SpecialEventMarkerManager::addMarkers(SpecialEventMarkerManager::markersOfType<SchoolTripMarkerCharacterManager>,
                                          true);
    addOwnEventIntro(SchoolTripIntro::isShowing);
    linkSeatUpgrades();
    SchoolTripSpecialEventRegisterManager::instance().reload();
    LevelFlow::define(SchoolTripKind::name, [](GameManager& level) { return std::make_unique<SchoolTripFlow>(level); });
    UIManager::defineUpsellOffer("school", LoadRandomSpecialSchoolTripEvent);
    // The menus' way in: the intro of the trip whose turn it is, in the menus' popup.
    EventIntros::define(
        SchoolTripKind::name,
        [](const std::string& source, auto closed) {
            // An id of 0 means that no trip is on offer, and then no intro opens.
            const auto [id, level] = SchoolTripSpecialEventRegisterManager::instance().GetRandomLevel();
            if (id == 0) return Log::warn("There is no school trip to offer");
            // Set ahead of `show`, because a counted intro takes the source of its reports from
            // here.
            startLevelSource = source;
            SchoolTripIntro::show(id, level, std::move(closed), SchoolTripIntro::Host::Menus, source);
        },
        SchoolTripIntro::isShowing);
    // Answers whether an intro is really up, so the caller learns when `show` has opened none.
    EventIntros::defineLevelIntro(SchoolTripKind::name, [](int eventId, int levelNo, const auto&) {
        SchoolTripIntro::show(eventId, levelNo);
        return SchoolTripIntro::isShowing();
    });
    links::isSeatUpgradePopupUp = [] {
        return LongTripUIManager::instance && LongTripUIManager::instance->IsCapacityUpgradePopupActive();
    };
    links::seatsBackFromStore = [] {
        if (LongTripUIManager::instance && UIManager::ui) LongTripUIManager::instance->BackFromStore();
    };
    // Taps outside a school trip are dropped, since the report names the trip's bus and its
    // category.
    links::seatsShortfallTapped = [](const std::string& button) {
        if (!IsSchoolTripSpecialEvent()) return;
        const std::string car(specialEventState().CarToLoad);
        AnalyticsEvent("display_not_enough_coins")
            .chapter()
            .source("buy_more_seats")
            .add("type", "seats")
            .add("item_name", car)
            .add("item_category", std::string(nameOf(CarDynamicData::find(car)._CarCategory)))
            .button(button)
            .eventBlock()
            .action("tap")
            .send();
    };
    links::seatsChanged = [] { LongTripManager::UpdateSeatsCount.raise(); };
    links::showTripClock = [](bool show) {
        if (LongTripUIManager::instance) LongTripUIManager::instance->ShowTimer(show);
    };
    // Unlike `resumed`, this looks at neither the win nor the revive panel, so the caller must
    // know that the clock may run.
    links::resumeTripClock = [] {
        if (LongTripUIManager* ui = LongTripUIManager::instance.get(); ui && ui->TimerUIDetails)
            ui->TimerUIDetails->PauseTimerState(false);
    };
    links::holdsDroppedGroups = [] { return schoolTripRun().hasDroppedStudents; };
    links::hideKeepDrivingToast = [] {
        if (LongTripUIManager::instance) LongTripUIManager::instance->ShowKeepDrivingToast(false);
    };
    links::isTripIntroUp = [] { return SchoolTripIntro::isShowing() || PremiumTripIntro::isShowing(); };
    // The break's ad has closed: later ads of the trip are not the break's.
    links::endRefuelling = [] { schoolTripRun().isRefueling = false; };
    // A snapshot built anew for each call. The bonus is the HUD's while there is one, otherwise
    // the run's. The refuelling stop is filled in during a break with a manager present: with
    // `isRefueling` set and `dropNumber` at 2 it holds 2, and once `endRefuelling` has cleared the
    // flag it is empty.
    links::schoolTrip = [] {
        const LongTripManager* running = LongTripManager::instance.get();
        const LongTripUIManager* ui = LongTripUIManager::instance.get();
        return links::SchoolTrip{.checkPointsVisited = schoolTripRun().checkPointsVisited,
                                 .bonusEarned = ui ? ui->bonusEarned : schoolTripRun().bonusEarned,
                                 .refuellingAt = schoolTripRun().isRefueling && running
                                                     ? std::optional(schoolTripRun().dropNumber)
                                                     : std::nullopt};
    };
}

} // namespace kb
