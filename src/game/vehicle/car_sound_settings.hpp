#pragma once

#include "game/vehicle/vehicle_settings.hpp"

namespace kb {

class VehicleControl;

/// A car's sounds and engine tuning, handed to its `VehicleControl` when it starts. Give it a child
/// object of its own, and each source a child of that: switching the audio off hides them.
class CarSoundSettings : public Component {
public:
    /// The player's car's.
    static inline Ref<CarSoundSettings> instance;

    Ref<AudioSource> Idle;
    Ref<AudioSource> Low;
    Ref<AudioSource> High;
    Ref<AudioSource> Gear;
    Ref<AudioSource> Crash;
    Ref<AudioSource> DoorOpen;
    Ref<AudioSource> DoorClose;
    /// The siren.
    Ref<AudioSource> SpecialVehicleAudio;
    Ref<AudioSource> Brake;

    float shiftDownRPM = 1500;
    float shiftUpRPM = 2500;
    float idleRPM = 500;
    std::vector<float> Gears = CarTuning{}.gears;
    float initialPitch = 1.2f;
    float ShiftTimeValue = 2;

    CarSoundSettings() { executionOrder = 1; } // after the vehicle, so that this routing is the one that stands

    /// The next one to wake is the player's.
    static void SetIsMyCar() { isMyCar = true; }
    void EnableAudio();
    void DisableAudio();
    /// Only an emergency vehicle's siren sounds, and only while the player has it switched on.
    void HandleSirenSound(bool play);
    void SetUpAudioSources();
    void SetupParameters();

private:
    void onAwake() override;
    void onStart() override;
    void removeSources();
    void enableSiren();
    void disableSiren();

    static inline bool isMyCar = false;
    Ref<VehicleControl> myCarControl;
};

} // namespace kb
