/*
 * Fills and reports the win panel and the revive panel of a safari bus-parking level, and brings
 * the player back to driving after a repair. showWin puts the clock away and writes the fare,
 * penalty and bonus lines; showRevive stops the clock and shows the time it had left. The video
 * and the pass both end in the same revive step, which switches that clock on again. One builder
 * makes the reports of both panels, so a field added there reaches both.
 */
#include "game/events/safari/bus_parking/safari_bus_parking_end.hpp"

#include "engine/ui/text.hpp"
#include "game/data/ad_placements.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/parking/bus_parking_timer.hpp"
#include "game/events/core/parking/parking_state.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_loader.hpp"
#include "game/events/safari/zoo_mission_screens.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kComboRevivePlacement = "rv_safbusparking_PAE_fixnow_revive";

// mCurrentDamage is used as the number of lives left, whatever its name suggests: with 3 lives and
// a value of 1, the result is 2. Without a level all the lives count as lost.
int livesLost() {
    const GameManager* level = GameManager::gameManager.get();
    return SafariBusParkingEventResult::reward().lives - (level ? level->mCurrentDamage : 0);
}

/// What the end screens' reports of a safari bus-parking level share.
/// `stars`: with the combo run's stars, as the win panel's report has them in a combo level.
AnalyticsEvent screenEvent(const char* name, const std::string& buttonName, bool stars = false) {
    // Null when no level is running; the report then goes out with level_no 0 and an empty level
    // name.
    const SafariBusParkingEventData::Level* level = SafariBusParkingEventLoader::runningLevel();
    AnalyticsEvent event(name);
    event.comboTag();
    if (stars) event.comboStars();
    event.chapter().add("level_no", level ? level->levelNo : 0);
    // An empty button name means that the screen was just shown: button_name is left out and the
    // action is "shown". "next_level" is sent as "next_level_busparking" with the action "tap".
    event.addIf(!buttonName.empty(), "button_name", buttonName + "_busparking")
        .action(buttonName.empty() ? "shown" : "tap")
        .add("closing_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
        .add("closing_bps_balance", ScoreManager::GetRBPBalance())
        .add("item_name", CurrentCar.get())
        .add("event_level_type", "safari_bus_parking")
        .add("time_bonus", Safari_Bus_Parkg_Timer_Bonus.get())
        .add("time",
             SafariBusParkingEventLoader::ReturnLevelTimeForBusParking(specialEventState().currentZooPassngerEventId))
        .add("gameplay", "event")
        .add("level_name", level ? level->levelName : std::string());
    return event;
}

void hideTheClock() {
    BusParkingTimer* clock = BusParkingTimer::instance.get();
    if (!clock) return;
    setActiveIfAny(clock->timerFinalFadeBg, false);
    clock->object().setActive(false);
}

/// Every life back at the last save point, the panel gone and the clock going on from where it stopped.
void revive(const std::string& action, bool byVideo, AdsType shown) {
    UIManager* hud = UIManager::ui.get();
    GameManager* level = GameManager::gameManager.get();
    // Both are checked before the first change, so a revive that cannot be completed alters
    // nothing and reports no repair.
    if (!hud || !level) return;
    level->maxDamage = SafariBusParkingEventResult::reward().lives;
    // The flag belongs to the lost attempt and is cleared before driving is restored, so the new
    // attempt does not begin with it set.
    gameOverByPedestrian = false;
    hud->restoreDriving(true);
    if (SpecialEventRevivePanel* panel = SpecialEventRevivePanel::instance.get()) setActiveIfAny(panel->panel, false);
    if (BusParkingTimer::instance) BusParkingTimer::instance->object().setActive(true);
    ZooMissionEnd::reportSafariRepair(action, byVideo, shown);
}

} // namespace

void SafariBusParkingEnd::showWin(SpecialEventInterimScreen& screen) {
    hideTheClock();
    // A win shows at least one star, so a count of 0 is greeted and priced as 1.
    const int stars = std::max(currentStarCount, 1);
    TripWinUI& lines = screen.trip;
    setActiveIfAny(lines.lines, true);
    setActiveIfAny(lines.trafficRow, false);
    setActiveIfAny(lines.bonusRow, true);
    // At most one greeting is on, and the list runs from three stars down: 3 stars pick index 0, 2
    // pick index 1 and 1 picks index 2.
    for (int index = 0; const Ref<Object>& greeting : lines.specialPassengerModeGreetings)
        setActiveIfAny(greeting, index++ == 3 - stars);
    // The final fare is taken from rewardedCoinsEarned, which must be set before this panel is
    // filled. The trip fare below is worked out from the stars instead.
    if (lines.finalFare) lines.finalFare->setNumber(rewardedCoinsEarned);
    if (lines.tripFare) lines.tripFare->setNumber(SafariBusParkingEventResult::CalculateBaseReward(stars));
    if (lines.damagePenalty) lines.damagePenalty->setText(penaltyLine(parkingState().busParkingCurrentDamagePenalty));
    if (lines.damgePenaltyCountDescription)
        lines.damgePenaltyCountDescription->setKey("Openworld.Levelendscreen.Text2", {std::to_string(livesLost())});
    // The bonus is all or nothing: its full value if the time was not up, otherwise 0.
    if (lines.bonus) lines.bonus->setNumber(parkingState().busParkingTimeUp ? 0 : Safari_Bus_Parkg_Timer_Bonus.get());
    if (lines.bonusDescription) lines.bonusDescription->setKey("BusParking.Clock.TimeBonus");
    reportWinScreen("");
}

void SafariBusParkingEnd::showRevive() {
    SpecialEventRevivePanel* revive = SpecialEventRevivePanel::showForParkMission();
    // With no panel to show, the clock is left as it is and nothing is reported.
    if (!revive) return;
    if (revive->lossText)
        revive->lossText->setKey("EventRevive.LivesLost",
                                 {std::to_string(SafariBusParkingEventResult::reward().lives)});
    BusParkingTimer* clock = BusParkingTimer::instance.get();
    setActiveIfAny(revive->timeLeft, clock != nullptr);
    // The seconds are read before the clock's object goes off. Without a clock the whole time row
    // stays hidden.
    if (clock && revive->timeLeftText) revive->timeLeftText->setNumber(clock->state().secondsLeft());
    if (clock) clock->object().setActive(false);
    reportRevive("");
}

void SafariBusParkingEnd::ReviveByVideo() {
    // A custom safari event, the combo run, has a video placement of its own.
    const bool combo = specialEventState().sPECIAL_EVENT_TYPE == SPECIAL_EVENT_TYPE::CUSTOM_SAFARI_EVENT;
    // Driving is restored only from the callback, which passes the action and ad type it receives
    // on to the repair report.
    repairByVideo(combo ? kComboRevivePlacement : PlacementId_safari_busparking_fix_now_lose,
                  [](const std::string& action, AdsType shown) { revive(action, true, shown); });
}

// The pass needs no video, so this revives at once and reports the repair with byVideo false.
void SafariBusParkingEnd::ReviveWithPass() { revive("all_access_pass", false, AdsType::rewarded_video); }

// This report asks for the combo stars; the revive's goes without them.
void SafariBusParkingEnd::reportWinScreen(const std::string& buttonName) {
    screenEvent("display_level_win_screen", buttonName, true).send();
}

void SafariBusParkingEnd::reportRevive(const std::string& buttonName) {
    screenEvent("display_revive_popup", buttonName).send();
}

} // namespace kb
