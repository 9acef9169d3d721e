/*
 * Pays rewards in two steps: the balances and the earned counters change at once without touching
 * the HUD, and the balance updates are raised only when the coins have landed. payAndFlyIn runs
 * both steps in that order, while payCoinsOwed uses the first alone for debts left by an earlier
 * run.
 */
#include "game/rewards/coin_payout.hpp"

#include "engine/core/log.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/shell/rewards/item_collector.hpp"

#include <algorithm>

namespace kb {

void payCoins(int coins) {
    ScoreManager::UpdateCoinBalanceWithoutHUDChange(coins);
    ZivGameConstants::CoinsEarned += coins;
}

void payBlueprints(int blueprints) {
    ScoreManager::UpdateRBPBalanceWithoutHudChange(blueprints);
    ZivGameConstants::RBPEarned = ZivGameConstants::RBPEarned + blueprints;
}

void payCoinsOwed() {
    // Held until the function returns, so it spans the hold that each payIfOwed opens for its own
    // debt.
    const store::Together paidOff;
    for (const OwedCoins* owed :
         {&levelCoinsOwed, &levelUpBonusOwed, &giftDoubleOwed, &wheelCoinsOwed, &garageGiftOwed, &milestoneCoinsOwed})
        owed->payIfOwed();
    milestoneBlueprintsOwed.payIfOwed();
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
    // The balances are still announced and the caller's screen still goes on when there is nothing
    // to fly.
    if (!payout.collector || !payout.from || !payout.to) {
        Log::warn("Coins were paid with nothing to fly them in");
        return landed();
    }
    payout.collector->Collect(*payout.from, *payout.to, std::move(landed));
}

} // namespace kb
