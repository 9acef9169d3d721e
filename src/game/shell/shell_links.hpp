#pragma once

#include "game/data/links.hpp"

/// Everything that start-up and the small menus need of the folders above them.
namespace kb::links {

// level

/// `LevelDataManager::RestartLevel`.
inline Link<void(const std::string& levelText)> restartLevel{"links::restartLevel"};
/// Switches on the audio source of the level manager's own object.
inline Link<void()> enableLevelAudio{"links::enableLevelAudio"};
/// If a level runs, sets its drive side and has the in-level UI lay itself out for it.
inline Link<void(bool leftHand)> setDriveSide{"links::setDriveSide"};

// content

/// `UpdateScenarioAssetBundleHandler::Init`.
inline Link<void()> startContentUpdate{"links::startContentUpdate"};

} // namespace kb::links
