/*
 * Offers the open world in two ways: a sampling pass, got by waiting, coins or videos, and an
 * unlock for good by levels, coins or videos. OpenPopup reads when the wait began, and updateText
 * then picks the options to show from the config and starts the one-second tick. The three ways to
 * a pass all end in enterOpenWorld, which marks the drive as sampling. The pass counts its own
 * videos, but each of them also lowers the count for the permanent unlock, so one video can earn
 * both.
 */
#include "game/home/free_drive_sample_popup.hpp"

#include "engine/core/assets.hpp"
#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/time_sources.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/home/chapter_select.hpp"
#include "game/home/chapters.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/results/game_over/game_over.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/services/analytics/ziv_firebase_helper.hpp"
#include "game/shell/back_key.hpp"
#include "kits/localisation/localisation.hpp"

#include <fmt/format.h>

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kPassName = "open_world_entry_pass";
constexpr auto kVideoPlacement = "rv_entry_pass";
constexpr auto kCoinPassType = "open_world_entry_pass_coins";
constexpr auto kPopupEvent = "chapter_unlock_screen_popup";
constexpr auto kShortfallReason = "Nocoins.Chapter";
/// What the server also serves as "openworld_entry_data".
constexpr auto kShippedConfig = "open_world/entry_pass.json";
constexpr auto kTimerTick = "SetTimer";
constexpr int kSecondsPerDay = 24 * 60 * 60;

// Used without a check, so the chapter table must hold an entry for FREE_DRIVE.
const ChapterEntry& openWorld() { return *ChapterEntry::find(GameMode::FREE_DRIVE); }

std::string chapterForEvent() { return toLower(GetCurrentChapterName()); }

/// "unlock_by_..." once the player has been told of it, "ftue_unlock_by_..." until then.
void noteUnlockSource(const std::string& firstTime) {
    // Dropping five characters turns "ftue_unlock_by_entry_pass_time" into
    // "unlock_by_entry_pass_time", so the name passed in must begin with "ftue_".
    specialEventState().specialEventPopupSource = store::has(firstTime) ? firstTime.substr(5) : firstTime;
}

// From one day up only whole days are shown: two days and an hour read as 2 days. Below that it is
// a clock: 86399 seconds give 23:59:59 and 3725 give 01:02:05.
std::string clockText(std::chrono::seconds remaining) {
    const long long seconds = remaining.count();
    if (seconds >= kSecondsPerDay) {
        const long long days = seconds / kSecondsPerDay;
        return fmt::format(
            "{} {}", days,
            Localisation::text(days == 1 ? "SpecialOfferTime.DaySingular.Text" : "SpecialOfferTime.DayPlural.Text"));
    }
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

/// "unlock_item" for a pass that the videos have bought.
void reportVideoPass() {
    // Taken once and kept in a local, since the counts, the action and the choice of counter below
    // all depend on it.
    const VideoTally tally = VideoTally::take(EntryPass::kVideoTally);
    AnalyticsEvent event("unlock_item");
    event.comboTag()
        .add("count_rv", tally.videos)
        .add("count_interstitials_ads", tally.interstitials)
        .add("content_name", "freedrive")
        .add("level", 1)
        .add("item_category", "chapter")
        .add("item_type", "entry_pass")
        .add("item_name", kPassName)
        .add("item_no", "none")
        .action(tally.action())
        .add("type", kVideoPlacement)
        .add("count", 1);
    if (tally.interstitials < 1)
        event.add("count_rv", ++RvCount);
    else
        event.add("count_interstitials_ads", ++InterstiatialRvCount);
    event.source("home").send();
}

/// The open world unlocked for good by videos.
void reportUnlockedByVideos() {
    const ChapterEntry& chapter = openWorld();
    AnalyticsEvent("unlock_chapter")
        .add("content_name", toLower(_prevgameMode))
        .level()
        .add("chapter_unlocked", chapterForEvent())
        .source("home_screen")
        .action("video")
        .add("video", chapter.videosWatched())
        .send();
    // Asked before the tally is taken, so that the warning tells of the key as it was stored.
    if (!store::has(chapter.tallyKey()))
        Log::warn("{} was never written: its videos count as none", chapter.tallyKey());
    const VideoTally tally = VideoTally::take(chapter.tallyKey());
    AnalyticsEvent("unlock_item")
        .comboTag()
        .chapter()
        .add("level", ScoreManager::GetUnlockedLevels() - 1)
        .add("item_name", chapterForEvent())
        .action(tally.action())
        .add("count", chapter.videosWatched())
        .add("item_type", "chapter")
        .leavePending();
    AnalyticsEvent attempt("unlock_item_attempt");
    if (tally.interstitials < 1)
        attempt.add("count_rv", ++RvCount);
    else
        attempt.add("count_interstitials_ads", ++InterstiatialRvCount);
    attempt.leavePending();
    AnalyticsEvent("unlock_item").add("type", "chapter_video_free_drive_home").send();
}

// Called after the price has been taken off and before the chapter is unlocked; spendType is the
// answer of IsCoinsBought for that price.
void reportBoughtForGood(int price, const std::string& spendType) {
    AnalyticsEvent(kPopupEvent).add("content_name", "free_drive").action("unlock_now").send();
    AnalyticsEvent("unlock_chapter")
        .add("content_name", "free_drive")
        .add("level", 1)
        .add("chapter_unlocked", GetCurrentChapterName())
        .source("home_screen")
        .action("coins")
        .add("coins", price)
        .add("coins_used", spendType)
        .send();
    ZivFireBaseHelper::ChapterBoughtWithCoinsEvents(price, spendType);
}

} // namespace

void FreeDriveSamplePopup::onAwake() {
    instance = this;
    // The shipped values are read first so that there is a config even when the server's text is
    // empty; a text that is not empty is then applied after them.
    unlockConfig.Init(Assets::text(kShippedConfig));
    if (!OpenWorldEntryData.get().empty()) unlockConfig.Init(OpenWorldEntryData);
    // Follows "time" alone; the length of the first wait, "ftime", does not switch the timer on.
    IsOpenWorldTimerEnabled = unlockConfig.CountForKey("time") > 0 ? 1 : 0;
    // Goes through close rather than just hiding the popup, so that the tick is stopped and the
    // event is sent.
    ZivBackButtonHelper::closes(
        BackLayer::ChapterUnlock, *this, [this] { return Popup->activeSelf(); }, [this] { close(); });
    ZivBackButtonHelper::hides(BackLayer::ScreenPopup, *this, unLockedPopup);
}

void FreeDriveSamplePopup::onStart() {
    // The reports raise these before sending them, so their figures start again from 1 with each
    // new popup.
    RvCount = InterstiatialRvCount = 0;
    // The exchange clears the request as it reads it, so the popup opens by itself only once.
    // isFromRevive keeps the answer for OpenPopup to report.
    isFromRevive = std::exchange(showFreeDriveSamplingUIOnStart, false);
    if (isFromRevive) OpenPopup();
}

void FreeDriveSamplePopup::OpenPopup() {
    Popup->setActive(true);
    // Must be read before updateText, where LoadTimerValue adds the wait to it.
    startTime = EntryPass::GetStartTime();
    updateText();
    if (isFromRevive) {
        AnalyticsEvent("select_chapter")
            .add("content_name", "free_drive")
            .source("revive")
            .add("chapter_state", "locked")
            .leavePending();
    }
}

void FreeDriveSamplePopup::close() {
    AnalyticsEvent(kPopupEvent).add("content_name", "free_drive").action("later").send();
    // Without this the tick could end the wait and report it behind a closed popup.
    cancelInvoke(kTimerTick);
    Popup->setActive(false);
}

// Redraws the popup from the saved counts and the config. It also runs after each video, so it
// puts back the sampling view and restarts the tick instead of relying on what was shown before.
void FreeDriveSamplePopup::updateText() {
    const int levelsLeft = keys::chapterLevelsNeeded(GameMode::FREE_DRIVE) - GetTotalLevelsCompleted();
    // Levels unlock the open world only when they are next counted, so enough of them can be
    // completed while it is still locked; the message then says that it is earned.
    if (levelsLeft > 0)
        lockedMsg->setKey("OpenWorldLocked.Button1Text1", {std::to_string(levelsLeft)});
    else
        lockedMsg->setKey("ChapterLocked.Earned");
    unlockPriceText->setNumber(openWorld().price());
    const int videosForGood = FreeDriveUnlockVideoCounter;
    lockedVideoText->setKey(videosForGood < 2 ? "Video.Text" : "Videos.Text", {std::to_string(videosForGood)});

    const int wait = unlockConfig.CountForKey("time"), price = unlockConfig.CountForKey("coin"),
              videos = unlockConfig.CountForKey("video");
    timerPanel->setActive(wait > 0);
    // The wait and the coins take each other's place: a config with both a time and a price shows
    // the timer and hides the coins. Videos are offered beside either one.
    coinOption->setActive(wait < 1 && price > 0);
    videoOption->setActive(videos > 0);
    orText->setActive(wait > 0 || price > 0);
    samplingHeader->setActive(true);
    driveOption->setActive(false);
    if (wait >= 1) {
        LoadTimerValue();
        // Cancelled first, so that repeated calls leave one tick running rather than several. The
        // delay of 0 asks for the first tick without a second's wait.
        cancelInvoke(kTimerTick);
        invokeRepeating(kTimerTick, 0, 1, [this] { SetTimer(); });
    }
    if (coinOption->activeSelf()) samplingCoinsText->setNumber(price);
    const int videosLeft = videos - EntryPass::EntryPassVideoCounter();
    if (videos >= 1) {
        // With 3 videos asked for and 2 watched, one is left, and the button speaks of driving
        // because that video leads straight into the open world.
        if (videosLeft < 2)
            samplingVideoText->setKey("Garage.DriveNow");
        else
            samplingVideoText->setKey("Videos.Text", {std::to_string(videosLeft)});
    }
}

void FreeDriveSamplePopup::LoadTimerValue() {
    // "ftime" is used until a first pass has been earned by videos; passes got by waiting or by
    // coins do not change this here.
    const bool isFirstWait = EntryPass::FirstVideoPassDone == 0;
    targetTime = startTime + std::chrono::seconds(unlockConfig.CountForKey(isFirstWait ? "ftime" : "time"));
}

// Runs once a second while the popup waits. It measures against the server's time, so the wait is
// not counted in ticks and goes on while the popup is closed.
void FreeDriveSamplePopup::SetTimer() {
    const auto remaining = targetTime - TimeHelper::FromUnixTime(ServerTimeManager::NOW());
    // Part seconds are cut off: with 0.8 seconds left the clock shows 00:00:00, and the next tick
    // ends the wait.
    if (remaining > std::chrono::milliseconds::zero())
        return timerText->setText(clockText(std::chrono::duration_cast<std::chrono::seconds>(remaining)));

    OpenWorldUnlockMode = EntryPass::firstTimeOr("entry_pass_timer");
    // The wait is over, so every other way to a pass gives way to the drive button, which
    // updateText had hidden.
    for (const Ref<Object>& option : {samplingHeader, orText, coinOption, timerPanel, videoOption})
        option->setActive(false);
    driveOption->setActive(true);
    ZivFireBaseHelper::UnlockItemFirebaseEvent(
        {.action = "timer", .item_type = "chapter", .source = "home", .item_name = kPassName});
    // Stops the tick that called this; otherwise the finished wait would be reported again every
    // second.
    cancelInvoke(kTimerTick);
}

// The state and the sampling flag are set before the scene starts, so that they already hold when
// it loads. The chapter screen starts the drive if it exists, and the game-over screen does so
// otherwise.
void FreeDriveSamplePopup::enterOpenWorld() {
    EntryPass::ReadyToSetTimer();
    gameState = GameStates::LEVEL_SELECT;
    isFreeDriveSampling = true;
    if (ChapterSelect::_inst)
        ChapterSelect::_inst->StartFreeModeScene(FreeDriveModes::Day, "home_screen");
    else if (GameOver::_inst)
        GameOver::_inst->StartFreeModeSceneFromEntryPass(FreeDriveModes::Day);
}

void FreeDriveSamplePopup::Drive() {
    if (isInternetAvailable() && !AllAccessPassOwned) {
        // Set before CheckForInterstitial, which is handed this placement. Offline, or with the
        // all-access pass owned, both values stay as they were.
        ZivAdHelper::InterestitialVideoTypeForEvents = PlacementId_int_home_entry_pass_timer;
        ZivAdHelper::buttonNameForTHisInterestitial = "drive_now";
    }
    ZivAdHelper::CheckForInterstitial(ZivAdHelper::InterestitialVideoTypeForEvents);
    // Comes after the interstitial check, so the ad is asked for before the drive begins.
    enterOpenWorld();
    noteUnlockSource("ftue_unlock_by_entry_pass_time");
    AnalyticsEvent("select_chapter")
        .comboTag()
        .add("content_name", chapterForEvent())
        .source("home_screen")
        .shownOrTapped("openworld_entrypass_drive_now")
        .send();
}

void FreeDriveSamplePopup::SampleByCoin() {
    const int price = unlockConfig.CountForKey("coin");
    if (!ScoreManager::coins.covers(price)) {
        // Returns before anything is paid or entered. The target is the pass, not the chapter, so
        // that the offer matches what the coins were for.
        return handOffShortfall({.reason = kShortfallReason,
                                 .target = ShortfallReason::OfferTarget::EntryPass,
                                 .price = price,
                                 .eventData = {{"content_name", chapterForEvent()},
                                               {"level", currentLevelNo},
                                               {"source", "home"},
                                               {"type", kCoinPassType},
                                               {"item_name", kPassName}},
                                 .chapter = GameMode::FREE_DRIVE});
    }
    {
        // The block ends this scope before enterOpenWorld: the payment, its report and the unlock
        // mode belong together, and the start of the scene stays outside.
        const store::Together paidForWhatItBuys;
        ScoreManager::UpdateCoinBalance(-price);
        ZivFireBaseHelper::UnlockItemFirebaseEvent({.action = "coins",
                                                    .item_type = "entry_pass",
                                                    .source = "home",
                                                    .item_category = "chapter",
                                                    .item_name = kPassName,
                                                    .type = kCoinPassType,
                                                    .count = std::to_string(price),
                                                    .coins_spent = IsCoinsBought(price)});
        OpenWorldUnlockMode = EntryPass::firstTimeOr("ow_entry_pass_coins");
    }
    // Paid, the pass is taken at once: a second binding on the button would also enter after a shortfall.
    enterOpenWorld();
}

void FreeDriveSamplePopup::SampleByVideo() {
    ZivAdHelper::RewardedVideoTypeForEvents = kVideoPlacement;
    // Names no reward, because the counting is all done by rewardVideo once the video has been
    // watched.
    requestRewardedVideo(this, {.placement = kVideoPlacement,
                                .typeForEvents = kVideoPlacement,
                                .from = "home",
                                .onWatched = [this](AdsType watched) { rewardVideo(watched); }});
}

void FreeDriveSamplePopup::rewardVideo(AdsType watched) {
    // Given the count before this video, so it has to come before the line that raises it.
    VideoTally::count(EntryPass::kVideoTally, watched, EntryPass::EntryPassVideoCounter());
    EntryPass::videosSaved = EntryPass::EntryPassVideoCounter() + 1;
    const bool isInterstitial = watched != AdsType::rewarded_video;
    AnalyticsEvent("unlock_item_attempt")
        .comboTag()
        .add("content_name", "freedrive")
        .add("level", 1)
        .add("item_category", "chapter")
        .add("item_type", "entry_pass")
        .add("item_name", kPassName)
        .add("item_no", "none")
        .action(isInterstitial ? "rv_to_interstitials" : "video")
        .add("type", kVideoPlacement)
        .add("count", 1)
        .source("home")
        .send();

    // With 2 videos asked for, the first leaves 1 and only counts; the second leaves 0 and starts
    // the drive.
    if (unlockConfig.CountForKey("video") - EntryPass::EntryPassVideoCounter() < 1) {
        // Cleared as the pass is granted, so that the next pass asks for its full number of videos
        // again.
        EntryPass::videosSaved = 0;
        OpenWorldUnlockMode = EntryPass::firstTimeOr("ow_entry_pass_video");
        enterOpenWorld();
        unLockedPopup->setActive(false);
        reportVideoPass();
        // Done before updateText below, which then sets the next wait by "time" instead of
        // "ftime".
        SetOWEntryPassFTCompleted();
    }

    // Every video counts towards the unlock for good as well.
    --openWorld().videosLeft;
    // The counter reads the same stored number that was just lowered. The second check keeps an
    // open world already unlocked from being unlocked and reported again.
    if (FreeDriveUnlockVideoCounter < 1 && !IsOpenWorldUnlocked()) {
        unlockChapter(GameMode::FREE_DRIVE);
        reportUnlockedByVideos();
    }
    // Needed even when no pass was earned, since both the pass's count and the permanent one have
    // changed.
    updateText();
    noteUnlockSource("ftue_unlock_by_entry_pass_video");
}

void FreeDriveSamplePopup::SetOWEntryPassFTCompleted() {
    if (EntryPass::FirstVideoPassDone == 0) EntryPass::FirstVideoPassDone = 1;
}

void FreeDriveSamplePopup::UnlockByLevels() {
    // Stops before the tap is reported or a chapter is chosen; the chapter screen, where there is
    // one, shows why.
    if (!mayPlayOnlineContent()) {
        if (ChapterSelect::_inst) ChapterSelect::_inst->NoInternetPopup->setActive(true);
        return;
    }
    AnalyticsEvent(kPopupEvent).add("content_name", "free_drive").action("play_level_button").send();
    bool started = false;
    // The first unlocked chapter with a level left wins, in the order that begins with the last
    // one played.
    for (const GameMode mode : chaptersToContinue()) {
        const ChapterConfig* chapter = ChapterConfig::find(mode);
        if (!chapter || !IsChapterUnlocked(mode)) continue;
        const int completed = ScoreManager::GetCompletedLevelForChapter(*chapter);
        // In a chapter of 20 levels, 19 completed goes on to level 20, while 20 completed is
        // passed over because there is no level 21. A count of -1 is passed over as well.
        if (completed == -1 || chapter->ChapterLevelCount < completed + 1) continue;
        gameMode = mode;
        // Levels are numbered from 1, so the next one is the number completed plus one.
        currentLevelNo = completed + 1;
        if (LevelDataManager::instance) LevelDataManager::instance->LoadNextLevel(completed + 1);
        started = true;
        break;
    }
    if (!started) {
        // Every chapter is locked or finished, so School becomes current and the popup closes
        // without starting a level.
        gameMode = GameMode::School;
        Popup->setActive(false);
    }
    // Looked up after the choice, so the fallback to School is named as well. A mode outside the
    // table leaves startLevelSource unchanged.
    constexpr std::pair<GameMode, const char*> kSources[] = {{GameMode::Field, "continue_playing_field_trip"},
                                                             {GameMode::School, "continue_playing_school"},
                                                             {GameMode::Teacher, "continue_playing_teacher"},
                                                             {GameMode::VIP, "continue_playing_vip"}};
    for (const auto& [mode, source] : kSources)
        if (gameMode == mode) startLevelSource = source;
}

void FreeDriveSamplePopup::UnlockByCoin() {
    const int price = openWorld().price();
    if (!ScoreManager::coins.covers(price)) {
        return handOffShortfall({.reason = kShortfallReason,
                                 .target = ShortfallReason::OfferTarget::Chapter,
                                 .price = price,
                                 .eventData = {{"item_name", chapterForEvent()}, {"type", "chapter"}},
                                 .chapter = GameMode::FREE_DRIVE});
    }
    // Sent before the deduction, so it carries the balance from before this purchase.
    ZivFireBaseHelper::UserProperty("total_coins_spent", std::to_string(ScoreManager::GetCoinBalance()));
    {
        // Covers the deduction, its report and the unlock, so they must stay inside this block;
        // the congratulations need not.
        const store::Together paidForWhatItBuys;
        ScoreManager::UpdateCoinBalance(-price);
        reportBoughtForGood(price, IsCoinsBought(price));
        unlockChapter(GameMode::FREE_DRIVE);
    }
    ShowCongratsPopup();
}

// The caller has already lowered the count, so nothing is counted here. While videos are still
// owed, only the texts are refreshed.
void FreeDriveSamplePopup::AfterVideoWatched() {
    // Already open, perhaps by levels, so it congratulates without unlocking or reporting a second
    // time.
    if (IsOpenWorldUnlocked()) return ShowCongratsPopup();
    if (FreeDriveUnlockVideoCounter < 1) {
        OpenWorldUnlockMode = EntryPass::firstTimeOr("ow_unlock_forever_video");
        unlockChapter(GameMode::FREE_DRIVE);
        ShowCongratsPopup();
        reportUnlockedByVideos();
    }
    updateText();
}

void FreeDriveSamplePopup::ShowCongratsPopup() { unLockedPopup->setActive(true); }

// Does not go through enterOpenWorld: the open world is now the player's for good, so the drive is
// not marked as sampling and the pass's timer is left alone.
void FreeDriveSamplePopup::DriveNowCongrats() {
    gameState = GameStates::LEVEL_SELECT;
    AnalyticsEvent("select_chapter")
        .add("content_name", chapterForEvent())
        .source("home_screen")
        .add("chapter_state", "unlocked")
        .send();
    GAHelper::LogEvent("Unlock " + GetCurrentChapterName(), "Drive Now Tapped");
    if (ChapterSelect::_inst) ChapterSelect::_inst->StartFreeModeScene(FreeDriveModes::Day, "home_screen");
    unLockedPopup->setActive(false);
    // Also stops the tick, which may still be running for a pass that is no longer needed.
    close();
}

} // namespace kb
