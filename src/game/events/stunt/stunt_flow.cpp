/*
 * Takes a fun level from the choice of its kind, through the drive, to the win, loss or revive
 * screens, and offers the list that kinds are picked from. A choice is turned into a level and
 * handed to StuntSpecialEventLoader::LoadEvent; StuntFlow then plays the opening shot, and
 * FunLevelHud shows the star popup, gives the controls and counts the items. A win is booked in
 * whileWon before the results screen reads it, while a loss is booked and paid in
 * FunLevels::showLoss. The steps share specialEventState() and stuntState(), so a value such as
 * MarkerSource has to be set before the report that reads it. registerStunts connects all this to
 * the rest of the game through callbacks.
 */
#include "game/events/stunt/stunt_flow.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/stunt/stunt_kind.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/template.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/ad_placements.hpp"
#include "game/data/ad_state.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/menus/drill_down_menu.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/events/core/menus/reward_menus.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_loss.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/stunt/christmas_state.hpp"
#include "game/events/stunt/stunt_data.hpp"
#include "game/events/stunt/stunt_event.hpp"
#include "game/events/stunt/stunt_marker.hpp"
#include "game/events/stunt/stunt_state.hpp"
#include "game/hud/intro_analytics.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/bonus_levels/bonus_level_car.hpp"
#include "game/open_world/bonus_levels/bonus_level_flow.hpp"
#include "game/open_world/bonus_levels/bonus_level_upsell.hpp"
#include "game/results/revive_popup.hpp"
#include "game/rewards/vehicle/vehicle_rewards.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/event_parameters.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/audio/audio_hooks.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/tween/tween.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

namespace {

const StuntSpecialEventlDataCollection& collection() { return StuntSpecialEventlDataCollection::shipped(); }

/// Seconds: the opening shot round the car, and the closing one before the results.
constexpr float kOpeningShot = 4;
constexpr float kClosingShot = 3;
/// Seconds from Try again on the loss panel to the level starting again.
constexpr float kLossReplayDelay = 3;

/// The item's picture, by its name.
TexturePtr pictureOf(const std::string& name) { return Resources::find<Texture>(name); }

/// Saved once the fun levels' intro has shown its hand pointer.
constexpr Saved<int> kHandPointerShown{"PlayNowSpecialEventHandPointer", 0};

/// The suffix of the saved count of each kind's intros, after the level's name.
constexpr std::pair<std::string_view, std::string_view> kIntroCounters[] = {
    {"BUN", "bunMarkerPopupShow"},
    {"BALLOON", "balloonMarkerPopupShow"},
    {"MEDALS", "medalMarkerPopupShow"},
    {"POPCORN", "popCornMarkerPopupShow"},
    {"SANDWITCH", "sandwitchMarkerPopupShow"},
    {"HOTDOG", "hotDogMarkerPopupShow"},
    {"PARTY", "partyMarkerPopupShow"},
    {"SPORTS", "sportsMarkerPopupShow"},
    {"PIZZA", "pizzaMarkerPopupShow"},
    {"RAMP", "rampMarkerPopupShow"},
};

/// The first of these that a level's name holds tells the level end which kind was played.
constexpr std::pair<std::string_view, std::string_view> kLevelNameFragments[] = {
    {"Burgers", "BUN"}, {"Chicken", "BALLOON"}, {"Medal", "MEDALS"}, {"Ice_cream", "POPCORN"}, {"Tacos", "SANDWITCH"},
    {"Hot", "HOTDOG"},  {"French", "PARTY"},    {"Donut", "SPORTS"}, {"Pizza", "PIZZA"},       {"Cookies", "RAMP"},
};

// An empty button means that the intro popup has come up: one "display_level_intro" row goes out
// as "shown" and nothing else. With a button, the same row goes out as "tap" and the start rows
// follow, so the very first start sends three rows and later ones two.
void reportStart(const std::string& button) {
    AnalyticsEvent("display_level_intro")
        .comboTag()
        .chapter()
        .add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .add("source", startLevelSource)
        .add("source_type", specialEventState().MarkerSource)
        .addIf(!button.empty(), "buttonName", button)
        .action(button.empty() ? "shown" : "tap")
        .send();
    if (button.empty()) return;
    const auto started = [&](const char* name) {
        // Compared as text through string_view, since comparing two const char* would compare
        // addresses. The first-start row leaves out the three pairs that hang on this.
        const bool every = std::string_view(name) == "start_level";
        AnalyticsEvent(name)
            .comboTag()
            .chapter()
            .add("level", StuntSpecialEventLoader::timeOfThdayLoadingInt)
            .add("bonus_type", specialEventState().SpecialEventType)
            .add("bonus_level", specialEventState().SpecialEventIndex)
            .add("bonus_name", snakeCase(specialEventState().SpecialEventName))
            .addIf(every, "gameplay", "event")
            .addIf(every, "internet", isInternetAvailable() ? "on" : "off")
            .add("collect_item", snakeCase(specialEventState().CollectibleName))
            .add("item_name", snakeCase(specialEventState().CarToLoad))
            .add("item_category", "car")
            .addIf(every, "button_name", button)
            .add("event_level_type", "ow_fun_level")
            .add("stars_earned", StuntStars::GetCollectedStars())
            .add("total_stars", StuntStars::GetMaxStars())
            .add("source_type", specialEventState().MarkerSource)
            .add("source", startLevelSource)
            .send();
    };
    // Kept in the saved store, so the first-start row goes out once for a save and not once for
    // each run of the game. It precedes the "start_level" row of the same tap.
    static constexpr Saved<int> kFirstTime{"FirstTimeSpecialEvent", 0};
    if (kFirstTime == 0) {
        kFirstTime = 1;
        started("ftue_start_level_bonus");
    }
    started("start_level");
}

/// The kinds in the order of their ids.
std::vector<const StuntSpecialEventData*> kindsInOrder() {
    // Ids are counted from 1, and one without data is skipped. The list popup pairs its texts with
    // these entries by position, and LoadNextSpecialEvent wraps ids by the length of this list, so
    // both count on ids that run from 1 without gaps.
    std::vector<const StuntSpecialEventData*> kinds;
    for (int id = 1; id <= std::ssize(collection().LevelsData()); ++id)
        if (const StuntSpecialEventData* kind = collection().GetData(id)) kinds.push_back(kind);
    return kinds;
}

/// The car the level was played in: a fun level's own, or the player's in a Christmas hunt.
std::string playedCar() { return IsChristmasEvent() ? CurrentCar.get() : specialEventState().CarToLoad; }

/// A Christmas hunt's "event_level_status": "retry" once the kind's key of that suffix is saved, else "new".
std::string christmasStatus(const char* suffix) {
    return store::has(specialEventState().SpecialEventType + suffix) ? "retry" : "new";
}

/// The lines that every report of a fun level's or a Christmas hunt's end screens begins with: shown for no
/// button ("none" on the win screen), else the button tapped.
AnalyticsEvent endScreenRow(const char* name, const std::string& button, int coins, bool won) {
    // The win screen passes "none" and the revive path an empty string; both give the action
    // "shown" with the button name "none". A name such as "continue" gives "tap" and is sent as it
    // is.
    const bool shown = button.empty() || button == "none";
    AnalyticsEvent event(name);
    event.comboTag()
        .add("bonus_name", snakeCase(specialEventState().SpecialEventName))
        .add("bonus_type", specialEventState().SpecialEventType)
        .add("bonus_level", specialEventState().SpecialEventIndex)
        .action(shown ? "shown" : "tap")
        .add("button_name", shown ? std::string("none") : button)
        .add("item_name", playedCar())
        .add("item_category", "car")
        .add("item_no", specialEventState().CarNoInGarage)
        .add("count_coins", coins)
        .add("count_target_score", specialEventState().MaximumCollectible)
        .add("end_reason", won ? "win" : "lose");
    // Handed back unsent, so that each caller can add its own pairs; the caller has to finish with
    // send().
    return event;
}

/// The win screen's Continue: its row counts what the screen reads as got rather than the level's items.
void reportContinue(const std::string& youGot) {
    // Here "count_target_score" is a text such as "7/10", taken from the screen, where
    // endScreenRow sends the number 10 alone.
    AnalyticsEvent event("display_level_win_screen");
    event.comboTag()
        .add("bonus_name", snakeCase(specialEventState().SpecialEventName))
        .add("bonus_type", specialEventState().SpecialEventType)
        .add("bonus_level", specialEventState().SpecialEventIndex)
        .action("tap")
        .add("button_name", "continue")
        .add("item_name", playedCar())
        .add("item_category", "car")
        .add("item_no", specialEventState().CarNoInGarage)
        .add("count_coins", StuntSpecialEventResult::GetCoinsEarnedForEvents())
        .add("count_target_score", youGot)
        .add("end_reason", "win")
        .add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .addIf(IsChristmasEvent(), "event_level_status", christmasStatus("wonChristmasLevel"))
        .add("event_level_type", "ow_fun_level")
        .send();
}

/// The first win of any fun level or Christmas hunt, with what its screen reads. Both win rows count the coins
/// that the screen pays, which a hunt reckons otherwise than by its items.
void reportFirstWin(const std::string& youGot, const std::string& previousBest) {
    // Whether it is a hunt decides which pairs the row has: a hunt adds its "new" or "retry"
    // status. The coins come from rewardedCoinsEarned, so that has to be set before the results
    // screen is filled.
    const bool christmas = IsChristmasEvent();
    AnalyticsEvent("display_ftue_levelend_bonus")
        .comboTag()
        .add("content_name", toLower(currentContentName()))
        .addIf(!christmas, "event_level_type", "bonus_level")
        .add("level", StuntSpecialEventLoader::timeOfThdayLoadingInt)
        .add("bonus_name", snakeCase(specialEventState().SpecialEventName))
        .add("bonus_type", specialEventState().SpecialEventType)
        .add("bonus_level", specialEventState().SpecialEventIndex)
        .add("count_coins", rewardedCoinsEarned)
        .add("count_target_score", specialEventState().MaximumCollectible)
        .add("end_reason", "win")
        .addIf(christmas, "event_level_status", christmasStatus("wonChristmasLevel"))
        .add("event_level_type", "ow_fun_level")
        .add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .add("count_you_got", youGot)
        .add("count_previous_best", previousBest)
        .source(StuntSpecialEventLoader::specialEventSource)
        .send();
}

/// The interstitial that a way on from the loss panel offers, by the button that took it.
void offerLossInterstitial(const char* buttonName, const char* source) {
    // The placement and the button name change only with a connection. Offline, the check below is
    // still made, with the placement that was set last.
    if (isInternetAvailable()) {
        ZivAdHelper::InterestitialVideoTypeForEvents = PlacementId_int_ow_fun_level_revive;
        ZivAdHelper::buttonNameForTHisInterestitial = buttonName;
    }
    interestitialAdSource = source;
    ZivAdHelper::CheckForInterstitial(ZivAdHelper::InterestitialVideoTypeForEvents);
}

/// The level end's suggestion of another kind, shown.
void reportSuggestion() {
    bonusLevelUpsellReport({.button = "continue",
                            .bonusName = snakeCase(specialEventState().SpecialEventName),
                            .bonusType = specialEventState().SpecialEventType,
                            .bonusLevel = specialEventState().SpecialEventIndex})
        .add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .add("event_level_type", "ow_fun_level")
        .source("levelend_win")
        .send();
}

} // namespace

// These three flags guard what may happen once in a level: booking a win, reporting hits, and
// asking for a replay. They are cleared here so that a flow prepared again starts with them open;
// a booked_ left true would make whileWon return before it pays or shows anything.
void StuntFlow::prepare() {
    LevelFlow::prepare();
    booked_ = started_ = replayAsked_ = false;
}

// From here on showHit reports damage. A knock before the level has started still goes through the
// base class but is not counted in the reports.
void StuntFlow::start() {
    LevelFlow::start();
    started_ = true;
}

void StuntFlow::spawnCar() {
    const _DynamicCarProperties record = levelVehicleOrDefaultBus(specialEventState().CarToLoad);
    spawnLevelVehicle(level_, record, healthOf(record));
}

// The car is ignored: a fun level gives each car the same number of hits. The same constant caps
// the count in reportDamage and fills the text of the revive panel, so changing it changes all
// three.
int StuntFlow::healthOf(const _DynamicCarProperties& /*car*/) const { return SpecialEventMaxDamage; }

void StuntFlow::onCarSpawned() {
    LevelFlow::onCarSpawned();
    fitBonusLevelRig(level_);
}

// The opening waits over several frames, so it is handed to the level as a routine and not run in
// place.
void StuntFlow::intro() { level_.run(opening()); }

// The flag is taken by reference and is both read and written after waits, so it has to outlive
// the routine; a local of the caller would be gone by then. `then` is the HUD method called once
// the shot is over, which lets different openings share these steps.
Routine funLevelOpening(bool& replaying, void (FunLevelHud::*then)()) {
    while (LoadingScene::IsActive) co_await nextFrame();
    if (UIManager::ui) UIManager::ui->HideOnScreenUI();
    // The HUD is brought up before the shot, so its counter is already filled from the state while
    // the camera goes round. It may come back null, which is checked before `then` is called.
    FunLevelHud* hud = FunLevelHud::show();
    BonusLevelCar* rig = BonusLevelCar::find();
    // The shot needs a rig with an animator, and is left out for a replay. Without it the routine
    // goes on to the popup at once instead of waiting four seconds.
    if (!replaying && rig && rig->BonusLevelAnimator) {
        setActiveIfAny(rig->animateCameraObject, true);
        rig->BonusLevelAnimator->play(normalBonusLevelAnimatorTriggerName);
        co_await seconds(kOpeningShot);
        setActiveIfAny(rig->animateCameraObject, false);
    }
    // Used up by this one opening, whether or not a shot was played, so the next level chosen from
    // a list gets its shot again.
    replaying = false;
    if (hud) (hud->*then)();
}

// Starts the closing shot and returns at once with the seconds that it takes; the caller does the
// waiting. The time is the same when no rig is found, so the results come after the same pause.
float funLevelClosingShot(GameManager& level) {
    // Leaves the INGAME state first: StuntCollectible::onTriggerEnter tests for it, so an item
    // that the car still rolls into during the shot no longer changes the count being booked.
    level.currentGameState = GameManager::AllGameStates::OTHER;
    if (level.myCar) level.myCar->activeControl = false;
    level.stopCar();
    if (UIManager* hud = UIManager::ui.get()) {
        hud->HideOnScreenUI();
        hud->NormalCamWithoutLogs();
    }
    if (BonusLevelCar* rig = BonusLevelCar::find()) {
        // The rig's camera is left on here, unlike in the opening, which turns it off again when
        // its shot ends.
        setActiveIfAny(rig->animateCameraObject, true);
        if (rig->BonusLevelAnimator) rig->BonusLevelAnimator->play(endBonusLevelAnimatorTriggerName);
    }
    return kClosingShot;
}

// A replay goes straight to the popup.
Routine StuntFlow::opening() {
    // The flag passed is the one in the shared state, set by PlayAgain before the level loads. The
    // routine clears it there, not in a copy.
    return funLevelOpening(specialEventState().IsReplayingTheSpEventGame, &FunLevelHud::ShowStarInfo);
}

/// Booked once, as the car comes to rest on its finish spot: the stars count towards the grand reward where
/// the coins are booked, and the results follow the closing shot.
void StuntFlow::whileWon() {
    // Sets the flag and tests its old value in one step, so a second call while the level stays
    // won returns before it adds stars or schedules the results again.
    if (std::exchange(booked_, true)) return;
    const float closing = funLevelClosingShot(level_);
    // The stars are worked out first because the coins depend on them as well as on the number of
    // items. The casts make the share of items collected a fraction; whole numbers would cut 7 of
    // 10 down to 0.
    const int stars =
        StuntSpecialEventResult::GetStarsEarned(static_cast<float>(specialEventState().TotalCollectibleCollected),
                                                static_cast<float>(specialEventState().MaximumCollectible));
    const int coins = StuntSpecialEventResult::GetCoinsEarned(stars, specialEventState().TotalCollectibleCollected);
    currentStarCount = stars;
    // One amount goes to three places, because the win screen and its reports read
    // rewardedCoinsEarned while other code reads the event's own totals. Nothing is added to the
    // player's balance at this point, unlike in showLoss.
    stuntState().TotalReward = specialEventState().OpenWorldEventsCoinEarned = rewardedCoinsEarned = coins;
    bonusCoinsEarned = 1;
    Level_win_lose = true;
    // The stars join the event's total before the results appear, so the "stars_earned" pairs of
    // the win rows already include this level.
    StuntStars::AddStarsToEvent(stars);
    lastLessonStarGain = stars;
    HudLink::showWin();
    // Waits out the closing shot before the results. The callback holds `this`, so the flow has to
    // live until it fires.
    level_.invoke("ShowFunLevelResults", closing, [this] { showResults(); });
}

// The whole HUD object is turned off before the win screen is asked for. If no screen can be made,
// showWin does not run, and so neither the best score is saved nor the win reported.
void StuntFlow::showResults() {
    if (FunLevelHud::instance) FunLevelHud::instance->object().setActive(false);
    if (SpecialEventInterimScreen* screen = SpecialEventInterimScreen::show(FunLevelWinUI::kTemplate))
        FunLevels::showWin(*screen);
}

// Nothing is touched until the panel is known to exist, so a failed show leaves the HUD and the
// sound as they were. The item counter hidden here is brought back by restore() once the car is
// repaired.
void StuntFlow::openRevive() {
    SpecialEventRevivePanel* revive = SpecialEventRevivePanel::show();
    if (!revive) return;
    silenceTheWreck();
    // Set before any button of the panel can be tapped, because the repair and revive rows send
    // this as their "source_type".
    specialEventState().MarkerSource = "ow_fun_revive";
    if (FunLevelHud::instance) setActiveIfAny(FunLevelHud::instance->counter, false);
    // The text gets the full number of hits that a car can take, not a running count, since the
    // panel opens when all of them are used up.
    if (revive->lossText)
        revive->lossText->setKey("FunLevels.Revive.LivesLost", {std::to_string(SpecialEventMaxDamage.get())});
    setActiveIfAny(revive->timeLeft, false);
}

// Reports the way back to the open world. The type tested is written when a fun level is chosen,
// in DisplayStuntSpecialEventIntroPopupDetails, so a trip back that belongs to another event sends
// nothing here.
void StuntFlow::leftForOpenWorld(const std::string& source) {
    if (specialEventState().rejectedSpecialEventType != "stunt") return;
    // Left from the loss panel, the level is reported lost; from its end, won.
    const bool lost = SpecialEventLossPanel::isShowing();
    // Changed for a loss alone; after a win the marker source stays as the screens before left it.
    // Whether the loss panel shows also picks the row's name and its "end_reason".
    if (lost) specialEventState().MarkerSource = "fun_level_end";
    AnalyticsEvent(lost ? "display_level_lose_screen" : "display_upsell_levelend_bonus_level")
        .comboTag()
        .chapter()
        .add("level", StuntSpecialEventLoader::timeOfThdayLoadingInt)
        .addIf(!specialEventState().SpecialEventName.empty(), "bonus_name", specialEventState().SpecialEventName)
        .add("bonus_type", specialEventState().SpecialEventType)
        .add("bonus_level", specialEventState().SpecialEventIndex)
        .add("count_coins", StuntSpecialEventResult::GetCoinsEarnedForEvents())
        .add("count_target_score", specialEventState().MaximumCollectible)
        .add("end_reason", lost ? "lose" : "win")
        .add("button_name", "back_to_open_world")
        .action("tap")
        .source(source)
        .add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .add("event_level_type", "ow_fun_level")
        .send();
}

// The base class deals with the hit before it is reported, and reportDamage then returns early if
// the level is in the GAMELOSE state.
void StuntFlow::showHit() {
    LevelFlow::showHit();
    if (started_) FunLevels::reportDamage();
}

// Sets up the interstitial for leaving to the open world. The pause menu is tested first and has
// its own placement; the loss panel and the win screen share the end-screen placement and differ
// in the button name alone.
void StuntFlow::openWorldPlacement() {
    const bool fromPause = SceneManager::isLoaded("Pause");
    ZivAdHelper::InterestitialVideoTypeForEvents =
        fromPause ? PlacementId_int_ow_fun_level_ingame : PlacementId_int_ow_fun_level_endscrn;
    ZivAdHelper::buttonNameForTHisInterestitial = fromPause ? "ow_fun_level_back_to_openworld"
                                                  : SpecialEventLossPanel::isShowing()
                                                      ? "ow_fun_level_back_to_openworld_loose"
                                                      : "ow_fun_level_back_to_openworld_levelend";
}

// Keeps the mode as a plain int; reportRespawn sends it from there. Leaving from the pause menu
// sets it back to 0, so the choice does not carry over past that.
void StuntFlow::lightChosen(LightMode mode) { specialEventState().StuntLoadingTimeOfDay = static_cast<int>(mode); }

void StuntFlow::quitFromPause() { specialEventState().StuntLoadingTimeOfDay = 0; }

void StuntFlow::reportRespawn() {
    reportFunLevelRespawn(specialEventState().StuntLoadingTimeOfDay, specialEventState().SpecialEventIndex,
                          specialEventState().SpecialEventName, specialEventState().CarToLoad);
}

// The three pairs that name the level. They are read from the shared state at the time of the
// call, so they have to be added before another level is chosen.
void addFunLevelData(AnalyticsEvent& event) {
    event.add("bonus_name", snakeCase(specialEventState().SpecialEventName))
        .add("bonus_type", specialEventState().SpecialEventType)
        .add("bonus_level", specialEventState().SpecialEventIndex);
}

std::string StuntFlow::openWorldExitButton() const { return FunLevels::exitButton("ow_fun_levels"); }

// Adds this event's pairs to the rows of the shared results code. A driven car has a set of its
// own, an unlocked multiplier takes the base class's pairs alone, and the other reports share the
// path below with small differences. The base class adds its pairs last in each case.
void StuntFlow::addResultsPairs(AnalyticsEvent& event, ResultsReport report, int reward,
                                std::string_view placement) const {
    if (report == ResultsReport::OfferedCarDriven) {
        addClosingBalances(event);
        addFunLevelData(event);
        event.add("stars_earned", StuntStars::GetCollectedStars())
            .add("total_stars", StuntStars::GetMaxStars())
            .add("event_level_type", "ow_fun_level")
            .add("item_no", specialEventState().CarNoInGarage)
            .add("count_coins", StuntSpecialEventResult::GetCoinsEarnedForEvents())
            .add("count_target_score", specialEventState().MaximumCollectible)
            .add("end_reason", "win");
        return LevelFlow::addResultsPairs(event, report, reward, placement);
    }
    if (report == ResultsReport::MultiplierUnlocked)
        return LevelFlow::addResultsPairs(event, report, reward, placement);
    // The same pair is added before or after the balances according to the report: MultiplierShown
    // has it after them, the others before. A claim has no balances at all, so there it stands
    // directly before the level's pairs.
    if (report != ResultsReport::MultiplierShown) event.add("event_level_type", "ow_fun_levels");
    if (report != ResultsReport::MultiplierClaim) addClosingBalances(event);
    if (report == ResultsReport::MultiplierShown) event.add("event_level_type", "ow_fun_levels");
    addFunLevelData(event);
    event.addIf(report == ResultsReport::MultiplierShown, "button_name", "none")
        .add("item_name", specialEventState().CarToLoad)
        .add("item_category", "car")
        .add("item_no", specialEventState().CarNoInGarage);
    // A claim sends the amount it pays, so a reward of 500 goes out as "count_earn_coins" 500. The
    // other reports send what the level itself earned, under "count_coins".
    if (report == ResultsReport::MultiplierClaim)
        event.add("count_earn_coins", reward);
    else
        event.add("count_coins", StuntSpecialEventResult::GetCoinsEarnedForEvents());
    if (report == ResultsReport::MultiplierShown)
        event.add("stars_earned", StuntStars::GetCollectedStars()).add("total_stars", StuntStars::GetMaxStars());
    // The loss panel being up is what tells a loss from a win here. The word sent is "loose",
    // unlike the "lose" of the level-end rows, so a query has to match it as spelled.
    event.add("count_target_score", specialEventState().MaximumCollectible)
        .add("end_reason", SpecialEventLossPanel::isShowing() ? "loose" : "win");
    LevelFlow::addResultsPairs(event, report, reward, placement);
}

// Taken means that a list or a level has been opened in answer to the tap; Stay means that the
// present screen remains. Stay is therefore also the answer to a replay from the loss panel, where
// the level follows after a delay.
LevelFlow::OnwardBy StuntFlow::goOnward(Onward way) {
    switch (way) {
    case Onward::LevelList: return FunLevelsPopup::show("ow_eventlist") ? OnwardBy::Taken : OnwardBy::Stay;
    case Onward::Next: {
        // Read before the next level is asked for, since loading it may take the loss panel down.
        // The same holds for the pause and revive tests below.
        const bool fromLoss = SpecialEventLossPanel::isShowing();
        // The revive row goes out first: it sends MarkerSource and the kind just played, and
        // LoadNextSpecialEvent overwrites both.
        if (RevivePopup::IsActive()) FunLevels::DisplayReviveTapEventStunt("next_level");
        if (!FunLevels::LoadNextSpecialEvent()) return OnwardBy::Stay;
        // Reached only once the next level has been accepted, so a failed load does not lead to an
        // ad.
        if (fromLoss) offerLossInterstitial("ow_funlevel_lose_next", "revive");
        return OnwardBy::Taken;
    }
    case Onward::Replay: break;
    }
    const bool fromPause = SceneManager::isLoaded("Pause");
    const bool fromRevive = RevivePopup::IsActive();
    // Has to stand before replayFromLossPanel, which offers an ad and sends a row each time it is
    // called while the panel shows. A second tap within the three seconds of waiting is dropped
    // here.
    if (SpecialEventLossPanel::isShowing() && replayAsked_) return OnwardBy::Stay;
    if (const std::optional<std::string> fromLoss = FunLevels::replayFromLossPanel()) {
        // The panel stays up, with what it paid, until the level loads over it.
        replayAsked_ = true;
        // The source is copied into the callback, because `fromLoss` no longer exists when the
        // delay is over.
        level_.invoke("PlayAgainFromLoss", kLossReplayDelay, [source = *fromLoss] { FunLevels::PlayAgain(source); });
        return OnwardBy::Stay;
    }
    // The pause menu goes before the revive panel. It names its own marker, so its replays can be
    // told apart in the reports by both source and marker.
    if (fromPause)
        return FunLevels::PlayAgain("restart_button", "fun_level_pause_replay") ? OnwardBy::Taken : OnwardBy::Stay;
    if (fromRevive) FunLevels::DisplayReviveTapEventStunt("ow_fun_level_revive");
    return FunLevels::PlayAgain(fromRevive ? "revive_screen" : "interim_screen") ? OnwardBy::Taken : OnwardBy::Stay;
}

// Makes the HUD on first use and reuses it after that. `instance` is not assigned here: the object
// made from the template is expected to register itself, and if it does not, null is returned, so
// callers have to check. The counter is refilled on each call because a new level changes the
// numbers.
FunLevelHud* FunLevelHud::show() {
    if (!instance) placeAmongHudScreens(Template::load(kTemplate).instantiate());
    if (instance) {
        instance->object().setActive(true);
        instance->refreshCounter();
    }
    return instance.get();
}

void FunLevelHud::onDestroy() {
    // Clears the pointer only if it still means this object. An old HUD that is destroyed after a
    // new one has registered leaves the new one in place.
    if (instance.get() == this) instance = {};
}

void FunLevelHud::refreshCounter() {
    // Reads as "3/10" for three of ten items. Each part of the HUD is optional and is skipped when
    // it is not set.
    if (counterText)
        counterText->setText(fmt::format("{}/{}", specialEventState().TotalCollectibleCollected,
                                         specialEventState().MaximumCollectible));
    if (counterIcon) counterIcon->sprite = pictureOf(specialEventState().IconToShowInInterim);
}

void FunLevelHud::collected() {
    // The count stops at the level's maximum: at 10 of 10 a further item is ignored, so the
    // counter cannot read "11/10" and the stars are not worked out from more than the whole.
    if (specialEventState().TotalCollectibleCollected >= specialEventState().MaximumCollectible) return;
    ++specialEventState().TotalCollectibleCollected;
    refreshCounter();
    if (counter) tween::punch(*counter, 0.15f, 0.2f);
}

// Fills the popup that comes before the drive and reports it as shown. The popup stays until
// startDriving closes it, which is also where the counter comes back.
void FunLevelHud::ShowStarInfo() {
    if (titleText) titleText->setKey(stuntState().StuntlevelName);
    // The item's name is looked up under its own key with ".text" added, so a collectible "Donut"
    // is read from "Donut.text". Without a name the lookup is skipped and an empty word goes into
    // the sentence.
    const std::string item = specialEventState().CollectibleName.empty()
                                 ? std::string()
                                 : Localisation::text(specialEventState().CollectibleName + ".text");
    if (messegeText)
        messegeText->setKey("FunLevels.Info", {std::to_string(specialEventState().MaximumCollectible), item});
    if (collectibleIcon) collectibleIcon->sprite = pictureOf(specialEventState().IconToShowInInterim);
    for (int index = 0; const Ref<ui::Text>& line : {oneStarText, twoStarText})
        if (line)
            line->setKey("FunLevels.StarsInfo", {std::to_string(StuntSpecialEventResult::GetStarsRequiedForStar(
                                                    index++, specialEventState().MaximumCollectible))});
    setActiveIfAny(counter, false);
    // Shows the hand once and clears the flag in the same step, so the popups that follow hide it.
    setActiveIfAny(handPointer, std::exchange(handPointerDue, false));
    setActiveIfAny(starInfoPopup, true);
    reportStart("");
}

// Called with the name of the button that closed the popup. It must not be empty, because
// reportStart would take that for the popup being shown and would send no "start_level" row.
void FunLevelHud::startDriving(const std::string& button) {
    setActiveIfAny(starInfoPopup, false);
    giveControls();
    reportStart(button);
}

// Puts the car into the player's hands. It needs both the level and the HUD; when either is
// missing only the counter appears and the game state stays as it was.
void FunLevelHud::giveControls() {
    setActiveIfAny(counter, true);
    GameManager* level = GameManager::gameManager.get();
    UIManager* hud = UIManager::ui.get();
    if (!level || !hud) return;
    // When the instructions have been shown before, the controls come up directly. Otherwise the
    // instruction panel runs as a routine on the HUD while the steps below go on without waiting
    // for it.
    if (isInstructionsShown)
        hud->ToggleOnScreenUIPanel(true);
    else
        hud->run(hud->ShowInstructionPanelDelayed(0));
    // From this line on StuntCollectible accepts items, as it tests for this state. It is set
    // ahead of StartLevel, which comes last, when the car already answers the controls.
    level->currentGameState = GameManager::AllGameStates::INGAME;
    hud->isLevelStarted = true;
    hud->ActivateOrbitalControls(true);
    if (level->myCar) {
        level->myCar->activeControl = true;
        level->myCar->StartVehicle();
    }
    level->StartLevel();
}

// Takes an item when the player's car touches it during play. Other colliders, and touches in the
// opening or closing shot, leave it where it is.
void StuntCollectible::onTriggerEnter(Collider& other) {
    if (!GameManager::isIn(GameManager::AllGameStates::INGAME) || !other.hasTag(PLAYER_TAG)) return;
    if (particleEffect) particleEffect.instantiate(object().pose());
    if (FunLevelHud::instance) FunLevelHud::instance->collected();
    // The sound is played by the parent because this object is destroyed on the next line and
    // would take a source of its own with it. The effect is likewise made as a separate object at
    // the same pose.
    if (auto* sound = object().parent() ? object().parent()->get<AudioSource>() : nullptr) sound->play();
    object().destroy();
}

// Clears named scenery away for a stunt level or a Christmas hunt; in other levels it does
// nothing.
void FunLevelObjectDisabler::onStart() {
    if (!IsStuntSpecialEvent() && !IsChristmasEvent()) return;
    for (const std::string& name : objectsToHide)
        if (Object* found = findObject(name); found && found->activeSelf()) {
            found->setActive(false);
            hidden_.emplace_back(found);
        }
}

void FunLevelObjectDisabler::onDestroy() {
    // Each reference is tested first, as an object may have been destroyed since it was hidden.
    for (const Ref<Object>& each : hidden_)
        if (each) each->setActive(true);
}

namespace FunLevels {

// Turns the name of a kind, such as "BUN", into one of its levels and asks for it to be loaded.
// The result is true only if the loader accepts the level; an unknown or empty name is logged and
// gives false with the shared state unchanged.
bool DisplayStuntSpecialEventIntroPopupDetails(const std::string& typeName, const std::string& source) {
    const std::optional<StuntLevelType> type = parseEnum<StuntLevelType>(typeName);
    const std::optional<int> id = type ? collection().GetEventId(*type) : std::nullopt;
    const StuntSpecialEventData* kind = id ? collection().GetData(*id) : nullptr;
    if (!kind) {
        Log::warn("There is no kind of fun level named \"{}\"", typeName);
        return false;
    }
    specialEventState().notInterestedSource = "intro_not_interested_ow_fun_levels";
    specialEventState().loadEventButtonName = "intro_lets_go_ow_fun_level";
    // This is what StuntFlow::leftForOpenWorld later tests to know that the level being left is
    // one of these.
    specialEventState().rejectedSpecialEventType = "stunt";
    // The first choice of a fun level in a save marks the hand as due, and ShowStarInfo picks that
    // up when the popup appears. Later choices find the saved key and leave the flag alone.
    if (!kHandPointerShown.exists()) {
        kHandPointerShown = 1;
        FunLevelHud::handPointerDue = true;
    }
    // The arguments let the kind choose the level. The saved count below and the load must use
    // this one result, because a second call may draw a different level.
    const auto* level = kind->GetSpecialEventIndex(0, true);
    if (!level) return false;
    // The count is kept for each level, under the level's name followed by the suffix of its kind:
    // a "BUN" level named X counts under "XbunMarkerPopupShow".
    for (const auto& [type_, suffix] : kIntroCounters)
        if (type_ == typeName) SavedAt<int>(level->specialEventLevelName + std::string(suffix), 0) += 1;
    specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT;
    // An accepted level is a first play, whatever replay another event asked for and left unused.
    specialEventState().IsReplayingTheSpEventGame = false;
    return StuntSpecialEventLoader::LoadEvent(kind->eventId, level->levelNo, source);
}

// Loads the same level of the same kind again from the ids in the shared state, so it has to be
// called before another choice overwrites them.
bool PlayAgain(const std::string& source, const char* marker) {
    // Set before the load because the new level's opening reads it to leave out the camera shot.
    specialEventState().IsReplayingTheSpEventGame = true;
    specialEventState().isFromSpecialEventDirectAcessPopup = false;
    specialEventState().MarkerSource = marker;
    const bool started = StuntSpecialEventLoader::LoadEvent(specialEventState().CurrentSpecialEventId,
                                                            specialEventState().SpecialEventIndex, source);
    // Taken back when the load is refused; otherwise the next level to start, perhaps a first
    // play, would lose its opening shot.
    if (!started) specialEventState().IsReplayingTheSpEventGame = false;
    return started;
}

// Picks a kind by how the player came in and starts it through the same path as a choice from the
// list. False means that nothing was loaded and the caller's screen has to stay.
bool LoadNextSpecialEvent() {
    specialEventState().IsReplayingTheSpEventGame = false;
    startLevelSource = "Load_Next_Special_Event";
    specialEventState().MarkerSource = "specialevent_next_special_event_button";
    const std::vector<const StuntSpecialEventData*> kinds = kindsInOrder();
    if (kinds.empty()) return false;
    std::string chosen;
    // FunLevelsPopup::show writes this word: "Popup" goes through the kinds in order, and
    // "Marker", given for the marker in the open world, takes a random other kind.
    if (specialEventState().SpecialEventSourceForRandomLoading == "Popup") {
        // The same kind until its last level has been played, then the next, round to the first.
        int id = specialEventState().CurrentSpecialEventId;
        if (specialEventState().SpecialEventIndex >= specialEventState().MaximumLevelInTheSpecialEventType)
            id = id % std::ssize(kinds) + 1;
        chosen = stuntTypeName(id);
    } else {
        chosen = nextRandomKind();
    }
    return DisplayStuntSpecialEventIntroPopupDetails(chosen, "specialevent_next_special_event_button");
}

// Chooses among the kinds other than the one in the shared state, so the player is not offered the
// same kind twice running. With no other kind the result is empty, which the callers' lookups
// treat as an unknown name.
std::string nextRandomKind() {
    std::vector<std::string> others;
    for (const StuntSpecialEventData* kind : kindsInOrder())
        if (nameOf(kind->levelType) != specialEventState().SpecialEventType)
            others.emplace_back(nameOf(kind->levelType));
    return others.empty() ? std::string() : rng().pick(others);
}

namespace {

constexpr auto kFixNowPlacement = "ow_funlevel_revive_fixnow";

/// "display_revive_popup" for the fix-now tap that a repair answers; one with the pass says why the car was lost.
void reportFixNowTap(bool withPass) {
    AnalyticsEvent("display_revive_popup")
        .comboTag()
        .eventBlock()
        .chapter()
        .level()
        .add("button_name", "fix_now")
        .action("tap")
        .addIf(withPass, "end_reason", gameOverByPedestrian ? "lose_by_pedastrian" : "lose_by_health")
        .send();
}

/// "unlock_item" or "unlock_item_attempt" for a repair: `action` "video", "rv_to_interstitials" or
/// "all_access_pass".
void reportRepair(const std::string& name, const std::string& action) {
    const bool withPass = action == "all_access_pass";
    // An empty mode is sent as "home". The value is copied once so that the test and the row use
    // the same text.
    const std::string unlockedFrom = OpenWorldUnlockMode.get();
    AnalyticsEvent(name)
        .comboTag()
        .eventBlock()
        .addIf(action == "video", "count_rv", 1)
        .addIf(action == "rv_to_interstitials", "count_interstitials_ads", 1)
        .chapter()
        .level()
        .add("button_name", "fix_now")
        .action(action)
        .add("type", withPass ? "ow_premium_fix_now_lose" : kFixNowPlacement)
        .addIf(withPass, "event_level_type", "ow_fun_level")
        .add("source_type", specialEventState().MarkerSource)
        .source(unlockedFrom.empty() ? std::string("home") : unlockedFrom)
        .send();
}

// Undoes what the revive panel did: the HUD goes back to driving and the item counter returns. The
// items collected so far are not touched, so the drive goes on from the same count.
void restore() {
    UIManager* hud = UIManager::ui.get();
    if (!hud) return;
    // The panel shown is the event's own revive panel, which the HUD knows as its event revive panel.
    hud->restoreDriving(true);
    if (FunLevelHud::instance) setActiveIfAny(FunLevelHud::instance->counter, true);
}

} // namespace

void ReviveTheVehicleStuntEvent() {
    // The repair waits for this callback; until it runs, the car is not restored and no row is
    // sent. `action` tells whether a video or an interstitial in its place was watched, and
    // decides which ad count the rows carry.
    repairByVideo(kFixNowPlacement, [](const std::string& action, AdsType) {
        restore();
        reportFixNowTap(false);
        // One repair sends two rows with the same pairs, under both names.
        for (const char* name : {"unlock_item", "unlock_item_attempt"}) reportRepair(name, action);
        gameOverByPedestrian = false;
    });
}

void ReviveTheVehicleStuntEventWithoutAds() {
    restore();
    reportFixNowTap(true);
    reportRepair("unlock_item", "all_access_pass");
    // Cleared after the reports, since reportFixNowTap reads it to tell a loss by a pedestrian
    // from one by health. Left set, it would put the wrong reason on the next loss.
    gameOverByPedestrian = false;
}

// Stops the level, pays for what was collected and brings up the loss panel. The stars are worked
// out for the panel but, unlike in StuntFlow::whileWon, are not added to the event's total.
// `buttons` is passed on as it is, and the result is whatever the panel's show returns.
SpecialEventLossPanel* showLoss(SpecialEventLossPanel::Reason reason, int buttons) {
    if (GameManager* level = GameManager::gameManager.get()) {
        level->currentGameState = GameManager::AllGameStates::PAUSED;
        if (level->myCar) {
            level->myCar->activeControl = false;
            level->myCar->ToggleVehicleAudio(false, true);
        }
        level->stopCar();
    }
    if (UIManager* hud = UIManager::ui.get()) {
        hud->HideOnScreenUI();
        hud->isCarDamaged = true;
    }
    if (FunLevelHud::instance) setActiveIfAny(FunLevelHud::instance->counter, false);
    const int coins = StuntSpecialEventResult::GetCoinsEarnedForEvents();
    const int stars =
        StuntSpecialEventResult::GetStarsEarned(static_cast<float>(specialEventState().TotalCollectibleCollected),
                                                static_cast<float>(specialEventState().MaximumCollectible));
    stuntState().TotalReward = specialEventState().OpenWorldEventsCoinEarned = coins;
    // The panel has no claim of its own: what it shows as the total is the player's as it comes up.
    ScoreManager::UpdateCoinBalance(coins);
    AnalyticsEvent("display_level_lose_screen")
        .comboTag()
        .add("event_name", snakeCase(specialEventState().SpecialEventName))
        .add("bonus_type", specialEventState().SpecialEventType)
        .add("bonus_level", specialEventState().SpecialEventIndex)
        .action("shown")
        .add("button_name", "none")
        .add("item_name", specialEventState().CarToLoad.empty() ? CurrentCar.get() : specialEventState().CarToLoad)
        .add("item_category", "car")
        .add("item_no", specialEventState().CarNoInGarage)
        .add("count_coins", coins)
        .add("count_target_score", specialEventState().MaximumCollectible)
        .add("end_reason", "lose")
        .add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .addIf(IsChristmasEvent(), "event_level_status",
               store::has(specialEventState().SpecialEventType + "wonChristmasLevel") ? "retry" : "new")
        .add("event_level_type", "ow_fun_level")
        .send();
    return SpecialEventLossPanel::show(reason, stars, coins, buttons);
}

void ShowSpecialEventLevelLoss() {
    constexpr int kEveryWayOn = 3;
    FunLevels::showLoss(SpecialEventLossPanel::Wrecked, kEveryWayOn);
}

// Settles the best score, fills the lines of the win screen and reports them. The best is kept
// under the level's name, so levels that share a name share a best. Screens without FunLevelWinUI
// are still booked and reported.
void showWin(SpecialEventInterimScreen& screen) {
    const int collected = specialEventState().TotalCollectibleCollected;
    const int max = specialEventState().MaximumCollectible;
    const SavedAt<int> best{specialEventState().SpecialEventName, 0};
    const bool hadBest = best.exists();
    // Read before the new score is stored, as both the comparison and the text of the row need the
    // old value.
    const int previous = best.get();
    // The old best is shown only when it was not reached. With 8 saved and a maximum of 10,
    // collecting 5 shows "8/10" and keeps 8, while collecting 9 hides the row and saves 9. The
    // test against the maximum lets a full 10 of 10 replace even a saved number above 10.
    const bool showsPrevious = hadBest && collected < max && collected < previous;
    if (!showsPrevious) best = collected;
    FunLevelWinUI* lines = screen.object().get<FunLevelWinUI>();
    if (lines) {
        setActiveIfAny(lines->resultLines, true);
        setActiveIfAny(lines->levelEndLines, false);
        setActiveIfAny(lines->previousBestRow, showsPrevious);
        if (lines->previousBest) lines->previousBest->setText(fmt::format("{}/{}", previous, max));
        if (lines->youGot) lines->youGot->setText(fmt::format("{}/{}", collected, max));
        if (lines->youGotIcon) lines->youGotIcon->sprite = pictureOf(specialEventState().IconToShowInInterim);
        if (lines->coins) lines->coins->setNumber(rewardedCoinsEarned);
    }
    // Comes last because the first-win row reads its numbers back from the texts filled above.
    reportWinShown(lines);
}

// The search is case-sensitive and the first fragment in the table's order decides. A name with
// "Pizza" in it gives "FunLevels.Kind.PIZZA"; one that also holds "Burgers" gives the "BUN" key,
// which stands earlier. No match gives an empty key, and the win screen then hides the
// description.
std::string levelDescriptionKey(const std::string& levelName) {
    for (const auto& [fragment, kind] : kLevelNameFragments)
        if (levelName.find(fragment) != std::string::npos) return fmt::format("FunLevels.Kind.{}", kind);
    return {};
}

// Offers a different kind on the win screen. When there is none, or it has no level, the button,
// the words and the picture are all hidden together.
void ShowNextRandomEventInFunLevelEnd(SpecialEventInterimScreen& screen) {
    FunLevelWinUI* shown = screen.object().get<FunLevelWinUI>();
    if (!shown) return;
    FunLevelWinUI& lines = *shown;
    const std::string next = nextRandomKind();
    const std::optional<StuntLevelType> type = parseEnum<StuntLevelType>(next);
    const std::optional<int> id = type ? collection().GetEventId(*type) : std::nullopt;
    const StuntSpecialEventData* kind = id ? collection().GetData(*id) : nullptr;
    // The suggestion reads its words from a level of the kind, drawn as the intro draws.
    const auto* level = kind ? kind->GetSpecialEventIndex(0, true) : nullptr;
    for (Object* each : {lines.playSuggestion ? &lines.playSuggestion->object() : nullptr,
                         lines.suggestion ? &lines.suggestion->object() : nullptr,
                         lines.suggestionIcon ? &lines.suggestionIcon->object() : nullptr})
        setActiveIfAny(each, level != nullptr);
    if (!level) return;
    if (lines.suggestion) lines.suggestion->setKey(level->levelendUpsellLocalisationKey);
    if (lines.suggestionIcon) lines.suggestionIcon->sprite = pictureOf(level->graphicToDisplayInLevelEnd);
    if (!lines.playSuggestion) return;
    // Drops the handler of an earlier call for the same screen, so that one tap does not start two
    // levels.
    lines.playSuggestion->onTap.unsubscribe(&screen);
    // Only the name of the kind is kept, by copy, as the locals are gone when the tap comes. The
    // level is drawn again on the tap, so it may be another of the same kind than the one whose
    // words are shown.
    lines.playSuggestion->onTap.subscribe(&screen, [next] {
        // The level's coins are paid before the next kind loads over the screen.
        const auto play = [next] {
            startLevelSource = "levelend_win";
            DisplayStuntSpecialEventIntroPopupDetails(next, "level_end_win");
        };
        // When there is a win to pay, `play` is left to the payment, which is why a true result
        // does nothing more here. A false result means nothing was waiting, and the level is
        // started directly.
        if (!links::payUnclaimedWin(play, "try_suggested")) play();
    });
}

// An empty name reports the revive popup as shown, any other a tap on that button. It has to run
// before a new level is asked for, because the kind and the marker source are read from the shared
// state.
void DisplayReviveTapEventStunt(const std::string& buttonName) {
    const std::optional<StuntLevelType> type = parseEnum<StuntLevelType>(specialEventState().SpecialEventType);
    const std::optional<int> id = type ? collection().GetEventId(*type) : std::nullopt;
    const StuntSpecialEventData* kind = id ? collection().GetData(*id) : nullptr;
    // The car of a level of the kind, drawn as the intro draws.
    const auto* level = kind ? kind->GetSpecialEventIndex(0, true) : nullptr;
    const std::string unlockedFrom = OpenWorldUnlockMode.get();
    AnalyticsEvent("display_revive_popup")
        .comboTag()
        .eventBlock()
        .source(unlockedFrom.empty() ? std::string("home") : unlockedFrom)
        .chapter()
        .add("source_type", specialEventState().MarkerSource)
        .action(buttonName.empty() ? "shown" : "tap")
        .addIf(!buttonName.empty(), "button_name", buttonName)
        .add("item_name", level ? level->carNameToLoad : std::string())
        .add("item_category", CurrentCarCategory.get())
        .send();
}

// The loss panel is tested before the win screen, and with neither up the player must be leaving
// from pause. Only that last name uses `kind`: "ow_fun_levels" gives
// "pause_back_to_open_world_ow_fun_levels".
std::string exitButton(const char* kind) {
    if (SpecialEventLossPanel::isShowing()) return "back_to_open_world_lose_ow_fun_level";
    if (SpecialEventInterimScreen::IsActive()) return "back_to_open_world_win_ow_fun_level";
    return fmt::format("pause_back_to_open_world_{}", kind);
}

void reportDamage() {
    if (GameManager::isIn(GameManager::AllGameStates::GAMELOSE)) return;
    // The count grows by one a hit and stops at the car's limit: with a limit of 3, four hits are
    // sent as 1, 2, 3 and 3.
    specialEventState().DamageCountToFirebase =
        std::min(specialEventState().DamageCountToFirebase + 1, SpecialEventMaxDamage.get());
    AutomaticRespawn* respawn = AutomaticRespawn::instance.get();
    // Reading the flag also clears it, so one automatic respawn explains one report and the next
    // hit counts as an obstacle again. With no respawn object the reason is "obstacle_hit".
    const bool respawned = respawn && std::exchange(respawn->isAutomaticRespawn, false);
    AnalyticsEvent("get_damages_spl_event")
        .comboTag()
        .add("bonus_name", snakeCase(specialEventState().SpecialEventName))
        .add("bonus_level", specialEventState().SpecialEventIndex)
        .add("bonus_type", toLower(specialEventState().SpecialEventType))
        .add("event_level_type", "ow_fun_level")
        .add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .addIf(IsChristmasEvent(), "event_level_status", christmasStatus("wonChristmasLevel"))
        .add("count_damages", specialEventState().DamageCountToFirebase)
        .add("reason", respawned ? "automatic_respawn" : "obstacle_hit")
        .send();
}

// Builds the "7/10" text from the state's counts, where the fun levels' Continue reads it from the
// win screen.
void reportChristmasContinue() {
    specialEventState().MarkerSource = "ow_christmas_level_end_upsell";
    reportContinue(
        fmt::format("{}/{}", specialEventState().TotalCollectibleCollected, specialEventState().MaximumCollectible));
}

// Moves the win screen from its results to the ways on. The interstitial check and the report come
// first, and the screen's buttons last, when the suggestion is already in place.
void InterimContinueButton(SpecialEventInterimScreen& screen) {
    if (isInternetAvailable()) {
        ZivAdHelper::InterestitialVideoTypeForEvents = PlacementId_int_ow_fun_level_endscrn;
        ZivAdHelper::buttonNameForTHisInterestitial = "ow_fun_level_win_continue";
    }
    ZivAdHelper::CheckForInterstitial(ZivAdHelper::InterestitialVideoTypeForEvents);
    FunLevelWinUI* lines = screen.object().get<FunLevelWinUI>();
    // Taken from the text on the screen, so it has to happen while showWin's numbers are still
    // there. Without the lines or the text an empty string is sent.
    reportContinue(lines && lines->youGot ? lines->youGot->text() : std::string());
    if (lines) {
        setActiveIfAny(lines->resultLines, false);
        setActiveIfAny(lines->levelEndLines, true);
        if (lines->levelTypeImage) lines->levelTypeImage->sprite = pictureOf(stuntState().IconToShowInLevelEnd);
        const std::string description = levelDescriptionKey(specialEventState().SpecialEventName);
        if (lines->levelDescription) {
            // The line is hidden for a level whose name fits no kind, so that it does not keep the
            // words of its template.
            lines->levelDescription->object().setActive(!description.empty());
            if (!description.empty()) lines->levelDescription->setKey(description);
        }
    }
    ShowNextRandomEventInFunLevelEnd(screen);
    reportSuggestion();
    screen.ShowWaysOn();
}

// An empty result means that the loss panel is not up and the caller should replay in another way.
// Otherwise the ad has been offered and the tap reported by the time it returns, and the text is
// the source to pass to PlayAgain.
std::optional<std::string> replayFromLossPanel() {
    if (!SpecialEventLossPanel::isShowing()) return std::nullopt;
    offerLossInterstitial("ow_fun_level_loose_play_again", "levelend");
    AnalyticsEvent("display_level_lose_screen")
        .comboTag()
        .add("content_name", currentContentName())
        .add("level", ScoreManager::GetUnlockedLevels() - 1)
        .action("tap")
        .add("button_name", "try_again")
        .add("bonus_type", specialEventState().SpecialEventType)
        .add("bonus_name", snakeCase(specialEventState().SpecialEventName))
        .add("bonus_level", specialEventState().SpecialEventIndex)
        .add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .add("event_level_type", "ow_fun_level")
        .addIf(IsChristmasEvent(), "event_level_status", christmasStatus("wonChristmasLevel"))
        .source("level_end_lose")
        .send();
    return "level_end_lose_replay";
}

void reportWinShown(const FunLevelWinUI* lines) {
    static constexpr Saved<int> kWonOnce{"WinningFirsTime", 0};
    // The key's presence is what counts, not its value. It is shared by fun levels and Christmas
    // hunts, so whichever is won first sends the first-win row.
    if (!kWonOnce.exists()) {
        kWonOnce = 1;
        // Gives an empty string for a text that the screen does not have, so the row can be sent
        // from any layout.
        const auto shown = [](const Ref<ui::Text>& text) { return text ? text->text() : std::string(); };
        reportFirstWin(lines ? shown(lines->youGot) : std::string(),
                       lines ? shown(lines->previousBest) : std::string());
    }
    endScreenRow("display_level_win_screen", "none", rewardedCoinsEarned, true)
        .add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .addIf(IsChristmasEvent(), "event_level_status", christmasStatus("wonfirsttime"))
        .add("event_level_type", "ow_fun_level")
        .send();
}

void DisplayLevelWinScreenFirebaseEventForFunLevels(const std::string& buttonName) {
    const bool won = SpecialEventInterimScreen::IsActive();
    // A name made of spaces alone counts as no button, just like an empty one, and is reported as
    // shown.
    const bool blank = buttonName.find_first_not_of(' ') == std::string::npos;
    endScreenRow(won ? "display_level_win_screen" : "display_revive_popup", blank ? std::string() : buttonName,
                 StuntSpecialEventResult::GetCoinsEarnedForEvents(), won)
        .add("bonus_type", specialEventState().SpecialEventType)
        .add("bonus_level", specialEventState().SpecialEventIndex)
        .add("bonus_name", replaceAll(specialEventState().SpecialEventName, " ", "_"))
        .add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .add("event_level_type", "ow_fun_level")
        .send();
}

} // namespace FunLevels

namespace {

/// "display_fun_level_list": in a level, by where the open world was entered from; from the home screen and the
/// garage, by the source that the list was opened with.
void reportList(const char* action) {
    AnalyticsEvent event("display_fun_level_list");
    // The driving HUD exists only in a level, so its presence tells whether the list was opened
    // there or from the home screen or garage.
    if (UIManager::ui) {
        specialEventState().isFromSpecialEventDirectAcessPopup = false;
        const std::string unlockedFrom = OpenWorldUnlockMode.get();
        event.add("source_type", specialEventState().MarkerSource)
            .source(unlockedFrom.empty() ? std::string("home") : unlockedFrom);
    } else {
        event.add("source_type", stuntState().SourceType)
            .source(StuntSpecialEventLoader::specialEventSource)
            .add("source_type", specialEventState().MarkerSource);
    }
    event.add("stars_earned", StuntStars::GetCollectedStars())
        .add("total_stars", StuntStars::GetMaxStars())
        .comboTag()
        .action(action)
        .send();
}

} // namespace

// Opens the list and records where it was opened from, for the reports and for the way back. Null
// means that the list or its panel could not be had, and then the shared state is unchanged.
FunLevelsPopup* FunLevelsPopup::show(const std::string& source) {
    if (!instance) {
        Object& made = Template::load(kTemplate).instantiate();
        placeAmongHudScreens(made);
    }
    if (!instance || !instance->panel) return nullptr;
    // Opened from an events' list, the list is named for where that list was opened.
    const bool fromEventList = source == "ow_eventlist" || source == "safari_eventlist";
    // Has to be kept before the marker source is overwritten below; CloseFunLevelsPopup puts it
    // back when the list returns to the events' list.
    instance->backUpMarkerSourceFunLevel = specialEventState().MarkerSource;
    instance->openedFromEventList_ = fromEventList;
    // The three fields get the same text. A source of "ow_eventlist" becomes the current level's
    // or event's name with "_event_icon" added; a source such as "funlevel_marker" is kept as it
    // is.
    specialEventState().MarkerSource = stuntState().SourceType = StuntSpecialEventLoader::specialEventSource =
        fromEventList ? ZivFirebaseEventsManager::LevelOrEventName() + "_event_icon" : source;
    specialEventState().SpecialEventSourceForRandomLoading = source == "funlevel_marker" ? "Marker" : "Popup";
    const std::vector<const StuntSpecialEventData*> kinds = kindsInOrder();
    // Stops at the shorter of the two lists, so a layout with more or fewer texts than there are
    // kinds does no harm.
    for (std::size_t index = 0; index < instance->upToTexts.size() && index < kinds.size(); ++index) {
        const Ref<ui::Text>& text = instance->upToTexts[index];
        if (!text) continue;
        // Reads the first level of the kind, so each kind must have at least one. A level worth 30
        // points is shown as up to 30 * 20 = 600.
        const int upTo = kinds[index]->specialStundEventLevelDatas.front().maximumPointsToEarn * 20;
        text->setKey("FunLevels.UpTo", {std::to_string(upTo)});
    }
    if (UIManager* hud = UIManager::ui.get()) hud->HideOnScreenUI();
    setActiveIfAny(instance->modesButton, UIManager::ui != nullptr && DrillDownMenu::instance != nullptr);
    instance->panel->setActive(true);
    // Sent after the sources are set, because reportList reads them.
    reportList("shown");
    return instance.get();
}

// Changes to the drill-down menu without going through CloseFunLevelsPopup, so no "close" row is
// sent and the car is not started again. Without that menu the list simply stays open.
void FunLevelsPopup::OpenDrillDownMenuForFunStuff() {
    if (!DrillDownMenu::instance) return;
    setActiveIfAny(panel, false);
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar)
        level->myCar->ToggleVehicleAudio(false, true);
    DrillDownMenu::instance->SetDrillDownMenuType(DrillDownMenuType::FUN_CONTENT, specialEventState().MarkerSource);
}

void FunLevelsPopup::onDestroy() {
    if (instance.get() == this) instance = {};
}

void FunLevelsPopup::PlayNow(int eventId) {
    setActiveIfAny(panel, false);
    // Copied before the level is asked for, so that the start rows name the place from which the
    // list was opened.
    startLevelSource = specialEventState().MarkerSource;
    const std::string kind = stuntTypeName(eventId);
    // When no level can be loaded the list is closed in the regular way, which gives the player
    // the controls or the former screen back.
    if (!FunLevels::DisplayStuntSpecialEventIntroPopupDetails(kind, StuntSpecialEventLoader::specialEventSource))
        return CloseFunLevelsPopup();
    // In a level the list is one of the event lists, whose taps are reported by the kind chosen.
    if (UIManager::ui)
        ZivFirebaseEventsManager::DisplaySpecialEventIcon("tap", specialEventState().specialEventPopupSource, kind);
}

void FunLevelsPopup::CloseFunLevelsPopup() {
    setActiveIfAny(panel, false);
    // Reported before anything else changes, while the marker source is still the list's own.
    reportList("close");
    UIManager* hud = UIManager::ui.get();
    if (!hud) return;
    // Over a win or revive screen there is no drive to return to, so closing the list leaves for
    // the open world. The event type is reset before the HUD is asked to go there.
    if (SpecialEventInterimScreen::IsActive() || RevivePopup::IsActive()) {
        ResetSpecialEventType();
        return hud->BackToOPenWorld("funlevel_list_close");
    }
    // Back to the events' list that it was opened from, or to free drive where the marker stopped the car.
    if (openedFromEventList_) {
        specialEventState().MarkerSource = backUpMarkerSourceFunLevel;
        setActiveIfAny(hud->specialEventDirectAcessPopup, true);
        // The timer stays paused here because another popup is still open. It runs again further
        // down, where the car drives on.
        links::pauseAdBreakTimer(true);
        return;
    }
    if (GameManager* level = GameManager::gameManager.get(); level && level->myCar) level->myCar->StartVehicle();
    links::pauseAdBreakTimer(false);
    hud->ToggleOnScreenUIPanel(true);
}

// Registers the stunt kind with the systems that need to know of it: flows, intros, reports,
// rewards, audio and upsell offers. Most of it is handed over as callbacks that read the state
// when they are called, so it can run before any level exists.
void registerStunts() {
    EventKinds::add<StuntKind>();
    registerStuntTuning();
    // Worked out anew for each report, so it names the level being played at that moment and not
    // the one at registration.
    defineEventParameter(BonusName, "bonus_name", [](const EventReport&) -> AnalyticsValue {
        return snakeCase(specialEventState().SpecialEventName);
    });
    defineEventParameter(StuntLevel, "level_no",
                         [](const EventReport&) -> AnalyticsValue { return specialEventState().SpecialEventIndex; });
    addEventMenusReport([](links::EventMenus& menus) {
        menus.stuntStarsEarned = StuntStars::GetCollectedStars();
        menus.stuntStarsTotal = StuntStars::GetMaxStars();
    });
    SpecialEventMarkerManager::addMarkers(SpecialEventMarkerManager::markersOfType<StuntSpecialEventMarker>, false);
    LevelFlow::define(StuntKind::name, [](GameManager& level) { return std::make_unique<StuntFlow>(level); });
    EventIntros::define(StuntKind::name, [](const std::string& source, auto closed) {
        const bool shown = FunLevelsPopup::show(source) != nullptr;
        if (closed) closed(false);
        (void)shown;
    });
    WinBusSelectMenuPopup::openFunLevelsBy(
        [](const std::string& source) { EventIntros::open(SPECIAL_EVENT_SUB_TYPE::STUNT, source); });
    SpecialEventVehicleRewardConfig::addEventReward("stunt", StuntStars::vehicleReward);
    // Counts either the fun level list or the events' list as open. The HUD is looked up on each
    // call, since it comes and goes with the levels.
    AudioHooks::isEventPopupOpen = [] {
        const UIManager* hud = UIManager::ui.get();
        return FunLevelsPopup::isShown() ||
               (hud && hud->specialEventDirectAcessPopup && hud->specialEventDirectAcessPopup->activeInHierarchy());
    };
    // Takes the kind of a random stunt marker found in the scene, so a kind with more markers is
    // offered more often. With no markers there is no offer.
    UIManager::defineUpsellOffer("stunt", [] {
        const std::vector<StuntSpecialEventMarker*> markers = findAllOfType<StuntSpecialEventMarker>();
        if (markers.empty()) return;
        FunLevels::DisplayStuntSpecialEventIntroPopupDetails(std::string(nameOf(rng().pick(markers)->thisMarkerType)),
                                                             "upsell");
    });
}

} // namespace kb
