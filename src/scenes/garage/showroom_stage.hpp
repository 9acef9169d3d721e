#pragma once

namespace kb {
class BaseGarage;
class CarCameraSystem;
class Object;
class Scene;
class VirtualCamera;
} // namespace kb

namespace kb::scenes {

/// What the screens that show a car in the hall need of it.
struct Stage {
    CarCameraSystem& cameras;
    /// Carries the camera switcher, which the garage's HUD adds.
    Object& cameraRoot;
    /// The classic camera, which frames the car on show.
    Object& classicCamera;
    /// Where the car stands.
    Object& spawnPoint;
    /// The rig that eases to the type of vehicle's place.
    Object& cameraPosition;
    /// The camera that draws, with the rig's brain.
    Object& mainCamera;
};

/// Which screen frames the car: the garage measures its own car; a level-end screen keeps the last car that
/// measured itself.
enum class StageFraming { Garage, LevelEnd };

/// The hall, its stage and its lights, which the theme switches between its looks and which dim for the neon, and
/// the cameras that show the car.
Stage addShowroom(Scene& scene, StageFraming framing);
/// The garage's, with the garage's car on its stage.
Stage addShowroom(Scene& scene, BaseGarage& garage);
/// A while after the scene comes, draws the hall once in its light, with stand-ins for its pictures and a box for the
/// car, into a picture nobody sees, and takes it away: the garage's first frame then finds what the driver makes for
/// the hall's programs ready.
void rehearseHall(Scene& scene);

} // namespace kb::scenes
