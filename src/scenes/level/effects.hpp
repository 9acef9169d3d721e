#pragma once

#include "engine/core/color.hpp"
#include "engine/core/template.hpp"

namespace kb {
class Object;
}

namespace kb::scenes {

/// Tyre smoke: a pale blue-grey and nearly opaque, so that a slide reads over white paint as well as over the tar.
inline constexpr Color kTyreSmoke = Color::hex(0xCFD3DA, 0.95f);

/// One wheel's puffs of dust or tyre smoke, switched off: what switches them on gives their colour.
void buildWheelPuffs(Object& root);
/// The tyre smoke of traffic's cars, one for each wheel.
Template tyreSmoke();
/// A ring of sparkles thrown out where an item is picked up; it goes once they have faded.
Template pickUpBurst();

} // namespace kb::scenes
