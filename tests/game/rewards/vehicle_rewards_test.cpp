/*
 * Checks the rule that turns school stars into a prize vehicle, from matching a situation against
 * reward criteria to reading the reward table and saving the star count. Tests that share the
 * fixture go through the config singleton, and their reports of stars reach the saved count
 * through the links functions. The count lives in the save under a key built from the vehicle's
 * name, so tests can read or overwrite it behind the reward's back. The table parser is tested
 * apart from these, on JSON text written in place.
 */
#include "engine/core/json.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/links.hpp"
#include "game/data/saved_keys.hpp"
#include "game/rewards/vehicle/vehicle_rewards.hpp"
#include "scenes/rewards/rewards.hpp"
#include "support/game_data_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using Criteria = SpecialEventRewardCriteria;

// The constructor registers the reward scenes before it fetches the config, so tests start with
// both in place.
class VehicleRewards : public GameDataTest {
protected:
    VehicleRewards() {
        scenes::registerRewards();
        config = SpecialEventVehicleRewardConfig::Instance();
    }
    // Asks the config again on each call and returns by value, so a caller sees a target that was
    // changed since its last call.
    SpecialEventVehicleReward school() const { return config->GetAvailableReward(Criteria::Default); }
    std::string acquiredKey() const { return school().vehicleName + "_STARS_ACQUIRED"; }

    std::shared_ptr<SpecialEventVehicleRewardConfig> config;
};

// Equality here is no plain comparison of members: a Field criteria does not even equal itself.
// School ignores the event, while free drive needs the same non-empty event on both sides.
TEST(RewardCriteria, MatchByEventInFreeDriveAndByChapterInSchoolOnly) {
    const struct {
        Criteria a, b;
        bool equal;
    } cases[] = {
        {{GameMode::Field, ""}, {GameMode::Field, ""}, false},
        {{GameMode::School, "stunt"}, Criteria::Default, true},
        {{GameMode::FREE_DRIVE, "stunt"}, {GameMode::FREE_DRIVE, "stunt"}, true},
        {{GameMode::FREE_DRIVE, "stunt"}, {GameMode::FREE_DRIVE, "bus_parking"}, false},
        // A kind that nothing numbers is told from free drive with no event.
        {{GameMode::FREE_DRIVE, "parade"}, {GameMode::FREE_DRIVE, ""}, false},
        {{GameMode::FREE_DRIVE, ""}, Criteria::Default, false},
    };
    for (const auto& [a, b, equal] : cases) EXPECT_EQ(a == b, equal) << nameOf(a.gameMode) << " " << nameOf(b.gameMode);
}

// With 60 stars required and 3 given at the start, the lessons must offer at least 57, or the
// prize could not be reached.
TEST_F(VehicleRewards, TheShippedTableOffersACatalogueBusForSchoolStarsThatTheLessonsCanGive) {
    ASSERT_TRUE(config);
    const SpecialEventVehicleReward reward = school();
    ASSERT_FALSE(reward.vehicleName.empty());
    startData();
    EXPECT_EQ(CarDynamicData::find(reward.vehicleName)._CarName, reward.vehicleName);
    EXPECT_EQ(reward.starsRequired, 60);
    EXPECT_LE(reward.starsRequired, 3 + schoolStarsOnOffer());
    EXPECT_TRUE(ZivGameConstants::IsWinCar(reward.vehicleName));
    EXPECT_FALSE(config->IsRewardAvailable({GameMode::Field, ""}));
}

TEST_F(VehicleRewards, ASaveWithoutTheCountStartsAtThreePlusTheSchoolBestsAndShowsItsTrueShare) {
    keys::levelStars(GameMode::School, 1) = 3;
    keys::levelStars(GameMode::School, 2) = 2;
    keys::levelStars(GameMode::Field, 1) = 3;
    SpecialEventVehicleReward reward = school();
    reward.SetStarsRequired(10);
    // With nothing saved the count is 3 + 3 + 2 = 8; the three Field stars are left out.
    EXPECT_EQ(reward.StarsAcquired(), 8);
    EXPECT_EQ(percentageOf(reward.RewardProgress()), 80);
    // The bar keeps a minimum fill of 0.1 and spreads progress over the rest: 0.1 + 0.8 * 0.9 =
    // 0.82.
    EXPECT_FLOAT_EQ(MappedFillValue(reward.RewardProgress(), 0.1f), 0.82f);

    // A saved count replaces the computed start, and a negative one reads as 0.
    SavedAt<int>{acquiredKey()} = -4;
    EXPECT_EQ(reward.StarsAcquired(), 0);
    SavedAt<int>{acquiredKey()} = 10;
    EXPECT_EQ(percentageOf(reward.RewardProgress()), 100);

    ZivGameConstants::UnlockCar(reward.vehicleName);
    EXPECT_EQ(reward.StarsAcquired(), reward.starsRequired);
    EXPECT_EQ(reward.RewardProgress(), 1);
}

TEST_F(VehicleRewards, OnlyASchoolLessonsGainCountsAndOnlyUntilTheCarIsOwned) {
    links::lessonStarsRaised(GameMode::School, 3);
    // The first gain has to add to the computed start, 3 + 3 = 6, and not to zero. The default of
    // -1 tells a missing key from a saved 0.
    EXPECT_EQ(store::read<int>(acquiredKey(), -1), 6);
    links::lessonStarsRaised(GameMode::School, 0);
    links::lessonStarsRaised(GameMode::Field, 3);
    EXPECT_EQ(school().StarsAcquired(), 6);
    links::lessonStarsRaised(GameMode::School, 2);
    EXPECT_EQ(school().StarsAcquired(), 8);

    ZivGameConstants::UnlockCar(school().vehicleName);
    links::lessonStarsRaised(GameMode::School, 3);
    // Read from the store, because an owned car reports its full target whatever was saved.
    EXPECT_EQ(store::read<int>(acquiredKey(), -1), 8);
}

TEST_F(VehicleRewards, AStarTargetOutsideWhatTheLessonsGiveIsTheShippedOne) {
    const int shipped = school().starsRequired;
    const struct {
        // The accepted range runs from 1 to 3 + schoolStarsOnOffer(), both ends included.
        int target, kept;
    } cases[] = {{9, 9},
                 {0, shipped},
                 {-3, shipped},
                 {3 + schoolStarsOnOffer(), 3 + schoolStarsOnOffer()},
                 {4 + schoolStarsOnOffer(), shipped}};
    for (const auto& [target, kept] : cases) {
        // Setting 9 first shows that a refused target brings back the shipped one and does not
        // leave the previous value standing.
        links::setRewardVehicleStars(9);
        links::setRewardVehicleStars(target);
        EXPECT_EQ(school().StarsRequired(), kept) << target;
    }
}

TEST(VehicleRewardTable, RefusesEntriesThatCouldNotBeWon) {
    // One thing is wrong in each text: no rewards, no vehicle name, zero stars, no criteria, an
    // unknown mode, free drive without an event, and a misspelt key that must not pass unnoticed.
    const char* refused[] = {
        R"({"rewards": []})",
        R"({"rewards": [{"vehicle": "", "stars": 9, "criteria": [{"mode": "School"}]}]})",
        R"({"rewards": [{"vehicle": "vk_bus_008", "stars": 0, "criteria": [{"mode": "School"}]}]})",
        R"({"rewards": [{"vehicle": "vk_bus_008", "stars": 9, "criteria": []}]})",
        R"({"rewards": [{"vehicle": "vk_bus_008", "stars": 9, "criteria": [{"mode": "Shool"}]}]})",
        R"({"rewards": [{"vehicle": "vk_bus_008", "stars": 9, "criteria": [{"mode": "FREE_DRIVE"}]}]})",
        R"({"rewards": [{"vehicle": "vk_bus_008", "star": 9, "criteria": [{"mode": "School"}]}]})",
    };
    for (const char* text : refused)
        EXPECT_THROW(SpecialEventVehicleRewardConfig::read(Json::parse(text, "rewards.json")), DocumentError) << text;
    const auto two = SpecialEventVehicleRewardConfig::read(Json::parse(
        R"({"rewards": [{"vehicle": "a", "stars": 9, "criteria": [{"mode": "FREE_DRIVE", "event": "stunt"}]},
                        {"vehicle": "b", "stars": 9, "criteria": [{"mode": "School"}]}]})",
        "rewards.json"));
    EXPECT_TRUE(two.IsReward("b"));
    // The first entry names the event asked for, but its mode is free drive; the School entry
    // names no event and so matches any.
    EXPECT_EQ(two.GetAvailableReward({GameMode::School, "stunt"}).vehicleName, "b");
}

} // namespace
} // namespace kb
