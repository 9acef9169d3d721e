#pragma once

#include "engine/ui/node.hpp"

namespace kb::scenes {

/// The open world's models and templates: route navigation's arrows, checkpoint and overlays, and the minimap.
void registerOpenWorld();
/// The scene "MiniMapScene", and the map's templates.
void registerMinimap();

/// The HUD's floater of the coins that a pick-up in free drive pays.
ui::Node coinFloater();

/// The templates of drive and earn's panels.
void registerAdBreak();
/// The HUD's ad break of the open world: its countdown, its panels and the floater that opens them.
ui::Node adBreak();

/// Free drive's spawn scenes, "FreeDrive_<light>_S<n>", from the documents of assets/open_world/spawns/.
void registerFreeDriveScenes();

} // namespace kb::scenes
