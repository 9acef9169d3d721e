#include "game/level_ui/ui_manager.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/ad_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level_ui/level_ui_state.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kPauseScene = "Pause";

/// What the way back offers from a screen: the screens that only the safari's events have, and the two that
/// every event has, with the interstitial's column and its button name.
struct WayBack {
    const char* screen;
    bool safariOnly;
    bool endScreen;
    const char* button;
};

constexpr WayBack kWaysBack[] = {
    {"try_again_safari_revive", true, false, "try_again"},
    {"backtosafari_win", true, true, "back_to_safari"},
    {"win", false, true, "back_to_openworld"},
};
constexpr WayBack kFromRevive{"", false, false, "back_to_openworld"};

const WayBack& wayBackFrom(const std::string& screen) {
    for (const WayBack& each : kWaysBack)
        if (screen == each.screen) return each;
    return kFromRevive;
}

std::string chapterLabel() { return toLower(GetCurrentChapterName()); }

} // namespace

void UIManager::BackToOPenWorld(const std::string& source) {
    GameManager* level = GameManager::gameManager.get();
    if (level && source != "LaterButton" && source != "pause" && level->flow().backToMap()) return;
    ResetSpecialEventSubType();
    if (level && source != "LaterButton" && source != "pause") {
        level->currentGameState = GameManager::AllGameStates::INGAME;
        level->refillHealth();
        level->flow().leftForOpenWorld(source);
    }
    const bool pauseUp = SceneManager::isLoaded(kPauseScene);
    if (isInternetAvailable()) {
        ZivAdHelper::InterestitialVideoTypeForEvents.clear();
        ZivAdHelper::buttonNameForTHisInterestitial.clear();
        ZivAdHelper::RewardedVideoTypeForEvents.clear();
        if (gameMode != GameMode::FREE_DRIVE && pauseUp) {
            isOpenWorldEntryFromPause = true;
            specialEventState().MarkerSource = "pause_open_world_" + chapterLabel();
        }
        if (level) level->flow().openWorldPlacement();
    }
    interestitialAdSource = "levelend";
    if (gameMode == GameMode::FREE_DRIVE && !pauseUp && revivePanel && revivePanel->activeInHierarchy()) {
        // A run's trip keeps its own revive placement.
        const std::string_view own = runningKind().ads.revive;
        ZivAdHelper::InterestitialVideoTypeForEvents =
            isRunOfLevelsLevel() && !own.empty() ? std::string(own) : std::string("int_ow_DAE_revive");
        ZivAdHelper::buttonNameForTHisInterestitial = "ow_back_to_openworld";
        ZivAdHelper::CheckForInterstitial(ZivAdHelper::InterestitialVideoTypeForEvents);
    }
    // The reports of the drive that follows still name the run just left.
    if (isRunOfLevelsLevel()) specialEventState().IsBackToOpenWEorldFromOpenWorldEvent = true;
    specialEventState().IsBackToOpenWEorld = true;
    isItsToBeDelayed = true;
    ResetSpecialEventType();
    StartFreeModeScene(FreeDriveStart::lightMode());
}

void UIManager::RejectEvent() {
    FreeDriveStart::forgetPremiumTrips();
    if (IsOpenOwrldEventRunning()) {
        if (!isEventEndScreenUp() && !isEventLossUp()) {
            const std::string reason =
                SceneManager::isLoaded(kPauseScene) ? specialEventState().MarkerSource : std::string("later");
            ZivFirebaseEventsManager::LogBreakableEvent();
            ZivFireBaseHelper::GetEndLevelControlsFirebaseEvent(reason);
            ZivFirebaseEventsManager::EndLevel(startLevelSource, {}, reason);
        }
        // The loss panel keeps the player in the level until one of its ways on is taken.
        if (!isEventLossUp()) BackToOPenWorld("LaterButton");
    }
    ResetSpecialEventSubType();
}

void UIManager::ShowIntrestitialForBackToOpenWorld(const std::string& typeOfScreen) {
    const LevelKind& kind = runningKind();
    const WayBack& way = wayBackFrom(typeOfScreen);
    if (!kind.ads.backToMapInterstitial || (way.safariOnly && kind.map != LevelKind::Map::Safari)) return;
    const char* inRun = way.endScreen ? kind.ads.comboEndScreen : kind.ads.comboRevive;
    const std::string placement = isRunOfLevelsLevel() && inRun ? inRun
                                  : way.endScreen               ? kind.ads.endScreen
                                                                : kind.ads.revive;
    ZivAdHelper::InterestitialVideoTypeForEvents = placement;
    ZivAdHelper::buttonNameForTHisInterestitial = way.button;
    ZivAdHelper::CheckForInterstitial(placement);
}

void UIManager::ButtonNameForThisIntrestitial(const std::string& buttonName) {
    ZivAdHelper::buttonNameForTHisInterestitial = buttonName;
}

void UIManager::BackToOpenWorldFromRevive() {
    levelUiState().isOpenWorldEntryFromRevive = true;
    specialEventState().MarkerSource = "back_to_openworldfree_drive";
    OpenWorldUnlockMode = std::string("revivefree_drive");
}

void UIManager::DisplayRevivePopupBackToMapEventFirebaseEventTrigger() { reportReviveTap("back_to_map", {}); }

void UIManager::LeaveReviveForTheMap() {
    BackToOpenWorldFromRevive();
    DisplayRevivePopupBackToMapEventFirebaseEventTrigger();
    ShowIntrestitialForBackToOpenWorld("revive");
    BackToOPenWorld("splevent_revive");
}

void UIManager::OpenGarageFromRevive(const std::function<void()>& open) {
    // Over a park mission's revive the panel's own report stays silent: the mission reports the garage's tap as
    // its screens do, and the garage's way back plays it again.
    if (zooPassengerRevive && zooPassengerRevive->activeInHierarchy())
        GarageButtonDisplayWinScreenFirebaseTrigger();
    else if (gameMode == GameMode::Safari)
        reportReviveTap("garage_revive_safari", std::string("revive_safari"), false);
    else if (gameMode == GameMode::FREE_DRIVE)
        reportReviveTap("revive_garage_", "revive_" + chapterLabel());
    else
        reportReviveTap({}, std::string());
    // The garage's door names the event in its own report; the garage itself opens on the next frame.
    if (open) open();
    ResetSpecialEventSubType();
}

/// "display_revive_popup" for a tap on a revive panel: a button's name is followed by the chapter's.
void UIManager::reportReviveTap(const std::string& button, const std::optional<std::string>& sourceType,
                                bool namesChapter) const {
    AnalyticsEvent event("display_revive_popup");
    event.comboTag().minimap().chapter().level();
    event.add("car_name", toLower(CurrentCar.get())).add("car_number", currentCarPositionInThatCategory + 1);
    event.add("end_reason", lossReason()).action("tap");
    event.add("button_name", button.empty() || !namesChapter ? button : button + chapterLabel());
    if (sourceType) event.add("source_type", *sourceType);
    event.add("session", SessionCounter.get()).add("vehicle_category", currentCarCategoryName()).send();
}

void UIManager::GarageButtonDisplayWinScreenFirebaseTrigger() { runningKind().own().reportGarageTap("garage"); }

} // namespace kb
