#pragma once

namespace kb::scenes {

/// The in-level camera rig, and the small templates that a car and its cameras load by name.
void registerCameraRig();

} // namespace kb::scenes
