#include "scenes/scenes.hpp"

namespace kb::scenes {

void registerAll() {}

} // namespace kb::scenes
