#pragma once

namespace kb::scenes {

/// Defines every scene, template and resource of the game. Nothing is built until it is asked for.
void registerAll();

} // namespace kb::scenes
