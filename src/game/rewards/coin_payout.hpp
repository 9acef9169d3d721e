#pragma once

#include "game/data/saved.hpp"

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

/// Coins that a results screen shows as won before they are taken are owed from the moment it shows them: the claim
/// pays them and settles the debt in one save, and a game that ends before the claim pays them at its next start.
/// One screen's at a time.
class OwedCoins {
public:
    constexpr explicit OwedCoins(const char* key) : owed_(key, 0) {}
    void owe(int coins) const;
    /// The claim: `coins` paid quietly, and what was owed settled, in one save.
    void pay(int coins) const;
    /// Left untaken, as the player may: nothing is paid for it.
    void forgo() const { owed_.erase(); }
    /// At start, what a game that ended before the claim still owed, once.
    void payIfOwed() const;

private:
    Saved<int> owed_;
};

/// The level's coins, plain or multiplied.
inline constexpr OwedCoins levelCoinsOwed{"levelCoinsOwed"};
/// The coins for a new driver level, owed in the save of the experience that reaches it.
inline constexpr OwedCoins levelUpBonusOwed{"levelUpBonusOwed"};
/// At start, all that a game that ended on its results still owed.
void payCoinsOwed();
/// The second step alone, for coins that have been paid already: `coins` is not read.
void flyIn(CoinPayout payout);

} // namespace kb
