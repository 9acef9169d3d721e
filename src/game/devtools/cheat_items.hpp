#pragma once

#include "engine/core/component.hpp"
#include "engine/input/key.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/car_properties.hpp"

#include <string>
#include <vector>

namespace kb {

/// A cheat-mode button: this build has no cheat mode, so the button is gone as soon as its scene loads.
class CheatModeButtonBase : public Component {
public:
    Key _toggleKey = Key::C;
    Ref<ui::CanvasGroup> _canvasGroup;

    /// Shows the group, or hides it and lets touches through.
    void ToggleVisibility();

private:
    void onAwake() override;
};

/// A cheat that hides itself as it wakes; in a developer run it shows again in the next frame.
class CheatModeItem : public Component {
private:
    void onAwake() override;
};

/// A car-changing cheat that was never finished: it hides itself, and its button does nothing.
class ChangeCarCheat : public Component {
public:
    Ref<ui::Button> b;

    void ChangeCar() {}

private:
    void onAwake() override;
    void onStart() override;
    void onEnable() override;
};

namespace CarImageChecker {
/// The ids of the cars, in their order, whose garage picture is not among the shipped resources.
std::vector<std::string> GetCarsWithoutImage(const CarList& allCars);
} // namespace CarImageChecker

} // namespace kb
