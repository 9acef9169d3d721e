/*
 * Runs the revive panel from its opening to the player's choice. Opening it hides the driving UI
 * and stops time. A watched video, a free repair and a coin payment all meet in restoreDriving,
 * which puts the level back in play, while declining goes through NoThanksOnRevive to another
 * scene. The reports share gameOverByPedestrian and the per-level counters, so the order of
 * reporting, counting and clearing matters.
 */
#include "game/level/rules/respawn.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/shell/audio/audio_manager.hpp"

#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "game/data/links.hpp"
#include "game/data/profile.hpp"
#include "game/data/saved.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_flow.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using enum GameManager::AllGameStates;

constexpr float kInvincibleSeconds = 1;

// The price is held by reference, so the table follows the saved value instead of copying it when
// the table is built.
struct CoinTier {
    const Saved<int>& price;
    const char* event;
};

/// By the number of coin revives already bought in this level.
constexpr CoinTier kCoinTiers[] = {
    {Revive_Coins_1, "revive_with_coins_one"},   {Revive_Coins_2, "revive_with_coins_two"},
    {Revive_Coins_3, "revive_with_coins_three"}, {Revive_Coins_4, "revive_with_coins_four"},
    {Revive_Coins_5, "revive_with_coins_five"},
};

struct GiveUpSlot {
    GameMode mode;
    const char* placement;
    const char* button;
};

// Searched by mode, so the order of rows doesn't matter, but with two rows for one mode the first
// would win.
constexpr GiveUpSlot kGiveUpSlots[] = {
    {GameMode::School, PlacementId_int_school_duty_revive, "school_duty_revive_giveup"},
    {GameMode::Teacher, PlacementId_int_drive_teacher_revive, "drive_teacher_revive_giveup"},
    {GameMode::VIP, PlacementId_int_vip_spcl_revive, "vip_revive_giveup"},
    {GameMode::Field, PlacementId_int_field_trip_revive, "field_trip_revive_giveup"},
    {GameMode::FREE_DRIVE, PlacementId_int_ow_revive, "ow_revive_giveup"},
};

GameManager& level() { return *GameManager::gameManager; }

// The clamp keeps the index inside the table: with 0 revives bought it gives the first tier, with
// 4 the fifth, and with 7 still the fifth, so the price stops changing after the last row.
const CoinTier& nextCoinTier() { return kCoinTiers[std::clamp<int>(reviveCounter, 0, std::size(kCoinTiers) - 1)]; }

std::string entrySource() { return OpenWorldUnlockMode == "" ? "home" : OpenWorldUnlockMode.get(); }

// Yields no item fields after a loss by pedestrian. Callers must therefore build their reports
// before gameOverByPedestrian is cleared.
AnalyticsParameters healthPack(const std::string& source) {
    if (gameOverByPedestrian) return {};
    return {{"item_name", "infinite_health_pack"},
            {"item_type", "health_pack"},
            {"count_coins", unlimitedHealthCost},
            {"source", source}};
}

void reportShown() {
    AnalyticsEvent event("display_revive_popup");
    event.chapter().level().action("shown").comboTag().minimap();
    // The car's position counts from 0 and is reported from 1, so position 0 goes out as 1.
    event.add("car_name", toLower(CurrentCar.get())).add("car_number", currentCarPositionInThatCategory + 1);
    event.add(healthPack(entrySource())).add("end_reason", lossReason()).send();
}

// Stands in for the usual fix and skip reports in a bonus level, naming the bonus and its index in
// place of the chapter and level.
void reportInBonusLevel(const std::string& action) {
    const links::BonusLevel bonus = links::currentBonusLevel();
    AnalyticsEvent event("display_revive_popup");
    event.comboTag().add("bonus_name", bonus.name).add("bonus_level", bonus.index).action(action);
    event.add("event_level_type", "bonus_level").add("end_reason", lossReason()).send();
}

// The video count goes out with ordinary levels only; the bonus report has no field for it.
void reportFixNow(int videoCount) {
    if (isPlayingBonusLevel) return reportInBonusLevel("watch_a_video");
    AnalyticsEvent event("display_revive_popup");
    event.comboTag().chapter().level().shownOrTapped("fix_now").minimap();
    event.add(healthPack(entrySource())).add("end_reason", lossReason()).add("video_count", videoCount).send();
}

void reportSkipped() {
    if (isPlayingBonusLevel) return reportInBonusLevel("skip");
    AnalyticsEvent event("display_revive_popup");
    event.comboTag().chapter().level().minimap();
    event.add(healthPack("interim")).add("end_reason", lossReason()).action("skip").send();
}

void offerGiveUpInterstitial() {
    if (isInternetAvailable()) {
        cameFromGiveUp = true;
        // A mode with no row gives the end pointer, which must not be read, hence the test before
        // each use of slot.
        const auto slot = std::ranges::find(kGiveUpSlots, gameMode.get(), &GiveUpSlot::mode);
        const bool listed = slot != std::end(kGiveUpSlots);
        ZivAdHelper::InterestitialVideoTypeForEvents = listed ? slot->placement : "";
        ZivAdHelper::buttonNameForTHisInterestitial = listed ? slot->button : "";
    }
    ZivAdHelper::CheckForInterstitial(ZivAdHelper::InterestitialVideoTypeForEvents);
}

} // namespace

// Passing false is more than hiding: it counts as declining the revive and leaves the level
// through NoThanksOnRevive. Without a revivePanel neither request goes further than silencing the
// car.
void UIManager::ShowRevivePanel(bool show) {
    if (show && CarSoundSettings::instance) CarSoundSettings::instance->DisableAudio();
    if (!revivePanel) return;
    if (!show) return NoThanksOnRevive();
    links::pauseAndResetAdBreak();
    HideOnScreenUI();
    revivePanel->setActive(true);
    AudioManager::playScreenSound("Sound/Lose");
    reportShown();
    Time::setScale(0);
}

// Checks the whole hierarchy, so a panel that is switched on under a hidden parent doesn't count
// as up.
bool UIManager::IsReviePanelActive() const {
    const auto isUp = [](const Ref<Object>& panel) { return panel && panel->activeInHierarchy(); };
    return isUp(revivePanel) || isUp(eventRevivePanel);
}

void UIManager::DisableActiveRevivePopup() {
    links::showTripClock(true);
    setActiveIfAny(revivePanel, false);
    setActiveIfAny(eventRevivePanel, false);
}

/// What every revive does, however it was paid for. Coins buy back the health alone: the car is not restarted.
void UIManager::restoreDriving(bool restartsCar) {
    DisableActiveRevivePopup();
    level().refillHealth();
    if (level().isTimetrial) {
        // The time already used is added to the maximum before the remaining time is reset; in the
        // other order the difference would be 0. With an original 60 seconds and 0 left, the
        // maximum goes from 60 to 120 and the remaining time back to 60.
        level().maxTimeInSeconds += originalMaxTimeInSec - level().timeRemaining;
        level().timeRemaining = originalMaxTimeInSec;
    }
    level().currentGameState = INGAME;
    if (CarSoundSettings::instance) CarSoundSettings::instance->EnableAudio();
    links::pauseAdBreakTimer(false);
    ToggleOnScreenUIPanel(true);
    UpdateDamage(false);
    SavePointRespawn::finishPendingRespawn();
    // A coin revive ends here, so it gets no engine start, no invincible second and no respawn at
    // a save point.
    if (!restartsCar || !level().myCar) return;
    level().myCar->StartVehicle();
    level().MakeCarInvincible(kInvincibleSeconds);
    if (runningKind().rules.startsAtSavePoint && SavePointRespawn::instance) SavePointRespawn::instance->RespawnCar();
}

void UIManager::WatchAd(const std::string& placementId) {
    // The count goes up before the report, so the first request in a level is sent as 1. It counts
    // requests, not finished videos, and an offline attempt counts too.
    reportFixNow(++reviveVideoCountThisLevel);
    ++reviveVideoCount;
    AnalyticsEvent("revive_video_cumulative").comboTag().add("video_count", reviveVideoCount.get()).leavePending();
    if (isInternetAvailable()) {
        // The revive waits in this callback; nothing is restored when the video is merely
        // requested.
        const auto revive = [this](AdsType) { reviveAfterVideo(); };
        return requestRewardedVideo(this,
                                    {.placement = placementId, .reward = VideoReward::revive, .onWatched = revive});
    }

    noInternetPopup->setActive(true);
    AnalyticsEvent event("display_no_internet");
    event.comboTag().source("ingame").add("pop_up", "no_internet").add("type", placementId);
    event.add("level", std::to_string(currentLevelNo)).chapter().send();
}

void UIManager::reviveAfterVideo() {
    // The level may be gone by the time the video ends, and level() dereferences the manager
    // without a check.
    if (!GameManager::gameManager) return;
    links::resumeFromPause();
    links::rearmAdBreakTimer();
    restoreDriving(true);
}

void UIManager::ReviveWithoutAds() {
    restoreDriving(true);
    // No video was requested, so the per-level count is sent unchanged. This report reads
    // gameOverByPedestrian through healthPack, which is why the flag is cleared only at the end.
    reportFixNow(reviveVideoCountThisLevel);
    AnalyticsEvent event("unlock_item");
    event.source(entrySource())
        .chapter()
        .add("level_no", specialEventState().eventIdToLoadForDrivingRulesEventId)
        .add("end_reason", lossReason());
    event.button("repair_now").action("all_access_pass").add("item_category", CurrentCarCategory.get()).send();
    gameOverByPedestrian = false;
}

int UIManager::coinRevivePrice() { return nextCoinTier().price; }

void UIManager::ReviveUsingCoins() {
    // The tier is fixed before reviveCounter rises, so the check, the charge and the event agree.
    // On the first purchase Revive_Coins_1 is charged and "revive_with_coins_one" sent; the
    // counter then becomes 1 and coinRevivePrice quotes Revive_Coins_2.
    const CoinTier& tier = nextCoinTier();
    if (!ScoreManager::coins.covers(tier.price)) return;
    {
        // Both the payment and the count of used revives change within this object's lifetime,
        // which the braces end before anything is reported or restored.
        const store::Together paidWithTheCount;
        ScoreManager::UpdateCoinBalance(-tier.price);
        ++Profile::RevivesUsed;
    }
    AnalyticsEvent(tier.event).comboTag().leavePending();
    ++reviveCounter;
    restoreDriving(false);
    gameOverByPedestrian = false;
}

void UIManager::BuyInvincibility() {
    if (!isInternetAvailable()) noInternetPopup->setActive(true);
}

void UIManager::NoThanksOnRevive() {
    // The interstitial is tied to a visible panel, so a call with neither panel up goes straight
    // to the ending.
    if (IsReviePanelActive()) offerGiveUpInterstitial();
    // Undoes the stopped time set by ShowRevivePanel before another scene loads.
    Time::setScale(1);
    reportSkipped();
    Level_win_lose = false;
    // A sample of free drive goes back home to its offer; any other lost level ends on the level-end screen.
    if (gameMode == GameMode::FREE_DRIVE && std::exchange(isFreeDriveSampling, false)) {
        gameState = GameStates::CHAPTER_SELECT;
        showFreeDriveSamplingUIOnStart = true;
        SceneManager::load("ChapterSelect");
        return;
    }
    level().currentGameState = GAMELOSE;
    SceneManager::load("GameOver");
}

void UIManager::QuickGameEnd() {
    if (!GameManager::gameManager) return;
    // So that the stars vary from one quick win to the next.
    level().mCurrentDamage = rng().range(1, 4);
    level().flow().quickWin();
}

// Only marks the level as lost, and only during an open world event; unlike NoThanksOnRevive it
// loads no scene.
void UIManager::LoseGame() {
    if (IsOpenOwrldEventRunning() && GameManager::gameManager) level().currentGameState = GAMELOSE;
}

} // namespace kb
