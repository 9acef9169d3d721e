/*
 * Checks the rules of the stunt levels: stars and coins for a result, the stars gathered towards
 * the grand reward, the draw and start of levels, and the shipped data behind them. Starting a
 * level writes its kind, reward and item counts into shared state, and the total is worked out
 * from that state, so the tests set or load it before they ask for a result. Progress is kept in
 * the store under plain keys, which several tests write directly to bring in values the game would
 * not save itself. The last tests read the data files and compare them with the records and with
 * the names the code relies on.
 */
#include "engine/core/assets.hpp"
#include "engine/core/json.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_tuning.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/stunt/christmas_data.hpp"
#include "game/events/stunt/stunt_data.hpp"
#include "game/events/stunt/stunt_event.hpp"
#include "game/events/stunt/stunt_flow.hpp"
#include "game/events/stunt/stunt_state.hpp"
#include "game/rewards/vehicle/vehicle_rewards.hpp"
#include "scenes/rewards/rewards.hpp"
#include "support/game_data_test.hpp"

#include <fmt/format.h>

#include <map>
#include <set>

namespace kb {
namespace {

using namespace ZivGameConstants;
using Stunts = GameDataTest;
using Result = StuntSpecialEventResult;

// The collection shared by the whole process. Reading it is harmless, but drawing from it would
// carry over into other tests.
const StuntSpecialEventlDataCollection& shipped() { return StuntSpecialEventlDataCollection::shipped(); }

// The first star takes 0.3 of the items and the second 0.6, rounded to whole items, while the
// third takes all of them. For 15 items that is 4.5, so 5, then 9, then 15, which is why 14 still
// has two stars. Coins go by items and not by stars: 9 items pay 180.
TEST(StuntResult, StarsFollowTheShareCollectedAndEachItemPaysTwenty) {
    struct Case {
        int collected, max, stars;
    };
    // The first entry names its type so that the list's element type can be deduced; the entries
    // after it can then be bare braces.
    for (const Case& run : {Case{0, 10, 0},
                            {2, 10, 0},
                            {3, 10, 1},
                            {5, 10, 1},
                            {6, 10, 2},
                            {9, 10, 2},
                            {10, 10, 3},
                            // 4.5 rounds away from zero: five for the first star; 9 for the second.
                            {4, 15, 0},
                            {5, 15, 1},
                            {8, 15, 1},
                            {9, 15, 2},
                            {14, 15, 2},
                            // A level without items is won whole.
                            {0, 0, 3}}) {
        const int stars = Result::GetStarsEarned(static_cast<float>(run.collected), static_cast<float>(run.max));
        EXPECT_EQ(stars, run.stars) << run.collected << " of " << run.max;
        EXPECT_EQ(Result::GetCoinsEarned(stars, run.collected), 20 * run.collected) << run.collected;
    }
    // The star is counted from 0 here. For the last star the answer is 0 and not 15, so it must
    // not be read as the number of items that star needs.
    EXPECT_EQ(Result::GetStarsRequiedForStar(0, 15), 5);
    EXPECT_EQ(Result::GetStarsRequiedForStar(1, 15), 9);
    EXPECT_EQ(Result::GetStarsRequiedForStar(2, 15), 0);
}

// The total is the reward times collected over max, rounded: 500 * 1 / 30 is 16.67, so 17. A
// result of nine or less is replaced by the token coins, so 5 * 1 / 2 becomes 25.
TEST(StuntResult, TheTotalIsTheKindsRewardByTheShareWithTheTokenCoinsAtNineOrLess) {
    struct Case {
        int reward, max, collected, total;
    };
    stuntState().RewardCoinsIfNothingCollected = 25;
    for (const Case& run : {Case{500, 30, 1, 17},
                            {500, 10, 10, 500},
                            {500, 10, 5, 250},
                            // 2.5 rounds to even, which is under ten.
                            {5, 2, 1, 25},
                            {500, 10, 0, 25},
                            // No items: the token coins rather than a share of nothing.
                            {500, 0, 0, 25}}) {
        // The reward and the counts reach the calculation through shared state and not as
        // arguments, so all three have to be set again for each case.
        stuntState().StuntSpecialEventCurrentReward = run.reward;
        specialEventState().MaximumCollectible = run.max;
        specialEventState().TotalCollectibleCollected = run.collected;
        EXPECT_EQ(Result::CalculateTotalReward(3), run.total) << run.reward << ", " << run.collected << "/" << run.max;
        // The total is returned and also left in the shared state, and the two must agree.
        EXPECT_EQ(specialEventState().OpenWorldEventsCoinEarned, run.total);
    }
}

TEST_F(Stunts, AKindsTunedRewardBelowNoughtKeepsItsDefaultAndNoughtPaysTheTokenCoins) {
    for (const Saved<int>* reward : {&BurgersMaxPoints, &CookiesMaxPoints, &ChristmasSpecialEventMaxPoints}) {
        // Written through the store under the setting's own key, which puts the raw value where
        // get() has to judge it.
        store::write<int>(reward->key(), -1, Flush::Now);
        EXPECT_EQ(reward->get(), 500) << reward->key();
        store::write<int>(reward->key(), 0, Flush::Now);
        EXPECT_EQ(reward->get(), 0) << reward->key();
    }
    // Kind 1 takes its reward from the burgers' setting, which the loop has left at 0.
    ASSERT_TRUE(StuntSpecialEventLoader::LoadEvent(1, 1, "test"));
    EXPECT_EQ(stuntState().StuntSpecialEventCurrentReward, 0);
    stuntState().RewardCoinsIfNothingCollected = 25;
    // Even with everything collected, a reward of 0 gives a total of 0. That falls under the limit
    // of nine, so the token coins are paid.
    specialEventState().TotalCollectibleCollected = specialEventState().MaximumCollectible;
    EXPECT_EQ(Result::CalculateTotalReward(3), 25);
}

TEST_F(Stunts, TheStarsStartAtThreeCountEveryWinAndStopOnceTheBusIsHandedOut) {
    EXPECT_EQ(StuntStars::GetCollectedStars(), 3);
    EXPECT_EQ(StuntStars::GetMaxStars(), 150);
    StuntStars::AddStarsToEvent(3);
    StuntStars::AddStarsToEvent(2);
    // The three starting stars count as collected: 3 + 3 + 2 = 8, and that sum is what is saved.
    EXPECT_EQ(StuntStars::GetCollectedStars(), 8);
    EXPECT_EQ(store::read<int>("stuntcollectedstars", 0), 8);
    EXPECT_EQ(store::read<int>("stuntEventID", 0), 1);

    // Never more than the goal.
    StuntLevelMaxStars = 6;
    // The goal limits what is read, not what is saved. The store keeps 8, as the check after the
    // popup shows.
    EXPECT_EQ(StuntStars::GetCollectedStars(), 6);
    // A goal below one is refused, and the shipped one stands.
    store::write<int>("StuntLevelMaxStars", 0, Flush::Now);
    EXPECT_EQ(StuntStars::GetMaxStars(), 150);

    // From here on new stars are dropped. Without this stop the saved count would be 11.
    StuntStars::RewardPopupShown();
    StuntStars::AddStarsToEvent(3);
    EXPECT_EQ(store::read<int>("stuntcollectedstars", 0), 8);

    // Stars saved below nought read nought.
    store::write<int>("stuntcollectedstars", -4, Flush::Now);
    EXPECT_EQ(StuntStars::GetCollectedStars(), 0);
}

TEST_F(Stunts, ANewGenerationOfTheProgressionStartsAgainAtItsDefaultStars) {
    // Forty stars and a shown popup are saved under event 0, while the shipped progression has
    // another id. They belong to an earlier generation and must not count.
    store::write<int>("stuntcollectedstars", 40, Flush::Now);
    store::write<int>("stuntEventID", 0, Flush::Now);
    store::write<int>("rewardPopupShown", 1, Flush::Now);
    const StuntEventData& progression = shipped().stuntEventData;
    // The old values are already ignored on reading, before LoadProgression has written anything.
    EXPECT_EQ(progression.GetCollectedStars(), 3);
    EXPECT_FALSE(progression.isRewardPopupShown());
    progression.LoadProgression();
    // The fallback given here is 1, so a missing key would fail the check. It passes only if the
    // reset has really written 0.
    EXPECT_EQ(store::read<int>("rewardPopupShown", 1), 0);
    // Adds to the fresh start, 3 + 2 = 5, and not to the forty of the earlier generation.
    progression.AddCurrentStars(2);
    EXPECT_EQ(progression.GetCollectedStars(), 5);
}

TEST_F(Stunts, TheGrandRewardIsTheBarsRewardOfTheFunLevelsAndHandingItOutUnlocksTheBus) {
    // The rewards are registered before the config is asked for; the check on the config below
    // stops the test if it is not there.
    scenes::registerRewards();
    const auto config = SpecialEventVehicleRewardConfig::Instance();
    ASSERT_TRUE(config);
    const SpecialEventRewardCriteria stunt{.gameMode = GameMode::FREE_DRIVE, .specialEventType = "stunt"};
    SpecialEventVehicleReward reward = config->GetAvailableReward(stunt);
    EXPECT_EQ(reward.vehicleName, "hm_bus_005");
    EXPECT_TRUE(config->IsReward("hm_bus_005"));
    EXPECT_TRUE(IsWinCar("hm_bus_005"));
    // With the goal lowered to 6, the three starting stars and the three added ones reach it
    // exactly, so progress is 6 / 6.
    StuntLevelMaxStars = 6;
    StuntStars::AddStarsToEvent(3);
    EXPECT_EQ(reward.StarsAcquired(), 6);
    EXPECT_EQ(reward.StarsRequired(), 6);
    EXPECT_FLOAT_EQ(reward.RewardProgress(), 1);
    // Reaching the goal does not hand out the bus by itself. Only GiveReward unlocks it and sets
    // the mark after which no more stars are added.
    EXPECT_FALSE(reward.IsRewarded());
    reward.GiveReward();
    EXPECT_TRUE(isCarUnlocked("hm_bus_005"));
    EXPECT_EQ(store::read<int>("rewardPopupShown", 0), 1);
    EXPECT_TRUE(reward.IsRewarded());
    // Another play's reward is not the fun levels'.
    EXPECT_NE(config->GetAvailableReward(SpecialEventRewardCriteria::Default).vehicleName, "hm_bus_005");
}

TEST_F(Stunts, EachLevelOfAKindIsDrawnOnceBeforeAnyRepeats) {
    // A copy of its own: the shipped collection keeps what is left to draw for the whole process.
    const auto collection =
        StuntSpecialEventlDataCollection::read(Assets::json(StuntSpecialEventlDataCollection::kAssetName));
    // Points into the collection above, which therefore has to live until the end of the test.
    const StuntSpecialEventData* burgers = collection.GetData(1);
    ASSERT_TRUE(burgers);
    const int levels = burgers->noOfLevelsInThisLevelType;
    ASSERT_GE(levels, 3);
    // More than one round is needed to see that the draw fills up again after the last level. A
    // repeat within a round makes the set smaller: drawing 2, 2, 1 leaves two entries instead of
    // three.
    for (int round = 0; round < 3; ++round) {
        std::set<int> drawn;
        for (int draw = 0; draw < levels; ++draw) drawn.insert(burgers->GetSpecialEventIndex(0, true)->levelNo);
        EXPECT_EQ(std::ssize(drawn), levels) << "round " << round;
    }
    // Without the random draw, the first argument picks the level by its number. A number that no
    // level has gives null, so callers have to check.
    EXPECT_EQ(burgers->GetSpecialEventIndex(2, false)->levelNo, 2);
    EXPECT_EQ(burgers->GetSpecialEventIndex(9, false), nullptr);
}

TEST_F(Stunts, EveryIdStartsItsOwnKindWithItsOwnRewardAndNameWhateverTheTypesNumber) {
    // Distinct tuned rewards show which setting each start took.
    const std::map<std::string, const Saved<int>*> settings{
        {"BUN", &BurgersMaxPoints},      {"BALLOON", &FriedChickenEventMaxPoints},
        {"MEDALS", &MedalMaxPoints},     {"POPCORN", &IceCreamMaxPoints},
        {"SANDWITCH", &TacosMaxPoints},  {"HOTDOG", &HotDogMaxPoints},
        {"PARTY", &FriesMaxPoints},      {"SPORTS", &DonutsMaxPoints},
        {"PIZZA", &PizzaSliceMaxPoints}, {"RAMP", &CookiesMaxPoints}};
    int tuned = 300;
    // The map is walked in the order of its keys, so BALLOON gets 300, BUN 301 and HOTDOG 302.
    // Starting kind 1 must then show 301, and any other number tells which setting was taken by
    // mistake.
    for (const auto& [type, setting] : settings) *setting = tuned++;
    // The place in this table is the id less one. It has its own order, unlike the sorted map
    // above.
    constexpr const char* kByIntroOrder[] = {"BUN",    "BALLOON", "MEDALS", "POPCORN", "SANDWITCH",
                                             "HOTDOG", "PARTY",   "SPORTS", "PIZZA",   "RAMP"};
    for (int id = 1; id <= 10; ++id) {
        const std::string type = kByIntroOrder[id - 1];
        ASSERT_TRUE(StuntSpecialEventLoader::LoadEvent(id, 1, "test")) << id;
        EXPECT_EQ(specialEventState().SpecialEventType, type) << id;
        EXPECT_EQ(stuntState().StuntSpecialEventCurrentReward, settings.at(type)->get()) << id;
        EXPECT_EQ(specialEventState().CurrentSpecialEventId, id);
        EXPECT_EQ(specialEventState().sPECIAL_EVENT_SUB_TYPE, SPECIAL_EVENT_SUB_TYPE::STUNT);
        // The counter is kept per event name, so a value of 1 for every id also shows that no two
        // kinds share a name.
        EXPECT_EQ(store::read<int>(specialEventState().SpecialEventName + "Counter", 0), 1) << id;
    }
    // There are ten kinds, so id 11 is refused, and so is a level number that the kind does not
    // have. Both report it by returning false.
    EXPECT_FALSE(StuntSpecialEventLoader::LoadEvent(11, 1, "test"));
    EXPECT_FALSE(StuntSpecialEventLoader::LoadEvent(1, 7, "test"));
}

TEST_F(Stunts, NextFromTheListKeepsTheKindToItsLastLevelAndFromAMarkerChangesIt) {
    struct Case {
        const char* from;
        int kind, level;
        std::set<std::string> next;
    };
    const std::set<std::string> allButBun{"BALLOON", "MEDALS", "POPCORN", "SANDWITCH", "HOTDOG",
                                          "PARTY",   "SPORTS", "PIZZA",   "RAMP"};
    // Level 3 is the last of a kind, so the list moves on to the next kind, and after kind 10 it
    // wraps round to the first. From a marker any kind will do except the one just played.
    for (const Case& run : {Case{"Popup", 1, 1, {"BUN"}},
                            {"Popup", 1, 3, {"BALLOON"}},
                            {"Popup", 10, 3, {"BUN"}},
                            {"Marker", 1, 1, allButBun}}) {
        // The marker's next kind can differ from one try to the next, so a single try could miss a
        // repeat of the same kind.
        for (int again = 0; again < 8; ++again) {
            // Loaded anew on every try, because asking for the next event changes the kind and
            // level that the following try would start from.
            ASSERT_TRUE(StuntSpecialEventLoader::LoadEvent(run.kind, run.level, "test"));
            specialEventState().SpecialEventSourceForRandomLoading = run.from;
            ASSERT_TRUE(FunLevels::LoadNextSpecialEvent());
            EXPECT_TRUE(run.next.contains(specialEventState().SpecialEventType))
                << run.from << " after " << run.kind << "/" << run.level << ": "
                << specialEventState().SpecialEventType;
        }
    }
}

TEST_F(Stunts, AnAcceptedLevelOpensWithItsShotWhateverReplayAnotherEventLeftAsked) {
    // Bus parking's restart from the pause screen asks for a replay that only a fun level reads.
    specialEventState().IsReplayingTheSpEventGame = true;
    // Opening a level's intro clears the request left over from the other event. PlayAgain,
    // further down, is the way to ask for a replay on purpose, and it must still set the flag.
    ASSERT_TRUE(FunLevels::DisplayStuntSpecialEventIntroPopupDetails("BUN", "test"));
    EXPECT_FALSE(specialEventState().IsReplayingTheSpEventGame);
    ASSERT_TRUE(FunLevels::PlayAgain("test"));
    EXPECT_TRUE(specialEventState().IsReplayingTheSpEventGame);
}

TEST(StuntData, EveryLevelHoldsAsManyItemsAsItsRecordAndItsNameHoldsItsKind) {
    // Most level names use other words than the kind's own name, BALLOON going with "Chicken" for
    // instance, so the pairs have to be written out.
    const std::map<StuntLevelType, std::string> fragments{
        {StuntLevelType::BUN, "Burgers"},       {StuntLevelType::BALLOON, "Chicken"}, {StuntLevelType::MEDALS, "Medal"},
        {StuntLevelType::POPCORN, "Ice_cream"}, {StuntLevelType::SANDWITCH, "Tacos"}, {StuntLevelType::HOTDOG, "Hot"},
        {StuntLevelType::PARTY, "French"},      {StuntLevelType::SPORTS, "Donut"},    {StuntLevelType::PIZZA, "Pizza"},
        {StuntLevelType::RAMP, "Cookies"}};
    ASSERT_EQ(shipped().LevelsData().size(), 10);
    for (const StuntSpecialEventData& kind : shipped().LevelsData()) {
        EXPECT_EQ(kind.noOfLevelsInThisLevelType, 3) << nameOf(kind.levelType);
        for (const auto& level : kind.specialStundEventLevelDatas) {
            const Json scene = Assets::json(fmt::format("events/stunt/{}.json", level.levelToLoad));
            // The third star needs every item, so a record above the number of items in the scene
            // would put it out of reach.
            EXPECT_EQ(std::ssize(scene["event"]["items"].items()), level.maximumPointsToEarn) << level.levelToLoad;
            EXPECT_EQ(scene["event"]["item"].asText(), nameOf(kind.levelType)) << level.levelToLoad;
            EXPECT_NE(level.specialEventLevelName.find(fragments.at(kind.levelType)), std::string::npos)
                << level.specialEventLevelName;
            // The level end names the kind by the first fragment that the name holds.
            EXPECT_EQ(FunLevels::levelDescriptionKey(level.specialEventLevelName),
                      fmt::format("FunLevels.Kind.{}", nameOf(kind.levelType)))
                << level.specialEventLevelName;
        }
    }
    // A name without any of the fragments gives an empty key and not some other kind's
    // description.
    EXPECT_EQ(FunLevels::levelDescriptionKey("Bus_Parking_Level_1"), "");
    const StuntEventReward* grand = shipped().stuntEventData.GetGrandReward();
    ASSERT_TRUE(grand);
    EXPECT_EQ(grand->GetGrandRewardCarName(), "hm_bus_005");
}

TEST(StuntData, TheGrandRewardIsTheLastVehicleNamedAndAWrongDocumentNamesItsField) {
    // Builds a whole document from its two varying parts. The doubled braces are how the format
    // string writes a single brace of the JSON.
    const auto read = [](std::string_view rewards, std::string_view kinds) {
        return StuntSpecialEventlDataCollection::read(Json::parse(
            fmt::format(R"({{"stuntEventData": {{"eventID": 1, "rewards": {}}}, "_levelsData": {}}})", rewards, kinds),
            "StundSpecialEventData.json"));
    };
    // Gives the error's message, or an empty string when reading succeeds. The HasSubstr checks
    // then fail on the empty string, so a document accepted by mistake is noticed.
    const auto failureOf = [&](std::string_view rewards, std::string_view kinds) {
        try {
            read(rewards, kinds);
        } catch (const std::exception& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    // A kind that reads without error, so that in the cases using it the rewards alone decide the
    // outcome.
    constexpr auto kKind = R"([{"eventId": 1, "levelType": "BUN", "collectibleName": "B", "collectibleSound": "S",
        "picture": "P", "levelendUpsellLocalisationKey": "U", "levelNameLocalisarionKey": "N",
        "introTextLocalisationKey": "I", "levels": [{"levelNo": 1, "specialEventLevelName": "Burgers_1",
        "maximumPointsToEarn": 8, "mapConfig": "City1", "levelToLoad": "L", "carNameToLoad": "hm_spt_006"}]}])";
    // Two vehicles stand in the crate with coins between them. The later one is taken, so the name
    // is "b" and not "a".
    const StuntSpecialEventlDataCollection two = read(R"([{"crateType": "GRAND", "rewards": [
        {"comboRewardType": "VEHICLE", "carToReward": "a"}, {"comboRewardType": "COINS"},
        {"comboRewardType": "VEHICLE", "carToReward": "b"}]}])",
                                                      kKind);
    EXPECT_EQ(two.stuntEventData.GetGrandRewardCarName(), "b");
    // A grand crate without any vehicle is accepted, and the name falls back to the default bus.
    EXPECT_EQ(read(R"([{"crateType": "GRAND", "rewards": []}])", kKind).stuntEventData.GetGrandRewardCarName(),
              "hm_bus_005");
    // Here the grand crate itself is missing, which is an error, unlike the empty one above. In
    // the case after it the rewards are acceptable, so the failure comes from the kind's type.
    EXPECT_THAT(failureOf(R"([{"crateType": "GOLD", "rewards": []}])", kKind), ::testing::HasSubstr("rewards"));
    EXPECT_THAT(failureOf(R"([{"crateType": "GRAND", "rewards": []}])",
                          R"([{"eventId": 1, "levelType": "NONE", "levels": []}])"),
                ::testing::HasSubstr("levelType"));
}

} // namespace
} // namespace kb
