#pragma once

namespace kb::scenes {

/// The fun levels' scenes: their levels, their HUD and the list of their kinds, and the pictures of their items.
void registerStuntScenes();

} // namespace kb::scenes
