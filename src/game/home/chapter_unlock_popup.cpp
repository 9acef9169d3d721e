/*
 * Decides whether the chapter in gameMode may be played and, while it is locked, offers three ways
 * in: completed levels, coins or watched videos. isCurrentChapterUnlocked dresses the popup
 * through describe, then hides it, shows the offers, or unlocks the chapter once no videos are
 * left to watch. The video button's component lowers videosLeft and then runs that same check,
 * while coins go through UnlockNowbyCoins; both routes end in ShowCongratsPopup, which does the
 * unlocking. They share the global gameMode, so it must already name the chapter on offer when a
 * button is pressed.
 */
#include "game/home/chapter_unlock_popup.hpp"

#include "engine/core/resources.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/home/chapters.hpp"
#include "game/home/free_drive_sample_popup.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/shell/back_key.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kPopupEvent = "chapter_unlock_screen_popup";

std::string contentNameForEvent() { return toLower(GetCurrentChapterNameForEvent()); }

/// Empty for the open world.
std::string vehicleOf(GameMode mode) {
    // A mode with no config gives an empty name, which describe takes as a reason to hide the
    // vehicle line.
    const ChapterConfig* chapter = ChapterConfig::find(mode);
    return chapter ? chapter->DefaultVehiclePrefab : std::string();
}

ui::Caption levelsMissingText(int missing) {
    // Levels unlock a chapter only when they are next counted.
    if (missing <= 0) return "ChapterLocked.Earned";
    // English alone has a wording of its own for one level, given as plain text; other languages
    // use one key for every count above zero.
    if (Localisation::language() != Localisation::kEnglish) return {"ChapterLocked.Info1", {std::to_string(missing)}};
    if (missing == 1) return ui::plain("JUST PLAY 1 LEVEL MORE!");
    return {"play.morelevelsnew", {std::to_string(missing)}};
}

// Holds the fields that both ways of paying share. The caller adds how the chapter was paid for,
// and must then send the event or leave it pending.
AnalyticsEvent unlockChapterEvent(int level) {
    return AnalyticsEvent("unlock_chapter")
        .add("content_name", toLower(_prevgameMode))
        .add("level", level)
        .add("chapter_unlocked", currentContentName())
        .source("home_screen");
}

// count carries the price for coins and the number of videos for videos, while coins_spent carries
// the chapter's name.
void reportVehicle(const std::string& action, const std::string& type, int count) {
    ZivFireBaseHelper::UnlockItemFirebaseEvent({.action = action,
                                                .item_type = "car",
                                                .source = "home",
                                                .item_name = vehicleOf(gameMode),
                                                .type = type,
                                                .count = std::to_string(count),
                                                .coins_spent = GetCurrentChapterName()});
}

// The total is the number of videos asked for, while the tally splits those watched into rewarded
// videos and interstitials. The tally is loaded rather than taken because UnlockAfterVideoWatched
// reads it again once this has returned.
void reportUnlockedByVideos(const ChapterEntry& chapter) {
    const int total = chapter.videosNeeded;
    const VideoTally tally = VideoTally::load(chapter.tallyKey());
    const AnalyticsParameters counts{{"count_rv", tally.videos}, {"count_interstitials_ads", tally.interstitials}};
    AnalyticsEvent("unlock_item").comboTag().add(counts).leavePending();
    ZivFireBaseHelper::UnlockItemFirebaseEvent({.action = tally.action(),
                                                .item_type = "chapter",
                                                .source = "home",
                                                .item_name = currentContentName(),
                                                .type = chapter.videoPlacement,
                                                .count = std::to_string(total),
                                                .coins_spent = "video"});
    unlockChapterEvent(currentLevelNo)
        .add("car_unlock_name", vehicleOf(chapter.mode))
        .action("video")
        .add("video", total)
        .leavePending();
    AnalyticsEvent("unlock_item").add(counts).leavePending();
    reportVehicle(tally.action(), "car_video", total);
}

// spendType is the answer of IsCoinsBought for this price, and goes into both the unlock event and
// the purchase report.
void reportPurchase(int price, const std::string& spendType) {
    AnalyticsEvent(kPopupEvent).action("tap").add("content_name", contentNameForEvent()).button("coins_button").send();
    unlockChapterEvent(1)
        .action("coins")
        .addUnlessEmpty("car_unlock_name", vehicleOf(gameMode))
        .add("coins", price)
        .add("coins_used", spendType)
        .send();
    ZivFireBaseHelper::ChapterBoughtWithCoinsEvents(price, spendType);
}

} // namespace

void ChapterUnlockPopup::onAwake() {
    // UnlockAfterVideoWatched calls through instance without a check, so this component must have
    // woken before a chapter's video is counted.
    instance = this;
    // School is opened at every wake, so there is a chapter to play even on a new save, and
    // ContinuePlay can fall back on it.
    keys::chapterUnlocked(GameMode::School) = true;
    ZivBackButtonHelper::hides(BackLayer::ChapterUnlock, *this, PopUp);
}

// A mode without an entry answers false and leaves the popup as it was. Otherwise the popup is
// dressed first and the branches then settle whether it shows, since ShowCongratsPopup has to
// override the buttons that describe set.
bool ChapterUnlockPopup::isCurrentChapterUnlocked() {
    const ChapterEntry* chapter = ChapterEntry::find(gameMode);
    if (!chapter) return false;
    // Read once, before the branches: the call that unlocks a chapter after its last video still
    // answers false, and only the next call answers true.
    const bool unlocked = IsChapterUnlocked(chapter->mode);
    describe(*chapter, unlocked);
    if (unlocked) {
        PopUp->setActive(false);
    } else if (chapter->videosLeft < 1) {
        ShowCongratsPopup();
        IsCoinsBought(chapter->price());
        reportUnlockedByVideos(*chapter);
    } else {
        ShowLockedPopup(*chapter);
    }
    return unlocked;
}

// Neither opens nor closes the popup. The entry is used without a check, so the chapter table must
// hold FREE_DRIVE.
bool ChapterUnlockPopup::isFreeDriveUnlocked() {
    const bool unlocked = IsOpenWorldUnlocked();
    describe(*ChapterEntry::find(GameMode::FREE_DRIVE), unlocked);
    return unlocked;
}

void ChapterUnlockPopup::describe(const ChapterEntry& chapter, bool unlocked) {
    const ChapterConfig* config = ChapterConfig::find(chapter.mode);
    // A mode without a config leaves ChapterMaxLevel at the value of the chapter described before
    // it.
    if (config) ChapterMaxLevel = config->ChapterLevelCount;
    ChapterImage->sprite = Resources::load<Texture>(config ? config->ChapterPopupImage : "ChapterImage/FREE_DRIVE");
    ChapterName->setKey(chapter.nameKey);
    uptoValue->setKey("ChapterLocked.Pay", {chapter.payRange});
    // An empty pay range hides the whole line, so the text just set with it is not seen.
    payLine->setActive(*chapter.payRange != '\0');
    const std::string vehicle = vehicleOf(chapter.mode);
    vehicleName->setKey("ChapterLocked.Vehicle", {CarDynamicData::find(vehicle)._DisplayName});
    vehicleLine->setActive(!vehicle.empty());
    showButtons(unlocked);
}

void ChapterUnlockPopup::showButtons(bool unlocked) {
    for (const Ref<Object>& whileLocked : {Title, offers, continueButton}) whileLocked->setActive(!unlocked);
    for (const Ref<Object>& onceUnlocked : {congratulations, DriveNowButton}) onceUnlocked->setActive(unlocked);
}

// With 12 levels needed and 9 completed, the bar stands at 0.75, the text reads "9 / 12" and the
// message asks for 3 more. With 15 completed the count is capped, so the text reads "12 / 12" and
// the message says that the chapter is earned.
void ChapterUnlockPopup::ShowLockedPopup(const ChapterEntry& chapter) {
    const int needed = keys::chapterLevelsNeeded(chapter.mode);
    const int completed = std::min(GetTotalLevelsCompleted(), needed);
    Message->setCaption(levelsMissingText(needed - completed));
    // The casts keep the fraction that integer division would drop. A chapter that needs no levels
    // shows a full bar instead of dividing by zero.
    levelsBar->value = needed > 0 ? static_cast<float>(completed) / static_cast<float>(needed) : 1;
    levelsText->setText(fmt::format("{} / {}", completed, needed));
    priceText->setNumber(chapter.price());
    // At least 1 here, because isCurrentChapterUnlocked takes the congratulations branch for
    // anything lower.
    const int videos = chapter.videosLeft;
    videosText->setKey(videos == 1 ? "Text.Video" : "Text.Videos", {std::to_string(videos)});
    PopUp->setActive(true);
}

// Does the unlocking as well as the showing, so it is called only once the chapter has been paid
// for, earned or watched for.
void ChapterUnlockPopup::ShowCongratsPopup() {
    // Asked before unlockChapter, so that it sees the car as it stood before this unlock and a car
    // already owned is not reported again.
    if (const std::string vehicle = vehicleOf(gameMode); !vehicle.empty() && !isCarUnlocked(vehicle)) {
        AnalyticsEvent("car_unlock")
            .add("content_name", GetCurrentChapterName())
            .add("car_name", vehicle)
            .source("chapter_select")
            .add("session", SessionCounter.get())
            .add("gameplays", GamePlayCounter.get())
            .send();
    }
    unlockChapter(gameMode);
    Message->setKey("ChapterUnlocked.PopUp.Text");
    // describe ran while the chapter was locked and left the offers showing, so the buttons have
    // to be switched over here.
    showButtons(true);
    PopUp->setActive(true);
    // Raised last, so that listeners find the chapter unlocked and the popup already up.
    chapterUnlocked.raise();
}

int ChapterUnlockPopup::GetChapterUnlockVideoCount(GameMode mode) {
    const ChapterEntry* chapter = ChapterEntry::find(mode);
    return chapter ? chapter->videosNeeded.get() : 0;
}

int ChapterUnlockPopup::GetChapterUnlockVideoCounter(GameMode mode) {
    const ChapterEntry* chapter = ChapterEntry::find(mode);
    return chapter ? chapter->videosLeft.get() : 0;
}

// The entry is const but the count it leads to can be written. A mode without an entry is passed
// over.
void ChapterUnlockPopup::SetChapterUnlockVideoCounter(GameMode mode, int value) {
    if (const ChapterEntry* chapter = ChapterEntry::find(mode)) chapter->videosLeft = value;
}

// UnlockAfterVideoWatched calls this after lowering videosLeft, so the video just watched is
// included.
void ChapterUnlockPopup::GAFreeDriveVideoCountEvent() {
    const int watched = ChapterEntry::find(GameMode::FREE_DRIVE)->videosWatched();
    AnalyticsEvent("Unlock_Free_Drive_Video_Watched").add("Video_Count", watched).send();
}

// The checks run from cheapest to dearest for the player: a chapter already earned is
// congratulated without charge, a balance too small goes to the shortfall offer, and only then are
// coins taken.
void ChapterUnlockPopup::UnlockNowbyCoins() {
    const ChapterEntry* chapter = ChapterEntry::find(gameMode);
    if (!chapter) return;
    // Its levels may have been counted since the popup opened.
    if (IsChapterUnlocked(chapter->mode)) return ShowCongratsPopup();
    const int price = chapter->price();
    if (!ScoreManager::coins.covers(price)) return showShortfall(price);

    // Sent before the deduction, so it carries the balance from before this purchase.
    ZivFireBaseHelper::UserProperty("total_coins_spent", std::to_string(ScoreManager::GetCoinBalance()));
    // Lives until the method returns, so the deduction and the unlock both fall within its scope.
    // Moving either one out would part the payment from what it buys.
    const store::Together paidForWhatItBuys;
    ScoreManager::UpdateCoinBalance(-price);
    reportPurchase(price, IsCoinsBought(price));
    ShowCongratsPopup();
    // The open world has no vehicle of its own, so there is no car to report.
    if (chapter->mode != GameMode::FREE_DRIVE) reportVehicle({}, "car_coins", price);
}

// Spends and unlocks nothing. It hands over the price and the chapter, so that the offer knows
// what the coins were wanted for.
void ChapterUnlockPopup::showShortfall(int price) {
    handOffShortfall({.reason = "Nocoins.Chapter",
                      .target = ShortfallReason::OfferTarget::Chapter,
                      .price = price,
                      .eventData = {{"item_name", currentContentName()}, {"type", "chapter"}},
                      .chapter = gameMode});
}

void ChapterUnlockPopup::ContinuePlay() {
    // Built before the loop changes gameMode, so that the tap and the chapter selection carry the
    // same source.
    const std::string source = "continue_play_" + currentContentName();
    AnalyticsEvent(kPopupEvent)
        .action("tap")
        .add("content_name", contentNameForEvent())
        .source(source)
        .button("continue_playing")
        .send();
    for (const GameMode mode : chaptersToContinue()) {
        const ChapterConfig* chapter = ChapterConfig::find(mode);
        if (!chapter || !IsChapterUnlocked(mode)) continue;
        const int completed = ScoreManager::GetCompletedLevelForChapter(*chapter);
        // In a chapter of 20 levels, 19 completed is taken and 20 is passed over as finished. A
        // negative count is passed over too.
        if (completed < 0 || completed >= chapter->ChapterLevelCount) continue;

        gameMode = mode;
        // describe left this at the locked chapter's length, so it must follow gameMode before the
        // level list opens.
        ChapterMaxLevel = chapter->ChapterLevelCount;
        openLevelList();
        return AnalyticsEvent("select_chapter").chapter().source(source).add("chapter_state", "unlocked").send();
    }
    // Nothing is left to continue, so School becomes the current chapter and the player stays on
    // the home screen.
    gameMode = GameMode::School;
    PopUp->setActive(false);
}

// The open world has no level list, so for it only the popup closes; other chapters go on to
// theirs.
void ChapterUnlockPopup::DriveNow() {
    gameState = GameStates::LEVEL_SELECT;
    AnalyticsEvent("select_chapter").chapter().source("home_screen").add("chapter_state", "unlocked").leavePending();
    if (gameMode == GameMode::FREE_DRIVE)
        PopUp->setActive(false);
    else
        openLevelList();
}

void ChapterUnlockPopup::Later() {
    AnalyticsEvent(kPopupEvent).action("tap").chapter().button("close").send();
    PopUp->setActive(false);
}

// Passes no onWatched, so nothing is counted by this component; the request is marked with the
// open world's reward instead.
void ChapterUnlockPopup::WatchVideoFreeDriveUnlock() {
    if (!isInternetAvailable()) return ShowNoInternetPopup();
    requestRewardedVideo(this, {.placement = PlacementId_Rewards_Video,
                                .reward = VideoReward::freeDriveUnlock,
                                .typeForEvents = ZivAdHelper::RewardedVideoTypeForEvents, // as it was
                                .from = "chapterselect_screen"});
}

// A mode set on the component wins over the global one, which is read at each call and so follows
// the player's choice.
const ChapterEntry* UnlockChaptersByRewardVideo::counted() const {
    return ChapterEntry::find(this->chapter.value_or(gameMode.get()));
}

void UnlockChaptersByRewardVideo::CheckForUnlock() {
    if (!isInternetAvailable()) return ShowNoInternetPopup();
    const ChapterEntry* chapter = counted();
    if (!chapter) return;
    // Both strings are set before the request because UnlockAfterVideoWatched puts them into its
    // events once the video is over. A mode named Field gives "chapter_video_field_home".
    ChapterUnlockByVideoSource = "home";
    ChapterUnlockByVideoPlacementType = fmt::format("chapter_video_{}_home", toLower(nameOf(chapter->mode)));
    requestRewardedVideo(this, {.placement = chapter->videoPlacement,
                                .reward = chapter->mode == GameMode::FREE_DRIVE ? VideoReward::freeDriveUnlock
                                                                                : VideoReward::chapterUnlock,
                                .from = "chapterselect_screen",
                                .onWatched = [this](AdsType watched) { VideoWatched(watched); }});
}

void UnlockChaptersByRewardVideo::VideoWatched(AdsType watched) {
    const ChapterEntry* chapter = ChapterEntry::find(gameMode);
    if (!chapter) return;
    // Must come before UnlockAfterVideoWatched: the tally is given the number watched before this
    // video, and the events sent there read the tally back.
    VideoTally::count(chapter->tallyKey(), watched, chapter->videosWatched());
    UnlockAfterVideoWatched();
}

void UnlockChaptersByRewardVideo::UnlockAfterVideoWatched() {
    const ChapterEntry* chapter = counted();
    if (!chapter) return;
    // Lowered before the checks below, which unlock at less than 1: with one video left, this
    // makes 0 and the same call opens the chapter.
    --chapter->videosLeft;
    const bool isOpenWorld = chapter->mode == GameMode::FREE_DRIVE;
    if (isOpenWorld) {
        ChapterUnlockPopup::GAFreeDriveVideoCountEvent();
        // The open world has a popup of its own, which finishes the unlock and may not exist in
        // the current scene.
        if (FreeDriveSamplePopup::instance) FreeDriveSamplePopup::instance->AfterVideoWatched();
    } else {
        ChapterUnlockPopup::instance->isCurrentChapterUnlocked();
    }
    AnalyticsEvent("chapter_unlock_video_watched")
        .chapter()
        .addIf(!isOpenWorld, "source", ChapterUnlockByVideoSource)
        .add("video_count", chapter->videosWatched())
        .send();

    // Zero passes, so the video that completes the count is still reported as an attempt. Only a
    // count already below zero stops here.
    if (chapter->videosLeft < 0) return;
    ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent({.action = VideoTally::load(chapter->tallyKey()).action(),
                                                       .item_type = "chapter",
                                                       .source = ChapterUnlockByVideoSource,
                                                       .item_name = toLower(nameOf(chapter->mode)),
                                                       .type = ChapterUnlockByVideoPlacementType,
                                                       .count = std::to_string(chapter->videosWatched())});
}

} // namespace kb
