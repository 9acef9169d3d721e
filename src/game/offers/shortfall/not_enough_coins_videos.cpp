/*
 * Pays out rewarded videos for a player who is short of coins, either as free coins or as one
 * video less towards a car or a chapter. For free coins, the current ShortfallReason picks the ad
 * placement, the balance is topped up, and the popup then shows what is still missing or hides.
 * The popup's unlocktype key decides which analytics report goes out. For cars, a saved count of
 * remaining videos runs down to zero and unlocks the car; for chapters, ChapterUnlockController
 * does the counting. The builders of analytics read global state about garage, chapter and level
 * end, so they must run while that state still describes this shortfall.
 */
#include "game/offers/shortfall/not_enough_coins_popup.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/offers/offer_links.hpp"
#include "game/offers/offers_state.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/offers/shortfall/video_handler.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/services/analytics/unlock_events.hpp"
#include "game/shell/toolkit_links.hpp"
#include "kits/tween/tween.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Placement = ShortfallReason::Placement;

// Serves both as the ad placement of the car video and as the type in the car's analytics events,
// so a change here alters both.
constexpr auto kCarVideoPlacement = "car_video_catalogue_no_coins";
constexpr auto kCarVideoSource = "not_enough_coin_popup";
// The header grows by 5 percent and shrinks back, a quarter of a second each way, so a pulse lasts
// half a second.
constexpr float kPulseScale = 1.05f;
constexpr float kPulseSeconds = 0.25f;

/// The free-coins video's placement, and what analytics calls it.
struct Placed {
    // The two can differ: with no current reason the placement is PlacementId_Rewards_Video while
    // the label is garage_car_unlock_no_coins, and for a chapter outside the table the label is
    // empty.
    std::string placement;
    std::string label;
};

/// Nothing for a chapter that has no placement of its own.
std::optional<std::string> chapterPlacement() {
    // Names are compared exactly, including case and underscores, so a renamed chapter drops out
    // of the table without an error and falls back to the caller's default.
    constexpr std::pair<std::string_view, const char*> kChapters[] = {
        {"Field_Trips", "field_collect_no_coins"},
        {"Drive_Teachers", "teacher_collect_no_coins"},
        {"VIP_Specials", "vip_collect_no_coins"},
    };
    const std::string chapter = GetCurrentChapterName();
    for (const auto& [name, placement] : kChapters)
        if (chapter == name) return placement;
    return std::nullopt;
}

/// Nothing for a kind of customisation that has no placement of its own.
std::optional<std::string> customisationPlacement() {
    // The placement strings are passed on as they stand, garage_spolier_no_coins included; another
    // spelling would ask for another placement.
    constexpr std::pair<std::string_view, const char*> kKinds[] = {
        {"neon", "garage_neon_no_coins"},
        {"decal", "garage_decal_no_coins"},
        {"police_decal", "garage_police_decals_no_coins"},
        {"rims", "garage_rims_no_coins"},
        {"spoilers", "garage_spolier_no_coins"},
        {"colors", "garage_color_no_coins"},
        {"neon_spectrum", "garage_neon_spectrum_no_coins"},
        {"colors_spectrum", "garage_color_spectrum_no_coins"},
    };
    for (const auto& [kind, placement] : kKinds)
        if (currentCustomisationType == kind) return placement;
    return std::nullopt;
}

// Turns the current shortfall reason into a placement and its label. It is read when the video is
// requested, so the reason and the level-end flag must still be those of the shortfall on screen.
Placed freeCoinsPlacement() {
    const ShortfallReason* reason = ShortfallReason::current();
    const std::string unchanged = PlacementId_Rewards_Video;
    // No current reason counts as Unchanged, which also keeps the cases below from dereferencing
    // null, since they are reached only through a real reason.
    switch (reason ? reason->placement : Placement::Unchanged) {
    case Placement::Fixed: return {std::string(reason->placementName), std::string(reason->placementName)};
    case Placement::ByChapter: {
        const std::optional<std::string> placement = chapterPlacement();
        // A chapter outside the table still gets a video through the unchanged placement, but its
        // label stays empty.
        return {placement.value_or(unchanged), placement.value_or("")};
    }
    // One car shortfall can come from the level-end upsell or from the garage, and only this flag
    // tells them apart.
    case Placement::ByCarOrigin: {
        const char* placement = offersState().isLevelEndUpsellNotEnoughCoins ? "endscreen_car_unlock_no_coins"
                                                                             : "garage_car_unlock_no_coins";
        return {placement, placement};
    }
    case Placement::ByCustomisation: {
        // Here the fallback goes into the label as well, unlike the chapter case, so the label
        // names whatever placement was requested.
        const std::string placement = customisationPlacement().value_or(unchanged);
        return {placement, placement};
    }
    case Placement::Unchanged: break;
    }
    return {unchanged, "garage_car_unlock_no_coins"};
}

// Gives the catalogue's own name for the car on offer. When the lookup yields a record without a
// name, the shown name is returned unchanged, so the result is empty only if that was empty too.
std::string levelEndCar() {
    // Short in a special event on the safari or the open map, the car is the revive offer's.
    const LevelKind& kind = runningKind();
    // Both conditions must hold: an event played on a chapter map, or a plain run on another map,
    // uses the level-end offer's car.
    const bool eventOnAMap = kind.isEvent() && kind.map != LevelKind::Map::Chapter;
    const std::string shown = eventOnAMap ? links::reviveShownCar() : links::levelEndShownCar();
    const _DynamicCarProperties& car = CarDynamicData::find(shown);
    return car._CarName.empty() ? shown : car._CarName;
}

// The index counts from zero and analytics from one, so index 4 is reported as "5".
std::string carNumber() { return std::to_string(Last_Current_Index + 1); }

// Returns the saved slot rather than a number, so callers can read it and also assign to it. The
// car's name is part of the key and _AdsValue is the starting count: a car priced at 5 videos with
// nothing saved reads 5. Pass a record with a name, or unknown cars would share one key.
SavedAt<int> carVideosLeft(const _DynamicCarProperties& car) {
    return SavedAt<int>{car._CarName + KEY_NOADSWATCHED, car._AdsValue};
}

/// The start of "unlock_item" for coins that the popup pays, with what the reward context learns from it.
struct CoinsReport {
    // Not sent yet: the caller still adds the action and the coin count and then sends it.
    AnalyticsEvent event;
    // These four become the RewardContext of the attempt event in payFreeCoins;
    // RewardVideoFreeCoins uses the event alone.
    std::string itemType, itemName, source, type;
};

/// Nothing for a reason that reports no "unlock_item".
std::optional<CoinsReport> reportOfCoins(std::string_view key, bool stillShort, const std::string& placement) {
    // A single event is built up by whichever branch matches the key. An unmatched key drops it
    // unsent at the end.
    AnalyticsEvent event("unlock_item");
    const auto inChapter = [&event] { event.add("content_name", toLower(LastChapterPlayedByUser.get())).levelOrOne(); };
    // Moves the event out, so a branch must add all its fields first and call this last; anything
    // added afterwards would go to a moved-from event.
    const auto report = [&event](std::string itemType, std::string itemName, std::string source, std::string type) {
        return CoinsReport{std::move(event), std::move(itemType), std::move(itemName), std::move(source),
                           std::move(type)};
    };
    // Seats and upgrades have no separate item name, so the kind fills both item type and item
    // name in the context.
    const auto bySeatsOrUpgrade = [&](const char* kind, const char* source) {
        event.add("item_type", kind).source(source).add("type", placement).eventBlock();
        return report(kind, kind, source, placement);
    };
    // Keys are matched exactly, and the same strings are the popup's text keys. A new shortfall
    // reason needs a branch here, or its coins are paid without an "unlock_item".
    if (key == "NoCoins.seats") return bySeatsOrUpgrade("seats", "buy_more_seats");
    if (key == "NoCoins.HealthUpgrade") return bySeatsOrUpgrade("health", "car_upgrade_upsell");
    if (key == "NoCoins.SpeedUpgrade") return bySeatsOrUpgrade("speed", "car_upgrade_upsell");

    // This key is written with a lower-case c, unlike the others, and the comparison is
    // case-sensitive.
    if (key == "Nocoins.Chapter") {
        const std::string chapter = toLower(GetCurrentChapterName());
        event.comboTag().add("item_type", "chapter").source("not_enough_coins").add("item_category", "");
        event.add("item_no", "").add("item_name", chapter);
        inChapter();
        // The event carries the chapter's own placement and leaves the field out when there is
        // none, while the context below gets the placement passed in.
        event.addUnlessEmpty("type", chapterPlacement().value_or(""));
        return report("chapter", chapter, "not_enough_coins", placement);
    }
    if (key == "NoCoins.vehicle") {
        // The flag switches the car, the source and the context together: the upsell's car at
        // level end, otherwise the car on view in the garage.
        const bool atLevelEnd = offersState().isLevelEndUpsellNotEnoughCoins;
        const std::string car = atLevelEnd ? levelEndCar() : currentCarVisibleInGarage;
        // The item type also tells the outcome: "car" while coins are still missing, the raw key
        // once the price is covered.
        event.comboTag().add("item_type", stillShort ? "car" : "NoCoins.vehicle");
        event.add("item_category", CurrentCarCategory.get()).add("item_no", carNumber());
        if (stillShort)
            event.addUnlessEmpty("item_name", car);
        else
            event.add("item_name", currentCarVisibleInGarage).addUnlessEmpty("item_name", levelEndCar());
        event.add("type", placement).source(atLevelEnd ? "level_end_not_enough_coins" : "not_enough_coins");
        inChapter();
        return report("car", car, atLevelEnd ? "endscreen_car_unlock_no_coins" : "not_enough_coins", placement);
    }
    if (key == "NoCoins.rbps") {
        const bool atLevelEnd = offersState().isLevelEndUpsellNotEnoughCoins;
        // From the store the item is the name remembered in itemNameForRbpFromStore, so that must
        // be set before the video is paid.
        const std::string item = atLevelEnd ? levelEndCar() : NotEnoughCoinUIHandlerPopup::itemNameForRbpFromStore;
        const std::string type = atLevelEnd ? "endscreen_car_unlock_no_coins" : "insufficient_currency_store";
        const std::string source = atLevelEnd ? "level_end_not_enough_coins" : "store";
        if (stillShort) event.comboTag();
        event.add("item_type", "not_enough_popup_rarebps").add("item_category", "not_enough_popup_rarebps");
        event.addUnlessEmpty("item_name", item).add("type", type).source(source);
        inChapter();
        // The event keeps one source, but the context's source depends on the outcome. At level
        // end it is level_end_not_enough_coins while still short and endscreen_car_unlock_no_coins
        // once covered; from the store it is "store" both times.
        const std::string coveredSource = atLevelEnd ? "endscreen_car_unlock_no_coins" : "store";
        return report("not_enough_popup_rarebps", item, stillShort ? source : coveredSource, type);
    }
    if (key == "NoCoins.Customization") {
        // Changes shared state as well as reporting: while the garage is up and coins are still
        // missing, the visible car is reread from the current index. An empty name leaves the old
        // value, and the lines below rely on the result.
        if (stillShort && isScreenUp(GameScreen::Garage))
            if (const std::string shown = links::garageCarAt(Last_Current_Index); !shown.empty())
                currentCarVisibleInGarage = shown;
        event.comboTag().add("item_type", "car_customisation").source("not_enough_coins");
        event.add("item_category", CurrentCarCategory.get()).add("item_name", currentCarVisibleInGarage);
        event.add("item_no", carNumber()).addUnlessEmpty("type", customisationPlacement().value_or(""));
        event.add("customisation_no", currentCustomisationNumber).add("customisation_type", currentCustomisationType);
        inChapter();
        return report("car_customisation", currentCarVisibleInGarage, "not_enough_coins", placement);
    }
    // Callers treat this as having nothing to send as "unlock_item"; the coins have been paid by
    // then.
    return std::nullopt;
}

/// The chapters that the popup's video item unlocks, and where their videos are placed; an empty placement keeps
/// the last one.
struct ChapterVideo {
    GameMode mode;
    const char* placement;
    const VideoReward& reward;
};
constexpr ChapterVideo kChapterVideos[] = {
    {GameMode::Field, "chapter_video_field_no_coins", VideoReward::chapterUnlock},
    {GameMode::School, "", VideoReward::chapterUnlock},
    {GameMode::Teacher, "chapter_video_teacher_no_coins", VideoReward::chapterUnlock},
    {GameMode::VIP, "chapter_video_vip_no_coins", VideoReward::chapterUnlock},
    {GameMode::FREE_DRIVE, "chapter_video_fd_no_coins", VideoReward::freeDriveUnlock},
};

} // namespace

// Requests the video and pays in its callback, so no coins are added here.
void NotEnoughCoinUIHandlerPopup::WatchRewardVideoFreeCoins() {
    // Copied now and captured by value, because WatchVideoButtonPressed overwrites both globals
    // and could do so before the callback runs. It is used only if the reason has no report of its
    // own.
    const RewardContext context{.source = ChapterUnlockByVideoSource, .type = ChapterUnlockByVideoPlacementType};
    const Placed placed = freeCoinsPlacement();
    requestRewardedVideo(this, {.placement = placed.placement,
                                .typeForEvents = placed.label,
                                .onWatched = [this, context](AdsType watched) { payFreeCoins(watched, context); }});
}

// Call it after the balance has been raised, since it compares the new balance with CoinRequired.
// It returns whether coins are still missing, which the callers pass on to the report.
bool NotEnoughCoinUIHandlerPopup::showCoinsAdded() {
    // A balance equal to the price is enough: with 500 required, 500 hides the popup's content and
    // 499 is still short.
    const bool stillShort = ScoreManager::GetCoinBalance() < CoinRequired;
    if (!stillShort) {
        object().child(0).setActive(false);
        return false;
    }
    Object& header = popupHeader->object();
    header.setActive(true);
    // unlocktype picks the text and the missing amount fills it in: 500 required with a balance of
    // 420 shows 80.
    popupHeader->setKey(unlocktype, {std::to_string(CoinRequired - ScoreManager::GetCoinBalance())});
    tween::sequence(header)
        .append(tween::scale(header, kPulseScale, kPulseSeconds))
        .append(tween::scale(header, 1, kPulseSeconds))
        .realTime();
    return true;
}

// Pays first, then updates the popup, then reports, because the reports depend on whether the new
// balance covers the price. The coins are added whatever the ad type was; the type only changes
// the analytics.
void NotEnoughCoinUIHandlerPopup::payFreeCoins(AdsType watched, const RewardContext& given) {
    const int amount = NotEnoughCoinsRvAmount;
    ScoreManager::UpdateCoinBalance(amount);
    const bool stillShort = showCoinsAdded();

    // Any type other than rewarded_video is reported as an interstitial shown in the video's
    // place.
    const bool isVideo = watched == AdsType::rewarded_video;
    const std::string key = unlocktype;
    RewardContext context = given;
    // A reason with its own report replaces the context captured at the request; otherwise that
    // captured context describes the attempt.
    if (std::optional<CoinsReport> report = reportOfCoins(key, stillShort, PlacementId_Rewards_Video)) {
        context = {report->itemType, report->itemName, report->source, report->type};
        report->event.add(isVideo ? "count_rv" : "count_interstitials_ads", 1)
            .action(isVideo ? "video" : "rv_to_interstitials")
            .add("count", amount)
            .send();
    }
    if (key == "NoCoins.seats") ZivFirebaseEventsManager::AddParametersRelatedToEvents("unlock_item_attempt", false);
    // Sent for all reasons, with or without a report above. The item type fills the category too,
    // since the context has no category of its own.
    ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent({.action = isVideo ? "video" : "rv_to_interstitials",
                                                       .item_type = context.itemType,
                                                       .source = context.source,
                                                       .item_category = context.itemType,
                                                       .item_name = context.itemName,
                                                       .type = context.type,
                                                       .count = std::to_string(amount)});
}

// Pays the same amount without an ad having been watched, and reports it as all_access_pass. No
// attempt event is sent, and a reason without a report sends nothing.
void NotEnoughCoinUIHandlerPopup::RewardVideoFreeCoins() {
    const int amount = NotEnoughCoinsRvAmount;
    ScoreManager::UpdateCoinBalance(amount);
    const bool stillShort = showCoinsAdded();
    if (std::optional<CoinsReport> report = reportOfCoins(unlocktype.get(), stillShort, PlacementId_Rewards_Video))
        report->event.action("all_access_pass").add("count", amount).send();
}

// Videos towards the car or the chapter.

void NotEnoughCoinUIHandlerPopup::SetUpVideoItem(Object& slot) {
    // The handler is looked for among inactive children as well, since the prefab may start
    // hidden. Without one, the later refreshes are skipped through the null videoHandlerRef.
    Object& item = videoPrefab.instantiate(&slot);
    videoHandlerRef = item.getInChildren<VideoHandler>(Search::IncludeInactive);
    if (!videoHandlerRef) return;
    // The position decides whether the item counts videos for a car or for a chapter; for other
    // positions it is left as instantiated. A car without a catalogue record gets its description
    // but no count.
    if (specialOfferShowPositionEnum == SpecialOfferShowPosition::NotEnoughCoinsItemPopup) {
        videoHandlerRef->init(carName, specialOfferShowPositionEnum);
        if (const _DynamicCarProperties& car = CarDynamicData::find(carName); !car._CarName.empty())
            videoHandlerRef->RefreshVideo(carVideosLeft(car));
    } else if (specialOfferShowPositionEnum == SpecialOfferShowPosition::NotEnoughCoinsContentPopup) {
        videoHandlerRef->init(chapterMode, specialOfferShowPositionEnum);
        if (ChapterUnlockController.left) videoHandlerRef->RefreshVideo(ChapterUnlockController.left(gameMode));
    }
}

// Branches on the same position as SetUpVideoItem, so the button acts on what the item displays.
void NotEnoughCoinUIHandlerPopup::WatchVideoButtonPressed() {
    ZivAdHelper::RewardedVideoTypeForEvents.clear();
    if (specialOfferShowPositionEnum == SpecialOfferShowPosition::NotEnoughCoinsItemPopup) {
        // The connection is checked here only while the garage UI is up; from elsewhere the
        // request goes straight on.
        if (isScreenUp(GameScreen::GarageUi) && !isInternetAvailable()) return ShowNoInternetPopup();
        return requestCarVideo();
    }
    if (specialOfferShowPositionEnum != SpecialOfferShowPosition::NotEnoughCoinsContentPopup) return;
    if (isScreenUp(GameScreen::Home) && !isInternetAvailable()) return ShowNoInternetPopup();
    // A mode outside the table has no video to offer, and the press does nothing.
    const auto chapter = std::ranges::find(kChapterVideos, chapterMode, &ChapterVideo::mode);
    if (chapter == std::end(kChapterVideos)) return;
    // Set before the request. WatchRewardVideoFreeCoins reads these two as its fallback context,
    // so they outlast this press.
    ChapterUnlockByVideoSource = "not_enough_coins_popup";
    // Built from gameMode rather than the table: a mode named VIP gives
    // chapter_video_vip_no_coins.
    ChapterUnlockByVideoPlacementType = fmt::format("chapter_video_{}_no_coins", toLower(nameOf(gameMode.get())));
    const std::string placement = *chapter->placement ? chapter->placement : PlacementId_Rewards_Video;
    // The controller is told of the video first, because UnlockChapterByWatchAd then asks it how
    // many are left.
    const auto counted = [this](AdsType watched) {
        if (ChapterUnlockController.watched) ChapterUnlockController.watched(watched);
        UnlockChapterByWatchAd();
    };
    requestRewardedVideo(this, {.placement = placement, .reward = chapter->reward, .onWatched = counted});
}

void NotEnoughCoinUIHandlerPopup::WatchVideoToUnlockCar() { requestCarVideo(); }

// Shared by the popup's video item and WatchVideoToUnlockCar, so both use the same placement and
// reward. The car is not captured: UnlockCarbyAds reads carName when the video has been watched.
void NotEnoughCoinUIHandlerPopup::requestCarVideo() {
    requestRewardedVideo(this, {.placement = kCarVideoPlacement,
                                .reward = VideoReward::carUnlock,
                                .onWatched = [this](AdsType watched) { UnlockCarbyAds(watched); }});
}

// Takes one watched video off the car's saved count and unlocks the car when that was the last.
// The ad type is ignored, so a substitute ad counts the same.
void NotEnoughCoinUIHandlerPopup::UnlockCarbyAds(AdsType) {
    if (carName.empty()) return;
    const _DynamicCarProperties& car = CarDynamicData::find(carName);
    // An unknown car counts as having no videos left, so it leaves at the next check and nothing
    // is saved under an empty name.
    const int remaining = car._CarName.empty() ? 0 : carVideosLeft(car).get();
    if (remaining < 1) return;

    // Read before UnlockCar below; afterwards the car would look as if it had been owned all along
    // and its unlock events would be lost.
    const bool wasUnlocked = isCarUnlocked(carName);
    // Includes the video just watched: with a price of 5 and 3 left, 5 - (3 - 1) makes this the
    // third.
    const int watched = car._AdsValue - (remaining - 1);
    if (!wasUnlocked) {
        AnalyticsEvent("car_unlocked_by_video")
            .comboTag()
            .add("car_name", carName)
            .add("car_no", carNumber())
            .add("car_category", CurrentCarCategory.get())
            .source(kCarVideoSource)
            .add("video_count", watched)
            .send();
    }
    // Sent even for a car that is already unlocked, unlike the event above.
    ZivFireBaseHelper::UnlockItemAttemptFirebaseEvent({.action = "video",
                                                       .item_type = "car",
                                                       .source = kCarVideoSource,
                                                       .item_category = CurrentCarCategory,
                                                       .item_name = carName,
                                                       .item_no = carNumber(),
                                                       .type = kCarVideoPlacement,
                                                       .count = std::to_string(watched)});
    {
        // The last video and the car it unlocks are saved as one.
        const store::Together videoWithTheCar;
        // At least one video is left at this point, so the saved count cannot fall below zero.
        carVideosLeft(car) = remaining - 1;
        if (remaining == 1) UnlockCar(carName);
    }

    // The local count still holds the value from before this video, so 1 means the last one. The
    // level-end offer is told and the popup closed even if the car was already owned; only the
    // events depend on that.
    if (remaining == 1) {
        if (!wasUnlocked) {
            AnalyticsEvent("car_unlock")
                .comboTag()
                .add("car_name", carName)
                .add("car_no", carNumber())
                .chapter()
                .level()
                .source("garage")
                .add("session", SessionCounter.get())
                .add("gameplays", GamePlayCounter.get())
                .add("videos", car._AdsValue)
                .addIf(links::playerCar() != nullptr, "color", 1)
                .add("vehicle_category", CurrentCarCategory.get())
                .send();
            AnalyticsEvent("car_unlocked_by_video_cumulative")
                .comboTag()
                .source(kCarVideoSource)
                .add("car_name", carName)
                .add("car_no", carNumber())
                .add("video_count", car._AdsValue)
                .send();
            ZivFireBaseHelper::UnlockItemFirebaseEvent({.action = "video",
                                                        .item_type = "car",
                                                        .source = kCarVideoSource,
                                                        .item_category = CurrentCarCategory,
                                                        .item_name = toLower(carName),
                                                        .item_no = carNumber(),
                                                        .type = kCarVideoPlacement,
                                                        .count = std::to_string(car._AdsValue)});
        }
        links::levelEndCarUnlocked();
        Close();
    }
    // Runs after the save, so the garage is set up again with the new count and any unlock in
    // place.
    if (isScreenUp(GameScreen::Garage)) links::reinitGarage();
    if (videoHandlerRef) videoHandlerRef->RefreshVideo(remaining - 1);
}

// Only refreshes and closes; the counting is done by ChapterUnlockController before this is
// called. With no left callback the chapter counts as finished, and without a video item the popup
// stays as it is.
void NotEnoughCoinUIHandlerPopup::UnlockChapterByWatchAd() {
    const int remaining = ChapterUnlockController.left ? ChapterUnlockController.left(gameMode) : 0;
    if (!videoHandlerRef) return;
    videoHandlerRef->RefreshVideo(remaining);
    if (remaining < 1) Close();
}

} // namespace kb
