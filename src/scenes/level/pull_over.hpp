#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// The pull-over's staged police sets, far from the roads, and its overlay and popup.
void addPullOver(Scene& scene);
/// Defines the staged sets and the police cars that stand in them.
void registerPullOver();

} // namespace kb::scenes
