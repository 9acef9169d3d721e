#pragma once

#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

#include <array>

namespace kb {

/// As `CurrentControl` numbers them.
enum class ControlScheme { Steering, Touch, Tilt };

/// The controls and the sound, as the pause screen and the settings both offer them. Every change is saved, and
/// pushed into a running level, at once.
class OptionsScreen : public Component {
public:
    /// The selected scheme is the one whose button is locked.
    struct SchemeCard {
        Ref<ui::Button> button;
        Ref<ui::Image> face;
        Ref<ui::Text> selectText;
    };
    struct LabelledSlider {
        Ref<ui::Slider> slider;
        Ref<ui::Text> valueText;
    };

    /// By `ControlScheme`.
    std::array<SchemeCard, 3> schemes;
    Color controlSelectedColor;
    Color controlDeselectedColor;
    Ref<ui::Toggle> flipControlsToggle;
    Ref<ui::Toggle> manualToggle;
    Ref<ui::Toggle> musicToggle;
    LabelledSlider sensitivitySlider;
    LabelledSlider musicSlider;
    LabelledSlider sfxSlider;
    /// Pictures of the three layouts; optional.
    Ref<Object> leftHandPanel;
    Ref<Object> rightHandPanel;
    Ref<Object> tiltPanel;
    /// The first-time choice: nothing is selected, and `okButton` waits for a pick.
    bool isTutorial = false;
    Ref<ui::Button> okButton;

    /// The wheel, on the saved side, on the left and on the right.
    void SelectSteering();
    void SelectLHC();
    void SelectRHC();
    void SelectButtons();
    void SelectButtonsRight();
    void SelectAccelerometer();
    void ControlSelectionButtonUpdate();
    void FlipControls(bool isFlipped);
    void FlipControlsNoEvents(bool isFlipped);
    void MaultransmissionBtn();
    void ChangeSensitivity();
    void SensitivitySliderPointerUp();

    void SelectLeftHandControls() { showLayout(leftHandPanel); }
    void SelectRightHandControls() { showLayout(rightHandPanel); }
    void SelectTiltControls();

    void UpdateMusic();
    void UpdateSfx();
    void toggleMusic();
    void MusicSliderPointerUp();
    void SfxSliderPointerUp();

protected:
    enum class Slider { Sensitivity, Music, Sfx };

    /// Makes every widget show what is saved.
    void showSavedOptions();
    static bool isMusicOn();

    virtual void reportTap(const std::string& button) const = 0;
    virtual void reportSlider(Slider slider, const std::string& button) const = 0;

private:
    void select(ControlScheme scheme, bool unlocksOk);
    void markSavedScheme();
    void showLayout(const Ref<Object>& panel);
};

} // namespace kb
