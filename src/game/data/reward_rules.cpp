/*
 * Works out the random coin bonus and the daily rewards, where a saved calendar replaces the
 * built-in one as a whole.
 */
#include "game/data/reward_rules.hpp"

#include "engine/core/random.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/tables.hpp"

namespace kb::ZivGameConstants {
namespace {

std::string rewardOfDay(int day, const char* savedKey, const TextList& builtIn) {
    const TextList saved = Saved<TextList>{savedKey};
    const TextList& calendar = saved.empty() ? builtIn : saved;
    return day >= 0 && day < std::ssize(calendar) ? calendar[day] : "";
}

} // namespace

int GetDoubleCoinAmount(int coinsWon) { return coinsWon + rng().pick(DoubleCoinsIncrement); }

bool DailyRewardAvailable() {
    const int day = Saved<int>{"currentDay"};
    if (day < 0 || day >= std::ssize(dailyRewards)) return false;
    const BoolList collected = DayDailyRewardCollected;
    // The list of collected marks can be shorter than the calendar: with 3 marks saved, day 3 has
    // none yet and counts as still to be collected.
    return day >= std::ssize(collected) || !collected[day];
}

std::string GetDailyReward(int day) { return rewardOfDay(day, "DailyRewards", dailyRewards); }

std::string GetDailyRewardAlternate(int day) {
    return rewardOfDay(day, "DailyRewardsAlternate", dailyRewards_alternate);
}

} // namespace kb::ZivGameConstants
