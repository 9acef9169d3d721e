#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// "Rewards": the free gift's boxes, over the screen that opened it.
void buildFreeGiftScreen(Scene& scene);

} // namespace kb::scenes
