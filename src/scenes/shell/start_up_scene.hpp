#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// "MainScene": the loading bar.
void buildStartUpScene(Scene& scene);
/// The loading bar's moving street alone, so that the very first frame already shows it.
void addStartUpBackdrop(Scene& scene);

} // namespace kb::scenes
