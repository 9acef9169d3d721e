#pragma once

#include <functional>

namespace kb {

class ItemCollector;
class Object;

/// How a reward screen pays coins: at once and quietly, then the coins fly from the prize to the counter, which
/// counts up as they land; then the balances are announced and the screen goes on.
struct CoinPayout {
    int coins = 0;
    ItemCollector* collector = nullptr;
    const Object* from = nullptr;
    const Object* to = nullptr;
    /// Runs once the coins have landed; at once without a collector or a way to fly.
    std::function<void()> landed;
};

/// Pays at once and quietly, as the first step of `payAndFlyIn` does.
void payCoins(int coins);
/// Rare blueprints likewise: at once and quietly, and counted among those earned.
void payBlueprints(int blueprints);
void payAndFlyIn(CoinPayout payout);

/// A results screen's coins are owed from the moment it shows them: its claim pays them, plain or multiplied, and a
/// game that ends before the claim pays them at its next start. One screen's at a time.
void oweLevelCoins(int coins);
/// The claim: `coins`, and what was owed settled, in one save.
void payLevelCoins(int coins);
/// At start, what a game that ended on its results still owed, once.
void payLevelCoinsOwed();
/// The second step alone, for coins that have been paid already: `coins` is not read.
void flyIn(CoinPayout payout);

} // namespace kb
