/*
 * Decides which of the car's sound sources are enabled and how loud its engine is. InitialiseAudio
 * disables the sources, and ToggleVehicleAudio later turns them on, fades the loops out or, with
 * forceFull, cuts them at once. Between those calls loops_ carries each loop's designed volume and
 * its running fade. The gear, brake and door methods play single cues, while mixEngineSound blends
 * the idle, low and high loops from the revs without enabling or disabling them.
 */
#include "engine/audio/audio_source.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/car_door_controller.hpp"
#include "game/vehicle/car_sound_settings.hpp"
#include "game/vehicle/level_link.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kDoorSoundLeadSeconds = 0.5f;

void enableAll(std::initializer_list<Ref<AudioSource>> sources, bool enabled) {
    for (const Ref<AudioSource>& source : sources)
        if (source) source->setEnabled(enabled);
}

void setSiren(bool on) {
    if (CarSoundSettings::instance) CarSoundSettings::instance->HandleSirenSound(on);
}

/// In a level only buses have the gear, brake and door cues.
bool cuesAllowed() {
    const std::string car = LevelLink::currentCarId();
    return car.empty() || ZivGameConstants::IsNewSoundChangesEnabledForCurrentCar(car);
}

// Covers a share of the remaining gap at each call: from 0 towards 1 with a share of 0.1, the
// volume passes 0.1, 0.19 and 0.271.
void easeVolume(AudioSource& source, float target, float share) { source.volume = lerp(source.volume, target, share); }

} // namespace

void VehicleControl::InitialiseAudio() {
    const auto required = {carSounds.IdleEngine, carSounds.LowEngine, carSounds.HighEngine, carSounds.switchGear,
                           carSounds.CrashSound};
    // All or nothing: if one of these five is unset, none is routed to the mixer or silenced.
    if (std::ranges::any_of(required, std::logical_not{})) return;
    if (AudioManager::instance)
        for (const Ref<AudioSource>& source : required) source->group = AudioManager::instance->SFXMixer;
    silence();
}

void VehicleControl::silence() {
    const CarSounds& s = carSounds;
    enableAll({s.IdleEngine, s.LowEngine, s.HighEngine, s.switchGear, s.DoorCloseSound, s.DoorOpenSound,
               s.StaticVehicleSound, s.Brake},
              false);
}

void VehicleControl::ToggleVehicleAudio(bool isOn, bool forceFull) {
    const CarSounds& s = carSounds;
    // The order matches loops_, so the siren is entry 3 in both.
    const std::array sources{s.IdleEngine, s.LowEngine, s.HighEngine, s.StaticVehicleSound};
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (!sources[i]) continue;
        SoundLoop& loop = loops_[i];
        // Taken on the first call alone; a later one could come in mid-fade and record the lowered
        // volume.
        if (!loop.designedVolume) loop.designedVolume = sources[i]->volume;
        if (isOn)
            restoreLoop(*sources[i], loop);
        else if (!forceFull)
            fadeOutLoop(*sources[i], loop);
    }
    if (!isOn && forceFull) {
        enableAll({s.IdleEngine, s.LowEngine, s.HighEngine}, false);
        setSiren(false);
    }
    enableAll({s.switchGear, s.DoorCloseSound, s.DoorOpenSound, s.Brake}, isOn);
}

void VehicleControl::restoreLoop(AudioSource& source, SoundLoop& loop) {
    // A fade left running would go on lowering the volume and switch the source off at its end.
    loop.fade.kill();
    source.volume = *loop.designedVolume;
    if (carSounds.StaticVehicleSound.get() == &source)
        setSiren(true);
    else
        source.setEnabled(true);
}

void VehicleControl::fadeOutLoop(AudioSource& source, SoundLoop& loop) {
    // A repeated call lets the fade under way finish rather than start another from a lower
    // volume.
    if (!source.enabled() || loop.fade.running()) return;
    // The tween dies with the source, so it can't outlive the reference.
    loop.fade =
        tween::value(source, source.volume, 0, kFadeSeconds, [&source](float volume) { source.volume = volume; });
    loop.fade.realTime(); // it is asked for as the game pauses
    if (carSounds.StaticVehicleSound.get() == &source)
        loop.fade.onComplete([] { setSiren(false); });
    else
        loop.fade.onComplete([&source] { source.setEnabled(false); });
}

void VehicleControl::PlayGearSound(bool up) {
    AudioSource* source = carSounds.switchGear.get();
    // A shift during an earlier gear sound stays silent rather than cutting it off.
    if (!source || source->isPlaying() || !cuesAllowed()) return;
    source->clip = up ? GearUpAudioClip : GearDownAudioClip;
    source->play();
}

void VehicleControl::TriggerBrake() {
    if (carSounds.Brake && !carSounds.Brake->isPlaying() && cuesAllowed()) carSounds.Brake->play();
}

void VehicleControl::CarCrashed() {
    if (carSounds.LowEngine && carSounds.HighEngine) carSounds.LowEngine->volume = carSounds.HighEngine->volume = 0;
    // silence and ToggleVehicleAudio leave this source alone, so it isn't disabled along with the
    // rest.
    if (carSounds.CrashSound) carSounds.CrashSound->play();
}

void VehicleControl::TirggerDoorOpen() {
    // The level hears of the door even where the cue is barred, though the animation below isn't
    // started then.
    if (carSounds.DoorOpenSound) LevelLink::carDoorOpened();
    if (!cuesAllowed()) return;
    if (carSounds.DoorOpenSound) carSounds.DoorOpenSound->play();
    invoke("PlayOpenDoorAnim", kDoorSoundLeadSeconds, [this] { PlayOpenDoorAnim(); });
}

void VehicleControl::TirggerDoorClose() {
    if (!cuesAllowed()) return;
    if (doorController) doorController->SetBothDoors(false);
    if (carSounds.DoorCloseSound) carSounds.DoorCloseSound->play();
}

void VehicleControl::PlayOpenDoorAnim() {
    if (doorController) doorController->SetBothDoors(true);
}

void VehicleControl::mixEngineSound() {
    // The floor of 1 prevents a division by zero when both figures are equal. With idle at 500,
    // shift-up at 1500, initialPitch 1.2 and 1000 rpm, Pitch is 1.2 + 0.5 = 1.7.
    const float revRange = std::max(carSetting.shiftUpRPM - carSetting.idleRPM, 1.0f);
    Pitch = std::clamp(initialPitch + (motorRPM - carSetting.idleRPM) / revRange, 0.5f, 3.0f);
    // Runs down before the early return, so it doesn't depend on the engine sources. The default
    // of 2 takes about 20 calls.
    shiftTime = moveTowards(shiftTime, 0, 0.1f);
    if (!carSounds.IdleEngine || !carSounds.LowEngine || !carSounds.HighEngine) return;

    AudioSource& idle = *carSounds.IdleEngine;
    AudioSource& low = *carSounds.LowEngine;
    AudioSource& high = *carSounds.HighEngine;
    if (specialEventState().nextspecialEventChoosen) {
        idle.volume = low.volume = high.volume = 0;
    } else if (Pitch == 1) {
        easeVolume(idle, 1, 0.1f);
        easeVolume(low, 0.2f, 0.1f);
        easeVolume(high, 0, 0.1f);
    } else {
        // Without the margin, a standing car's last digits would count as rising revs.
        constexpr float kLeastRise = 1e-4f;
        // moveTowards stops exactly at its target, so shiftTime does reach 0. Until then the low
        // loop is eased towards 0.5 and the high one towards silence, whatever the throttle.
        const bool underLoad = (Pitch > PitchDelay + kLeastRise || accel > 0) && shiftTime == 0;
        // At a Pitch of 1.7 the target is 0.1; from 1.8 up the idle loop fades out.
        easeVolume(idle, clamp01(1.8f - Pitch), 0.1f);
        easeVolume(low, underLoad ? 0 : 0.5f, 0.2f);
        easeVolume(high, underLoad ? 1 : 0, 0.1f);
        low.pitch = high.pitch = PitchDelay = Pitch;
    }
}

} // namespace kb
