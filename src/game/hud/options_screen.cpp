/*
 * Shows the saved controls and sound in the widgets and writes each change back. Picking a scheme
 * runs through select, which saves it, locks its card's button, recolours the cards and updates a
 * running level. The sliders save in one handler and report in another, for the pointer's release.
 * Derived screens decide how taps and sliders are reported.
 */
#include "game/hud/options_screen.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_settings.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/shell/audio/audio_controls.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/startup/save_migrations.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr int kLeftSide = 1, kRightSide = 2;
constexpr Saved<bool> kMusicState{"MUSIC_STATE", true};
constexpr Saved<bool> kMusicSliderMoved{"playerscrolled"};

void updateLevel() {
    if (UIManager::ui) UIManager::ui->UpdateDrive();
}

// The percentage is cut, not rounded: a fraction of 0.559 reads 55%.
void showPercentage(const OptionsScreen::LabelledSlider& control) {
    control.valueText->setText(std::to_string(static_cast<int>(control.slider->fraction() * 100)) + "%");
}

void show(const OptionsScreen::LabelledSlider& control, float value) {
    control.slider->setValueWithoutNotify(value);
    showPercentage(control);
}

// On a slider from 0 to 10, 3 gives 30 and is low, 5 gives 50 and is in the middle, and 7 gives 70
// and is high. Exactly 33 already belongs to the middle, and 66 to the high end.
const char* sensitivitySuffix(const ui::Slider& slider) {
    const float level = std::abs(slider.value() / (slider.minValue + slider.maxValue)) * 100;
    return level < 33 ? "_low" : level < 66 ? "_meduim" : "_high";
}

} // namespace

bool OptionsScreen::isMusicOn() { return kMusicState; }

void OptionsScreen::showSavedOptions() {
    show(sensitivitySlider, static_cast<float>(tiltSensitivity.get()));
    show(musicSlider, music);
    show(sfxSlider, sfx);
    musicToggle->setOnWithoutNotify(isMusicOn());
    manualToggle->setOnWithoutNotify(IsManualTransmission);

    const bool onTheRight = kDriveSide == kRightSide;
    if (!isTutorial) {
        markSavedScheme();
        flipControlsToggle->setOnWithoutNotify(onTheRight);
        ControlsFlipped = onTheRight;
    }
    // Writes the side back and updates the level without reporting a tap. A saved side that is not
    // the right is stored as the left.
    FlipControlsNoEvents(onTheRight);
    if (okButton) okButton->interactable = false;
    // Must follow markSavedScheme, since it reads the selection from the buttons' locks.
    ControlSelectionButtonUpdate();
}

// Cards are matched by position: a CurrentControl of 1 locks the second card's button and frees
// the others.
void OptionsScreen::markSavedScheme() {
    for (int scheme = 0; const SchemeCard& card : schemes) card.button->interactable = scheme++ != CurrentControl;
}

// Goes by the locks and not by CurrentControl, so a tutorial screen, which skips the marking, does
// not show the saved scheme as chosen.
void OptionsScreen::ControlSelectionButtonUpdate() {
    for (const SchemeCard& card : schemes) {
        const bool selected = !card.button->interactable;
        card.face->color = selected ? controlSelectedColor : controlDeselectedColor;
        card.selectText->setKey(selected ? "GamePaused.Selected.Button" : "GamePaused.Select.Button");
    }
}

// The locks are set before the cards are redrawn from them. When unlocksOk is false, okButton
// keeps its state; it is not locked again.
void OptionsScreen::select(ControlScheme scheme, bool unlocksOk) {
    CurrentControl = static_cast<int>(scheme);
    markSavedScheme();
    ControlSelectionButtonUpdate();
    updateLevel();
    if (okButton && unlocksOk) okButton->interactable = true;
}

void OptionsScreen::SelectSteering() { kDriveSide == kLeftSide ? SelectLHC() : SelectRHC(); }

void OptionsScreen::SelectLHC() {
    // Saved before select, which already pushes the controls into the running level.
    kDriveSide = kLeftSide;
    select(ControlScheme::Steering, false);
    reportTap("steering");
}

void OptionsScreen::SelectRHC() {
    kDriveSide = kRightSide;
    select(ControlScheme::Steering, true);
    reportTap("steering");
}

void OptionsScreen::SelectButtons() {
    select(ControlScheme::Touch, false);
    reportTap("touch");
}

void OptionsScreen::SelectButtonsRight() { select(ControlScheme::Touch, true); }

void OptionsScreen::SelectAccelerometer() {
    select(ControlScheme::Tilt, true);
    if (GameManager::gameManager) GameManager::gameManager->currentDrive = GameManager::allDrives::ACCELEROMETER;
    reportTap("tilt");
}

void OptionsScreen::FlipControls(bool isFlipped) {
    ControlsFlipped = isFlipped;
    FlipControlsNoEvents(isFlipped);
    reportTap(isFlipped ? "flip_on" : "flip_off");
}

void OptionsScreen::FlipControlsNoEvents(bool isFlipped) {
    kDriveSide = isFlipped ? kRightSide : kLeftSide;
    updateLevel();
}

// Flips the saved value and then makes the toggle follow, so the widget's own state does not
// matter.
void OptionsScreen::MaultransmissionBtn() {
    IsManualTransmission = !IsManualTransmission;
    manualToggle->setOnWithoutNotify(IsManualTransmission);
    reportTap(IsManualTransmission ? "manual_on" : "manual_off");
    updateLevel();
}

void OptionsScreen::ChangeSensitivity() {
    // Only whole steps are saved: 4.7 becomes 4. The step is stored both as the common setting and
    // under the current car's own key.
    const auto step = static_cast<int>(sensitivitySlider.slider->value());
    tiltSensitivity = step;
    SavedAt<float>{"sensitivity" + CurrentCar} = static_cast<float>(step);
    showPercentage(sensitivitySlider);
}

void OptionsScreen::SensitivitySliderPointerUp() {
    reportSlider(Slider::Sensitivity, std::string("sensitivity") + sensitivitySuffix(*sensitivitySlider.slider));
}

void OptionsScreen::SelectTiltControls() {
    showLayout(tiltPanel);
    reportTap("tilt");
}

// Shows the given picture and hides the other two; a picture that is not set is skipped.
void OptionsScreen::showLayout(const Ref<Object>& panel) {
    for (const auto& each : {leftHandPanel, rightHandPanel, tiltPanel}) setActiveIfAny(each, each == panel);
}

void OptionsScreen::UpdateMusic() {
    music = musicSlider.slider->value();
    showPercentage(musicSlider);
    // The setting and its label are already up to date here; only the mixer needs the audio
    // manager.
    if (!AudioManager::instance) return;
    using namespace MixerLevel;
    // One slider drives all four music and ambience levels.
    for (const std::string_view level : {kZooAmbient, kZooMusic, kGameMusic, kMenuMusic})
        AudioManager::instance->audioMaster.setLevel(level, settingToDecibels(music));
}

void OptionsScreen::UpdateSfx() {
    sfx = sfxSlider.slider->value();
    showPercentage(sfxSlider);
    if (AudioManager::instance) AudioManager::instance->MuteSfx(false);
}

void OptionsScreen::toggleMusic() {
    // Saved first, because the toggle is then set from the saved state.
    kMusicState = !isMusicOn();
    musicToggle->setOnWithoutNotify(isMusicOn());
    ControlMusic::updateAll();
}

void OptionsScreen::MusicSliderPointerUp() {
    kMusicSliderMoved = true;
    const ui::Slider& slider = *musicSlider.slider;
    // Music counts as off only at the very bottom of its slider, while effects count as off up to
    // and including 0.1.
    reportSlider(Slider::Music, slider.value() == slider.minValue ? "music_off" : "music_on");
}

void OptionsScreen::SfxSliderPointerUp() {
    constexpr float kInaudible = 0.1f;
    reportSlider(Slider::Sfx, sfxSlider.slider->value() <= kInaudible ? "sfx_off" : "sfx_on");
}

} // namespace kb
