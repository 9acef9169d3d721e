#pragma once

#include "engine/core/event.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/data/saved.hpp"

namespace kb {

class ChapterConfig;

/// A saved balance that never goes below 0. It never refuses a spend: check `covers` first.
class Currency {
public:
    /// `onGain` runs after every positive change.
    explicit Currency(const char* key, void (*onGain)() = nullptr) : balance_(key), onGain_(onGain) {}

    int balance() const { return balance_; }
    bool covers(int price) const { return balance() >= price; }
    /// Adds a signed amount, saves, and raises `changed`, even for 0.
    void add(int amount);
    /// For a payer that animates the counter itself: `changed` is not raised.
    void addQuietly(int amount);

    Event<> changed;

private:
    void book(int amount, bool announce);

    Saved<int> balance_;
    void (*onGain_)();
};

/// The player's two balances, and what the saved level progress says.
namespace ScoreManager {

extern Currency coins;
extern Currency blueprints;
inline constexpr Event<>& OnCoinBalanceUpdate = coins.changed;
inline constexpr Event<>& OnRbpBalanceUpdate = blueprints.changed;

inline int GetCoinBalance() { return coins.balance(); }
inline void UpdateCoinBalance(int amount) { coins.add(amount); }
inline void UpdateCoinBalanceWithoutHUDChange(int amount) { coins.addQuietly(amount); }
inline int GetRBPBalance() { return blueprints.balance(); }
inline void UpdateRBPBalance(int amount) { blueprints.add(amount); }
inline void UpdateRBPBalanceWithoutHudChange(int amount) { blueprints.addQuietly(amount); }

// Levels count from 1. The forms without a chapter ask about the current one.

bool IsLevelUnlocked(int levelNum);
bool IsLevelUnlocked(GameMode mode, int levelNum);
int GetStarsFor(int levelNum);
int GetStarsFor(GameMode mode, int levelNum);
int GetCheckStatusFor(int levelNum);
float GetScoreFor(int levelNum);
/// Winning the last level opens the one after it, so a finished chapter of 20 gives 21.
int GetUnlockedLevels();
int GetUnlockedLevels(const ChapterConfig& chapter);
/// The open levels that have at least one star.
int GetCompletedLevelForChapter();
int GetCompletedLevelForChapter(const ChapterConfig& chapter);
int NextLogicalLevel(int levelNum);
bool isNextLevelUnlocked(int levelNum);

/// Counts from one number to the other, over `duration` seconds.
void CounterTextAnimation(int startValue, int endValue, float duration, Ref<ui::Text> text);

} // namespace ScoreManager
} // namespace kb
