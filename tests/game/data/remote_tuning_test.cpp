/*
 * Checks how values from a server reach the game's saved and built-in tuning. Three kinds of
 * document feed it: the remote config, a dynamic document laid over the same settings, and the
 * level data of a chapter. Tests first shape what the server will answer with tune, serve or
 * stopServing, then start the game, and then read the globals and saved keys that the rows of
 * remoteKeys write. That order matters, because a start applies what is served at the time.
 * Throughout, input that is absent, unreadable or out of range has to leave usable values and the
 * player's progress as they were.
 */
#include "engine/core/assets.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/image.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/documents.hpp"
#include "game/data/level_data.hpp"
#include "game/data/links.hpp"
#include "game/data/remote_config.hpp"
#include "game/data/remote_keys.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/text_values.hpp"
#include "game/data/ziv_dynamic.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/bus_parking/bus_parking_data.hpp"
#include "game/events/cop_bust/cop_bust_data.hpp"
#include "game/events/safari/bus_parking/safari_bus_parking_data.hpp"
#include "game/events/stunt/christmas_data.hpp"
#include "game/events/stunt/stunt_data.hpp"
#include "game/events/trips/trip_tuning.hpp"
#include "support/game_data_test.hpp"
#include "support/scoped.hpp"

#include <nlohmann/json.hpp>
#include <sstream>

namespace kb {
namespace {

using namespace ZivGameConstants;
using platform::preferences;

constexpr auto kRemoteDocument = "/remote_config.json";
constexpr auto kSchoolLevels = "/level_data/school.json";

// Reads straight from the server folder under the install, without making a request.
std::string served(const std::string& path) { return readFile(installFolder() + "/server" + path).value(); }

class RemoteTuning : public GameDataTest {
protected:
    // Two seconds give the requests time to be answered, but don't prove that they were. A test
    // that depends on the remote values also checks isRemoteConfigDataReady.
    void startOnline() {
        startData();
        links::analyticsReady.open();
        runSeconds(2);
    }

    // A key set here wins over the one in the served document: with "soon" for interstitial_timer
    // the game keeps its built-in 60 and not the served 300.
    void tune(const std::string& key, const std::string& value) { services.remoteConfig().setValue(key, value); }

    // The empty list is the fallback when nothing is stored, so a test that finds 30 entries has
    // also shown that level data was written.
    static IntList schoolThresholds() { return store::read("School_star_1", IntList{}); }

    /// A returning player's start, on which nothing readable comes from the server.
    void expectSavedAndShippedValuesToStand() {
        // The three values differ from both the built-in and the served ones, so a reset or an
        // overwrite would show. The timer, for one, is 45 where the built-in value is 60 and the
        // served one 300.
        ScoreManager::UpdateCoinBalance(1234);
        InterstitialTimer = 45;
        keys::chapterLevelsNeeded(GameMode::Teacher) = 12;
        startOnline();

        // Stays false because no remote document could be applied. The next three values must come
        // from the save, and the prices, the 55 cars and the star thresholds from what the game
        // ships with.
        EXPECT_FALSE(isRemoteConfigDataReady);
        EXPECT_EQ(ScoreManager::GetCoinBalance(), 1234);
        EXPECT_EQ(InterstitialTimer.get(), 45);
        EXPECT_EQ(keys::chapterLevelsNeeded(GameMode::Teacher).get(), 12);
        EXPECT_EQ(keys::chapterPrice(GameMode::Teacher).get(), 15000);
        EXPECT_EQ(keys::chapterPrice(GameMode::FREE_DRIVE).get(), 50000);
        EXPECT_EQ(keys::chapterLevelsNeeded(GameMode::FREE_DRIVE).get(), 75);
        EXPECT_EQ(CarDynamicData::carDynamicData->SortedDynamicCars.size(), 55u);
        // Round brackets make 30 entries of 125, one for each School level; braces would make a
        // list of just those two numbers.
        EXPECT_EQ(schoolThresholds(), IntList(30, 125));
    }
};

TEST_F(RemoteTuning, AFreshProfileGetsTheServersValuesAndItsStartingBalances) {
    int completions = 0;
    // The event comes between two steps: the tuned values are already written, so the timer holds
    // the served 300, but the ready flag is not yet set. A listener that tests the flag inside the
    // event would find it false.
    const ScopedSubscription heard(ZivFirebaseRemoteConfig::OnFirebaseRemoteDataFetchedCompleted, [&] {
        ++completions;
        EXPECT_FALSE(isRemoteConfigDataReady);
        EXPECT_EQ(InterstitialTimer.get(), 300);
    });
    startOnline();
    // The extra seconds would bring out a second completion; one start must announce exactly one.
    runSeconds(3);

    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(isRemoteConfigDataReady);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 500);
    EXPECT_EQ(ScoreManager::GetRBPBalance(), 5);
    EXPECT_EQ(ZivDynamic::session_count.get(), 2);
    // After the fetch, prices and thresholds still equal those in the chapter data, and School is
    // the one chapter open to a new player.
    for (const ChapterConfig* chapter : ChapterConfig::all()) {
        EXPECT_EQ(keys::chapterPrice(chapter->mode).get(), chapter->UnlockCoins);
        EXPECT_EQ(keys::chapterLevelsNeeded(chapter->mode).get(), chapter->RequiredLevelsToUnlock);
        EXPECT_EQ(IsChapterUnlocked(chapter->mode), chapter->mode == GameMode::School);
    }
    EXPECT_FALSE(IsOpenWorldUnlocked());

    // Loads the cars again from the save, so that the check sees what was stored for the starting
    // bus and not just what is in memory.
    CarDynamicData::carDynamicData->LoadLastSavedData();
    EXPECT_EQ(CarDynamicData::find(defaultBus)._CarNumbInGarage, 1);
}

TEST_F(RemoteTuning, TheServedDocumentsCoverEveryKeyAndAgree) {
    const Json remote = Json::parse(served(kRemoteDocument), kRemoteDocument);
    int rows = 0;
    for (const auto table : {remoteKeys::general, remoteKeys::chained, remoteKeys::closing, remoteKeys::storePacks,
                             remoteKeys::afterUnlocks}) {
        for (const TuningRow& row : table()) {
            // textOf turns a value of any JSON type into the text that the row parses. A row may
            // refuse its text only when that is empty. Applying a row also writes its setting, so
            // the loop changes the globals as it goes.
            const std::string text = textOf(remote[row.key()]);
            EXPECT_TRUE(remote.has(row.key()) && (row.apply(text) || text.empty())) << row.key();
            ++rows;
        }
    }
    EXPECT_EQ(rows, 198);
    // Each row's key was found in the document above, so equal counts mean that the document holds
    // no key without a row, provided that no key has two rows.
    EXPECT_EQ(rows, remote.size());

    const Json extras = Json::parse(served(dynamicDataLink), dynamicDataLink)["result"]["extras"];
    for (const TuningRow& row : remoteKeys::dynamicExtras()) {
        // A key in both documents must carry the same text, or its value would depend on which
        // document was applied last. A key that is only in the extras has nothing to be compared
        // with.
        if (!remote.has(row.key())) continue;
        EXPECT_EQ(textOf(extras[row.key()]), textOf(remote[row.key()])) << row.key();
    }
}

/// Every key that a start reads, in the order read, as the game read them before the kinds of event kept their keys
/// in their folders. Saved values and reports follow this order, so a kind's key that moves keeps its place here.
constexpr std::string_view kOrderOfReading = R"(
interstitial_timer_freerewards interstitial_timer interstitial_timer_secondary video_quillo_level_number
test_drive_levels_count coin_multiplier_timer coin_filp_multiplier_timer RewardVideo_coins DefaultCoins_balance
DefaultRbp_balance colorsliderunlock_coins latest_version reward_interval unlock_school_duty_coins
unlock_school_duty_level unlock_school_duty_ads unlock_teachers_drive_coins unlock_teacher_duty_level
unlock_teachers_drive_ads unlock_field_trip_coins unlock_field_duty_level unlock_field_trip_ads
unlock_vip_drive_coins unlock_vip_duty_level unlock_open_world_level unlock_vip_drive_ads unlock_free_drive_coins
vip_drive_dynamic_level_data_url field_trip__dynamic_level_data_url teachers_drive_dynamic_level_data_url
school_duty_dynamic_level_data_url free_drive_coin_spawn min_freedrive_coin_value max_freedrive_coin_value
freedrive_destruct_time freedrive_adbreak_interval freedrive_adbreak_interval_extended pause_interstitial_timer
InGameBanner AssetBundleDownloadCarCount is_ingame_doubledamage_on IsOpenWorldDoubleDamageOn
free_drive_unlock_video_count SchoolTripDamagePenalty PremiumTripDamagePenalty PremiumTriTrafficPenalty
SchoolTripTrafficPenalty SchoolShortMaxPoints SchoolMediumMaxPoints SchoolLongMaxPoints Safari_Stdt_lvl_1_Reward
Safari_trst_lvl_1_Reward Safari_teach_lvl_1_Reward Safari_teach_lvl_2_Reward Safari_Stdt_lvl_2_Reward
Safari_trst_lvl_2_Reward Safari_trst_lvl_3_Reward Safari_Stdt_lvl_3_Reward Safari_Stdt_lvl_4_Reward
Safari_teach_lvl_3_Reward Safari_ZooKp_lvl_1_Reward Safari_ZooKp_lvl_2_Reward Safari_vet_lvl_1_Reward
Safari_vet_lvl_2_Reward Safari_Rangr_lvl_1_Reward Safari_Rangr_lvl_2_Reward Tour_Max_Reward Tour_Min_Reward
Jobs_Max_Reward Jobs_Min_Reward Jobs_Mission_Damage Tours_Mission_Damage interimscreencarpricerange car_dynamic_data
grace_plays grace_message unlock_on_retries gameover_bus_upsell_order safari_upsell_order
game_over_user_Onboard_Flow game_over_user_general_Flow game_over_promotion_Flow store_coin_order pause_upsell_order
bonus_level_unlock_school bonus_level_unlock_teacher bonus_level_unlock_vip bonus_level_unlock_field rewards
doublecoins_increment interim_store_order interim_screen_upsell_order unlocking_car_unlock_colors ingame_multi_promo
att_session_count more_games special_offer special_offer_on not_enough_coin_special_offer_list
not_enough_coin_iap_list not_enough_coin_left_iap_list not_enough_coin_left_special_offer_list
not_enough_coin_iap_list_offline chapter_unlock_popup_on asset_bundle_url vip_crate_rewards free_crate_rewards
garage_special_offers chapterselect_special_offers garage_iap_counter special_offer_counter copbust_continue_adcount
traffic_signal_activation_time traffic_rules_break_count_for_copbust spectrum_upsell_discount_amount
spectrum_upsell_offer_time unlimited_health_amount freedrive_sampling_bonus_coins safari_adbreak_reward
freedrive_sampling_ad_time safari_adbreak_interval openworld_force_unlock show_banner_openworld rbppayoutcount
RBPAppearingTimeOut openworld_entry_data scratch_card_iap_unlock_count scratch_card_availability_timer
scratch_card_reward_data scratch_card_coin_price car_upsell_level_count multiplier_data carupsell_post_testdrive
post_testdrive_upsell_coin post_testdrive_upsell_video post_testdrive_upsell_iap school_duty_max_damage
multiple_school_trip_max_damage premium_rides_max_damage driving_rules_max_damage openworld_city_cruise
openworld_safari_cruise SpecialEventMaxDamage BusParkingEventMaxDamage ZooSafariMaxDamage FriedChickenEventMaxPoints
BurgersMaxPoints DonutsMaxPoints PizzaSliceMaxPoints FriesMaxPoints MedalMaxPoints IceCreamMaxPoints TacosMaxPoints
HotDogMaxPoints CookiesMaxPoints SpecialEventMarkerReAppearTime TestDriveVideoButtonVisibility VideoUnlockVisibility
IapBuyVisibility CoinBuyVisibility RbpBuyVisibility NotEnoughCoinsRvAmount ChristmasEventMaxPoints
busParkingLevelTimerValues Bus_Parkg_Timer_Bonus Bus_Parkg_lvl_Time Bus_Parkg_lv2_Time Bus_Parkg_lv3_Time
Bus_Parkg_lv4_Time Bus_Parkg_lv5_Time Bus_Parkg_lv6_Time Bus_Parkg_lv7_Time Bus_Parkg_lv8_Time Bus_Parkg_lv9_Time
Bus_Parkg_lv10_Time Bus_Parkg_lv11_Time Bus_Parkg_lv12_Time BusParkingDamagePenalty Safari_BusParkingEventMaxDamage
Safari_Bus_Parkg_Timer_Bonus Safari_Bus_Parkg_lv1_Time Safari_Bus_Parkg_lv2_Time Safari_Bus_Parkg_lv3_Time
Safari_Bus_Parkg_lv4_Time Safari_Bus_Parkg_lv5_Time Safari_Bus_Parkg_lv6_Time Safari_Bus_Parkg_lv7_Time
Safari_Bus_Parkg_lv8_Time Safari_Bus_Parkg_lv9_Time Safari_Bus_Parkg_lv10_Time Safari_BusParkingDamagePenalty
StuntLevelMaxStars UpdateReward store_rbp_packs_data combo_event_rewards seasonal_event_rewards
Special_Offer_Discounts schoolLevelsRewardMaxStars
)";

TEST_F(RemoteTuning, AStartReadsEveryKeyInItsPinnedOrder) {
    std::string asked;
    services.remoteConfig().watchQueries([&](std::string_view key) { asked.append(key).append("\n"); });
    startOnline();
    // Recording goes on until the remote values are applied, so that keys read late in the start
    // are in the list as well.
    ASSERT_TRUE(runUntil([] { return isRemoteConfigDataReady; }, 3));
    // The watcher refers to the local string, so it is removed before the test ends and the string
    // goes away.
    services.remoteConfig().watchQueries(nullptr);

    // Splitting at white space lets the pinned list wrap anywhere. Both sides have one key to a
    // line, so a failure shows as a difference between lines.
    std::istringstream words{std::string(kOrderOfReading)};
    std::string pinned;
    for (std::string key; words >> key;) pinned.append(key).append("\n");
    EXPECT_EQ(asked, pinned);
}

TEST_F(RemoteTuning, AKindsKeysAreReadInTheirPlaceAmongTheSharedOnes) {
    // Asks for the table anew on each call, because the rows are registered again further down and
    // the result is compared with the first list.
    const auto keys = [] {
        std::vector<std::string> keys;
        for (const TuningRow& row : remoteKeys::general()) keys.emplace_back(row.key());
        return keys;
    };
    const std::vector<std::string> before = keys();
    // Gives the count keys that come right after the named one. An unknown key gives an empty
    // list, which fails the comparison; count must not reach past the end of the table.
    const auto following = [&](const std::string& key, std::size_t count) {
        const auto place = std::ranges::find(before, key);
        return place == before.end() ? std::vector<std::string>{}
                                     : std::vector<std::string>(place + 1, place + 1 + static_cast<long>(count));
    };
    EXPECT_EQ(following("special_offer_counter", 2),
              (std::vector<std::string>{"copbust_continue_adcount", "traffic_signal_activation_time"}));
    EXPECT_EQ(following("SpecialEventMaxDamage", 2),
              (std::vector<std::string>{"BusParkingEventMaxDamage", "ZooSafariMaxDamage"}));
    EXPECT_EQ(following("ChristmasEventMaxPoints", 3),
              (std::vector<std::string>{"busParkingLevelTimerValues", "Bus_Parkg_Timer_Bonus", "Bus_Parkg_lvl_Time"}));
    EXPECT_EQ(following("Bus_Parkg_lv12_Time", 1), std::vector<std::string>{"BusParkingDamagePenalty"});
    const auto chainedKeys = [] {
        std::vector<std::string> keys;
        for (const TuningRow& row : remoteKeys::chained()) keys.emplace_back(row.key());
        return keys;
    };
    const std::vector<std::string> chained = chainedKeys();
    // One damage limit, one timer bonus, ten level times, one penalty and the stunt row: 1 + 1 +
    // 10 + 1 + 1.
    ASSERT_EQ(chained.size(), 14u);
    EXPECT_EQ(std::vector(chained.begin(), chained.begin() + 3),
              (std::vector<std::string>{"Safari_BusParkingEventMaxDamage", "Safari_Bus_Parkg_Timer_Bonus",
                                        "Safari_Bus_Parkg_lv1_Time"}));
    EXPECT_EQ(std::vector(chained.end() - 3, chained.end()),
              (std::vector<std::string>{"Safari_Bus_Parkg_lv10_Time", "Safari_BusParkingDamagePenalty",
                                        "StuntLevelMaxStars"}));

    // Registered again, as each start of the scenes does, the rows replace themselves.
    registerCopBustData();
    registerBusParkingData();
    registerSafariBusParkingData();
    registerTripTuning();
    registerStuntTuning();
    registerChristmasTuning();
    EXPECT_EQ(keys(), before);
    EXPECT_EQ(chainedKeys(), chained);
    // Rows are placed after a key that is already in the table. An unknown key throws before
    // anything is added, as the unchanged list below shows; the row isn't put at the end instead.
    EXPECT_THROW(remoteKeys::addToGeneral("no_such_key", {{"orphan", parseWideInt, InterstitialTimer}}),
                 std::logic_error);
    EXPECT_EQ(keys(), before);
}

TEST_F(RemoteTuning, AnUnreadableValueIsSkippedButAnEmptyTextIsWritten) {
    // Keeps the dynamic document from laying its own values over the tuned ones, so that what is
    // read below comes from the keys set here or from the built-in values.
    stopServing(dynamicDataLink);
    // This text is the exception to the rule in the test's name: the empty value is skipped and {}
    // stays, whereas the empty grace_message below is written.
    SpecialOfferDiscount = "{}";
    tune("Special_Offer_Discounts", "");
    tune("interstitial_timer", "soon");
    // This is 2^32 + 7. The number is read wide and cut to its low 32 bits, so 7 is what gets
    // stored, and that is within range.
    tune("grace_plays", "4294967303");
    tune("grace_message", "");
    // One empty part makes the whole number list unreadable, so the five built-in rewards stay.
    // Spaces round a number are ignored in the next list. A list of texts keeps its spaces, and a
    // comma at the end adds an empty entry.
    tune("rewards", "1,,3");
    tune("doublecoins_increment", " 1 , 2");
    tune("gameover_bus_upsell_order", "a, b,");
    tune("show_banner_openworld", "2");
    // These rows form a chain. The first is written, the empty second stops it, and the third
    // keeps its built-in 85 although its own text is good. UpdateReward comes from a later table
    // and is still written.
    tune("Safari_Bus_Parkg_lv1_Time", "1");
    tune("Safari_Bus_Parkg_lv2_Time", "");
    tune("Safari_Bus_Parkg_lv3_Time", "3");
    tune("UpdateReward", "9");
    startOnline();

    EXPECT_EQ(InterstitialTimer.get(), 60);
    EXPECT_EQ(Grace_plays.get(), 7);
    EXPECT_EQ(Grace_plays_message.get(), "");
    EXPECT_EQ(SpecialOfferDiscount.get(), "{}");
    EXPECT_EQ(Rewards.size(), 5u);
    EXPECT_EQ(DoubleCoinsIncrement, (IntList{1, 2}));
    EXPECT_EQ(busUpsellOrder, (TextList{"a", " b", ""}));
    EXPECT_FALSE(ShowBannerInOpenWorld);
    EXPECT_EQ(Safari_Bus_Parkg_lv1_Time.get(), 1);
    EXPECT_EQ(Safari_Bus_Parkg_lv3_Time.get(), 85);
    EXPECT_EQ(UpdateReward.get(), 9);
}

TEST_F(RemoteTuning, AKeyThatTheDocumentLeavesOutLeavesItsTextAlone) {
    // The start gets the served document with six keys taken out and one text emptied, which tells
    // a key that is absent from a key that is there but empty.
    auto document = nlohmann::json::parse(served(kRemoteDocument));
    for (const char* key : {"school_duty_dynamic_level_data_url", "vip_drive_dynamic_level_data_url",
                            "openworld_entry_data", "ingame_multi_promo", "more_games", "interstitial_timer"})
        document.erase(key);
    document["grace_message"] = "";
    serve(kRemoteDocument, document.dump());
    stopServing(dynamicDataLink);
    // Copied before the start, so that it can be compared with what is there afterwards.
    const std::string shippedPromotions = Ingame_multi_promo;
    // This address and the entry data below are saved beforehand, so that being left alone can be
    // told from being reset. The VIP address is not saved here, and falls back to its built-in
    // path when its key is absent.
    QORSchoolChapterDataURL = "/level_data/school_2.json";
    OpenWorldEntryData = R"({"data": []})";
    startOnline();

    ASSERT_TRUE(isRemoteConfigDataReady);
    EXPECT_EQ(QORSchoolChapterDataURL.get(), "/level_data/school_2.json");
    EXPECT_EQ(QORVIPChapterDataURL.get(), "/level_data/vip.json");
    EXPECT_EQ(QORFieldChapterDataURL.get(), "/level_data/field.json");
    EXPECT_EQ(OpenWorldEntryData.get(), R"({"data": []})");
    EXPECT_EQ(Ingame_multi_promo, shippedPromotions);
    EXPECT_FALSE(More_games.empty());
    EXPECT_EQ(InterstitialTimer.get(), 60);
    EXPECT_EQ(Grace_plays_message.get(), "") << "a text that is there is written, empty or not";
}

TEST_F(RemoteTuning, NumbersOutOfRangeGiveWayToTheBuiltInValues) {
    struct Case {
        const char* key;
        const char* text;
        // Gives a double so that whole and fractional settings fit in one table; a double holds
        // any 32-bit int exactly.
        std::function<double()> read;
        double builtIn;
    };
    // The texts parse as numbers but lie outside what the key allows, and builtIn is what the
    // setting must then give. A starting balance of -500 leaves 0 coins, not a debt; grace_plays
    // at the largest int fits its type yet is too big, so 3 stays; and -200 among the rewards
    // leaves the built-in 200 in that place.
    const Case cases[] = {
        {"unlock_teachers_drive_coins", "-15000", [] { return keys::chapterPrice(GameMode::Teacher, 1).get(); }, 15000},
        {"unlock_free_drive_coins", "-1", [] { return UnlockFreeDrive_Coins; }, 50000},
        {"unlock_field_duty_level", "-50", [] { return keys::chapterLevelsNeeded(GameMode::Field).get(); }, 50},
        {"RewardVideo_coins", "-250", [] { return RewardVideo_Coins.get(); }, 100},
        {"DefaultCoins_balance", "-500", [] { return ScoreManager::GetCoinBalance(); }, 0},
        {"unlimited_health_amount", "-15000", [] { return unlimitedHealthCost; }, 15000},
        {"unlock_field_trip_ads", "-35", [] { return FieldUnlockVideoCount.get(); }, 35},
        {"school_duty_max_damage", "0", [] { return SchoolDutyMaxDamage.get(); }, 4},
        {"bonus_level_unlock_school", "0", [] { return bonus_level_unlock_school.get(); }, 5},
        {"Bus_Parkg_lv2_Time", "-120", [] { return Bus_Parkg_lv2_Time.get(); }, 120},
        {"grace_plays", "2147483647", [] { return Grace_plays.get(); }, 3},
        {"reward_interval", "-900", [] { return RewardInterval.get(); }, 0.25},
        {"freedrive_adbreak_interval", "nan", [] { return FreeDriveAdBreakInterval.get(); }, 1},
        {"rewards", "100,-200,300", [] { return Rewards.at(1); }, 200},
        {"freedrive_sampling_ad_time", "0", [] { return freeDriveSamplingTime; }, 4},
        {"safari_adbreak_interval", "-3", [] { return safariSamplingTime; }, 3},
    };
    // The bad values go in together, so that a single start is enough; the key printed with a
    // failure tells which one was at fault.
    for (const Case& bad : cases) tune(bad.key, bad.text);
    stopServing(dynamicDataLink);
    startOnline();
    ASSERT_TRUE(isRemoteConfigDataReady);
    for (const Case& bad : cases) EXPECT_EQ(bad.read(), bad.builtIn) << bad.key;

    // What an earlier build let through to the store reads as the built-in value too.
    for (const char* key : {"RewardVideo_Coins", "FieldUnlockVideoCount", "SchoolDutyMaxDamage"})
        preferences().setInt(key, -1);
    // The range is checked on reading as well as on writing, so -1 can sit in the store without
    // reaching the game.
    EXPECT_EQ(RewardVideo_Coins.get(), 100);
    EXPECT_EQ(FieldUnlockVideoCounter.get(), 35);
    EXPECT_EQ(SchoolDutyMaxDamage.get(), 4);
}

TEST_F(RemoteTuning, StartingBalancesGoOnlyToAnEmptyWallet) {
    AdditionalGiveAwayCoins = 500;
    // A wallet that already holds 1 keeps it: the starting 5 is neither added, which would make 6,
    // nor put in its place.
    ScoreManager::UpdateRBPBalance(1);
    startOnline();
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 500);
    EXPECT_TRUE(preferences().getBool("DefaultCoinsAdded"));
    EXPECT_EQ(ScoreManager::GetRBPBalance(), 1);
}

TEST_F(RemoteTuning, NothingIsLostWhenTheServerIsDown) {
    for (const char* path : {kRemoteDocument, dynamicDataLink, kSchoolLevels}) stopServing(path);
    expectSavedAndShippedValuesToStand();
}

TEST_F(RemoteTuning, NothingIsLostWhenTheServerAnswersRubbish) {
    // Here the request succeeds but brings a page where the document should be. The byte ff is not
    // valid anywhere in UTF-8, so the reader has to cope with bad bytes as well as with text that
    // isn't JSON.
    for (const char* path : {kRemoteDocument, dynamicDataLink, kSchoolLevels})
        serve(path, "<html>\xff Sign in to the Wi-Fi");
    expectSavedAndShippedValuesToStand();
}

TEST_F(RemoteTuning, DynamicValuesAreLaidOverWhatIsThere) {
    // Numbers are taken as well as texts: 1.5 is cut to 1 and the price of 9 goes in as it is.
    // "wide" is no number, so the car price range stays at 2000.
    serve(dynamicDataLink, R"({"result": {
        "extras": {"grace_plays": "60", "unlock_on_retries": 1.5, "interimscreencarpricerange": "wide",
                   "unlock_teachers_drive_coins": 9, "popular_cars": ["big_bus"]},
        "prizes": {"rewards": [1, 2, 3, 4, 5, 6], "doublecoins_increment": [1]}}})");
    startData();
    // The analytics gate is not opened in this test; a few frames after startData are enough for
    // the dynamic document to be applied.
    runFrames(3);

    EXPECT_EQ(Grace_plays.get(), 60);
    EXPECT_EQ(GlobalRetryCount.get(), 1);
    EXPECT_EQ(InterimScreenCarPriceRange.get(), 2000);
    EXPECT_EQ(keys::chapterPrice(GameMode::Teacher).get(), 9);
    // Prize lists are laid over entry by entry and keep their length. The sixth reward has no
    // place and is dropped; the single increment replaces the first entry and leaves 20, 25, 35
    // and 50.
    EXPECT_EQ(Rewards, (IntList{1, 2, 3, 4, 5}));
    EXPECT_EQ(DoubleCoinsIncrement, (IntList{1, 20, 25, 35, 50}));
    EXPECT_EQ(PopularCars.front(), "big_bus");
}

TEST_F(RemoteTuning, LevelDataIsReplacedOnlyByAVersionAtLeastAsNew) {
    startOnline();
    // The cases build on each other. 0.5 is older than what is there, so 125 stays; 1.5 is taken;
    // 1.5 with new stars is taken again, since an equal version is new enough; and 1.0 then comes
    // too late, so 3 stays.
    for (const auto& [version, stars, expected] : {std::tuple{0.5, 1, 125}, {1.5, 2, 2}, {1.5, 3, 3}, {1.0, 4, 3}}) {
        serve(kSchoolLevels, nlohmann::json{{"Version", version}, {"1", {{"Star_1", stars}}}}.dump());
        // Cleared so that runUntil waits for this load and not for the flag left by the last one.
        // The flag turns true even when the document is refused, so it says that loading has
        // ended, not that anything changed.
        isLevelDynamicDataLoaded = false;
        LoadDynamicData::dynamicData->LoadLevelData();
        ASSERT_TRUE(runUntil([] { return isLevelDynamicDataLoaded; }, 1));
        EXPECT_EQ(schoolThresholds().at(0), expected) << version;
    }
    // The accepted document names level 1 alone. The list keeps its 30 entries, but those left out
    // become 0 and don't keep their earlier 125.
    EXPECT_EQ(schoolThresholds().at(29), 0);
}

TEST_F(RemoteTuning, IntroPicturesAreCachedByTheirAddress) {
    // The odd size marks this picture: the height of 3 read back below shows that the cached file
    // is this one.
    serve("/new.png", Image(2, 3).encodePng());
    serve("/broken.png", "no picture");
    // Nothing is served at this address here. The third level counts as loaded because the address
    // saved under its index, counted from 0, equals its link.
    preferences().setString("ImageUrlGrumboldLevel_2", "/cached.png");
    Resources::add("AllLevels", std::make_shared<std::string>(R"({"_levelsData": [
        {"IntroImageLink": "/broken.png"}, {"IntroImageLink": "/new.png"}, {"IntroImageLink": "/cached.png"}]})"));
    startOnline();

    // The broken first picture must not keep the levels after it from loading.
    BoolList loaded;
    for (const LevelData& level : LoadAllLevelsData::instance->LD._levelsData) loaded.push_back(level.isImageLoaded);
    EXPECT_EQ(loaded, (BoolList{false, true, true}));
    EXPECT_EQ(Image::load(LoadAllLevelsData::imagePath(1)).value().height(), 3);
    // The address is saved along with the picture, under the same index, so that a later start can
    // tell whether the link has changed.
    EXPECT_EQ(preferences().getString("ImageUrlGrumboldLevel_1"), "/new.png");
}

/// A document as a careless or hostile operator might send it: cut short, or with one to three of its values, at
/// any depth, mistyped, emptied, left out, or set to a number that no game means, as a number or as its text.
std::string damaged(const std::string& text, Random& random) {
    // One text in ten is cut short. The cut falls at least one byte before the end and may leave
    // nothing at all.
    if (random.chance(0.1f)) return text.substr(0, random.range(0, static_cast<int>(text.size())));
    // Static, so the list is parsed once. It mixes wrong types, empty containers, lists with one
    // bad entry, and numbers at or past the edges of 32 and 64 bits, such as 2147483648, one more
    // than the largest int.
    static const auto kOddValues = nlohmann::json::parse(R"([
        null, true, "", "text", [], [[]], {}, 0.5, -0.5, 1e300, -1e300,
        0, -1, -15000, 2147483647, -2147483648, 9.3e18,
        "0", "-1", "-15000", " 7 ", "2147483648", "-9223372036854775808", "99999999999999999999",
        "nan", "inf", "1e308", "1,-2,3", "1,,3", "-5,5"])");
    auto document = nlohmann::json::parse(text);
    // range leaves out its upper end, so this makes one to three changes; the index drawn below
    // stays inside the container for the same reason.
    for (int change = random.range(1, 4); change > 0; --change) {
        nlohmann::json* parent = nullptr;
        nlohmann::json* place = &document;
        // Goes down from the root, one level deeper nine times in ten, until it stops by chance or
        // meets a plain value or an empty container. It may stop at the root itself, and then
        // parent is null and the whole document is replaced.
        while (place->is_structured() && !place->empty() && random.chance(0.9f)) {
            parent = place;
            place = &*std::next(place->begin(), random.range(0, static_cast<int>(place->size())));
        }
        if (parent && parent->is_object() && random.chance(0.2f)) {
            // place holds no key, so the entry is found by the address of its value. After this
            // the pointer is dead; the next change starts again from the root. Entries of an array
            // are not removed, only replaced.
            std::erase_if(parent->get_ref<nlohmann::json::object_t&>(),
                          [&](auto& entry) { return &entry.second == place; });
        } else {
            *place = random.pick(kOddValues);
        }
    }
    return document.dump();
}

/// What the game reads of the catalogue and the tuning, each held to the range that it is used in.
void expectEveryTunedNumberUsable() {
    // Takes any range that has least and most, with both ends allowed. A value that is not a
    // number fails both comparisons and so is reported as well.
    const auto expectIn = [](const char* what, double value, auto range) {
        EXPECT_TRUE(value >= range.least && value <= range.most) << what << " = " << value;
    };
    for (const _DynamicCarProperties& car : CarDynamicData::carDynamicData->SortedDynamicCars) {
        expectIn("speed", car._Speed(), tuned::kSpeed);
        expectIn("health", car._Health(), tuned::kHits);
        expectIn("speed upgrade", car._SpeedStat->CurrentCost(), tuned::kAmount);
        // A damaged catalogue may leave a car with no rim prices, and 0 then stands in for the
        // first one, so that the empty list isn't indexed.
        for (const int price : {car._CoinValue, car._BluePrintsValue, car._KeysValue,
                                car._RimPricing.empty() ? 0 : car._RimPricing[0].Coins})
            expectIn("car price", price, tuned::kAmount);
        expectIn("car videos", car._AdsValue, tuned::kVideos);
    }
    for (const GameMode mode :
         {GameMode::School, GameMode::Teacher, GameMode::Field, GameMode::VIP, GameMode::FREE_DRIVE}) {
        expectIn("chapter price", keys::chapterPrice(mode, 1), tuned::kAmount);
        expectIn("chapter levels", keys::chapterLevelsNeeded(mode), tuned::kCount);
    }
    for (const int coins : Rewards) expectIn("reward", coins, tuned::kAmount);
    for (const int seconds : busParkingLevelTimerValues) expectIn("parking time", seconds, tuned::kTimeLimit);
    expectIn("open world price", UnlockFreeDrive_Coins, tuned::kAmount);
    expectIn("video reward", RewardVideo_Coins, tuned::kAmount);
    expectIn("unlimited health", unlimitedHealthCost, tuned::kAmount);
    expectIn("free drive coin", Random_freedrive_coin_value(), tuned::kAmount);
    expectIn("videos for a chapter", FieldUnlockVideoCounter, tuned::kVideos);
    expectIn("levels between bonus levels", bonus_level_unlock_school, tuned::kPeriod);
    expectIn("hits", SchoolDutyMaxDamage, tuned::kHits);
    expectIn("points", BurgersMaxPoints, tuned::kPoints);
    expectIn("ad timer", InterstitialTimer, tuned::kSeconds);
    // The interval is kept in hours and its range in seconds: the built-in 0.25 makes 900.
    expectIn("gift interval", RewardInterval.get() * 3600, tuned::kSecondsOfDay);
    expectIn("time limit", Safari_Bus_Parkg_lv4_Time, tuned::kTimeLimit);
    expectIn("offline levels", Grace_plays, tuned::kCount);
}

TEST_F(RemoteTuning, DamagedDocumentsNeverCrashOrCostThePlayerAnything) {
    startOnline();
    // This progress and the 500 starting coins are what each round below must leave as they are.
    completeLevels(GameMode::School, 3);
    // Keeps a round from being answered with the document cached by the round before.
    RemoteConfigCacheSeconds = -1;
    // A fixed seed brings the same damage on each run, so a failure can be found again by the
    // round number in the trace.
    Random random(7);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        CarsDynamicData = damaged(Assets::text("catalogue/cars.json"), random);
        CarDynamicData::carDynamicData->LoadValuesOnline();
        // Damage may change what is known of a car, but it must not drop one: a player may own it.
        ASSERT_EQ(CarDynamicData::carDynamicData->SortedDynamicCars.size(), 55u);

        // These two documents are applied directly, with no request. Damage adds up in the
        // settings over the rounds, since nothing is reset in between.
        ZivDynamic::applyDocument(damaged(served(dynamicDataLink), random));
        LoadDynamicData::applyDocument(GameMode::School, damaged(served(kSchoolLevels), random));
        ASSERT_EQ(schoolThresholds().size(), 30u);

        serve(kRemoteDocument, damaged(served(kRemoteDocument), random));
        // The old component has to be gone before the new one is added, hence no waiting for the
        // end of the frame. Adding it starts another fetch, and the time run below lets that
        // finish.
        ZivFirebaseRemoteConfig::instance->object().destroyNow();
        Object::create("RemoteConfig").add<ZivFirebaseRemoteConfig>();
        runSeconds(1.1);

        ASSERT_EQ(ScoreManager::GetCoinBalance(), 500);
        ASSERT_EQ(GetTotalLevelsCompleted(), 3);
        expectEveryTunedNumberUsable();
        // The checks in the helper are of the kind that go on after a failure. Stopping here keeps
        // one bad round from being followed by the same reports from up to 299 more.
        if (HasFailure()) return;
    }
}

TEST_F(RemoteTuning, ADamagedChapterIsReadOrRefusedByName) {
    Random random(7);
    for (int round = 0; round < 100; ++round) {
        try {
            const std::string text = damaged(Assets::text("chapters/School.json"), random);
            // Scene names are turned into level numbers when a list is asked for, so this call
            // brings out faults that read lets through. An exception of another type isn't caught
            // below and fails the test.
            ChapterConfig::read(GameMode::School, Json::parse(text, "School.json")).GetNightLevels();
        } catch (const DocumentError& error) {
            // The name given to parse must open the message whichever of the three steps refused
            // the document. A round in which nothing throws is fine too, since some damage leaves
            // a readable chapter.
            EXPECT_THAT(error.what(), testing::StartsWith("School.json: "));
        }
    }
}

} // namespace
} // namespace kb
