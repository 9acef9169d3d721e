#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Defines the chapters, the shipped catalogue and the other data resources.
void registerData();

/// Adds the objects that hold the game's data for the whole run. The first scene calls it.
void addDataObjects(Scene& scene);

} // namespace kb::scenes
