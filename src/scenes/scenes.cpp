#include "scenes/scenes.hpp"

#include "art/sound/sounds.hpp"
#include "scenes/data/data.hpp"

namespace kb::scenes {

void registerAll() {
    art::registerSounds();
    registerData();
}

} // namespace kb::scenes
