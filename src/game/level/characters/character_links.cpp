#include "game/level/characters/character_links.hpp"

namespace kb::CharacterLinks {

CompanionRoute companionRoute() {
    // TODO(level): GameManager's isStartingPointOnLeft, isStartingOnPavement, isEndingPointOnLeft, isEndingOnPavement.
    return {};
}

int levelNumber() {
    // TODO(level): GameManager's thisLevelNumber.
    return 0;
}

void noteTimeToStartGame() {
    // TODO(level): GameManager's timeToStartGame = whole seconds of Time::sinceLevelLoad().
}

void checkFirstParkingSpot() {
    // TODO(level): GameManager's CheckParkingSpotType(0).
}

void hideLastParkingSpot() {
    // TODO(level): deactivate the last of GameManager's allParkings, if any.
}

void showCompass([[maybe_unused]] bool show) {
    // TODO(level): show or hide GameManager's tempCompass.
}

void showCompassArrow() {
    // TODO(level): activate the first child of GameManager's compassPointer.
}

void showDrivingPanel([[maybe_unused]] bool show) {
    // TODO(level_ui): UIManager's ToggleOnScreenUIPanel(show).
}

} // namespace kb::CharacterLinks
