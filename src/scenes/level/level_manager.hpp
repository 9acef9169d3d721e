#pragma once

#include "engine/core/scene.hpp"

namespace kb {
class GameManager;
}

namespace kb::scenes {

/// Adds what every level scene holds: the camera, the "Game Manager" with its compass and spot arrow, and the
/// car's container at `start`, a point on the road. The caller fills in `allParkings` and whatever
/// else the level has (`LevelSetup`, `isTimetrial`, `maxTimeInSeconds`).
GameManager& addGameManager(Scene& scene, int levelNumber, const Pose& start);

/// Brings back a car that has rolled over, or has fallen into the river or off the map, to the last save point.
void addRespawn(Scene& scene);

/// For the first scene: `LevelDataManager` and `CarAndLevelUnlockManager`.
void addLevelServices(Scene& scene);

/// Assigns the links by which the lower folders reach the running level.
void registerLevelManager();

} // namespace kb::scenes
