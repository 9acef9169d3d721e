#pragma once

namespace kb::scenes {

/// The open world's models and templates: route navigation's arrows, checkpoint and overlays.
void registerOpenWorld();

} // namespace kb::scenes
