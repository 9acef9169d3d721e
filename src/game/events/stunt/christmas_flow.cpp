/*
 * Runs a hunt from the marker's offer to the results. A marker hit opens the intro popup, whose
 * Play loads the level through ChristmasEventLoader; the level then drives a ChristmasFlow, which
 * ends once in a win or a loss. Item counts, the event's ids and the report sources travel in the
 * shared special event state, so a replay can load the same hunt from there. Where an offer or a
 * load fails, the code falls back to handing the car back or staying on the screen.
 */
#include "game/events/stunt/christmas_flow.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/stunt/christmas_kind.hpp"

#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/template.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/christmas_progress.hpp"
#include "game/data/constants.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_loss.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/stunt/christmas_data.hpp"
#include "game/events/stunt/christmas_event.hpp"
#include "game/events/stunt/christmas_marker.hpp"
#include "game/events/stunt/christmas_state.hpp"
#include "game/events/stunt/stunt_event.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level/rules/respawn.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/bonus_levels/bonus_level_car.hpp"
#include "game/open_world/bonus_levels/bonus_level_flow.hpp"
#include "game/results/bottom_buttons_panel.hpp"
#include "game/rewards/vehicle/vehicle_reward_popups.hpp"
#include "game/rewards/vehicle/vehicle_rewards.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

namespace {

const ChristmasEventlDataCollection& collection() { return ChristmasEventlDataCollection::shipped(); }

/// Try again and back to the open world: a hunt has no next level.
constexpr int kLossButtons = 2;

} // namespace

void ChristmasFlow::prepare() {
    LevelFlow::prepare();
    // ended_ stays set once a run has ended, so without this reset a later win or wreck on the
    // same flow would be ignored.
    ended_ = started_ = false;
}

void ChristmasFlow::start() {
    LevelFlow::start();
    started_ = true;
}

std::string ChristmasFlow::openWorldExitButton() const { return FunLevels::exitButton("ow_christmas_levels"); }

void ChristmasFlow::showHit() {
    LevelFlow::showHit();
    // Hits before start() still reach the base flow but are left out of the damage reports.
    if (started_) FunLevels::reportDamage();
}

// The car's own figures are ignored. The intro popup prints this same constant as the number of
// lives, so the two agree.
int ChristmasFlow::healthOf(const _DynamicCarProperties& /*car*/) const { return SpecialEventMaxDamage; }

void ChristmasFlow::onCarSpawned() {
    LevelFlow::onCarSpawned();
    // Done after the base class has handled the spawn, so that the rig is fitted to a car that is
    // in place.
    fitBonusLevelRig(level_);
}

void ChristmasFlow::intro() { level_.run(opening()); }

Routine ChristmasFlow::opening() {
    // The replay flag is set by ChristmasHunt::PlayAgain before it loads the level, which is how a
    // replay goes without the opening shot.
    return funLevelOpening(christmasState().IsReplayingTheChristmasEventGame, &FunLevelHud::giveControls);
}

/// Once, as the car comes to rest on the finish spot: with every item it is won, its kind counted, and the results
/// follow the closing shot; with one missed it is lost.
void ChristmasFlow::whileWon() {
    // The flag is shared with openRevive(): whichever of the finish and a wreck comes first
    // decides the run, and later calls of either do nothing.
    if (std::exchange(ended_, true)) return;
    const float closing = funLevelClosingShot(level_);
    // With 11 of 12 items the run is lost, with 12 of 12 it goes on to the win. A level with a
    // maximum of 0 is won too, since 0 is not below 0, and coinsFor then pays the token coins.
    if (specialEventState().TotalCollectibleCollected < specialEventState().MaximumCollectible) {
        level_.invoke("ShowChristmasLoss", closing,
                      [] { FunLevels::showLoss(SpecialEventLossPanel::Missed, kLossButtons); });
        return;
    }
    // Whether this win granted the lorry is not needed here: ChristmasKind::beforeWayBack finds it
    // out later from the saved marks.
    ChristmasHunt::bookWin(specialEventState().SpecialEventType);
    const int stars =
        StuntSpecialEventResult::GetStarsEarned(static_cast<float>(specialEventState().TotalCollectibleCollected),
                                                static_cast<float>(specialEventState().MaximumCollectible));
    currentStarCount = stars;
    // A win has all the items, so the share is whole and the full tuned points are paid, unless
    // they come to 9 or less. The star count has no say in the sum.
    const int coins = ChristmasEventResult::CalculateTotalReward(stars);
    stuntState().TotalReward = rewardedCoinsEarned = coins;
    bonusCoinsEarned = 1;
    Level_win_lose = true;
    lastLessonStarGain = 0;
    HudLink::showWin();
    // The win state is written at once and only the screen waits for the closing shot. The
    // callback holds this, so the flow has to live until it runs.
    level_.invoke("ShowChristmasResults", closing, [this] { showResults(); });
}

void ChristmasFlow::showResults() {
    if (FunLevelHud::instance) FunLevelHud::instance->object().setActive(false);
    SpecialEventInterimScreen* screen = SpecialEventInterimScreen::show(FunLevelWinUI::kChristmasTemplate);
    // Without a screen nothing further is filled in or reported; the HUD is already hidden by
    // then.
    if (!screen) return;
    const FunLevelWinUI* lines = screen->object().get<FunLevelWinUI>();
    // Each line of the screen is optional and skipped when absent. A full hunt of 12 items reads
    // "12/12".
    if (lines && lines->youGot)
        lines->youGot->setText(fmt::format("{}/{}", specialEventState().TotalCollectibleCollected,
                                           specialEventState().MaximumCollectible));
    if (lines && lines->youGotIcon)
        lines->youGotIcon->sprite = Resources::find<Texture>(specialEventState().IconToShowInInterim);
    // The sum that whileWon() stored before it scheduled this screen.
    if (lines && lines->coins) lines->coins->setNumber(rewardedCoinsEarned);
    // A hunt is played again from its marker: its win screen leads back to the map, and no further.
    if (BottomButtonsPanel* buttons = screen->bottomButtonsPanel.get())
        for (const Ref<ui::Button>& way : {buttons->replayButton, buttons->nextLevelButton, buttons->levelSelectButton})
            if (way) way->object().setActive(false);
    // Reported even when the screen has no FunLevelWinUI, in which case lines is null.
    FunLevels::reportWinShown(lines);
}

void ChristmasFlow::openRevive() {
    // Takes the flag that whileWon() tests, so a wreck during the closing shot of a finished hunt
    // cannot open a second panel.
    if (std::exchange(ended_, true)) return;
    FunLevels::showLoss(SpecialEventLossPanel::Wrecked, kLossButtons);
}

// Kept as a plain integer; reportRespawn() sends it on with the respawn.
void ChristmasFlow::lightChosen(LightMode mode) { specialEventState().StuntLoadingTimeOfDay = static_cast<int>(mode); }

void ChristmasFlow::quitFromPause() { specialEventState().StuntLoadingTimeOfDay = 0; }

void ChristmasFlow::quickWin() {
    // Must come before the base call: a win reached with items missing would be turned into a loss
    // by whileWon().
    specialEventState().TotalCollectibleCollected = specialEventState().MaximumCollectible;
    LevelFlow::quickWin();
}

void ChristmasFlow::reportRespawn() {
    // The hunt is driven in the player's own car.
    reportFunLevelRespawn(specialEventState().StuntLoadingTimeOfDay, specialEventState().SpecialEventIndex,
                          specialEventState().SpecialEventName, CurrentCar, ChristmasHunt::levelStatus());
}

void ChristmasFlow::addResultsPairs(AnalyticsEvent& event, ResultsReport report, int reward,
                                    std::string_view placement) const {
    // The two reports named here get only the base class's pairs. For the others, the presence of
    // the kind's "wonfirsttime" key decides between "retry" and "new".
    if (report != ResultsReport::MultiplierUnlocked && report != ResultsReport::OfferedCarDriven) {
        const bool seen = SavedAt<int>{specialEventState().SpecialEventType + "wonfirsttime", 0}.exists();
        event.add("event_level_status", seen ? "retry" : "new").add("event_level_type", "ow_christmas_levels");
        if (report == ResultsReport::MultiplierShown) addFunLevelData(event);
    }
    LevelFlow::addResultsPairs(event, report, reward, placement);
}

LevelFlow::OnwardBy ChristmasFlow::goOnward(Onward way) {
    // Only a replay is handled; the other ways on leave the player where they are, as a hunt has
    // no next level.
    if (way != Onward::Replay) return OnwardBy::Stay;
    // The loss panel is asked first, and a value from it names the button for the reports. Without
    // one the replay came from the pause screen, if that scene is loaded, or else from the win
    // screen.
    if (const std::optional<std::string> fromLoss = FunLevels::replayFromLossPanel())
        return ChristmasHunt::PlayAgain(*fromLoss) ? OnwardBy::Taken : OnwardBy::Stay;
    const bool started = SceneManager::isLoaded("Pause")
                             ? ChristmasHunt::PlayAgain("restart_button", "christmas_level_pause_replay")
                             : ChristmasHunt::PlayAgain("interim_screen");
    // A load that could not start gives Stay, so the current screen is kept.
    return started ? OnwardBy::Taken : OnwardBy::Stay;
}

namespace ChristmasHunt {

std::string levelStatus() {
    // The key's presence decides, not the number stored in it.
    return SavedAt<int>{specialEventState().SpecialEventType + "wonChristmasLevel", 0}.exists() ? "retry" : "new";
}

bool PlayAgain(const std::string& source, const char* marker) {
    // Set ahead of the load so that the new run's opening() finds it, and taken back below if the
    // load fails, so that the next first play keeps its opening shot.
    christmasState().IsReplayingTheChristmasEventGame = true;
    specialEventState().MarkerSource = marker;
    const bool started = ChristmasEventLoader::LoadEvent(specialEventState().CurrentSpecialEventId,
                                                         specialEventState().SpecialEventIndex, source);
    if (!started) christmasState().IsReplayingTheChristmasEventGame = false;
    return started;
}

} // namespace ChristmasHunt

void ChristmasIntroPopup::onAwake() {
    instance = this;
    // The back key counts as putting the offer off, but only while the panel is showing.
    ZivBackButtonHelper::closes(
        BackLayer::EventIntro, *this, [] { return isShowing(); }, [this] { Later(); });
}

void ChristmasIntroPopup::onDestroy() {
    // Clears the pointer only if it is still this popup's, so destroying an old copy does not
    // unregister a newer one.
    if (instance.get() == this) instance = {};
}

bool ChristmasIntroPopup::show(const std::string& kindName) {
    // An unknown kind, missing data and a missing level 1 all end in the one null test below.
    const std::optional<int> id = collection().GetLevelEventId(kindName);
    const ChristmasEventData* kind = id ? collection().GetData(*id) : nullptr;
    const ChristmasEventData::ChristmasEventLevelData* level = kind ? kind->level(1) : nullptr;
    if (!level) {
        Log::warn("There is no Christmas hunt of the kind \"{}\"", kindName);
        return false;
    }
    // The popup is built on the first offer and kept for later ones. onAwake() sets instance,
    // which is why it is tested again on the next line.
    if (!instance) placeAmongHudScreens(Template::load(kTemplate).instantiate());
    if (!instance || !instance->panel) return false;
    ChristmasIntroPopup& popup = *instance;
    // Play() and Later() work from this id, so it has to be set before the panel can be tapped.
    popup.eventId_ = kind->eventId;
    specialEventState().rejectedSpecialEventType = "christmas";
    specialEventState().notInterestedSource = "intro_not_interested_ow_christmas";
    specialEventState().loadEventButtonName = "intro_lets_go_ow_christmas";
    // Reached only when there is a panel to show, so a failed offer does not pause the timer.
    links::pauseAdBreakTimer(true);
    if (popup.title) popup.title->setKey(level->levelNameLocalisarionKey);
    if (popup.description) popup.description->setKey(level->introTextLocalisationKey);
    if (popup.lives) popup.lives->setKey("Christmas.Intro.Lives", {std::to_string(SpecialEventMaxDamage.get())});
    // This is the sum for all the items, and a hunt is won only with all of them.
    if (popup.upTo) popup.upTo->setNumber(ChristmasSpecialEventMaxPoints);
    if (popup.itemPicture) popup.itemPicture->sprite = Resources::find<Texture>(level->graphicToDisplayInInterim);
    // Set either way, because the popup is reused: a badge shown for a won kind has to go when the
    // next kind is not won.
    setActiveIfAny(popup.wonBadge, ChristmasKinds::isWon(kindName));
    popup.panel->setActive(true);
    AnalyticsEvent("display_level_intro")
        .comboTag()
        .chapter()
        .add("bonus_type", kindName)
        .add("event_level_type", "ow_christmas")
        .add("source_type", specialEventState().MarkerSource)
        .action("shown")
        .send();
    return true;
}

void ChristmasIntroPopup::Play() {
    setActiveIfAny(panel, false);
    specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT;
    startLevelSource = specialEventState().MarkerSource;
    // The panel is already closed here, so a failed load goes the way of a refusal, or the player
    // would be left without the car.
    if (!ChristmasEventLoader::LoadEvent(eventId_, 1, specialEventState().StuntEventSource)) Later();
}

void ChristmasIntroPopup::Later() {
    setActiveIfAny(panel, false);
    if (UIManager* hud = UIManager::ui.get()) hud->RejectEvent();
    // Put off from the map: the hunt is marked turned down, and the car is the player's again.
    if (const ChristmasEventData* kind = collection().GetData(eventId_)) {
        // This manager never runs a hunt. It is made with an empty result only to be marked as
        // rejected, and takes the place of the current one.
        auto turnedDown =
            std::make_shared<ChristmasEventManager>(*kind, std::make_shared<EventResultOf<ChristmasEventResult>>());
        turnedDown->Rejected();
        christmasState().christmasEventManager = turnedDown;
    }
    // Runs whether or not the kind was found, so the car comes back in both cases.
    RejectBusParkingEvent();
}

void ChristmasRewardPopup::onAwake() {
    instance = this;
    ZivBackButtonHelper::closes(
        BackLayer::EventVehicleReward, *this, [this] { return panel && panel->activeInHierarchy(); },
        [this] { Later(); });
}

void ChristmasRewardPopup::onDestroy() {
    if (instance.get() == this) instance = {};
}

void ChristmasRewardPopup::show(std::function<void()> later) {
    if (!instance) placeAmongHudScreens(Template::load(kTemplate).instantiate());
    // With no popup to show, the way on is taken at once instead of leaving the player stuck.
    // later is moved only after this test, so it can still be called here.
    if (!instance || !instance->panel) return later();
    instance->later_ = std::move(later);
    instance->panel->setActive(true);
    // Marked only once the panel is open: a popup that could not be built stays unmarked and is
    // offered again.
    SpecialEventRewardPopup::setRewardPopupShown(true);
}

void ChristmasRewardPopup::DriveVehicleInOpenWorld() {
    setActiveIfAny(panel, false);
    specialEventState().MarkerSource = "drive_special_reward_car_endscrn";
    // The key needs the current event type, so it is written before the flags are reset.
    SavedAt<int>{specialEventState().SpecialEventType + "wonChristmasLevel", 0} = 1;
    ResetSpecialEventFlags();
    VehicleRewardPopupBase::driveCar(specialEventRewardVehicle, "christmas_reward_popup");
}

void ChristmasRewardPopup::Later() {
    setActiveIfAny(panel, false);
    // Emptied before the call, so a second tap or the back key runs nothing, and a callback that
    // opens the popup again keeps its new later_.
    if (const auto later = std::exchange(later_, {})) later();
}

void registerChristmas() {
    EventKinds::add<ChristmasKind>();
    registerChristmasTuning();
    SpecialEventMarkerManager::addMarkers(SpecialEventMarkerManager::markersOfType<ChristmasEventMarker>, false);
    LevelFlow::define(ChristmasKind::name, [](GameManager& level) { return std::make_unique<ChristmasFlow>(level); });
    // The marker has frozen the car by the time this is called. If the popup cannot open, the car
    // is handed back here, since no button will do it.
    ChristmasEventMarker::ChristmasEventMarkerHit = [](const std::string& kindName) {
        if (UIManager* hud = UIManager::ui.get()) hud->HideOnScreenUI();
        if (!ChristmasIntroPopup::show(kindName)) RejectBusParkingEvent();
    };
}

} // namespace kb
