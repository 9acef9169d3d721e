/*
 * Ends a passenger ride, premium or school: fills the win screen or opens the revive panel, then
 * carries out the player's choice to replay, repair, take the next ride or go back to the world.
 * State is shared rather than passed along, so the calls read specialEventState(), tripsState()
 * and the two trip runs. Which screen is up decides the names and reasons the reports carry, so a
 * handler must run before its screen closes. Replay goes straight to a loader, while the next ride
 * leaves a saved word and loads the open world.
 */
#include "game/events/trips/premium_trip_end.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/ad_placements.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/trips/long_trip_manager.hpp"
#include "game/events/trips/premium_trip_data.hpp"
#include "game/events/trips/premium_trip_loader.hpp"
#include "game/events/trips/premium_trip_state.hpp"
#include "game/events/trips/school_trip_loader.hpp"
#include "game/events/trips/school_trip_state.hpp"
#include "game/events/trips/trip_run.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/results/bottom_buttons_panel.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kLevelType = "ow_premium_trip";
// The two first-win flags count by being present, not by their value. Changing a key's text would
// make the next win in an existing save report as the first one again.
constexpr Saved<int> kFirstWin{"WinningFirsTimePremium", 0};
constexpr Saved<int> kFirstSchoolWin{"WinningFirsTimeSchool", 0};
constexpr Saved<int> kTrafficRulesBroken{"trafficRulesBroken", 0};
// Holds "school" or "premium" across the scene load. "premium" is also the word under which
// registerPremiumTrip defines LoadRandomSpecialPremiumTripEvent as an upsell offer, so the two
// must stay equal.
constexpr Saved<std::string> kUpsellLoad{"upsellLoad"};

// An empty unlock mode is reported as "home", so the source is never sent blank.
std::string worldSource() {
    return OpenWorldUnlockMode.get().empty() ? std::string("home") : OpenWorldUnlockMode.get();
}
// The ride's own car comes first; the player's current car stands in when the ride names none.
std::string rideCar() {
    return specialEventState().CarToLoad.empty() ? CurrentCar.get() : specialEventState().CarToLoad;
}
std::string carState() { return tripsState().isPremiumCarstateLocked ? "locked" : "unlocked"; }

// mCurrentDamage counts the lives left, not the hits taken: a replay sets it to maxDamage. With
// maxDamage 3 and mCurrentDamage 1 this gives 2. The result is held at 0 or above, and is 0 when
// there is no level.
int livesLost() {
    const GameManager* level = GameManager::gameManager.get();
    return level ? std::max(level->maxDamage - level->mCurrentDamage, 0) : 0;
}

// Hands back the event it was given, so a caller can put it in the middle of a chain and go on
// adding to the same report.
AnalyticsEvent& balances(AnalyticsEvent& event) {
    return event.add("closing_coin_balance", std::to_string(ScoreManager::GetCoinBalance()))
        .add("closing_bps_balance", ScoreManager::GetRBPBalance());
}

void setText(const Ref<ui::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

// Sends up to two events. The first-win one goes out once per save and is the only one with the
// car's locked state; the win screen's goes out on each call.
void reportWin() {
    if (!kFirstWin.exists()) {
        // Saved before the event is built, so a second call finds the key and skips this block.
        kFirstWin = 1;
        AnalyticsEvent first("display_ftue_endlevel");
        balances(first.comboTag().chapter())
            .add("item_name", rideCar())
            .add("item_category", GetCarCategoryForUpsell(rideCar()))
            .add("destination", specialEventState().destinationForSpecialPassengerLevel)
            .add("car_state", carState())
            .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
            .add("level_no", tripsState().levelNoSpecialPassengerMission)
            .add("end_reason", "win")
            .add("event_level_type", kLevelType)
            .add("source_type", specialEventState().MarkerSource)
            .source(worldSource())
            .send();
    }
    AnalyticsEvent shown("display_level_win_screen");
    balances(shown.comboTag().comboStars().chapter())
        .add("item_name", rideCar())
        .add("item_category", GetCarCategoryForUpsell(rideCar()))
        .add("destination", specialEventState().destinationForSpecialPassengerLevel)
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("level_no", tripsState().levelNoSpecialPassengerMission)
        .add("end_reason", "win")
        .add("event_level_type", kLevelType)
        .action("shown")
        .button("none")
        .add("charcter_id", specialEventState().passengerId)
        .add("source_type", specialEventState().MarkerSource)
        .source(worldSource())
        .send();
}

/// The school trip's route, from its destination to its number, as each of its end reports gives it.
AnalyticsEvent& schoolTripRoute(AnalyticsEvent& event) {
    // Reads the parking spots from the live school run and the rest from the shared state, so it
    // must be called before another ride replaces them.
    return event.add("destination", specialEventState().destinationForSpecialPassengerLevel)
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("passenger_type", specialEventState().passengerType)
        .add("stops", specialEventState().stopsCount)
        .add("parking_spot", schoolTripRun().checkPointsVisited)
        .add("passenger_count", specialEventState().passengersCount)
        .add("level_no", tripsState().passengerMissionEventId);
}

/// The school trip's win from the car to its end, as the first win and the win screen report it.
AnalyticsEvent& schoolTripLines(AnalyticsEvent& event) {
    // The category comes from the saved current one here, not looked up from the ride's car as in
    // the premium reports.
    event.add("item_name", rideCar()).add("item_category", CurrentCarCategory.get());
    return schoolTripRoute(event).add("end_reason", "win").add("event_level_type", "ow_school_trip");
}

/// "display_revive_popup" of a tap on the revive panel.
void reportReviveTap(const std::string& buttonName) {
    // Serves the replay and both repairs; only the button tells them apart. The reason is fixed
    // because the revive panel stands for a ride whose lives are all lost.
    AnalyticsEvent event("display_revive_popup");
    event.comboTag()
        .chapter()
        .level()
        .button(buttonName)
        .action("tap")
        .add("event_level_type", kLevelType)
        .add("destination", specialEventState().destinationForSpecialPassengerLevel)
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("passenger_type", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("level_no", specialEventState().passengerMissionLevelNo)
        .add("end_reason", "lose_by_health")
        .send();
}

void reportSchoolReviveTap() {
    AnalyticsEvent("display_revive_popup")
        .comboTag()
        .chapter()
        .level()
        .button("ow_school_trip_test_drive")
        .action("tap")
        .add("event_level_type", "ow_school_trip")
        .add("destination", specialEventState().destinationForSpecialPassengerLevel)
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("stops", specialEventState().stopsCount)
        .add("parking_spot", schoolTripRun().checkPointsVisited)
        .add("passenger_count", specialEventState().passengersCount)
        .add("passenger_type", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("level_no", specialEventState().passengerMissionLevelNo)
        .add("end_reason", "lose_by_health")
        .send();
}

/// A tap on the end screen's way on, to the next ride or back to the world; the next ride's also tells the light.
void reportEndTap(const char* button, const char* endReason, bool withLight) {
    // Read once, so the whole report agrees on one screen. With the win screen down, the tap is
    // taken to come from the revive panel.
    const bool won = SpecialEventInterimScreen::IsActive();
    AnalyticsEvent event(won ? "display_level_win_screen" : "display_revive_popup");
    event.comboTag().chapter().add("actiom", "tap");
    if (withLight) event.add("level", static_cast<int>(FreeDriveStart::lightMode()));
    balances(event)
        .add("item_name", rideCar())
        .add("item_category", GetCarCategoryForUpsell(rideCar()))
        .add("destination", specialEventState().destinationForSpecialPassengerLevel)
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("level_no", tripsState().passengerMissionEventId)
        .button(button)
        .add("end_reason", endReason)
        .add("event_level_type", IsPremiumlTripSpecialEvent() ? kLevelType : "ow_school_trip")
        .add("charcter_id", specialEventState().passengerId)
        .add("source_type", specialEventState().MarkerSource)
        .source(worldSource())
        .send();
}

// Describes one repair, paid for by an ad or by the pass. An interstitial shown in place of a
// rewarded video raises count_interstitials_ads and not count_rv; with the pass neither count is
// sent and `shown` has no effect.
void reportRepair(const std::string& name, const std::string& action, bool byVideo, AdsType shown) {
    AnalyticsEvent event(name);
    event.comboTag()
        .addIf(byVideo && shown != AdsType::intertitial_video, "count_rv", 1)
        .addIf(byVideo && shown == AdsType::intertitial_video, "count_interstitials_ads", 1)
        .chapter()
        .level()
        .button("fix_now");
    // The action is added exactly once: here for a video, or after the level number for the pass.
    // The two conditions are opposites and must stay so.
    event.addIf(byVideo, "action", action)
        .add("type", PlacementId_Premium_lose_Fix_now)
        .add("event_level_type", kLevelType)
        .add("destination", specialEventState().destinationForSpecialPassengerLevel)
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("charcter_id", specialEventState().passengerId)
        .add("level_no", tripsState().PremiumTripLevelNo)
        .addIf(!byVideo, "action", action)
        .add("source_type", specialEventState().MarkerSource)
        .source(worldSource())
        .send();
}

/// Health and sound back where the car stands; the marker does not offer the ride again this visit.
void revive(bool marksReached) {
    // Both the hud and the level are needed. If either is gone, nothing is restored, the panel
    // stays as it is and the ride is not marked as reached.
    UIManager* hud = UIManager::ui.get();
    if (!hud || !GameManager::gameManager) return;
    hud->restoreDriving(true);
    if (SpecialEventRevivePanel* panel = SpecialEventRevivePanel::instance.get()) setActiveIfAny(panel->panel, false);
    // The key ends in the event's id, so each premium event is marked on its own: event 4 writes
    // "ispremiumAlreadyReached4".
    if (marksReached) SavedAt<int>{"ispremiumAlreadyReached" + std::to_string(premiumTripRun().eventId)} = 1;
}

// The panel's instance can exist while its object is hidden, so the test is whether that object is
// active along with its parents.
bool isReviveUp() {
    const SpecialEventRevivePanel* panel = SpecialEventRevivePanel::instance.get();
    return panel && panel->panel && panel->panel->activeInHierarchy();
}

} // namespace

void PremiumTripEnd::labelNextTrip(SpecialEventInterimScreen& screen, const char* tripKey) {
    // Inside a run of levels next goes back to the run's list, not to another ride, and wears the run's face.
    const bool run = isRunOfLevelsLevel();
    // Sprite 0 is the ordinary next ride's face and sprite 1 the run's, so buttonSprite needs both
    // entries.
    if (TripWinUI& trip = screen.trip; trip.nextTripIcon) trip.nextTripIcon->sprite = trip.buttonSprite[run ? 1 : 0];
    const char* key = run ? "InterimScreen.Next.Button" : tripKey;
    // Outside a run a null key leaves the label untouched; inside a run the key is never null,
    // whatever the caller passed.
    if (!key || !screen.bottomButtonsPanel || !screen.bottomButtonsPanel->nextLevelButton) return;
    if (auto* label = screen.bottomButtonsPanel->nextLevelButton->object().getInChildren<ui::Text>())
        label->setKey(key);
}

void PremiumTripEnd::showWin(SpecialEventInterimScreen& screen) {
    // The stars are worked out once and feed the greeting, the total and the base fare, which
    // keeps the three in step.
    const int stars = PremiumTripSpecialEventResult::CalculateStars();
    TripWinUI& lines = screen.trip;
    setActiveIfAny(lines.lines, true);
    labelNextTrip(screen, "Openworld.Levelendscreen.Text6");
    // The greetings are ordered from best to worst: 3 stars show entry 0, 2 show entry 1, and 0
    // show entry 3. The others are switched off, so a greeting left over from before does not
    // stay. The index also moves past an empty slot, which keeps the order.
    for (int index = 0; const Ref<Object>& greeting : lines.specialPassengerModeGreetings)
        setActiveIfAny(greeting, index++ == 3 - stars);
    const int total = PremiumTripSpecialEventResult::CalculateTotalReward(stars);
    // Only records the amount, so filling the screen does not itself pay the player. The same
    // total is written to the final fare line.
    rewardedCoinsEarned = total;
    setText(lines.finalFare, std::to_string(total));
    setText(lines.tripFare, std::to_string(PremiumTripSpecialEventResult::CalculateBaseReward(stars)));
    setText(lines.damagePenalty, penaltyLine(tripsState().passengerMissionCurrentDamagePenalty));
    setText(lines.trafficRulesPenalty, penaltyLine(kTrafficRulesBroken.get()));
    // The description explains the penalty above it by the number of lives lost, which is put into
    // the translated text.
    if (lines.damgePenaltyCountDescription)
        lines.damgePenaltyCountDescription->setKey("Openworld.Levelendscreen.Text2", {std::to_string(livesLost())});
    if (lines.trafficPenaltyCountDescription)
        lines.trafficPenaltyCountDescription->setKey(
            "Openworld.Levelendscreen.Text3",
            {std::to_string(specialEventState().TrafficRulesBrokenForCurrentPassengerMission)});
    // Each call of showWin sends another "shown" report, so call it once per opened screen.
    reportWin();
}

void PremiumTripEnd::reportSchoolTripWin(int bonus) {
    // The school trip keeps its own flag, so a first premium win does not use up the first school
    // win.
    if (!kFirstSchoolWin.exists()) {
        kFirstSchoolWin = 1;
        AnalyticsEvent first("display_ftue_endlevel");
        first.comboTag().chapter().add("level", static_cast<int>(FreeDriveStart::lightMode()));
        schoolTripLines(balances(first))
            .add("source_type", specialEventState().MarkerSource)
            .source(worldSource())
            .send();
    }
    AnalyticsEvent shown("display_level_win_screen");
    // The bonus belongs to the win screen's report alone; the first-win event above goes without
    // it.
    balances(shown.comboTag().comboStars().chapter()).add("bonus", bonus);
    schoolTripLines(shown).action("shown").button("none").source(specialEventState().MarkerSource).send();
}

void PremiumTripEnd::showRevive() {
    SpecialEventRevivePanel* revive = SpecialEventRevivePanel::show();
    // Without a panel the function stops before the wreck is silenced.
    if (!revive) return;
    silenceTheWreck();
    // A panel without a loss text skips the wording but still goes on to hide its timer. One life
    // has a text of its own, without a number; with 3 lives the other text is given "3".
    if (!revive->lossText) {
    } else if (PremiumRidesMaxDamage == 1) {
        revive->lossText->setKey("PremiumTrip.Revive.LifeLost");
    } else {
        revive->lossText->setKey("PremiumTrip.Revive.Text", {std::to_string(PremiumRidesMaxDamage)});
    }
    setActiveIfAny(revive->timeLeft, false);
}

// Restores the level's state, notes which screen the replay came from, then hands over to the
// loader of the ride's kind and returns its answer. The source has to be set before the load, as
// later reports read it.
bool PremiumTripEnd::PlayTheSpecialPassengerEventAgain() {
    isPlayAgainForFirebase = true;
    if (GameManager* level = GameManager::gameManager.get()) {
        // All lives are given back, and the game state returns to INGAME because a win had set it
        // to OTHER.
        level->mCurrentDamage = level->maxDamage;
        level->currentGameState = GameManager::AllGameStates::INGAME;
    }
    // Both marks are written whichever kind is being replayed, each with the event id of its own
    // run.
    SavedAt<int>{"isschoolAlreadyReached" + std::to_string(schoolTripRun().eventId)} = 1;
    SavedAt<int>{"ispremiumAlreadyReached" + std::to_string(premiumTripRun().eventId)} = 1;
    if (IsSchoolTripSpecialEvent()) {
        if (isReviveUp()) {
            specialEventState().MarkerSource = "ow_school_revive_try_again";
            specialEventState().loadEventButtonName = "loose_try_again";
            reportSchoolReviveTap();
        } else if (SpecialEventInterimScreen::IsActive()) {
            specialEventState().MarkerSource = "ow_school_win_try_again";
        }
        return SchoolTripSpecialEventLoader::LoadEvent(tripsState().passengerMissionEventId,
                                                       tripsState().levelNoSpecialPassengerMission);
    }
    // With neither screen up, MarkerSource keeps what it had. A replay from the pause menu relies
    // on this: PremiumTripFlow::beforeReplay has already set "premium_trip_pause_replay".
    if (isReviveUp()) {
        // The premium ride keeps the button's name in two places, and both get the same text.
        specialEventState().loadEventButtonName = tripsState().premiumLoadButtonName =
            std::string("try_again_ow_premium_trip");
        specialEventState().MarkerSource = "ow_premium_revive_try_again";
        reportReviveTap("try_again");
    } else if (SpecialEventInterimScreen::IsActive()) {
        specialEventState().MarkerSource = "ow_premium_win_try_again";
    }
    return PremiumTripSpecialEventLoader::LoadEvent(tripsState().passengerMissionEventId,
                                                    tripsState().levelNoSpecialPassengerMission);
}

void PremiumTripEnd::LoadNextSpecialPasssengerEvent(const std::string& premiumPassengerEventType) {
    if (GameManager* level = GameManager::gameManager.get())
        level->currentGameState = GameManager::AllGameStates::INGAME;
    // Cleared ahead of the check on the kind, so a call that only marks the screen left also
    // empties these names.
    ZivAdHelper::InterestitialVideoTypeForEvents.clear();
    ZivAdHelper::buttonNameForTHisInterestitial.clear();
    ZivAdHelper::RewardedVideoTypeForEvents.clear();
    const bool school = premiumPassengerEventType == "schoolRevive";
    if (SpecialEventInterimScreen::IsActive()) {
        specialEventState().MarkerSource = "win_screen";
        specialEventState().loadEventButtonName =
            school ? "ow_school_trip_win_next_school_trip" : "ow_premium_trip_win_next_premium_trip";
    }
    // Not an else: should both screens be up, the revive panel's source and button name replace
    // the win screen's.
    if (isReviveUp()) {
        specialEventState().MarkerSource = "revive_screen";
        specialEventState().loadEventButtonName =
            school ? "ow_school_trip_loss_next_school_trip" : "ow_premium_trip_loss_next_premium_trip";
    }
    if (!school && premiumPassengerEventType != "premiumRevive") return;
    // Saved before the load begins, since the world being loaded is where the offer is made.
    kUpsellLoad = std::string(school ? "school" : "premium");
    ResetSpecialEventSubType();
    specialEventState().nextspecialEventChoosen = specialEventState().nextSpecialEventChooseForFirebase = true;
    // The school trip's map comes back with its traffic a moment later.
    if (school) isItsToBeDelayed = true;
    specialEventState().IsBackToOpenWEorld = false;
    // The loading scene is added on top of the running one, so the hud is still there to start the
    // free drive.
    SceneManager::loadAdditive(LoadingScene::kSceneName);
    if (UIManager* hud = UIManager::ui.get()) hud->StartFreeModeScene(FreeDriveStart::lightMode());
}

void PremiumTripEnd::LoadRandomSpecialPremiumTripEvent() {
    // Markers, car and on-screen controls come back before a ride is drawn, so the player can
    // drive on even if none is offered.
    if (SpecialEventMarkerManager::instance) SpecialEventMarkerManager::instance->EnableMarkers();
    UIManager* hud = UIManager::ui.get();
    if (hud) setActiveIfAny(hud->specialEventDirectAcessPopup, false);
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) level->myCar->StartVehicle();
    if (hud) hud->ToggleOnScreenUIPanel(true);
    const auto drawn = PremiumTripSpecialEventRegisterManager::instance().GetRandomLevel();
    // Id 0 means the draw found no ride.
    if (drawn.id == 0) return;
    PremiumTripSpecialEventLoader::LoadEventFromSpecialEventPopupOrNextEvent(drawn.id, drawn.level);
}

void PremiumTripEnd::ReviveTheVehicleSpecialPassengerEvent() {
    // The repair and its reports sit in the callback, so none of them happens until repairByVideo
    // calls it with the action and the kind of ad shown. It captures nothing, so it does not
    // depend on this call still running.
    repairByVideo(PlacementId_Premium_lose_Fix_now, [](const std::string& action, AdsType shown) {
        revive(true);
        reportReviveTap("fix_now");
        // One repair sends two events with the same details, the unlock and its attempt.
        for (const char* name : {"unlock_item", "unlock_item_attempt"}) reportRepair(name, action, true, shown);
    });
}

void PremiumTripEnd::ReviveTheVehicleSpecialPassengerEventWithoutAds() {
    // Unlike the video, the pass does not mark the event as reached.
    revive(false);
    reportReviveTap("fix_now");
    // The ad kind only fills the parameter: without a video, reportRepair adds no ad count.
    reportRepair("unlock_item", "all_access_pass", false, AdsType::rewarded_video);
}

void PremiumTripEnd::DisplayPssengerWinPanelFireBaseEvent(const std::string& buttonName) {
    const bool won = SpecialEventInterimScreen::IsActive();
    // An empty name or one made only of spaces means the screen was merely shown: the action
    // becomes "shown" and no button name is added. Any other name is a tap.
    const bool blank = buttonName.find_first_not_of(' ') == std::string::npos;
    const bool premium = IsPremiumlTripSpecialEvent();
    AnalyticsEvent event(won ? "display_level_win_screen" : "display_revive_popup");
    event.comboTag().comboStars().chapter().add("level", static_cast<int>(FreeDriveStart::lightMode()));
    balances(event)
        .add("item_name", rideCar())
        .add("item_category", GetCarCategoryForUpsell(rideCar()))
        .add("destination", specialEventState().destinationForSpecialPassengerLevel)
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("level_no", tripsState().passengerMissionEventId)
        .add("end_reason", won ? "win" : "lose")
        .add("event_level_type", premium ? kLevelType : "ow_school_trip")
        .action(blank ? "shown" : "tap")
        .addIf(!blank, "button_name", buttonName)
        .add("charcter_id", specialEventState().passengerId)
        .add("source_type", specialEventState().MarkerSource)
        .source(worldSource());
    // A school trip adds its route and is sent here; only a premium ride goes on to the ad
    // placement and claim fields.
    if (!premium) {
        schoolTripRoute(event).add("event_level_type", "ow_school_trip").send();
        return;
    }
    event.add("type", PlacementId_premium_trip_multiplier)
        .add("video_button_type", "claim")
        .add("destination", specialEventState().destinationForSpecialPassengerLevel)
        .add("level_name", specialEventState().sceneToLoadForSpecialPassengerLevel)
        .add("passenger_type", specialEventState().passengerType)
        .add("level_no", tripsState().levelNoSpecialPassengerMission)
        .add("event_level_type", kLevelType)
        .send();
}

void PremiumTripEnd::TriggerDisplayNextPremiumAndSchool() {
    const bool won = SpecialEventInterimScreen::IsActive();
    // After a win the button and the reason are both "win_next"; after a loss they are "lose_next"
    // and "lose_by_health". The light goes along because another drive follows.
    reportEndTap(won ? "win_next" : "lose_next", won ? "win_next" : "lose_by_health", true);
}

void PremiumTripEnd::TriggerDisplayBackToSafariSchoolPremiumAndSchool(const std::string& /*buttonName*/) {
    // The button's name comes from the screen that is up, so the argument is ignored. The reason
    // for a win is plain "win" here, not the "win_next" of the next button.
    const bool won = SpecialEventInterimScreen::IsActive();
    reportEndTap(won ? "win_back_ow" : "lose_back_ow", won ? "win" : "lose_by_health", false);
}

} // namespace kb
