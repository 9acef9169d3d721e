#pragma once

namespace kb::scenes {

/// Defines bus parking's levels, from assets/events/bus_parking, and the scene of its clock.
void registerBusParkingScenes();

} // namespace kb::scenes
