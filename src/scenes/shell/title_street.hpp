#pragma once

namespace kb {
class Object;
class Scene;
} // namespace kb

namespace kb::scenes {

/// Makes the meshes and textures of the title's street ahead of time.
void prepareTitleStreet();
/// Paints the town's materials ahead of time: otherwise most of the work of the title's first frame.
void prepareTitleTown();
/// Draws them once out of sight, so that their shaders are compiled before they are needed.
void warmUpTitleStreet();

/// The school bus at a kerb, with the camera that looks at it. Gives the presenter, who starts hidden.
Object& addTitleStreet(Scene& scene);

} // namespace kb::scenes
