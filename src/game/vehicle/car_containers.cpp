/*
 * Lines up a level's car slots on the first one, shows the car at a saved index, and recolours or
 * retextures one material slot of a mesh. The three share no state, and each leaves things as they
 * are when its list or reference is empty.
 */
#include "game/vehicle/car_containers.hpp"

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/saved.hpp"

namespace kb {
namespace {

/// Metres above the first slot.
constexpr std::array<float, 11> positionOffsets{0, 0, 0.13f, 0.11f, 0, 0, 0, 0, 0.13f, 0, 0};
constexpr Saved<int> ShownCar{"Car", 0};

} // namespace

void AllCarsContainer::onAwake() {
    instance = this;
    object().setLocalScale(Vec3{1});
    if (allCars.empty() || !allCars[0]) return;
    for (std::size_t i = 1; i < allCars.size(); ++i) {
        if (!allCars[i]) continue;
        // Slots past the end of the table get no lift: slot 2 rises by 0.13, slot 11 stays level.
        const float lift = i < positionOffsets.size() ? positionOffsets[i] : 0;
        allCars[i]->setPosition(allCars[0]->position() + kUp * lift);
        allCars[i]->setLocalRotation(allCars[0]->localRotation());
    }
}

void CarChanger::onStart() {
    // The cast turns a negative saved index into a huge one, so this single comparison rejects it
    // too.
    if (const auto index = static_cast<std::size_t>(ShownCar.get()); index < cars.size())
        setActiveIfAny(cars[index], true);
}

void MaterialSwitch::ChangeColor(Color color) const {
    if (!meshRenderer) return;
    meshRenderer->ownMaterial(static_cast<std::size_t>(materialIndex)).color = color;
}

void MaterialSwitch::ChangeTexture(const TextureSettings& textureSettings) const {
    if (!meshRenderer) return;
    Material& material = meshRenderer->ownMaterial(static_cast<std::size_t>(materialIndex));
    material.texture = textureSettings.texture;
    material.textureScale = Vec2{1};
    material.textureOffset = textureSettings.offset;
}

} // namespace kb
