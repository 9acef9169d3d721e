/*
 * Looks the helper up when the kept reference is empty, and keeps its object across scene loads.
 */
#include "game/garage/customisation/car_customisation_helper.hpp"

#include "engine/core/scene.hpp"

namespace kb {

CarCustomisationHelper* CarCustomisationHelper::Instance() {
    if (!_instance) _instance = findOfType<CarCustomisationHelper>();
    return _instance.get();
}

void CarCustomisationHelper::onAwake() { SceneManager::keepAcrossLoads(object()); }

} // namespace kb
