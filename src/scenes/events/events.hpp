#pragma once

namespace kb::scenes {

/// Defines the kinds of level and their flows; later, each event's scenes.
void registerEvents();

} // namespace kb::scenes
