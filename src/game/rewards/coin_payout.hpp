#pragma once

#include "game/data/saved.hpp"

#include <algorithm>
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

/// Coins or blueprints that a screen shows as won before they are taken are owed from the moment it shows them; what
/// a rewarded video's close pays is owed from the moment the video is granted, in the save that counts it. The claim
/// pays them and settles the debt in one save, and a game that ends before the claim pays them at its next start.
/// One screen's at a time.
template <void (*Pays)(int)> class Owed {
public:
    constexpr explicit Owed(const char* key) : owed_(key, 0) {}
    void owe(int amount) const {
        if (amount >= 1)
            owed_ = amount;
        else
            owed_.erase();
    }
    /// The claim: `amount` paid quietly, and what was owed settled, in one save.
    void pay(int amount) const {
        const store::Together paidOff;
        Pays(amount);
        owed_.erase();
    }
    /// The claim, paid by the caller in the save that holds this.
    void settle() const { owed_.erase(); }
    /// Left untaken, as the player may: nothing is paid for it.
    void forgo() const { owed_.erase(); }
    bool isOwed() const { return owed_.exists(); }
    /// At start, what a game that ended before the claim still owed, once.
    void payIfOwed() const {
        if (owed_.exists()) pay(std::max(owed_.get(), 0));
    }

private:
    Saved<int> owed_;
};
using OwedCoins = Owed<payCoins>;
using OwedBlueprints = Owed<payBlueprints>;

/// The level's coins, plain or multiplied.
inline constexpr OwedCoins levelCoinsOwed{"levelCoinsOwed"};
/// The coins for a new driver level, owed in the save of the experience that reaches it.
inline constexpr OwedCoins levelUpBonusOwed{"levelUpBonusOwed"};
/// The free gift's coins again, doubled by a video.
inline constexpr OwedCoins giftDoubleOwed{"giftDoubleOwed"};
/// The coins of the results' wheel, paid by its video.
inline constexpr OwedCoins wheelCoinsOwed{"wheelCoinsOwed"};
/// The garage's first-visit gift, doubled by a video.
inline constexpr OwedCoins garageGiftOwed{"garageGiftOwed"};
/// A milestone prize of an event, doubled by a video.
inline constexpr OwedCoins milestoneCoinsOwed{"milestoneCoinsOwed"};
inline constexpr OwedBlueprints milestoneBlueprintsOwed{"milestoneBlueprintsOwed"};
/// At start, all that a game that ended on a claim still owed.
void payCoinsOwed();
/// The second step alone, for coins that have been paid already: `coins` is not read.
void flyIn(CoinPayout payout);

} // namespace kb
