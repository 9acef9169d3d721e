#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// "MainScene": the loading bar.
void buildStartUpScene(Scene& scene);

} // namespace kb::scenes
