#pragma once

#include "game/data/saved.hpp"

namespace kb::ZivGameConstants {

/// `coinsWon` plus one entry of `DoubleCoinsIncrement`, drawn at random.
int GetDoubleCoinAmount(int coinsWon);

/// Whether today's entry of the daily-reward calendar is still to be collected.
bool DailyRewardAvailable();
/// "kind:amount" for a day counted from 0; empty outside the calendar.
std::string GetDailyReward(int day);
std::string GetDailyRewardAlternate(int day);

} // namespace kb::ZivGameConstants
