#pragma once

namespace kb::scenes {

/// Defines the map "City_1" with its seasons' scenes, and the "Loading" screen.
void registerCity();

} // namespace kb::scenes
