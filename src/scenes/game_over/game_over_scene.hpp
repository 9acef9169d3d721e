#pragma once

namespace kb::scenes {

/// Defines the level-end screen, "GameOver", and assigns the links by which lower folders reach it.
void registerGameOver();

} // namespace kb::scenes
