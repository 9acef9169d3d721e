#pragma once

namespace kb::scenes {

/// The open world's models and templates: route navigation's arrows, checkpoint and overlays.
void registerOpenWorld();

/// Free drive's spawn scenes, "FreeDrive_<light>_S<n>", from the documents of assets/open_world/spawns/.
void registerFreeDriveScenes();

} // namespace kb::scenes
