#pragma once

#include "engine/core/component.hpp"
#include "game/data/game_enums.hpp"

namespace kb {

/// The testers' shortcuts through the game's progress; each is bound to a button of the developer panel.
class CheatButton : public Component {
public:
    int CheatCounter = 0;
    int coinstoGive = 100000;

    /// Wins the level in play at once, with its stars, rewards and next level.
    void WIN();
    /// Inert: cheat mode is switched off in this build.
    void CheatMode();
    /// Counts a tap towards cheat mode as a build with the switch `enabled` would.
    void tapTowardsCheatMode(bool enabled);
    void UnlockAllCarsandLevels();
    void GiveCoins();
    /// Twenty levels, whatever its name says.
    void Unlock10Levels();
    static void UnlockLevels(GameMode gameMode, int levelsToUnlock);
    /// Every chapter's night levels follow the level before them, with no stars.
    void ResetNightLevelStars();
    /// Moves the saved stars past the night levels, then resets those.
    void BalanceStars();
};

} // namespace kb
