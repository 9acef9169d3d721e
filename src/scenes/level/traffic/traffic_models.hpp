#pragma once

#include "kits/traffic/traffic_spawner.hpp"

namespace kb::scenes {

/// The town's cars, and its walkers, as a spawner takes them.
std::vector<SpawnEntry> townCars();
std::vector<SpawnEntry> townWalkers();
/// The safari park's jeeps, in its colours, tagged as the park's own traffic.
std::vector<SpawnEntry> parkJeeps(const char* tag);

/// People for a `SmartPedestrianController`.
std::vector<Template> strollers();

} // namespace kb::scenes
