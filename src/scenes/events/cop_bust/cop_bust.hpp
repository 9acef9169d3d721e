#pragma once

namespace kb::scenes {

/// Defines the chases' levels, suspects, intro and results.
void registerCopBustScenes();

} // namespace kb::scenes
