/*
 * Hands a car's audio sources and engine figures to the `VehicleControl` above it, or destroys the
 * sources in scenes and states that do without them. Waking claims the player's instance, quiets
 * the siren and finds the vehicle; starting routes the sources to mixer groups and then copies the
 * tuning. Both setup methods do nothing without a vehicle, so waking has to come first.
 */
#include "game/vehicle/car_sound_settings.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/scene.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {

void CarSoundSettings::onAwake() {
    // The flag is spent by the first component to wake after `SetIsMyCar`, even when an instance
    // already stands.
    if (std::exchange(isMyCar, false) && !instance) instance = this;
    if (SpecialVehicleAudio) {
        SpecialVehicleAudio->playOnEnable = false;
        SpecialVehicleAudio->setEnabled(false);
    }
    myCarControl = object().getInParent<VehicleControl>();
    const std::string& scene = SceneManager::active().name();
    if (scene == "Garage" || scene == "GameOver" || LevelLink::isRevivingOrWon()) removeSources();
}

void CarSoundSettings::removeSources() {
    object().setActive(false);
    // Each source takes its whole object with it, so a source placed on the car itself would
    // remove the car.
    for (const Ref<AudioSource>& source :
         {Idle, Low, High, Gear, Crash, DoorOpen, DoorClose, SpecialVehicleAudio, Brake})
        if (source) source->object().destroy();
}

void CarSoundSettings::onStart() {
    SetUpAudioSources();
    SetupParameters();
}

void CarSoundSettings::SetUpAudioSources() {
    if (!myCarControl) return;
    if (const AudioManager* audio = AudioManager::instance.get()) {
        for (const Ref<AudioSource>& source : {Idle, Low, High, Gear, Crash, SpecialVehicleAudio, Brake})
            if (source) source->group = audio->CarEngineMixer;
        // Unrouted, the doors would ignore the player's volume setting.
        for (const Ref<AudioSource>& source : {DoorOpen, DoorClose})
            if (source && !source->group) source->group = audio->SFXMixer;
    }
    // Matched by position, so this order must follow that of `carSounds`.
    myCarControl->carSounds = {Idle, Low, High, Gear, Crash, DoorOpen, DoorClose, SpecialVehicleAudio, Brake};
    if (Crash) Crash->volume = 1;
}

void CarSoundSettings::SetupParameters() {
    if (!myCarControl) return;
    CarSetting& setting = myCarControl->carSetting;
    setting.idleRPM = idleRPM;
    setting.shiftDownRPM = shiftDownRPM;
    setting.shiftUpRPM = shiftUpRPM;
    // An empty list keeps the gears the vehicle already has.
    if (!Gears.empty()) setting.gears = Gears;
    myCarControl->initialPitch = initialPitch;
    myCarControl->ShiftTimeValue = ShiftTimeValue;
    myCarControl->silence();
}

void CarSoundSettings::EnableAudio() {
    // Made active before the siren is started, because the siren sits below this object.
    object().setActive(true);
    HandleSirenSound(true);
}

void CarSoundSettings::DisableAudio() {
    object().setActive(false);
    HandleSirenSound(false);
}

void CarSoundSettings::HandleSirenSound(bool play) {
    if (!SpecialVehicleAudio) return;
    // Silenced first whatever was asked, so a request that fails the test below leaves the siren
    // off.
    disableSiren();
    if (play && ZivGameConstants::isSirenOn && ZivGameConstants::is_911_Vechile(LevelLink::currentCarId()))
        enableSiren();
}

void CarSoundSettings::enableSiren() {
    SpecialVehicleAudio->object().setActive(true);
    SpecialVehicleAudio->setEnabled(true);
    SpecialVehicleAudio->play();
}

void CarSoundSettings::disableSiren() {
    SpecialVehicleAudio->setEnabled(false);
    SpecialVehicleAudio->object().setActive(false);
}

} // namespace kb
