#include "platform/local/house_advert.hpp"

#include "engine/core/scene.hpp"

namespace kb::platform {

HouseAdvert& HouseAdvert::open(Showing) {
    Object& root = Object::create("HouseAdvert");
    SceneManager::keepAcrossLoads(root);
    // TODO(ui): lay the advert out.
    return root.add<HouseAdvert>();
}

void HouseAdvert::showTimeLeft(float) {}

} // namespace kb::platform
