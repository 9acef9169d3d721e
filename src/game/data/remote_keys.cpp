/*
 * Ties each remote key to a parser, an optional range and a target, which is either a setting or
 * one of the small functions below for values that need more than an assignment. The general and
 * chained tables are rebuilt on each call from a shared list plus the rows that kinds of event
 * have added, woven in at the places they named. The other tables are fixed. Row order is the
 * order of application, so moving a row can change which write comes last or, in the chained
 * table, which rows are reached at all.
 */
#include "game/data/remote_keys.hpp"

#include "game/data/car_dynamic_data.hpp"
#include "game/data/links.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/text_values.hpp"
#include "game/data/ziv_game_constants.hpp"

#include <stdexcept>
#include <string_view>

namespace kb {
namespace {

using namespace ZivGameConstants;

/// A starting balance goes to an empty wallet at any start, unless the operator has lowered it.
void grantStartingBalance(int amount, const Saved<int>& lastAmount, Currency& wallet, const char* grantedKey) {
    // An equal amount passes this check, so an emptied wallet is filled again at a later start.
    // With 500 recorded, a remote 500 and a balance of 0 add 500, while a remote 300 stops here
    // and leaves 500 recorded.
    if (amount < lastAmount) return;
    // Recorded before the wallet is looked at, so a rise counts even when nothing is granted. With
    // 500 recorded, a remote 800 and a balance of 20, the record becomes 800 and the wallet stays
    // at 20.
    lastAmount = amount;
    if (wallet.balance() > 0) return;
    wallet.add(amount);
    // Reached only when the balance was really added, so the key marks a grant and not just a
    // value that was read.
    Saved<bool>{grantedKey} = true;
}

void grantStartingCoins(int amount) {
    grantStartingBalance(amount, AdditionalGiveAwayCoins, ScoreManager::coins, "DefaultCoinsAdded");
}

void grantStartingBlueprints(int amount) {
    grantStartingBalance(amount, AdditionalGiveAwayRbp, ScoreManager::blueprints, "DefaultRbpAdded");
}

/// Unlike remote tuning, the dynamic values grant coins only when the amount has gone up.
void raiseStartingCoins(int amount) {
    // Shares its record with grantStartingCoins, so an amount already taken from one source is not
    // a rise for the other. An equal amount stops here: 500 after 500 grants nothing, even to an
    // empty wallet.
    if (amount <= AdditionalGiveAwayCoins) return;
    AdditionalGiveAwayCoins = amount;
    // The record has already gone up, so a rise that meets a wallet with coins in it is used up.
    // Spending those coins later does not bring the grant back through this function.
    if (ScoreManager::coins.balance() > 0) return;
    ScoreManager::coins.add(amount);
    links::logLegacyEvent("total_coins_earned", "color-earned", std::to_string(amount));
}

// Makes the function that a row calls with its parsed price. The mode is captured by value because
// the row keeps the function long after this call returns. A function has no range of its own,
// unlike a saved number, so the rows that use it name tuned::kAmount themselves.
auto priceOf(GameMode mode) {
    return [mode](int coins) { keys::chapterPrice(mode) = coins; };
}

// Works as priceOf does, for the number of levels a chapter needs; its rows give tuned::kCount as
// the range.
auto levelsFor(GameMode mode) {
    return [mode](int levels) { keys::chapterLevelsNeeded(mode) = levels; };
}

// The open-world price lives both in a setting and under the chapter's saved key. Both are written
// together so that they agree, and the saved key is what InitialiseRemoteConfig reads back into
// the setting at the next start.
void setOpenWorldPrice(int coins) {
    UnlockFreeDrive_Coins = coins;
    keys::chapterPrice(GameMode::FREE_DRIVE) = coins;
}

void replaceCatalogue(std::string json) {
    CarsDynamicData = json;
    // The new text is stored first, then an existing catalogue is marked as not loaded so that it
    // does not pass for current. The check allows for values that arrive while there is no
    // catalogue object.
    if (CarDynamicData::carDynamicData) CarDynamicData::carDynamicData->isDataLoaded = false;
}

// One remote key feeds two settings, so they are written in one place to keep the same order in
// both.
void setUpsellOrder(TextList order) {
    InterimScreenAnalyticsUpsellOrder = order;
    GetInterimScreenAnalyticsUpsellOrder = order;
}

// Keeps the two offline pack lists equal, as setUpsellOrder does for its pair.
void setOfflinePacks(TextList packs) {
    NotEnoughCoinIAPListOffline = packs;
    GetNotEnoughCoinIAPListOffline = packs;
}

// The key holds a number but the setting is a switch: OnStatus turns the banner on, and any other
// number that can be read turns it off.
void setOpenWorldBanner(int status) { ShowBannerInOpenWorld = status == OnStatus; }

// Keeps the text in its setting and also hands it on at once. Unlike the seasonal rewards, an
// empty text is handed on too.
void setComboRewards(std::string json) {
    ComboRewardEventData = json;
    links::applyComboRewards(json);
}

void setSeasonalRewards(std::string json) {
    SeasonalEventRewardEventData = json;
    // An empty text still replaces the stored one above, but is not passed on to be applied.
    if (!json.empty()) links::applySeasonalRewards(json);
}

// Gives a number for any text, so its row does not leave the setting alone when the text cannot be
// read: "abc" is read as 2000. The general table reads the same key with parseWideInt, which has
// no such fallback.
std::optional<int> parsePriceRange(const std::string& text) {
    constexpr int kUnreadableRange = 2000;
    return parseInt(text).value_or(kUnreadableRange);
}

/// A row that a kind of event adds to a shared table, and where it is read.
struct AddedRow {
    remoteKeys::Place place;
    TuningRow row;
};
using AddedRows = std::vector<AddedRow>;

// The list is created on the first call, so a kind can add its rows while other files' globals are
// still being set up, whatever the order of initialisation.
AddedRows& addedToGeneral() {
    static AddedRows rows;
    return rows;
}

AddedRows& addedToChained() {
    static AddedRows rows;
    return rows;
}

// Declared here because the functions in between need them before the long tables are defined. The
// unnamed namespace reopened further down is the same one, so these are the same functions.
TuningTable sharedGeneral();
TuningTable sharedChained();

void addRows(const TuningTable& shared, AddedRows& added, const remoteKeys::Place& place, TuningTable rows) {
    // Only shared rows can be named as a place; a key that another kind added does not count.
    // withAdded would never come across an unknown key and the rows would silently go missing, so
    // this throws instead. The check comes before the loop, so a refused call leaves the added
    // rows as they were.
    if (!place.key.empty() &&
        std::ranges::none_of(shared, [&](const TuningRow& row) { return row.key() == place.key; }))
        throw std::logic_error("no remote key " + place.key + " to read a kind's keys beside");
    for (TuningRow& row : rows) {
        // Drops an earlier added row with the same key, wherever it was placed, so the newest row
        // wins and goes to the end of the adding order: A, B and then A again leaves B, A.
        // Wrapping one key in a string_view compares the characters and not the pointers. A shared
        // row with the same key is not removed; both are then applied, in table order.
        std::erase_if(added, [&](const AddedRow& entry) { return std::string_view(entry.row.key()) == row.key(); });
        // The row is moved only after its key has been compared, while the place is copied because
        // every row of the call needs it.
        added.push_back({place, std::move(row)});
    }
}

// Weaves the added rows into a copy of the shared ones. With shared rows a and b, and x added
// after a, y before a and z after the empty key, the result is z, y, a, x, b. Shared keys must be
// unique, because an added row is inserted beside each shared row that matches its place.
TuningTable withAdded(const TuningTable& shared, const AddedRows& added) {
    TuningTable table;
    // Goes through the added rows from the start each time, which keeps rows of one place in the
    // order they were added.
    const auto addAt = [&](std::string_view key, bool before) {
        for (const AddedRow& entry : added)
            if (entry.place.key == key && entry.place.beforeKey == before) table.push_back(entry.row);
    };
    // At the ends of the table the flag reads the other way round: rows placed after the empty key
    // open the table, and those placed before it close the table.
    addAt("", false);
    for (const TuningRow& row : shared) {
        addAt(row.key(), true);
        table.push_back(row);
        addAt(row.key(), false);
    }
    addAt("", true);
    return table;
}

} // namespace

// Rows must be added before the remote values are applied, because ZivFirebaseRemoteConfig asks
// for this table once a run and does not see later additions.
void remoteKeys::addToGeneral(const Place& place, TuningTable rows) {
    addRows(sharedGeneral(), addedToGeneral(), place, std::move(rows));
}

TuningTable remoteKeys::general() { return withAdded(sharedGeneral(), addedToGeneral()); }

// Place matters more here than in the general table: an added row that is absent or unreadable
// also stops the rows behind it, shared ones included.
void remoteKeys::addToChained(const Place& place, TuningTable rows) {
    addRows(sharedChained(), addedToChained(), place, std::move(rows));
}

TuningTable remoteKeys::chained() { return withAdded(sharedChained(), addedToChained()); }

namespace {

// These rows do not depend on each other's success, so one that fails is skipped and the rest
// still apply. A plain setting is held by reference and must outlive the table. A fourth entry is
// a range checked before the write; for a list it covers each entry, so one number outside it
// drops the whole list. A function target without a range takes any number its parser can read.
TuningTable sharedGeneral() {
    return {
        // Ad timers, rewards and starting balances.
        {"interstitial_timer_freerewards", parseWideInt, InterstitialTimerFreeRewards},
        {"interstitial_timer", parseWideInt, InterstitialTimer},
        {"interstitial_timer_secondary", parseWideInt, InterstitialTimerSecondary},
        {"video_quillo_level_number", parseWideInt, VideoQuilloLevelNumber},
        {"test_drive_levels_count", parseWideInt, testDriveLevelsCount},
        {"coin_multiplier_timer", parseWideInt, MultiplierDuration},
        {"coin_filp_multiplier_timer", parseWideInt, coin_filp_multiplier_timer},
        {"RewardVideo_coins", parseWideInt, RewardVideo_Coins},
        {"DefaultCoins_balance", parseWideInt, grantStartingCoins, tuned::kAmount},
        {"DefaultRbp_balance", parseWideInt, grantStartingBlueprints, tuned::kAmount},
        {"colorsliderunlock_coins", parseWideInt, colorsliderunlock_coins},
        {"latest_version", parseDecimal, LatestAppVersion},
        {"reward_interval", parseDecimal, RewardInterval, tuned::kSecondsOfDay},

        // Chapter unlocking and level-data addresses.
        {"unlock_school_duty_coins", parseWideInt, priceOf(GameMode::School), tuned::kAmount},
        {"unlock_school_duty_level", parseWideInt, levelsFor(GameMode::School), tuned::kCount},
        {"unlock_school_duty_ads", parseWideInt, SchoolUnlockVideoCount},
        {"unlock_teachers_drive_coins", parseWideInt, priceOf(GameMode::Teacher), tuned::kAmount},
        {"unlock_teacher_duty_level", parseWideInt, levelsFor(GameMode::Teacher), tuned::kCount},
        {"unlock_teachers_drive_ads", parseWideInt, TeachersUnlockVideoCount},
        {"unlock_field_trip_coins", parseWideInt, priceOf(GameMode::Field), tuned::kAmount},
        {"unlock_field_duty_level", parseWideInt, levelsFor(GameMode::Field), tuned::kCount},
        {"unlock_field_trip_ads", parseWideInt, FieldUnlockVideoCount},
        {"unlock_vip_drive_coins", parseWideInt, priceOf(GameMode::VIP), tuned::kAmount},
        {"unlock_vip_duty_level", parseWideInt, levelsFor(GameMode::VIP), tuned::kCount},
        {"unlock_open_world_level", parseWideInt, levelsFor(GameMode::FREE_DRIVE), tuned::kCount},
        {"unlock_vip_drive_ads", parseWideInt, VIPUnlockVideoCount},
        {"unlock_free_drive_coins", parseWideInt, setOpenWorldPrice, tuned::kAmount},
        {"vip_drive_dynamic_level_data_url", parseText, QORVIPChapterDataURL},
        {"field_trip__dynamic_level_data_url", parseText, QORFieldChapterDataURL},
        {"teachers_drive_dynamic_level_data_url", parseText, QORTeacherChapterDataURL},
        {"school_duty_dynamic_level_data_url", parseText, QORSchoolChapterDataURL},

        // Free drive and in-game switches.
        {"free_drive_coin_spawn", parseWideInt, FreeDrive_Coin_Spawn},
        {"min_freedrive_coin_value", parseWideInt, Min_FreeDrive_Coin_Value},
        {"max_freedrive_coin_value", parseWideInt, Max_FreeDrive_Coin_Value},
        {"freedrive_destruct_time", parseWideInt, FreeDrive_Destruct_Time},
        {"freedrive_adbreak_interval", parseDecimal, FreeDriveAdBreakInterval},
        {"freedrive_adbreak_interval_extended", parseDecimal, FreeDriveAdBreakIntervalExtended},
        {"pause_interstitial_timer", parseWideInt, Pause_Interstitial_Timer},
        {"InGameBanner", parseWideInt, IsInGameBannerOn},
        {"AssetBundleDownloadCarCount", parseWideInt, AssetBundleDownloadCarCount},
        {"is_ingame_doubledamage_on", parseWideInt, IsInGameDoubleDamageOn},
        {"IsOpenWorldDoubleDamageOn", parseWideInt, IsOpenWorldDoubleDamageOn},
        {"free_drive_unlock_video_count", parseWideInt, FreeDriveUnlockVideoCount},

        // Car catalogue, grace plays, ordered lists and bonus levels.
        {"interimscreencarpricerange", parseWideInt, InterimScreenCarPriceRange},
        {"car_dynamic_data", parseText, replaceCatalogue},
        {"grace_plays", parseWideInt, Grace_plays},
        {"grace_message", parseText, Grace_plays_message},
        {"unlock_on_retries", parseWideInt, GlobalRetryCount},
        {"gameover_bus_upsell_order", parseTextList, busUpsellOrder},
        {"safari_upsell_order", parseTextList, safariVehicleUpsellOrder},
        {"game_over_user_Onboard_Flow", parseTextList, game_over_user_Onboard_Flow},
        {"game_over_user_general_Flow", parseTextList, game_over_user_general_Flow},
        {"game_over_promotion_Flow", parseTextList, game_over_promotion_Flow},
        {"store_coin_order", parseTextList, store_coin_order},
        {"pause_upsell_order", parseTextList, pause_upsell_order},
        {"bonus_level_unlock_school", parseWideInt, bonus_level_unlock_school},
        {"bonus_level_unlock_teacher", parseWideInt, bonus_level_unlock_teacher},
        {"bonus_level_unlock_vip", parseWideInt, bonus_level_unlock_vip},
        {"bonus_level_unlock_field", parseWideInt, bonus_level_unlock_field},
        {"rewards", parseIntList, Rewards, tuned::kAmount},
        {"doublecoins_increment", parseIntList, DoubleCoinsIncrement, tuned::kAmount},
        {"interim_store_order", parseTextList, IntermScreenStoreUpsellOrder},
        {"interim_screen_upsell_order", parseTextList, setUpsellOrder},
        {"unlocking_car_unlock_colors", parseWideInt, isUnlockingCarUnlockColors},

        // Promotions, offers and crates.
        {"ingame_multi_promo", parseText, Ingame_multi_promo},
        {"att_session_count", parseWideInt, ATTSessionCount},
        {"more_games", parseText, More_games},
        {"special_offer", parseText, Special_Offer_Data},
        {"special_offer_on", parseWideInt, Special_Offer_On},
        {"not_enough_coin_special_offer_list", parseTextList, NotEnoughCoinSpecialOfferList},
        {"not_enough_coin_iap_list", parseTextList, NotEnoughCoinIAPList},
        {"not_enough_coin_left_iap_list", parseTextList, NotEnoughCoinIAPListLeftColumnList},
        {"not_enough_coin_left_special_offer_list", parseTextList, NotEnoughCoinSpecialOfferListLeftColumn},
        {"not_enough_coin_iap_list_offline", parseTextList, setOfflinePacks},
        {"chapter_unlock_popup_on", parseWideInt, Chapter_Unlock_Popup_On},
        {"asset_bundle_url", parseText, Asset_Bundle},
        {"vip_crate_rewards", parseText, VipCrateRewardDataJson},
        {"free_crate_rewards", parseText, FreeCrateRewardDataJson},
        {"garage_special_offers", parseTextList, garage_special_offer_order_list},
        {"chapterselect_special_offers", parseTextList, home_special_offer_order_list},
        {"garage_iap_counter", parseWideInt, garage_iap_counter, tuned::kCount},
        {"special_offer_counter", parseWideInt, special_offer_counter, tuned::kCount},

        // Open world, scratch cards and upsells.
        {"traffic_signal_activation_time", parseWideInt, TrafficSignalActivateTime, tuned::kSeconds},
        {"traffic_rules_break_count_for_copbust", parseWideInt, TrafficRulesToBreakCountForCopBust},
        {"spectrum_upsell_discount_amount", parseWideInt, spectrumUpsellLevelEndDiscountAmount, tuned::kAmount},
        {"spectrum_upsell_offer_time", parseWideInt, spectrumUpsellLevelEndOfferTime, tuned::kSeconds},
        {"unlimited_health_amount", parseWideInt, unlimitedHealthCost, tuned::kAmount},
        {"freedrive_sampling_bonus_coins", parseWideInt, freeDrivePreviewBonusCoins, tuned::kAmount},
        {"safari_adbreak_reward", parseWideInt, safariPreviewBonusCoins, tuned::kAmount},
        {"freedrive_sampling_ad_time", parseWideInt, freeDriveSamplingTime, tuned::kIntervalMinutes},
        {"safari_adbreak_interval", parseWideInt, safariSamplingTime, tuned::kIntervalMinutes},
        {"openworld_force_unlock", parseWideInt, OpenWorldForceUnlock},
        {"show_banner_openworld", parseWideInt, setOpenWorldBanner},
        {"rbppayoutcount", parseWideInt, RBPPayoutCount},
        {"RBPAppearingTimeOut", parseWideInt, RBPAppearingTimeOut},
        {"openworld_entry_data", parseText, OpenWorldEntryData},
        {"scratch_card_iap_unlock_count", parseWideInt, ScratchCardIAPUnlockCount},
        {"scratch_card_availability_timer", parseWideInt, ScratchCardAvalableInterval},
        {"scratch_card_reward_data", parseText, ScratchCardRewardData},
        {"scratch_card_coin_price", parseWideInt, ScratchCardCoinPrice},
        {"car_upsell_level_count", parseWideInt, CarUpsellLevelCount},
        {"multiplier_data", parseText, MultiplierData},
        {"carupsell_post_testdrive", parseWideInt, PurchaseUpsellPostTestDrive},
        {"post_testdrive_upsell_coin", parseWideInt, PurchaseUsingCoinPostTestDrive},
        {"post_testdrive_upsell_video", parseWideInt, PurchaseUsingVideoPostTestDrive},
        {"post_testdrive_upsell_iap", parseWideInt, PurchaseUsingIAPPostTestDrive},

        // Damage limits, event points and visibility switches.
        {"school_duty_max_damage", parseWideInt, SchoolDutyMaxDamage},
        {"openworld_city_cruise", parseWideInt, OpenWorldCityCruiseMaxDamage},
        {"SpecialEventMaxDamage", parseWideInt, SpecialEventMaxDamage},
        {"ZooSafariMaxDamage", parseWideInt, ZooSafariMaxDamage},
        {"SpecialEventMarkerReAppearTime", parseWideInt, SpecialEventMarkerReAppearTime},
        {"TestDriveVideoButtonVisibility", parseWideInt, TestDriveVideoButtonVisibility},
        {"VideoUnlockVisibility", parseWideInt, VideoUnlockVisibility},
        {"IapBuyVisibility", parseWideInt, IapBuyVisibility},
        {"CoinBuyVisibility", parseWideInt, CoinBuyVisibility},
        {"RbpBuyVisibility", parseWideInt, RbpBuyVisibility},
        {"NotEnoughCoinsRvAmount", parseWideInt, NotEnoughCoinsRvAmount},
    };
}

} // namespace

namespace {

// Read through applyUntilFailure, so a row put ahead of this one decides whether it is applied.
TuningTable sharedChained() {
    return {
        {"Safari_Bus_Parkg_Timer_Bonus", parseWideInt, Safari_Bus_Parkg_Timer_Bonus},
    };
}

} // namespace

// Applied even when the chained table stopped early, so a value that must not depend on that chain
// belongs here.
TuningTable remoteKeys::closing() {
    return {
        {"UpdateReward", parseWideInt, UpdateReward},
    };
}

// The target is a function, so text that its parser accepts is handed on at once and not kept in a
// setting here.
TuningTable remoteKeys::storePacks() {
    return {
        {"store_rbp_packs_data", parseNonEmptyText, links::applyBlueprintPacks},
    };
}

// Written after OnFirebaseRemoteDataFetchedCompleted has been raised, so code reacting to that
// event cannot count on these values yet.
TuningTable remoteKeys::afterUnlocks() {
    return {
        {"combo_event_rewards", parseText, setComboRewards},
        {"seasonal_event_rewards", parseText, setSeasonalRewards},
        {"Special_Offer_Discounts", parseNonEmptyText, SpecialOfferDiscount},
        {"schoolLevelsRewardMaxStars", parseWideInt, links::setRewardVehicleStars, tuned::kCount},
    };
}

// Many keys and targets are the same as in the general table, so where both are applied the later
// write stands. The reading differs in places: whole numbers mostly go through parseInt, the
// starting coins are granted only on a rise, and an unreadable price range becomes 2000.
TuningTable remoteKeys::dynamicExtras() {
    return {
        {"latest_version", parseDecimal, LatestAppVersion},
        {"colorsliderunlock_coins", parseInt, colorsliderunlock_coins},
        {"DefaultCoins_balance", parseInt, raiseStartingCoins, tuned::kAmount},
        {"RewardVideo_coins", parseInt, RewardVideo_Coins},
        {"unlock_free_drive_coins", parseInt, priceOf(GameMode::FREE_DRIVE), tuned::kAmount},
        {"unlock_zoo_safari_coins", parseInt, priceOf(GameMode::Safari), tuned::kAmount},
        {"unlock_teachers_drive_coins", parseInt, priceOf(GameMode::Teacher), tuned::kAmount},
        {"unlock_field_trip_coins", parseInt, priceOf(GameMode::Field), tuned::kAmount},
        {"unlock_vip_drive_coins", parseInt, priceOf(GameMode::VIP), tuned::kAmount},
        {"InGameBanner", parseInt, IsInGameBannerOn},
        {"min_freedrive_coin_value", parseInt, Min_FreeDrive_Coin_Value},
        {"max_freedrive_coin_value", parseInt, Max_FreeDrive_Coin_Value},
        {"freedrive_destruct_time", parseInt, FreeDrive_Destruct_Time},
        {"free_drive_coin_spawn", parseInt, FreeDrive_Coin_Spawn},
        {"school_duty_dynamic_level_data_url", parseText, QORSchoolChapterDataURL},
        {"field_trip__dynamic_level_data_url", parseText, QORFieldChapterDataURL},
        {"teachers_drive_dynamic_level_data_url", parseText, QORTeacherChapterDataURL},
        {"vip_drive_dynamic_level_data_url", parseText, QORVIPChapterDataURL},
        {"grace_message", parseText, Grace_plays_message},
        {"grace_plays", parseInt, Grace_plays},
        {"interimscreencarpricerange", parsePriceRange, InterimScreenCarPriceRange},
        {"AssetBundleDownloadCarCount", parseInt, AssetBundleDownloadCarCount},
        {"unlock_on_retries", parseInt, GlobalRetryCount},
        {"free_drive_unlock_video_count", parseInt, FreeDriveUnlockVideoCount},
        {"freedrive_adbreak_interval", parseDecimal, FreeDriveAdBreakInterval},
        {"freedrive_adbreak_interval_extended", parseDecimal, FreeDriveAdBreakIntervalExtended},
        {"pause_interstitial_timer", parseInt, Pause_Interstitial_Timer},
        {"reward_interval", parseDecimal, RewardInterval, tuned::kSecondsOfDay},
    };
}

} // namespace kb
