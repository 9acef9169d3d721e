#pragma once

namespace kb::scenes {

/// Holds what lasts for the whole run, and goes straight on to "MainScene".
inline constexpr auto kFirstScene = "Launch";

/// Defines every scene, template and resource of the game. Nothing is built until it is asked for.
void registerAll();

} // namespace kb::scenes
