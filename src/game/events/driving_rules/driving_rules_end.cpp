/*
 * Handles what follows an academy drive: the win screen with its coins, the revive offer with its
 * repair, and the replay of the level or the move to the next. The win and revive screens each
 * write their name into the shared MarkerSource when shown, and the tap reports read it back
 * later, so showing must come before reporting. A repair is reported before driving is restored.
 * Replay and next both go through the event loader and return whether the load went ahead.
 */
#include "game/events/driving_rules/driving_rules_end.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/text.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"
#include "game/events/driving_rules/driving_rules_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/results/coin_multiplier_panel.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "kits/localisation/localisation.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kRevivePlacement = "rv_academy_fixnow_lose";
constexpr auto kLevelType = "academy";

// An empty unlock mode is reported as coming from the home.
std::string entrySource() { return OpenWorldUnlockMode == "" ? "home" : OpenWorldUnlockMode.get(); }

// Looks up the event by the id in the shared event state; an unknown id gives an empty name, so
// the report is still sent.
std::string levelName() {
    const DrivingRulesEventData* played = DrivingRulesEventRegisterManager::Instance().DrivingRuleEventData().GetData(
        specialEventState().eventIdToLoadForDrivingRulesEventId);
    return played ? played->levelType : std::string();
}

// mCurrentDamage counts the hits still left, not those taken: with a maximum of 4 and 1 left, 3
// lives were lost. The result never falls below 0, and is 0 without a level.
int livesLost() {
    const GameManager* level = GameManager::gameManager.get();
    return level ? std::max(level->maxDamage - level->mCurrentDamage, 0) : 0;
}

/// What every end-screen report of the academy begins with.
AnalyticsEvent endScreenEvent(const std::string& name) {
    AnalyticsEvent event(name);
    event.comboTag().source(entrySource()).chapter().add("event_level_type", kLevelType);
    return event;
}

// Returns the event it was given so that calls can be chained. It takes a reference, so callers
// keep the event in a local variable first.
AnalyticsEvent& addLevel(AnalyticsEvent& event) {
    return event.add("level_no", specialEventState().eventIdToLoadForDrivingRulesEventId)
        .add("source_type", specialEventState().MarkerSource)
        .add("level_name", levelName());
}

void reportTap(const std::string& name, const std::string& buttonName, const std::string& category) {
    AnalyticsEvent event = endScreenEvent(name);
    addLevel(event).shownOrTapped(buttonName).add("item_category", category).send();
}

void reportWinShown() {
    // Set before the report is built, and left set so that later taps on the win screen carry the
    // same source.
    specialEventState().MarkerSource = "academy_win";
    AnalyticsEvent event = endScreenEvent("display_level_win_screen");
    event.action("shown").add("source_type", specialEventState().MarkerSource).add("level_name", levelName());
    event.add("item_category", CurrentCarCategory.get()).send();
}

/// A video's repair reports its kind of ad before the reason; the pass's after the button.
void reportRepair(const std::string& name, const std::string& action, bool byVideo) {
    AnalyticsEvent event = endScreenEvent(name);
    addLevel(event).add("type", kRevivePlacement).addIf(byVideo, "action", action);
    event.add("end_reason", lossReason()).add("button_name", "repair_now").addIf(!byVideo, "action", action);
    event.add("item_category", CurrentCarCategory.get()).send();
}

/// Every life back, the level's own full health, at the last save point; the rules broken stay counted.
void restore() {
    // Without both a level and its HUD nothing changes, not even the pedestrian flag.
    UIManager* hud = UIManager::ui.get();
    if (!GameManager::gameManager || !hud) return;
    gameOverByPedestrian = false;
    hud->restoreDriving(true);
}

// Lets a screen leave out any of these texts.
void setText(const Ref<ui::Text>& text, const std::string& value) {
    if (text) text->setText(value);
}

} // namespace

void DrivingRulesEnd::showWin(SpecialEventInterimScreen& screen) {
    // A win pays for at least one star, even when the count stands at 0, and for three at most.
    const int stars = std::clamp(currentStarCount, 1, 3);
    const int total = DrivingRulesEventResult::CalculateTotalReward(stars);
    rewardedCoinsEarned = total;
    // A screen without the academy's lines skips all of this, yet the reward is already stored and
    // the win is still reported.
    if (DrivingRulesWinUI* lines = screen.object().get<DrivingRulesWinUI>()) {
        setActiveIfAny(lines->lines, true);
        // The first title is for three stars and the second for one or two; any further title is
        // hidden.
        for (int index = 0; const Ref<Object>& title : lines->drivingRulesWinTittle)
            setActiveIfAny(title, index++ == (stars == 3 ? 0 : 1));
        setText(lines->drivingRulesFinalEarnings, std::to_string(total));
        setText(lines->drivingRulesPenalty, penaltyLine(DrivingRulesEventResult::LostRewardBecauseOfRules()));
        setText(lines->drivingRulesRulesPenaltyCountDescription,
                fmt::format("{}  x{}", Localisation::text("academy.rules.broken"),
                            specialEventState().noOfRulesNotFollowed));
        setText(lines->drivingRulesdamgePenaltyCountDescription,
                fmt::format("{} x{}", Localisation::text("academy.Damages"), livesLost()));
        setText(lines->drivingRulesdamagePenalty, penaltyLine(DrivingRulesEventResult::LostRewardBecauseOfDamage()));
        setText(lines->drivingRulesEarnings, std::to_string(DrivingRulesEventResult::CalculateBaseReward(stars)));
        if (lines->drivingRulesInfoTwoStars)
            lines->drivingRulesInfoTwoStars->setKey("academy.info.text2",
                                                    {std::to_string(drivingRulesState().DamageCountForStarInAcademy),
                                                     std::to_string(drivingRulesState().RulesCountForStarInAcademy)});
        // The coins fly from the final earnings to the balance.
        if (CoinMultiplierPanel* reward = screen.object().get<CoinMultiplierPanel>();
            reward && lines->drivingRulesFinalEarnings)
            reward->originalRewardCoinsFlyPos = reward->multiplierCoinsFlyPos =
                lines->drivingRulesFinalEarnings->object();
    }
    reportWinShown();
}

void DrivingRulesEnd::showRevive() {
    SpecialEventRevivePanel* revive = SpecialEventRevivePanel::show();
    // When no panel comes up, the wreck's sound and the report source are left as they were.
    if (!revive) return;
    silenceTheWreck();
    specialEventState().MarkerSource = "academy_revive";
    const GameManager* level = GameManager::gameManager.get();
    // Passes the level's full damage limit as the lives lost, since a revive is offered once all
    // of them are gone.
    showLivesLost(*revive, level ? level->maxDamage : 0);
    setActiveIfAny(revive->timeLeft, false);
}

bool DrivingRulesEnd::PlayDrivingRulesEventAgain(const std::string& source) {
    // The revive panel's replay goes by another name in the reports; other sources pass unchanged.
    const std::string reported = source == "revive_replay" ? "lose_tryagain" : source;
    startLevelSource = reported;
    const bool started = DrivingRulesEventLoader::LoadEvent(drivingRulesState().drivingRulesEventId, 1, reported);
    // Set after the load call and whether or not it succeeded; the caller learns of a refusal from
    // the result alone.
    specialEventState().buttoNameForBusParking = "academy_try_again";
    return started;
}

// Moves on to the event numbered one above the one played. True means that a level or the home is
// being loaded, false that the player stays where they are.
bool DrivingRulesEnd::LoadNextDrivingRule(const std::string& source) {
    std::string reported = source;
    // The results screen's button also sends its own report; a restart is only renamed.
    if (source == "gameover_level_screen") {
        AnalyticsEvent("gameover_level_screen").chapter().eventBlock().action("next").send();
        reported = "end_screen_win";
    } else if (source == "restart") {
        reported = "replay_win";
    }
    startLevelSource = reported;
    auto& academy = DrivingRulesEventRegisterManager::Instance();
    const int next = drivingRulesState().drivingRulesEventId + 1;
    // After the last level there is nothing to start: with 20 levels, next is 21. The event's type
    // and subtype are cleared first, so that the home doesn't open with the academy still chosen.
    if (next > academy.GetMaxLevels()) {
        // The academy is finished: home.
        ResetSpecialEventType();
        ResetSpecialEventSubType();
        gameState = GameStates::CHAPTER_SELECT;
        SceneManager::load("ChapterSelect");
        return true;
    }
    // Asks whether the level exists before loading is tried.
    if (!academy.DrivingRuleEventData().levelToStart(next, 1)) return false;
    // Only once the load goes ahead, so that a refused one counts nothing and keeps the level played.
    // A skip counts the level lost as played, unless it was counted already: skipping a level won before opens
    // no level the player has not reached.
    const bool lostIsUncounted = next > academy.GetLevelsPlayed() + 1;
    if (!DrivingRulesEventLoader::LoadEvent(next, 1, source)) return false;
    // With 4 levels counted, skipping level 5 makes next 6, which is above 5, so the count rises
    // to 5. Skipping level 3 again makes next 4, and the count stays at 4.
    if (source == "revive_skip" && lostIsUncounted) academy.IncrementLevelPlayed();
    return true;
}

// Both choices report the interim screen as their source.
bool DrivingRulesEnd::replayOrNext(bool next) {
    return next ? LoadNextDrivingRule("interim_screen") : PlayDrivingRulesEventAgain("interim_screen");
}

void DrivingRulesEnd::ReviveTheVehicleDrivingRulesMisiion() {
    // The report and the repair wait in the callback, so nothing is restored at the time of the
    // tap. The same fields go out under two event names.
    repairByVideo(kRevivePlacement, [](const std::string& action, AdsType) {
        for (const char* name : {"unlock_item", "unlock_item_attempt"}) reportRepair(name, action, true);
        restore();
    });
}

void DrivingRulesEnd::ReviveTheVehicleDrivingRulesMisiionWithoutAds() {
    // Reported first, so that the loss reason is read before restore() clears the pedestrian flag.
    reportRepair("unlock_item", "all_access_pass", false);
    restore();
}

void DrivingRulesEnd::TriggerDisplayLevelWinTapEventDrivingRules(const std::string& buttonName) {
    // Gives the category of the current vehicle, whereas the revive popup's taps below give a
    // fixed "bus".
    reportTap("display_level_win_screen", buttonName, CurrentCarCategory.get());
}

void DrivingRulesEnd::DisplayReviveTapEventDrivingRules(const std::string& buttonName) {
    reportTap("display_revive_popup", buttonName, "bus");
}

} // namespace kb
