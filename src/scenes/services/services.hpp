#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Connects ads and analytics to the game's data.
void registerServices();

/// Adds the objects of ads and analytics, which last for the whole run. For the first scene only: once they wake,
/// "MainScene" is loaded.
void addServiceObjects(Scene& scene);

} // namespace kb::scenes
