#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Adds the audio manager, the menu music and the playlist, which then outlive every scene. For
/// the first scene only.
void addAudioObjects(Scene& scene);

} // namespace kb::scenes
