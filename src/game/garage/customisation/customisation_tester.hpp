#pragma once

#include "engine/core/color.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"

namespace kb {

namespace Ziv::UI {
class ColorPicker;
}
class SegmentedControl;

/// A bare bench for trying options on the car on show: one palette whose segments put options of the kind that a
/// toggle chose straight on the car, a reset, and the panel's cameras. It pays, unlocks, saves and reports nothing.
class CarCustomisationTester : public Component {
public:
    Ref<SegmentedControl> OptionControl;
    Ref<Ziv::UI::ColorPicker> SpoilerColorPicker;
    /// What the spoiler picker starts from: the car's saved spoiler colour.
    Color spoilerPickerColor;
    Ref<ui::Button> ResetButton;
    CustomiseOptions CurrentMode = CustomiseOptions::COLORS;

    // The kinds' toggles; `on` false does nothing.
    void SetColorOption(bool on);
    void SetDecalOption(bool on);
    void SetRimOption(bool on);
    void SetNeonOption(bool on);
    void SetSpoilerOption(bool on);

    void ResetOptions(CustomiseOptions kind);
    void EnableFreeCam();
    void PreviousCam();
    /// The previous camera, two seconds from now.
    void RevertBackCam();

    /// What each toggle tries.
    struct Bench;

private:
    void test(const Bench& bench);
};

} // namespace kb
