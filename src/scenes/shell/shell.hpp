#pragma once

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Defines "MainScene" and "Intro", and connects the shell to the folders below it.
void registerShell();

/// Adds the shell's objects that last for the whole run. For the first scene only.
void addShellObjects(Scene& scene);

} // namespace kb::scenes
