#include "game/rewards/coin_payout.hpp"

#include "engine/core/log.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/shell/rewards/item_collector.hpp"

#include <algorithm>

namespace kb {

namespace {
constexpr Saved<int> kLevelCoinsOwed{"levelCoinsOwed", 0};
} // namespace

void payCoins(int coins) {
    ScoreManager::UpdateCoinBalanceWithoutHUDChange(coins);
    ZivGameConstants::CoinsEarned += coins;
}

void payBlueprints(int blueprints) {
    ScoreManager::UpdateRBPBalanceWithoutHudChange(blueprints);
    ZivGameConstants::RBPEarned = ZivGameConstants::RBPEarned + blueprints;
}

void oweLevelCoins(int coins) {
    if (coins >= 1)
        kLevelCoinsOwed = coins;
    else
        kLevelCoinsOwed.erase();
}

void payLevelCoins(int coins) {
    const store::Together paidOff;
    payCoins(coins);
    kLevelCoinsOwed.erase();
}

void payLevelCoinsOwed() {
    if (!kLevelCoinsOwed.exists()) return;
    payLevelCoins(std::max(kLevelCoinsOwed.get(), 0));
}

void payAndFlyIn(CoinPayout payout) {
    payCoins(payout.coins);
    flyIn(std::move(payout));
}

void flyIn(CoinPayout payout) {
    auto landed = [then = std::move(payout.landed)] {
        ScoreManager::OnCoinBalanceUpdate.raise();
        ScoreManager::OnRbpBalanceUpdate.raise();
        if (then) then();
    };
    if (!payout.collector || !payout.from || !payout.to) {
        Log::warn("Coins were paid with nothing to fly them in");
        return landed();
    }
    payout.collector->Collect(*payout.from, *payout.to, std::move(landed));
}

} // namespace kb
