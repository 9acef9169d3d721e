#pragma once

#include "kits/roads/polyline.hpp"

namespace kb {
class Object;
class Scene;
} // namespace kb

namespace kb::scenes {

/// Defines the two traffic configurations, and the scenes "Traffic_Lights_City1" and "Traffic_Lights_City2".
void registerTraffic();

/// For the map: starts the cars and walkers in the lessons that have traffic.
void addTraffic(Scene& scene);

/// A car that stands at the start of `route` until the player comes near, then drives to its end.
Object& addAiCar(Object& parent, const Polyline& route, int variant);

} // namespace kb::scenes
