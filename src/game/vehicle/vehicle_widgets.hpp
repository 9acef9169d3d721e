#pragma once

#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

class MyCarControl;

/// The HUD button that cycles the player's headlights and shows their state.
class HeadlightSwitcher : public Component {
public:
    /// For off, main beam and dipped beam.
    std::array<ui::Sprite, 3> headlightSprites;
    Ref<ui::Image> headlightImage;

    MyCarControl* myCarControl();
    void OnHeadlightButtonPressed();
    void ChangeHeadlightSprite(VehicleControl::HeadlightState state);

private:
    void onEnable() override { run(followCar()); }
    void onDisable() override;
    Routine followCar();

    Ref<MyCarControl> myCarControlCached;
};

/// Shows the speed, gear, revs and boost of the `VehicleControl` on its object.
class VehicleGUI : public Component {
public:
    Ref<ui::Image> tachometerNeedle;
    Ref<ui::Image> barShiftGUI;
    Ref<ui::Text> speedText;
    Ref<ui::Text> GearText;

private:
    void onStart() override;
    void onUpdate() override;
    void showGear(const VehicleControl& car);
};

} // namespace kb
