/*
 * Checks the crate rewards from the reading of their JSON tables up to the analytics events they
 * log. The table tests hand text and numbers straight to the reader and to the weighted draw. The
 * fixture tests start the game's services and work on shared state: the saved keys, the clock, the
 * coin balance and one crate manager. A table reaches that manager as an asset or as remote text,
 * and takes effect when Initialise runs. Each opening raises a saved count, and that count picks
 * the next reward, so the order of calls within a test matters.
 */
#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_rewards.hpp"
#include "game/data/score_manager.hpp"
#include "game/rewards/crates/crate_events.hpp"
#include "game/rewards/crates/crate_system_manager.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/services_test.hpp"
#include "scenes/rewards/rewards.hpp"

#include <map>

namespace kb {
namespace {

using namespace ZivGameConstants;
using namespace CrateSystemConstant;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A failed read is recorded without ending the test, and the caller goes on with a default table.
// That lets the helper return a value, and keeps an empty optional from being dereferenced.
CrateRewardData mustRead(const std::string& json) {
    std::optional<CrateRewardData> table = readCrateRewardData(json);
    if (!table) ADD_FAILURE() << "unreadable: " << json;
    return table.value_or(CrateRewardData{});
}

CRewardData coins(int amount, int weight = 0) {
    return {.Type = RewardType::COINS, .RewardAmount = amount, .RewardProbability = weight};
}

CRewardData car(std::string name) { return {.Type = RewardType::VEHICLE, .RewardName = std::move(name)}; }

RewardCollectionData entry(std::vector<CRewardData> rewards, bool weighted = false) {
    return {.RewardDataList = std::move(rewards), .UseProbability = weighted};
}

TEST(CrateTables, ADocumentIsReadWholeOrNotAtAll) {
    // The argument is the inside of one reward object, in one entry of one collection. An empty
    // argument therefore still makes a valid document, whose reward has its defaults throughout.
    const auto reward = [](const std::string& fields) {
        return readCrateRewardData(R"({"CrateRewardsCollection": [{"RewardDataList": [{)" + fields + "}]}]}");
    };
    // The two [0] lookups hold because the document built by reward has exactly one entry with one
    // reward.
    const auto first = [&](const std::string& fields) {
        const std::optional<CrateRewardData> table = reward(fields);
        EXPECT_TRUE(table) << fields;
        return table ? table->CrateRewardsCollection[0].RewardDataList[0] : CRewardData{};
    };
    // Type is text: digits choose by number, and a name that is not understood gives COINS without
    // refusing the table. A bare number, as in the last broken document below, does refuse it.
    EXPECT_EQ(first(R"("Type": "vehicle")").Type, RewardType::COINS);
    EXPECT_EQ(first(R"("Type": "3")").Type, RewardType::VEHICLE);
    // Numbers are fitted to an int and not refused: 99.9 is cut to 99, 1e12 stops at the largest
    // int, and -500 becomes 0. A numeric name turns into text, and an unknown key is passed over.
    EXPECT_EQ(first(R"("RewardAmount": 99.9, "RewardMultiplier": 1e12)").RewardAmount, 99);
    EXPECT_EQ(first(R"("RewardMultiplier": 1e12)").RewardMultiplier, std::numeric_limits<int>::max());
    EXPECT_EQ(first(R"("RewardAmount": -500)").RewardAmount, 0);
    EXPECT_EQ(first(R"("RewardName": 7, "Unknown": [])").RewardName, "7");
    EXPECT_EQ(first("").RewardMultiplier, 1);

    // The collection may be empty but its key has to be there. Whatever else is left out takes the
    // defaults compared here, the two intervals being in minutes.
    const CrateRewardData empty = mustRead(R"({"CrateRewardsCollection": []})");
    EXPECT_THAT(empty.CrateRewardsCollection, IsEmpty());
    EXPECT_EQ(std::tuple(empty.CrateUnlockCountByLevelPre, empty.CrateUnlockCountByLevelPost,
                         empty.CrateUnlockCountByVideo, empty.RewardIntervalTimePre, empty.RewardIntervalTimePost),
              std::tuple(5, 10, 10, 10.0f, 15.0f));
    // One opening is below the limit of 2, so the first interval applies: 0.5 minutes is 30'000
    // ms.
    EXPECT_EQ(mustRead(R"({"CrateRewardsCollection": [], "RewardIntervalTimePre": 0.5, "CrateOpenCountLimit": 2})")
                  .RewardIntervalTimeInMilliseconds(1),
              30'000);
    // In C++ a float too large for the integer type has no defined conversion, so the result must
    // stop at the largest value before it is converted.
    EXPECT_EQ(mustRead(R"({"CrateRewardsCollection": [], "RewardIntervalTimePost": 1e30})")
                  .RewardIntervalTimeInMillisecondsPost(),
              std::numeric_limits<std::int64_t>::max());

    // Each document fails for its own reason, among them no text, no JSON, an array at the top, a
    // missing collection, a number for a switch, an entry without its reward list and text for an
    // amount. One bad reward deep inside refuses the whole table.
    for (const char* broken :
         {"", "not json", "[]", R"({"UseProbability": true})", R"({"CrateRewardsCollection": [], "UseProbability": 1})",
          R"({"CrateRewardsCollection": [{"RewardCollectionName": "no rewards"}]})",
          R"({"CrateRewardsCollection": {}})",
          R"({"CrateRewardsCollection": [{"RewardDataList": [{"RewardAmount": "5"}]}]})",
          R"({"CrateRewardsCollection": [{"RewardDataList": [{"Type": 3}]}]})"})
        EXPECT_FALSE(readCrateRewardData(broken)) << broken;
}

// An opening count below the limit takes the first values, here 5 levels and 10 minutes. A count
// equal to the limit already takes the later ones, 10 levels and 15 minutes, which is 900'000 ms.
TEST(CrateTables, TheLimitSwitchesFromTheFirstValuesToTheLater) {
    CrateRewardData table;
    table.CrateOpenCountLimit = 2;
    EXPECT_EQ(table.CrateOpenByMaxCountLimit(1), 5);
    EXPECT_EQ(table.CrateOpenByMaxCountLimit(2), 10);
    EXPECT_EQ(table.RewardIntervalTimeInMilliseconds(1), 600'000);
    EXPECT_EQ(table.RewardIntervalTimeInMilliseconds(2), 900'000);
    // With a limit of 0 no count is below it, so the later values apply from the first crate on.
    table.CrateOpenCountLimit = 0;
    EXPECT_EQ(table.CrateOpenByMaxCountLimit(0), 10);
}

TEST(CrateTables, WeightedRangesWalkAllButTheLastAndGiveANumberAboveTheMinimum) {
    // A range is its minimum, its maximum and its weight. The weights add up to 4, so the ranges
    // end at 0.25, 0.75 and 1 of the draw. A draw right on an edge belongs to the range that ends
    // there, which is why 0.25 still gives range 0 and 0.26 gives range 1.
    const std::vector<CrateRange> ranges = {{0, 10, 1}, {10, 20, 2}, {20, 20, 1}};
    for (const auto& [draw, taken] :
         {std::pair{0.0f, 0u}, {0.25f, 0u}, {0.26f, 1u}, {0.75f, 1u}, {0.76f, 2u}, {1.0f, 2u}})
        EXPECT_EQ(RandomRange::Choose(ranges, draw), taken) << draw;
    // The last range is what remains when no earlier one was taken, so its own weight is not
    // tested and even 0 will do. With no ranges there is nothing to fall back on, hence the
    // exception.
    EXPECT_EQ(RandomRange::Choose(std::vector<CrateRange>{{4, 9, 0}}, 1), 0u);
    EXPECT_THROW(RandomRange::Choose({}, 0.5f), std::invalid_argument);

    // A fixed seed gives the same 4000 numbers on each run, so the tolerance below cannot fail by
    // chance now and then.
    rng() = Random(7);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[RandomRange::Range(ranges)];
    // The minimum itself is left out, so {0, 10} starts at 1, while {20, 20} can still give its
    // 20. The third range takes a quarter of the draws, about 1000, and the second takes 2000, of
    // which a tenth, 200, are 20 as well: 1200 together.
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 20);
    EXPECT_NEAR(seen[20], 1200, 150); // the third range, whose only number is 20, and a tenth of the second
}

/// The game's data and services, with the crates made as at start-up.
class CrateRules : public ServicesTest {
protected:
    CrateRules() {
        scenes::registerRewards();
        startServices();
        crates = kb::Crates::Manager();
    }

    // Puts a table in the place of the shipped asset for FREE or VIP; any type but VIP would touch
    // the free crate's remote text. Initialise has to come last, because the manager takes up its
    // tables there and would otherwise go on with the old one.
    void install(CrateType type, CrateRewardData table) {
        Resources::add(fmt::format("Crate/Data/{}", CrateSystemManager::GetFilePathFromType(type)),
                       std::make_shared<CrateRewardCollection>(CrateRewardCollection{std::move(table)}));
        (type == CrateType::VIP ? VipCrateRewardDataJson : FreeCrateRewardDataJson) = "";
        crates->Initialise();
    }

    // The extra event has a name of its own, so it does not turn up in the lists that the tests
    // compare.
    std::vector<std::string> events(std::string_view name) {
        links::logEventParameter("flush", "flush", 0, true);
        return loggedEvents(name);
    }

    // Borrowed, not owned. A test that runs Crates::Initialise asks Crates::Manager() again
    // afterwards and leaves this pointer alone.
    CrateSystemManager* crates = nullptr;
};

TEST_F(CrateRules, EachCrateShipsOneTableThatTheServerServesToo) {
    const Json served = Json::parse(readFile(serverFolder / "remote_config.json").value(), "remote");
    for (const auto& [type, key] :
         {std::pair{CrateType::FREE, "free_crate_rewards"}, {CrateType::VIP, "vip_crate_rewards"}}) {
        const CrateRewardData shipped = CrateSystemManager::GetRewardDataFromSO(type);
        // The server's value is text that holds JSON, so it is parsed once with the whole
        // configuration and once more as a table. Comparing the written forms covers each field
        // that is written. The next two lines ask the same of a round trip and of the table the
        // manager has in use.
        EXPECT_EQ(writeCrateRewardData(mustRead(served[key].asText())), writeCrateRewardData(shipped)) << key;
        EXPECT_EQ(writeCrateRewardData(mustRead(writeCrateRewardData(shipped))), writeCrateRewardData(shipped));
        EXPECT_EQ(writeCrateRewardData(crates->GetCrateRewardData(type)), writeCrateRewardData(shipped));

        const auto& entries = shipped.CrateRewardsCollection;
        // An empty list would skip the loop below and let the test pass without checking a single
        // entry.
        ASSERT_FALSE(entries.empty());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const bool isCarEntry = entries[i].RewardDataList.front().Type == RewardType::VEHICLE;
            // A car entry whose cars are all had falls through to the next, which must pay in coins.
            EXPECT_EQ(isCarEntry, type == CrateType::VIP && i % 2 == 0) << key << " " << i;
            // The last entry has no next one, so a fall through from it would wrap to entry 0. In
            // the VIP table that is a car entry too, and the wrap hands it out without looking
            // whether the car is owned.
            EXPECT_FALSE(isCarEntry && i + 1 == entries.size()) << key;
            for (const CRewardData& reward : entries[i].RewardDataList) {
                // A reward that names no multiplier is read with 1, so this also catches a shipped
                // reward where it was left out.
                EXPECT_GE(reward.RewardMultiplier, 2);
                if (isCarEntry)
                    EXPECT_TRUE(CrateSystemManager::CanWeShowThisCar(reward.RewardName)) << reward.RewardName;
                else
                    EXPECT_EQ(reward.Type, RewardType::COINS);
            }
        }
    }
    Resources::load<CrateRewardCollection>("Crate/Data/VipCrateCollection")->CopyJSONToClipBoard();
    EXPECT_EQ(services.device().clipboard(),
              writeCrateRewardData(CrateSystemManager::GetRewardDataFromSO(CrateType::VIP)));
}

TEST_F(CrateRules, ANewPlayersFirstVipCrateIsACarWonWithinTheFirstChapter) {
    const int levels = ChapterConfig::find(GameMode::School)->ChapterLevelCount;
    int played = 0;
    // The bound on levels ends the loop even if the crate never gets ready, and the expectation
    // below then reports it.
    while (!crates->IsVIPCrateReady() && played < levels) {
        ++played;
        crates->UpdateVipCrateUnlockByValueBalance(1);
    }
    EXPECT_TRUE(crates->IsVIPCrateReady()) << "after " << played << " of " << levels << " levels";
    // Reaching the target banks a crate and sets the progress back to 0. While that crate waits, a
    // further level adds nothing: the progress stays at 0 and the number banked at 1.
    EXPECT_EQ(keyVipCrateUnlockByValueCount.get(), 0);
    crates->UpdateVipCrateUnlockByValueBalance(1);
    EXPECT_EQ(keyVipCrateUnlockByValueCount.get(), 0);
    EXPECT_EQ(crates->GetNoOfVipCrateAccumulated(), 1);

    // The reward is asked for before the crate is collected, because collecting raises the open
    // count that chooses the entry. At a count of 0 this is entry 0, a car entry.
    const CRewardData won = crates->GetRewardForCrate(CrateType::VIP);
    EXPECT_EQ(won.Type, RewardType::VEHICLE);
    EXPECT_TRUE(CrateSystemManager::CanWeShowThisCar(won.RewardName));

    CrateSystemManager::OnCrateCollected(CrateType::VIP);
    EXPECT_FALSE(crates->IsVIPCrateReady());
    EXPECT_EQ(CrateSystemManager::_vipCrateOpenCount(), 1);
    EXPECT_EQ(crates->VIPCrateMaxLevelCount(), 10);
}

TEST_F(CrateRules, AFreeCrateIsReadyAfterItsIntervalOrItsVideos) {
    EXPECT_TRUE(crates->IsFreeCrateReady());
    EXPECT_EQ(crates->FreeCrateNoAdsRemaining(), crates->GetCrateRewardData(CrateType::FREE).CrateUnlockCountByVideo);

    // The calls for SUPREME must leave the free crate alone: after one FREE and one SUPREME
    // collection its count is 1, not 2.
    crates->ResetVideoCountForCrate(CrateType::SUPREME);
    CrateSystemManager::OnCrateCollected(CrateType::FREE);
    CrateSystemManager::OnCrateCollected(CrateType::SUPREME);
    EXPECT_EQ(CrateSystemManager::_freeCrateOpenCount(), 1);
    // The interval is asked for with an open count of 1, the count after the collection above. The
    // exact comparison that follows works because the clock does not move between the claim and
    // the question.
    const std::int64_t interval = crates->GetCrateRewardData(CrateType::FREE).RewardIntervalTimeInMilliseconds(1);
    EXPECT_EQ(crates->GetRemainingTime(), std::chrono::milliseconds(interval));
    // The edge belongs to the ready side: one millisecond before the interval is over the crate is
    // shut, and at exactly the interval it is ready with nothing remaining.
    Clock::set(Clock::utcNow() + std::chrono::milliseconds(interval - 1));
    EXPECT_FALSE(crates->IsFreeCrateReady());
    Clock::set(Clock::utcNow() + 1ms);
    EXPECT_TRUE(crates->IsFreeCrateReady());
    EXPECT_EQ(crates->GetRemainingTime(), 0ms);
    EXPECT_EQ(CrateSystemManager::GetDateTime(0), std::chrono::sys_time<std::chrono::milliseconds>{})
        << "a claim time is milliseconds of the Unix epoch";
    EXPECT_EQ(CrateSystemManager::GetDateTime(interval) - CrateSystemManager::GetDateTime(0),
              std::chrono::milliseconds(interval));

    // Collecting again starts a new wait, and the clock is not moved after it, so only videos can
    // make the crate ready. Going from 3 to 2 logs an attempt alone; going from 1 to 0 logs an
    // attempt and the unlock, which makes two attempts and one unlock.
    CrateSystemManager::OnCrateCollected(CrateType::FREE);
    crates->FreeCrateNoAdsRemaining(3);
    crates->UnlockFreeCrateByAds();
    EXPECT_EQ(crates->FreeCrateNoAdsRemaining(), 2);
    EXPECT_THAT(events("unlock_item"), IsEmpty());
    crates->FreeCrateNoAdsRemaining(1);
    crates->UnlockFreeCrateByAds();
    EXPECT_TRUE(crates->IsFreeCrateReady());
    EXPECT_EQ(events("unlock_item").size(), 1u);
    EXPECT_EQ(events("unlock_item_attempt").size(), 2u);

    // The whole text must be a number. "12x" gives 0 and not 12, so damaged text counts as a claim
    // at the epoch, long enough ago for the crate to be ready.
    for (const char* damaged : {"soon", "", "12x"}) {
        keyFreeCrateClaimedTime = damaged;
        EXPECT_EQ(CrateSystemManager::freeCrateLastClaimedTime(), 0) << damaged;
    }
    // The count serves to pick an entry by its remainder, and in C++ the remainder of a negative
    // number is negative: -4 % 3 is -1, which is no index. Reading it as 0 avoids that.
    keyFreeCrateOpenCount = -4;
    EXPECT_EQ(CrateSystemManager::_freeCrateOpenCount(), 0);
}

TEST_F(CrateRules, AClaimThatAVideoOpenedIsOwedUntilItsCrateOpensAndOpensOnce) {
    // A start, as the game makes it: the crates are made again from what is saved.
    const auto start = [] {
        Crates::Initialise();
        return Crates::Manager();
    };
    const int balance = ScoreManager::GetCoinBalance();
    // A claim is held under its crate's name, so forgoing the VIP one must not remove the one owed
    // for FREE.
    CrateSystemManager::OweClaim(CrateType::FREE);
    CrateSystemManager::ForgoClaim(CrateType::VIP);
    EXPECT_EQ(keyCrateClaimOwed.get(), "FREE");

    // Killed before the claim: the next start opens the first free crate, whose 250 coins are given once, and
    // keeps its count of videos as the claim would.
    crates->FreeCrateNoAdsRemaining(1);
    start();
    EXPECT_EQ(CrateSystemManager::_freeCrateOpenCount(), 1);
    EXPECT_EQ(Crates::Manager()->FreeCrateNoAdsRemaining(), 1);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), balance + 250);
    EXPECT_FALSE(keyCrateClaimOwed.exists());
    EXPECT_FALSE(keyCrateRewardOwed.exists());
    // Another start with nothing owed must change neither the count nor the balance, which shows
    // that the first one cleared what it paid.
    start();
    EXPECT_EQ(CrateSystemManager::_freeCrateOpenCount(), 1);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), balance + 250);

    // Claimed, and killed before the popup gives: the claim went with the opening, so the start gives what the
    // crate holds and opens nothing more.
    CrateSystemManager::OweClaim(CrateType::FREE);
    Crates::Manager()->Open(CrateType::FREE);
    EXPECT_FALSE(keyCrateClaimOwed.exists());
    // The record is a kind and an amount, as in "coins", "250". Its size is asserted because the
    // next line reads the second part, and the amount is noted before the start that pays it and
    // clears the record.
    ASSERT_THAT(keyCrateRewardOwed.get(), ::testing::SizeIs(2));
    const int owed = std::stoi(keyCrateRewardOwed.get()[1]);
    start();
    EXPECT_EQ(CrateSystemManager::_freeCrateOpenCount(), 2);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), balance + 250 + owed);

    // Left untaken, the claim is forgone; one that no crate answers to is dropped.
    CrateSystemManager::OweClaim(CrateType::FREE);
    CrateSystemManager::ForgoClaim(CrateType::FREE);
    EXPECT_FALSE(keyCrateClaimOwed.exists());
    keyCrateClaimOwed = "SUPREME";
    start();
    EXPECT_FALSE(keyCrateClaimOwed.exists());
    // Both counts are added up so that a claim for SUPREME cannot have opened either crate unseen.
    EXPECT_EQ(CrateSystemManager::_freeCrateOpenCount() + CrateSystemManager::_vipCrateOpenCount(), 2);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), balance + 250 + owed);
}

TEST_F(CrateRules, AVipVideoCountsLikeALevelAndNothingCountsWhileACrateIsBanked) {
    int progressions = 0;
    crates->OnVipLevelProgression.subscribeUnowned([&] { ++progressions; });
    // One short of the target, so the single video completes it: the crate is banked, and the
    // attempt and the unlock are both logged.
    keyVipCrateUnlockByValueCount = crates->VipCrateUnlockByValueMaxCount() - 1;
    crates->UnlockVIPCrateByAds();
    EXPECT_EQ(crates->VipCrateBalance(), 1);
    EXPECT_EQ(progressions, 1);
    EXPECT_EQ(events("unlock_item").size(), 1u);
    EXPECT_EQ(events("unlock_item_attempt").size(), 1u);

    crates->UnlockVIPCrateByAds();
    EXPECT_EQ(crates->VipCrateBalance(), 1);
    EXPECT_EQ(crates->VipCrateUnlockByValueBalance(), 0);
    // The second call finds no crate left and must stop at 0, since a balance of -1 would swallow
    // the next crate earned.
    crates->ConsumeVipCrate();
    crates->ConsumeVipCrate();
    EXPECT_EQ(crates->VipCrateBalance(), 0);

    crates->ResetVideoCountForCrate(CrateType::VIP);
    // Right after a reset the crate is available only if its table asks for no videos at all, so
    // the expectation follows the shipped count and does not assume it.
    EXPECT_EQ(crates->IsVIPCrateAvailableByAds(), crates->VipCrateUnlockByVideoCount() < 1)
        << "a reset VIP crate waits for its whole count of videos";
    crates->VipCrateNoAdsRemaining(0);
    EXPECT_TRUE(crates->IsVIPCrateAvailableByAds());
}

TEST_F(CrateRules, TheRewardCyclesByOpeningsAndDrawsByWeight) {
    using Entries = std::vector<RewardCollectionData>;
    install(CrateType::FREE,
            {.CrateRewardsCollection = Entries{entry({coins(1)}), entry({coins(2)}), entry({coins(3)})}});
    // With three entries, 7 openings pick entry 7 % 3 = 1, which pays 2 coins.
    keyFreeCrateOpenCount = 7;
    EXPECT_EQ(crates->GetRewardForCrate(CrateType::FREE).RewardAmount, 2);

    // The weights run up to 50, 80 and 100, and a draw belongs to the first sum that is greater
    // than it. So 49.9 gives 1 coin, 50 gives 2 and 80 gives 3. A draw of 100 is below none of
    // them and falls back to the first reward.
    const RewardCollectionData weighted = entry({coins(1, 50), coins(2, 30), coins(3, 20)}, true);
    for (const auto& [draw, amount] : {std::pair{0.0f, 1}, {49.9f, 1}, {50.0f, 2}, {80.0f, 3}, {100.0f, 1}})
        EXPECT_EQ(CrateSystemManager::GetRandomRewardDataFromRewardCollectionData(weighted, draw).RewardAmount, amount)
            << draw;
    // These weights end at 60, so a draw of 75 lies past them all and also takes the first reward.
    // An entry without rewards pays 250 coins instead.
    const RewardCollectionData short_ = entry({coins(1, 40), coins(2, 20)}, true);
    EXPECT_EQ(CrateSystemManager::GetRandomRewardDataFromRewardCollectionData(short_, 75).RewardAmount, 1);
    EXPECT_EQ(CrateSystemManager::GetRandomRewardDataFromRewardCollectionData(entry({}), 0).RewardAmount, 250);

    rng() = Random(11);
    std::map<int, int> drawn;
    for (int i = 0; i < 10'000; ++i)
        ++drawn[CrateSystemManager::GetRandomRewardDataFromRewardCollectionData(weighted).RewardAmount];
    EXPECT_NEAR(drawn[1], 5000, 200);
    EXPECT_NEAR(drawn[2], 3000, 200);
    EXPECT_NEAR(drawn[3], 2000, 200);

    // With no entries there is no remainder to take, as dividing by 0 is undefined, and the answer
    // is a reward of 0 coins. This differs from the 250 of an entry that is there but empty.
    install(CrateType::FREE, {});
    EXPECT_EQ(crates->GetRewardForCrate(CrateType::FREE).RewardAmount, 0);
}

TEST_F(CrateRules, ACarEntryGivesTheFirstCarThatCanBeShownAndElseTheNextEntry) {
    keys::carOwned("hm_sed_001") = true;
    using Entries = std::vector<RewardCollectionData>;
    // No VIP crate has been opened, so entry 0 is chosen and searched in order: the first car is
    // unknown to the game, the second is owned, and the third is given. Once that is owned too,
    // the entry has nothing left and the 300 coins of entry 1 follow.
    install(CrateType::VIP,
            {.CrateRewardsCollection = Entries{entry({car("made_up_car"), car("hm_sed_001"), car("ts_cup_003")}),
                                               entry({coins(300)}), entry({car("ts_cup_003")})}});
    EXPECT_EQ(crates->GetRewardForCrate(CrateType::VIP).RewardName, "ts_cup_003");
    keys::carOwned("ts_cup_003") = true;
    EXPECT_EQ(crates->GetRewardForCrate(CrateType::VIP).RewardAmount, 300);
    // Two openings choose entry 2, whose only car is owned by now, so the step to the next entry
    // runs past the end.
    keyVipCrateOpenCount = 2;
    EXPECT_EQ(crates->GetRewardForCrate(CrateType::VIP).RewardName, "made_up_car"); // the wrap takes entry 0 as it is
    EXPECT_FALSE(CrateSystemManager::CanWeShowThisCar("made_up_car"));
}

TEST_F(CrateRules, ATableThatCannotBeReadGivesWayToTheShippedOne) {
    const std::string shipped = writeCrateRewardData(CrateSystemManager::GetRewardDataFromSO(CrateType::VIP));
    // The last text is good JSON with a value of the wrong kind, and is refused as a whole like
    // the other two.
    for (const char* remote : {"", "{", R"({"CrateRewardsCollection": [], "Type": true})"}) {
        VipCrateRewardDataJson = remote;
        crates->Initialise();
        EXPECT_EQ(writeCrateRewardData(crates->GetCrateRewardData(CrateType::VIP)), shipped) << remote;
    }
    // The two crates fall back separately. This short table is accepted for the free crate with
    // its 3 videos, while the VIP crate, whose remote text is still unreadable, keeps the shipped
    // 10.
    FreeCrateRewardDataJson = R"({"CrateRewardsCollection": [], "CrateUnlockCountByVideo": 3})";
    crates->Initialise();
    EXPECT_EQ(crates->FreeCrateUnlockByVideoCount(), 3);
    EXPECT_EQ(crates->VipCrateUnlockByVideoCount(), 10);
}

TEST_F(CrateRules, AnUnlockVideoIsTalliedAndTheDoubleVideoPaysOnceItHasClosed) {
    services.ads().setMode(platform::AdMode::Ready);
    ZivConsentShown = 2;
    ZivAdHelper::InitADNetwork();
    runSeconds(4);
    int unlocks = 0, doubles = 0;
    crates->FreeCrateNoAdsRemaining(2);
    crates->WatchVideoForFreeCrate([&] { ++unlocks; });
    // One second more than the video lasts, so that it has ended and closed before the counters
    // are looked at.
    runSeconds(platform::LocalAds::kRewardedSeconds + 1);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(VideoTally::load("CrateFree_AdFill").videos, 1);

    // The doubled coins are owed from the grant in place of the crate's own, until the close gives them.
    keyCrateRewardOwed = TextList{"coins", "250"};
    // The 500 is the whole doubled sum and replaces the 250 in the record; it is not added to it.
    // The callback here only counts and gives no coins, so the record is still there to be read
    // after the close.
    crates->WatchVideoForVIPCrateDoubleReward(500, [&] { ++doubles; });
    EXPECT_TRUE(ZivAdHelper::isWatchedRVToClaimDailyReward);
    runSeconds(platform::LocalAds::kRewardedSeconds + 1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(VideoTally::load("CrateVIPDouble_AdFill").videos, 1);
    EXPECT_EQ(keyCrateRewardOwed.get(), (TextList{"coins", "500"}));

    services.ads().setMode(platform::AdMode::CloseEarly);
    keyCrateRewardOwed = TextList{"coins", "250"};
    crates->WatchVideoForFreeCrateDoubleReward(500, [&] { ++doubles; });
    runSeconds(platform::LocalAds::kRewardedSeconds + 1);
    // Another video gives a callback left over from the one closed early its chance to run. Both
    // counters have to stay at 1.
    ZivAdHelper::ShowRewardedVideo("another");
    runSeconds(platform::LocalAds::kRewardedSeconds + 1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(keyCrateRewardOwed.get(), (TextList{"coins", "250"})) << "a video closed early owes nothing more";

    // Nothing is owed for a crate whose coins have been given already.
    services.ads().setMode(platform::AdMode::Ready);
    // With no record the callback still runs, but none may be written, or the next start would pay
    // the 500 a second time.
    keyCrateRewardOwed.erase();
    crates->WatchVideoForFreeCrateDoubleReward(500, [&] { ++doubles; });
    runSeconds(platform::LocalAds::kRewardedSeconds + 1);
    EXPECT_EQ(doubles, 2);
    EXPECT_FALSE(keyCrateRewardOwed.exists());
}

TEST_F(CrateRules, EventsReportTheirPartsInOrderAndTakeTheirTallies) {
    currentLevelNo = 0;
    // The tally holds the videos and then the interstitials. Both appear at the front of the
    // unlock event as count_rv=3 and count_interstitials_ads=0, while the attempt goes without
    // them.
    store::write<IntList>("CrateFree_AdFill", {3, 0}, Flush::Now);
    CrateEvents::unlock_item_EVENT(CrateType::FREE);
    CrateEvents::unlock_item_attempt_EVENT(CrateType::FREE);
    keyVipCrateUnlockByValueCount = 0;
    CrateEvents::unlock_item_attempt_EVENT(CrateType::VIP);
    CrateEvents::display_crate_congratulation_popup_EVENT("vip_crate", "shown", "");
    // The source is shared state: the two events after this line carry interim_screen, and those
    // before it keep chapter_select.
    CrateEvents::EventSource = "interim_screen";
    CrateEvents::display_crate_congratulation_popup_EVENT("free_crate", "tap", "claim");
    CrateEvents::unlock_item_EVENT_VIP_Car("ts_cup_003");
    const std::string count = std::to_string(crates->FreeCrateUnlockByVideoCount());
    const std::string prefix = "content_name=school_duty level=1 source=chapter_select item_category=reward "
                               "item_type=crate_reward item_name=";
    // Whole lines are compared, so a part that moves, vanishes or is renamed fails the test. With
    // currentLevelNo at 0 these events say level=1, except the one for the car, which says
    // level=0.
    EXPECT_THAT(events("unlock_item"),
                ElementsAre("unlock_item count_rv=3 count_interstitials_ads=0 " + prefix +
                                "free_crate type=freegift_resettimer_video action=video count_video=" + count,
                            "unlock_item content_name=school_duty level=0 source=interim_screen item_category=SEDAN "
                            "item_type=crate_reward_vip_car item_name=ts_cup_003 item_no=23"));
    EXPECT_THAT(
        events("unlock_item_attempt"),
        ElementsAre(
            "unlock_item_attempt " + prefix + "free_crate type=freegift_resettimer_video action=video count_video=0",
            "unlock_item_attempt " + prefix + "vip_crate type=rv_crate_vip_unlock action=video count_video=10"));
    EXPECT_THAT(events("display_crate_congratulation_popup"),
                ElementsAre("display_crate_congratulation_popup content_name=school_duty level=1 item_category=reward "
                            "item_type=crate_reward item_name=vip_crate source=chapter_select action=shown",
                            "display_crate_congratulation_popup content_name=school_duty level=1 item_category=reward "
                            "item_type=crate_reward item_name=free_crate source=interim_screen button_name=claim "
                            "action=tap"));
    // The unlock event uses up the tally, so the next unlock counts its videos from the start.
    EXPECT_FALSE(store::has("CrateFree_AdFill"));
}

TEST_F(CrateRules, ADoubleRewardReportsItsTallyAndTheRunningCountUnderOneName) {
    // Given 150, the VIP event reports count_coins=300, twice the amount, while the free one
    // reports the 150 as it is. In the free tally the one entry is an interstitial, and its action
    // reads rv_to_interstitials. The claim event has no tally.
    store::write<IntList>("CrateVIPDouble_AdFill", {1, 0}, Flush::Now);
    CrateEvents::unlock_item_VIPCrateDoubleReward_EVENT(150);
    store::write<IntList>("CrateFreeDouble_AdFill", {0, 1}, Flush::Now);
    CrateEvents::unlock_item_FreeCrateDoubleReward_EVENT(150);
    CrateEvents::unlock_item_Claim_EVENT(CrateType::VIP, 600);
    const std::string common = "content_name=school_duty level=1 source=chapter_select item_category=reward "
                               "item_type=crate_reward ";
    EXPECT_THAT(
        events("unlock_item"),
        ElementsAre("unlock_item count_rv=1 count_interstitials_ads=0 " + common +
                        "item_name=vip_crate type=rv_double_vipgift count_video=1 count_coins=300 count_rv=1 "
                        "action=video",
                    "unlock_item count_rv=0 count_interstitials_ads=1 " + common +
                        "item_name=free_gift type=freegift_rewards_video action=rv_to_interstitials "
                        "count_video=1 count_interstitials_ads=1 count_coins=150",
                    "unlock_item " + common + "item_name=vip_crate action=claim currency_type=coin count_coins=600"));
    EXPECT_FALSE(store::has("CrateVIPDouble_AdFill"));
}

} // namespace
} // namespace kb
