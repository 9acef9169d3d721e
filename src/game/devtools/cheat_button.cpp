/*
 * Carries out the shortcuts behind the developer panel's buttons by passing each on to the level
 * in play, the score manager or the shared unlock steps. Cheat mode is reached by counting taps;
 * when the count passes the limit, a flag is set that stops further counting, and cars and levels
 * are unlocked once.
 */
#include "game/devtools/cheat_button.hpp"

#include "game/data/chapter_config.hpp"
#include "game/data/constants.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/devtools/devtools_state.hpp"
#include "game/devtools/unlocks.hpp"
#include "game/level/game_manager.hpp"
#include "platform/local/system_sheet.hpp"

namespace kb {

void CheatButton::WIN() {
    // With no game manager, as when no level is running, the tap does nothing.
    if (GameManager::gameManager) GameManager::gameManager->Winthegame();
}

void CheatButton::CheatMode() { tapTowardsCheatMode(ZivGameConstants::CheatModeEnabled); }

void CheatButton::tapTowardsCheatMode(bool enabled) {
    if (!enabled || ZivGameConstants::CheatModeON) return;
    // The count is raised before it is compared, so the limit itself is not enough: with a
    // `CheatHitCount` of 5, taps 1 to 5 return here and the sixth switches the mode on.
    if (++CheatCounter <= devtoolsState().CheatHitCount) return;
    ZivGameConstants::CheatModeON = true;
    platform::showSystemSheet(ui::plain("Cheat Mode On"), ui::plain("SUCCESS"),
                              {{.label = "OK", .onChosen = [] {}, .onBack = true}});
    UnlockAllCarsandLevels();
}

void CheatButton::UnlockAllCarsandLevels() { unlock(Unlocks::carsAndLevels()); }
void CheatButton::GiveCoins() { ScoreManager::UpdateCoinBalance(coinstoGive); }
void CheatButton::Unlock10Levels() { unlock(Unlocks::twentyLevels()); }
void CheatButton::UnlockLevels(GameMode gameMode, int levelsToUnlock) {
    unlock(Unlocks::levelsOf(gameMode, levelsToUnlock));
}

void CheatButton::ResetNightLevelStars() {
    for (const ChapterConfig* chapter : ChapterConfig::all()) resetNightLevelStars(*chapter);
}

void CheatButton::BalanceStars() {
    // All chapters are moved before the reset, because the reset clears the night levels' stars.
    for (const ChapterConfig* chapter : ChapterConfig::all()) balanceStarsPastNightLevels(*chapter);
    ResetNightLevelStars();
}

} // namespace kb
