/*
 * Shows the current car's palette as swatches and repaints the car in play when one is tapped.
 * Swatch and palette entry share one index, both in SetColors and in the tap.
 */
#include "game/devtools/paint_panel.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/vehicle/cars.hpp"

namespace kb {

void ChangeColorsCheatPanelIngame::onEnable() {
    carSpawned.subscribe(this, &ChangeColorsCheatPanelIngame::SetColors);
    // A car spawned while the panel was closed sent its event unheard, so the swatches are
    // refreshed on opening.
    SetColors();
}

void ChangeColorsCheatPanelIngame::onDisable() { carSpawned.unsubscribe(this); }

void ChangeColorsCheatPanelIngame::SetColors() {
    if (!CarCustomisation::instance) return;
    const std::vector<Color>& palette = CarCustomisation::instance->_BodyColorPalletes;
    for (std::size_t i = 0; i < bodyColor.size(); ++i) {
        if (!bodyColor[i]) continue;
        // A car with a shorter palette has no colour for the swatches past its end, nor has the spectrum's slot
        // until a colour is chosen for it.
        const bool hasColour = i < palette.size() && palette[i].a > 0;
        bodyColor[i]->object().setActive(hasColour);
        if (hasColour) bodyColor[i]->color = palette[i];
    }
    // Swatches may have been shown or hidden above, so the layout has to be worked out again.
    ui::invalidateLayout(object());
}

void ChangeColorsCheatPanelIngame::OnClickColorOption(int index) {
    CarCustomisation* customisation = CarCustomisation::instance.get();
    if (!customisation) return;
    // The colour is chosen first because applyBodyColor is given only materials, no colour.
    customisation->_colorNumber(index);
    Cars* car = customisation->CarScript();
    if (!car) return;
    car->setBodyMaterials(customisation->applyBodyColor(car->BodyMaterials()));
    // Doors are repainted only on a car that lists materials of their own for them.
    if (!car->DoorLeftMaterials().empty())
        car->setDoorLeftMaterials(customisation->applyBodyColor(car->DoorLeftMaterials()));
    if (!car->DoorRightMaterials().empty())
        car->setDoorRightMaterials(customisation->applyBodyColor(car->DoorRightMaterials()));
}

} // namespace kb
