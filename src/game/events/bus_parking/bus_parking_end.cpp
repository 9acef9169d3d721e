/*
 * Runs what follows the drive in a bus-parking level: filling the win screen, opening the revive
 * panel, repairing the bus, starting the next or the same event, and reporting each step to
 * analytics. The played event is looked up through the id in busParkingState, while the reports'
 * source_type comes from the shared MarkerSource, so a screen sets that before it reports. The
 * timer object is switched off when either end screen takes over, and only a repair switches it on
 * again.
 */
#include "game/events/bus_parking/bus_parking_end.hpp"

#include "engine/ui/text.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/unlocks.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/bus_parking/bus_parking_intro.hpp"
#include "game/events/bus_parking/bus_parking_loader.hpp"
#include "game/events/bus_parking/bus_parking_state.hpp"
#include "game/events/core/parking/bus_parking_timer.hpp"
#include "game/events/core/parking/parking_state.hpp"
#include "game/events/core/parking/special_event_intro.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/store/iap_upsell.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kRevivePlacement = PlacementId_ow_schlbus_prkng_fixnow_revive;
constexpr auto kLevelType = "ow_schlbus_prkng";

// Null when the id matches no shipped event; the reports then send empty names instead of leaving
// the fields out.
const BusParkingEventData* playedEvent() {
    return BusParkingEventDataCollection::shipped().GetData(busParkingState().eventIdToLoadForBusParkingIntro);
}

std::string entrySource() { return OpenWorldUnlockMode == "" ? "home" : OpenWorldUnlockMode.get(); }

/// "level_name", "item_name" and "item_category" of the event played.
AnalyticsEvent& addLevel(AnalyticsEvent& event) {
    // The event's bus is taken from its level numbered 1, the same number that a replay loads.
    const BusParkingEventData* played = playedEvent();
    const auto* level = played ? played->GetSpecialEventIndex(1) : nullptr;
    return event.add("level_name", played ? played->levelType : std::string())
        .add("item_name", level ? level->carNameToLoad : std::string())
        .add("item_category", "bus");
}

/// What every end-screen report of the city's bus parking begins with.
/// `stars`: with the combo run's stars, as the win screen's report has them in a combo level.
AnalyticsEvent endScreenEvent(const std::string& name, bool stars = false) {
    AnalyticsEvent event(name);
    event.comboTag();
    if (stars) event.comboStars();
    event.source(entrySource()).chapter().add("event_level_type", kLevelType);
    return event;
}

// The bonus here is the tuned amount on offer, not the amount won: it is reported even after time
// has run out, when the win screen shows 0.
AnalyticsEvent& addClock(AnalyticsEvent& event) {
    return event.add("time_bonus", Bus_Parkg_Timer_Bonus.get())
        .add("time",
             BusParkingEventLoader::ReturnLevelTimeForBusParking(busParkingState().eventIdToLoadForBusParkingIntro));
}

// Sends at once, with whatever MarkerSource holds at that moment.
void reportTap(const std::string& name, const std::string& buttonName) {
    AnalyticsEvent event = endScreenEvent(name);
    event.add("source_type", specialEventState().MarkerSource);
    addClock(event).add("level_name", playedEvent() ? playedEvent()->levelType : std::string());
    event.shownOrTapped(buttonName);
    const auto* level = playedEvent() ? playedEvent()->GetSpecialEventIndex(1) : nullptr;
    event.add("item_name", level ? level->carNameToLoad : std::string()).add("item_category", "bus").send();
}

void reportWinShown() {
    // Must precede the event, whose source_type is read from it.
    specialEventState().MarkerSource = "ow_schlbus_prkng_win";
    AnalyticsEvent event = endScreenEvent("display_level_win_screen", true);
    event.action("shown").add("source_type", specialEventState().MarkerSource);
    addLevel(addClock(event)).send();
}

/// A video's repair reports its kind of ad before the reason; the pass's after the button.
void reportRepair(const std::string& name, const std::string& action, bool byVideo) {
    AnalyticsEvent event = endScreenEvent(name);
    event.add("source_type", specialEventState().MarkerSource);
    addClock(event).add("level_name", playedEvent() ? playedEvent()->levelType : std::string());
    const auto* level = playedEvent() ? playedEvent()->GetSpecialEventIndex(1) : nullptr;
    event.add("item_name", level ? level->carNameToLoad : std::string()).add("type", kRevivePlacement);
    event.addIf(byVideo, "action", action).add("end_reason", lossReason()).add("button_name", "repair_now");
    event.addIf(!byVideo, "action", action).add("item_category", "bus").send();
}

/// Every life back, at the last save point; the clock shows again and goes on from where it stopped.
void restore() {
    // Without a level and its HUD nothing is restored, and the clock stays off too.
    GameManager* level = GameManager::gameManager.get();
    UIManager* hud = UIManager::ui.get();
    if (!level || !hud) return;
    level->maxDamage = BusParkingEventMaxDamage;
    gameOverByPedestrian = false;
    hud->restoreDriving(true);
    // Undoes the setActive(false) of showRevive; the object was only switched off, so it is still
    // there to go on.
    if (BusParkingTimer::instance) BusParkingTimer::instance->object().setActive(true);
}

void setText(const Ref<ui::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

} // namespace

void BusParkingEnd::showWin(SpecialEventInterimScreen& screen) {
    // A level without a clock still gets its win screen.
    if (BusParkingTimer* clock = BusParkingTimer::instance.get()) {
        setActiveIfAny(clock->timerFinalFadeBg, false);
        clock->object().setActive(false);
    }
    const int stars = BusParkingEventResult::CalculateStars();
    const int total = BusParkingEventResult::CalculateTotalReward(stars);
    // Set outside the block below, so the coins to be claimed are known even if the screen carries
    // no BusParkingWinUI.
    rewardedCoinsEarned = total;
    if (BusParkingWinUI* lines = screen.object().get<BusParkingWinUI>()) {
        // Exactly one position is chosen: three stars turn on title 0, any other count title 1.
        // The index also advances past an empty reference, so the order of the list matters.
        for (int index = 0; const Ref<Object>& title : lines->busParkingWinTittle)
            setActiveIfAny(title, index++ == (stars == 3 ? 0 : 1));
        setText(lines->busParkingfinalFare, std::to_string(total));
        setText(lines->busParkingtripFare, std::to_string(BusParkingEventResult::CalculateBaseReward(stars)));
        setText(lines->busParkingdamagePenalty, penaltyLine(parkingState().busParkingCurrentDamagePenalty));
        const GameManager* level = GameManager::gameManager.get();
        // mCurrentDamage counts the lives left, not the damage taken: with 3 lives allowed and 2
        // left, the line says 1. With no level it is taken as 0, so every life counts as lost.
        const int livesLost = BusParkingEventMaxDamage - (level ? level->mCurrentDamage : 0);
        if (lines->busParkingdamgePenaltyCountDescription)
            lines->busParkingdamgePenaltyCountDescription->setKey("Openworld.Levelendscreen.Text2",
                                                                  {std::to_string(livesLost)});
        // The bonus is all or nothing, decided by busParkingTimeUp.
        setText(lines->busParkingTimerBonus,
                std::to_string(parkingState().busParkingTimeUp ? 0 : Bus_Parkg_Timer_Bonus.get()));
    }
    reportWinShown();
    // So the safari's own win screen leaves it too; nothing of the city's reads it after this.
    specialEventState().MarkerSource = "safari_bus_parking_win";
}

void BusParkingEnd::showRevive() {
    // If the panel can't be shown, nothing is silenced, reported or stopped.
    SpecialEventRevivePanel* revive = SpecialEventRevivePanel::show();
    if (!revive) return;
    silenceTheWreck();
    specialEventState().MarkerSource = "ow_schlbus_prkng_revive";
    reportTap("display_revive_popup", "");
    showLivesLost(*revive, BusParkingEventMaxDamage);
    BusParkingTimer* clock = BusParkingTimer::instance.get();
    // The time-left row appears only in a level that has a clock. Its seconds are read before the
    // clock is switched off, and restore() switches it on again after a repair.
    setActiveIfAny(revive->timeLeft, clock != nullptr);
    if (!clock) return;
    if (revive->timeLeftText) revive->timeLeftText->setNumber(clock->state().secondsLeft());
    clock->object().setActive(false);
}

bool BusParkingEnd::PlayBusParkingEventAgain(const std::string& source) {
    const bool started = BusParkingEventLoader::LoadEvent(busParkingEventId, 1, source);
    // Waits in shared state until reportLevelStart takes it for the "start_level" report.
    specialEventState().buttoNameForBusParking = "ow_bus_parking_try_again";
    return started;
}

void BusParkingEnd::reportLevelStart() {
    AnalyticsEvent event("start_level");
    event.comboTag().chapter().add("event_level_type", kLevelType);
    // The town is told only of a level offered by its marker.
    if (specialEventState().MarkerSource == "ingame_special_event_marker")
        event.add("city", specialEventState().eventCitySource);
    event.add("source_type", specialEventState().MarkerSource)
        .add("time_bonus", Bus_Parkg_Timer_Bonus.get())
        .source(startLevelSource);
    event.internet().add(
        "time", BusParkingEventLoader::ReturnLevelTimeForBusParking(busParkingState().eventIdToLoadForBusParkingIntro));
    // The exchange empties the name as it is read, so a later start that no button asked for
    // doesn't report this one again.
    event.button(std::exchange(specialEventState().buttoNameForBusParking, std::string()));
    addLevel(event).send();
}

void BusParkingEnd::ShowBusParkingLevelsInOrder(const std::string& source) {
    // A run of levels offers its own list instead.
    if (runOfLevelsTakes(LevelFlow::Onward::LevelList)) return;
    ShowBusParkingIntro(GetNextSchoolBusParkingEventId(), source, SpecialEventIntro::Host::Level);
}

void BusParkingEnd::ReviveTheVehicleBusParkingMisiion() {
    // The repair happens in the callback, not when this method returns. Both reports go out before
    // restore(), which clears gameOverByPedestrian, so lossReason() is asked while the loss still
    // stands.
    repairByVideo(kRevivePlacement, [](const std::string& action, AdsType) {
        for (const char* name : {"unlock_item", "unlock_item_attempt"}) reportRepair(name, action, true);
        restore();
    });
}

void BusParkingEnd::ReviveTheVehicleBusParkingMisiionWithoutAds() {
    // One report only, without the "unlock_item_attempt" that goes with a video, and the lives
    // come back straight away.
    reportRepair("unlock_item", "all_access_pass", false);
    restore();
}

void BusParkingEnd::TriggerDisplayLevelWinTapEventBusParking(const std::string& buttonName) {
    reportTap("display_level_win_screen", buttonName);
}

void BusParkingEnd::DisplayLevelWinScreenFirebaseEventForBusParking(const std::string& buttonName) {
    // An empty name or one of spaces alone means the screen was shown, and adds no button_name;
    // any other name counts as a tap on that button.
    const bool blank = buttonName.find_first_not_of(' ') == std::string::npos;
    // The choice depends on which screen is up now, so call this before the win screen closes.
    AnalyticsEvent event(SpecialEventInterimScreen::IsActive() ? "display_level_win_screen" : "display_revive_popup");
    event.action(blank ? "shown" : "tap").addIf(!blank, "button_name", buttonName).chapter();
    event.add("event_level_type", kLevelType);
    addClock(event).add("level_name", playedEvent() ? playedEvent()->levelType : std::string()).send();
}

void BusParkingEnd::DisplayReviveTapEventBusParking(const std::string& buttonName) {
    reportTap("display_revive_popup", buttonName);
}

} // namespace kb
