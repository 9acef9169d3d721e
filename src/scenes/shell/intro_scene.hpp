#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// "Intro": the title, with the privacy and exit popups.
void buildIntroScene(Scene& scene);

} // namespace kb::scenes
