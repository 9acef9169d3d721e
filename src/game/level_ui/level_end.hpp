#pragma once

#include "engine/core/object.hpp"

/// What the results screen and the revive popup do alike.
namespace kb::LevelEnd {

/// The first later lesson that is open and has no stars, short of the chapter's last; failing that, the current
/// one. In a chapter that is all open, or after a lesson played often, simply the one that follows.
int GetNextUnlockedLevel();
bool IsAllLevelsUnlocked();

/// Makes the lesson that "Next" leads to the current one.
void chooseNextLevel();
/// Starts the chosen lesson, or goes home after the chapter's last. False when it needs a network that isn't there.
bool startChosenLevel(const std::string& source);
/// Whether that lesson is past those that can be played offline, and the device is offline.
bool isBlockedOffline(int level);
/// Starts the last level again. `from` names the screen.
void replay(const std::string& from);

/// Opens the rating prompt over `screen` if one is due, and says whether it did.
bool promptForRating(const Component& screen, const std::function<void()>& onClosed = {});

} // namespace kb::LevelEnd
