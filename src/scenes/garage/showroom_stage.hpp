#pragma once

namespace kb {
class BaseGarage;
class CarCameraSystem;
class Object;
class Scene;
class VirtualCamera;
} // namespace kb

namespace kb::scenes {

/// What the garage's HUD needs of its hall.
struct Stage {
    CarCameraSystem& cameras;
    /// Carries the camera switcher, which the HUD adds.
    Object& cameraRoot;
    /// The classic camera, which frames the car on show.
    Object& classicCamera;
};

/// The hall, its stage and its lights, which the theme switches between its looks and which dim for the neon, and
/// the cameras that show the car.
Stage addShowroom(Scene& scene, BaseGarage& garage);

} // namespace kb::scenes
