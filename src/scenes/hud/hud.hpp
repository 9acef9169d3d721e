#pragma once

namespace kb::scenes {

/// Defines the scene "HUD" and the intro that loads its own level.
void registerHud();

} // namespace kb::scenes
