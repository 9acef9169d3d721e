#pragma once

#include "engine/core/json.hpp"

namespace kb {
class Scene;
}

namespace kb::scenes {

/// Defines the download settings, the packages, the readers of packs' documents and the download dialogs.
void registerContent();
/// Defines each package of a list such as the build writes.
void definePackages(const Json& packages);
/// The objects of the first scene that deliver content.
void addContentObjects(Scene& scene);

} // namespace kb::scenes
