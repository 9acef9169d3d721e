#include "scenes/scenes.hpp"

#include "scenes/data/data.hpp"

namespace kb::scenes {

void registerAll() { registerData(); }

} // namespace kb::scenes
