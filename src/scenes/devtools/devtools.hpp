#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Defines "DevPanel".
void registerDevtools();
/// The developer run's overlay, kept across loads; nothing in any other run.
void addDeveloperObjects(Scene& scene);

} // namespace kb::scenes
