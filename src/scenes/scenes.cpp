#include "scenes/scenes.hpp"

#include "art/sound/sounds.hpp"
#include "scenes/city/city.hpp"
#include "scenes/data/data.hpp"
#include "scenes/services/services.hpp"

namespace kb::scenes {

void registerAll() {
    art::registerSounds();
    registerData();
    registerServices();
    registerCity();
}

} // namespace kb::scenes
