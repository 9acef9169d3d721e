/*
 * Builds a scene's loading picture, tip and progress bar.
 */
#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

void buildLoadingScreen(Scene& scene);

} // namespace kb::scenes
