#pragma once

namespace kb {

/// The views of the camera rig. The numbers are saved.
enum class CarViews {
    DEFAULT,
    REAR,
    /// Watches the passengers get in and out.
    TOP,
    BIRD,
    ATTACHED,
    INTERIOR,
    BONET,
    SIDE,
    TOPDOWN,
    DYNAMIC,
    CINEMATIC,
    CUSTOM_CAMERA
};

} // namespace kb
