#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Defines the garage's data, and assigns its links.
void registerGarage();

/// What the garage keeps for the whole run: the maps that paint reflects.
void addGarageObjects(Scene& scene);

} // namespace kb::scenes
