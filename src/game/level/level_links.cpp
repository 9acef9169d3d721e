/*
 * Fills the links through which other parts of the game load levels, ask about the running one and
 * change its controls. Each link looks up the level when it is called, not when it is assigned, so
 * `linkLevel` can run before any level exists.
 */
#include "game/level/level_links.hpp"

#include "engine/audio/audio_source.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hud_link.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/shell_links.hpp"

namespace kb {
namespace {

std::optional<links::RunningLevel> describeLevel() {
    const LevelRecord& level = GameManager::lastLevel();
    // A start time still at its default means that no level has started, so there is nothing to
    // describe.
    if (level.levelStartTime == Clock::TimePoint{}) return std::nullopt;
    const std::chrono::duration<float> played = Clock::utcNow() - level.levelStartTime;
    // `mCurrentDamage` is passed on as the health left and `maxDamage` as the full health,
    // whatever their names suggest.
    return links::RunningLevel{.number = level.thisLevelNumber,
                               .secondsSinceStart = played.count(),
                               .fullHealth = level.maxDamage,
                               .healthLeft = level.mCurrentDamage};
}

void setDriveSide(bool leftHand) {
    // Without a level the choice is dropped here, not kept for the next one.
    if (!GameManager::gameManager) return;
    using Drive = GameManager::allDrives;
    GameManager::gameManager->currentDrive = leftHand ? Drive::LEFT_HAND : Drive::RIGHT_HAND;
    HudLink::layOutControls();
}

} // namespace

void linkLevel() {
    linkVehicles();
    links::loadLevel = [](int level) { LevelDataManager::instance->LoadNextLevel(level); };
    links::restartLevel = [](const std::string& level) { LevelDataManager::instance->RestartLevel(level); };
    links::nextLevelNumber = [] { return GameManager::lastLevel().nextLevelNumber; };
    links::runningLevel = describeLevel;
    links::setDriveSide = setDriveSide;
    // The pointer leads into the level's own data, so it must not be kept after the level is gone.
    // Null when there is no level or it has no car yet.
    links::runningCar = []() -> const _DynamicCarProperties* {
        const GameManager* level = GameManager::gameManager.get();
        return level && level->curCar ? &level->currentCarProperties : nullptr;
    };
    links::enableLevelAudio = [] {
        if (!GameManager::gameManager) return;
        if (auto* source = GameManager::gameManager->object().get<AudioSource>()) source->setEnabled(true);
    };
}

} // namespace kb
