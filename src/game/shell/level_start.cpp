/*
 * Decides which scene follows when a level is to be started. Both public ways of starting a level
 * end in play, which turns away requests that can't go ahead and hands the rest to startLevel. The
 * level number lives in the shared currentLevelNo.
 */
#include "game/shell/level_start.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/links.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"

namespace kb::ZivGameConstants {

void goTo(GameStates state, std::string_view scene) {
    gameState = state;
    SceneManager::load(scene);
}

void goHome() { goTo(GameStates::CHAPTER_SELECT, "ChapterSelect"); }

void goToLevelList() { goTo(GameStates::LEVEL_SELECT, "LevelSelect"); }

namespace {

void startLevel(int level) {
    // A locked level leaves currentLevelNo alone, so the load below repeats the current level.
    if (ScoreManager::IsLevelUnlocked(level)) currentLevelNo = level;
    try {
        links::loadLevel(currentLevelNo);
    } catch (const std::exception& error) {
        Log::error("Level {} could not be started: {}", currentLevelNo, error.what());
        goHome();
    }
}

void play(int level) {
    const ChapterConfig* chapter = ChapterConfig::find(gameMode);
    // With a count of 10, level 10 passes and level 11 goes to the list.
    if (chapter && level > chapter->ChapterLevelCount)
        goToLevelList();
    else if (gameMode == GameMode::FREE_DRIVE)
        goHome();
    else if (level > Grace_plays && !isInternetAvailable() && !AllAccessPassOwned)
        ShowNoInternetPopup();
    else if (!links::loadLevel)
        goHome();
    else
        startLevel(level);
}

} // namespace

void PlayNextLevel() { play(currentLevelNo + 1); }

void PlayLastUnlockedLevel() {
    const int level = ScoreManager::GetUnlockedLevels();
    // Stars on the furthest open level mean it has been played already, so the list is shown.
    if (ChapterConfig::find(gameMode) && ScoreManager::GetStarsFor(level) > 0)
        goToLevelList();
    else
        play(level);
}

void DriveVehicle(const std::string& car) {
    SetCurrentVehicle(car);
    PlayNextLevel();
}

} // namespace kb::ZivGameConstants
