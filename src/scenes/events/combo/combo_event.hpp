#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// The combo event's links.
void registerComboEventScenes();
/// The combo event's manager, kept from start-up to exit.
void addComboEventObjects(Scene& scene);

} // namespace kb::scenes
