#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Defines the garage's scene, "Garage", and the car pictures "1" to "5" that its doors show.
void registerShowroom();

} // namespace kb::scenes
