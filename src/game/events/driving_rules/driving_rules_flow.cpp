/*
 * Carries an academy level from its intro to its results and registers the academy with the game's
 * event tables. The flow relies on the event ids that DrivingRulesEventLoader stored when it
 * started the load, so they must be set before prepare and intro run. A win is booked once, stars
 * and coins first, and its screen opens after a delay. Replay, next and the level list come
 * through goOnward, which tells the caller whether something was started.
 */
#include "game/events/driving_rules/driving_rules_flow.hpp"
#include "game/events/core/event_kinds.hpp"
#include "game/events/core/event_records.hpp"
#include "game/events/driving_rules/driving_rules_kind.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/template.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/links.hpp"
#include "game/data/remote_keys.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/text_values.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/screens/special_event_interim_screen.hpp"
#include "game/events/core/screens/special_event_revive.hpp"
#include "game/events/driving_rules/driving_rules_data.hpp"
#include "game/events/driving_rules/driving_rules_end.hpp"
#include "game/events/driving_rules/driving_rules_loader.hpp"
#include "game/events/driving_rules/driving_rules_state.hpp"
#include "game/hud/in_game_hud.hpp"
#include "game/hud/intro_analytics.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/loading/loading_scene.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/results/revive_popup.hpp"
#include "game/services/analytics/event_parameters.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/cameras/my_car_camera.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <utility>

namespace kb {

using namespace ZivGameConstants;

namespace {

// Finds the level through the event id that LoadEvent stored, as level 1 of that event. Null when
// the id has no event, so callers must test it.
const DrivingRulesEventData::Level* playedLevel() {
    const DrivingRulesEventData* event = DrivingRulesEventRegisterManager::Instance().DrivingRuleEventData().GetData(
        drivingRulesState().drivingRulesEventId);
    return event ? event->GetSpecialEventIndex(1) : nullptr;
}

} // namespace

void DrivingRulesFlow::prepare() {
    LevelFlow::prepare();
    // Written after the base has run, so the event id replaces whatever number the base chose.
    // Event 7 is numbered 7 here, although its level is number 1 inside the event.
    level_.thisLevelNumber = specialEventState().eventIdToLoadForDrivingRulesEventId;
}

void DrivingRulesFlow::intro() {
    InGameHUD* page = InGameHUD::instance.get();
    const DrivingRulesEventData::Level* played = playedLevel();
    if (!page || !played) return;
    if (page->academyIntroTitle) page->academyIntroTitle->setKey(played->rulesInfoIntroTitle);
    // academyRuleIcon may be unset, and then the picture stays as it is. If it is set but gives no
    // texture, the picture is hidden instead of drawn empty.
    if (page->academyIntroImage && academyRuleIcon) {
        page->academyIntroImage->sprite.texture = academyRuleIcon(played->ruleIcon);
        page->academyIntroImage->object().setActive(page->academyIntroImage->sprite.texture != nullptr);
    }
}

bool DrivingRulesFlow::leaveIntro() {
    // The way in is kept and marked: "home" becomes "home_Intro_later".
    drivingRulesState().drivingRulesLevelSelectSource =
        drivingRulesState().drivingRulesLevelSelectSource + "_Intro_later";
    IntroAnalytics::tapped("Later", level_.thisLevelNumber);
    ResetSpecialEventType();
    ResetSpecialEventSubType();
    if (AudioManager::instance) AudioManager::instance->MuteSfx(false);
    LoadDrivingRulesScene(drivingRulesState().drivingRulesLevelSelectSource);
    return true;
}

void DrivingRulesFlow::start() {
    LevelFlow::start();
    // Comes before the test for the hint, so the camera is set on every start, not just the first.
    level_.run(openingCamera());
    if (isDrivingBusFtueShown) return;
    // Later starts skip the hint until ResetVehicleToBus clears this flag, which it does when it
    // swaps the player's car for a bus.
    isDrivingBusFtueShown = true;
    if (UIManager::ui) UIManager::ui->HideOnScreenUI();
    ZivFirebaseEventsManager::AcademyFtuePopupNotifcation();
    AcademyBusFtuePopup::show();
}

Routine DrivingRulesFlow::openingCamera() {
    if (!isInstructionsShown && UIManager::ui) UIManager::ui->showInstructions();
    while (LoadingScene::IsActive) co_await nextFrame();
    if (MyCarCamera::instance) MyCarCamera::instance->ChangeCamera(CarViews::DEFAULT, true);
}

/// Booked once, as the bus comes to rest at the drop-off.
void DrivingRulesFlow::whileWon() {
    constexpr float kToTheScreen = 1;
    // exchange sets the flag and returns its old value, so the first call passes and later ones
    // stop here. Without it the coins, the stars and the delayed screen would be repeated.
    if (std::exchange(won_, true)) return;
    level_.currentGameState = GameManager::AllGameStates::OTHER;
    if (level_.myCar) level_.myCar->activeControl = false;
    const int stars = DrivingRulesEventResult::CalculateStars();
    currentStarCount = stars;
    rewardedCoinsEarned = DrivingRulesEventResult::CalculateTotalReward(stars);
    // Handed to the record before the delay below, so the stars do not depend on the win screen
    // opening.
    DrivingRulesEventRegisterManager::Instance().AddStarsForLevel(
        specialEventState().eventIdToLoadForDrivingRulesEventId, stars);
    Level_win_lose = true;
    HudLink::showWin();
    level_.run(showWinAfter(kToTheScreen));
}

Routine DrivingRulesFlow::showWinAfter(float delay) {
    co_await seconds(delay);
    showResults();
}

void DrivingRulesFlow::showResults() {
    if (SpecialEventInterimScreen* screen = SpecialEventInterimScreen::show(DrivingRulesWinUI::kTemplate))
        DrivingRulesEnd::showWin(*screen);
}

void DrivingRulesFlow::openRevive() { DrivingRulesEnd::showRevive(); }

/// From the revive panel a replay reports itself as a try again, and next skips the level lost.
LevelFlow::OnwardBy DrivingRulesFlow::goOnward(Onward way) {
    // Read before anything is started, because both the source and the report after a start depend
    // on it.
    const bool fromRevive = RevivePopup::IsActive();
    bool started = false;
    switch (way) {
    case Onward::LevelList:
        LoadDrivingRulesScene(fromRevive ? "revive_screen" : "interim_screen");
        return OnwardBy::Taken;
    case Onward::Next:
        started = DrivingRulesEnd::LoadNextDrivingRule(fromRevive ? "revive_skip" : "interim_screen");
        // Sent only when something did start; otherwise there is no report and the result is Stay.
        if (started && fromRevive) DrivingRulesEnd::DisplayReviveTapEventDrivingRules("next_level");
        break;
    case Onward::Replay:
        const bool fromPause = SceneManager::isLoaded("Pause");
        started = DrivingRulesEnd::PlayDrivingRulesEventAgain(fromRevive  ? "revive_replay"
                                                              : fromPause ? "replay_pause"
                                                                          : "interim_screen");
        if (started && fromRevive) DrivingRulesEnd::DisplayReviveTapEventDrivingRules("try_again");
        break;
    }
    return started ? OnwardBy::Taken : OnwardBy::Stay;
}

void AcademyBusFtuePopup::show() {
    Object& root = Template::load(kTemplate).instantiate();
    placeAmongHudScreens(root);
}

void AcademyBusFtuePopup::LetsGoAcademyFtuePopup() {
    ZivFirebaseEventsManager::AcademyFtuePopupNotifcation("let's go");
    object().destroy();
    // The popup is already destroyed here, so only the shared UIManager is used. This brings back
    // the controls that start hid.
    if (UIManager::ui) UIManager::ui->ToggleOnScreenUIPanel(true);
}

std::optional<links::EventLevel> academyEventLevel(int eventId) {
    const DrivingRulesEventData* event =
        DrivingRulesEventRegisterManager::Instance().DrivingRuleEventData().GetData(eventId);
    if (!event) return std::nullopt;
    return links::EventLevel{.number = 1, .name = event->levelType};
}

// The manager is a static that loads its record when first built, so the explicit reload below is
// what rereads it if registration runs again.
void registerDrivingRules() {
    EventKinds::add<DrivingRulesKind>();
    // Read where it always was: after the trips' damage, before the city cruise's.
    remoteKeys::addToGeneral(remoteKeys::Place::before("openworld_city_cruise"),
                             {{"driving_rules_max_damage", parseWideInt, SchoolBusDrivingAcademyMaxDamage}});
    defineEventParameter(AcademyLevel, "level_no",
                         [](const EventReport& report) -> AnalyticsValue { return report.academyEvent; });
    defineEventRecords(DrivingRulesKind::name, academyEventLevel);
    // The record is read from the profile of this run.
    DrivingRulesEventRegisterManager::Instance().reload();
    LevelFlow::define(DrivingRulesKind::name,
                      [](GameManager& level) { return std::make_unique<DrivingRulesFlow>(level); });
    // The menus' way in is the academy's list, which takes the place of the screen that opened it.
    EventIntros::define(DrivingRulesKind::name, [](const std::string& source, auto closed) {
        // closed may be empty. It is told true even when a run of levels offered its own list
        // instead.
        ShowDrivingRulesLevelSelect(source);
        if (closed) closed(true);
    });
    // The home's own button opens the list alone.
    EventIntros::defineOnHome(DrivingRulesKind::name, [](const std::string& source) {
        // Goes straight to the scene, without the run-of-levels test and the end-of-drive reports
        // of ShowDrivingRulesLevelSelect.
        LoadDrivingRulesScene(source);
        return true;
    });
}

} // namespace kb
