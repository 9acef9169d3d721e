#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

#include <vector>

namespace kb {

class AudioSource;

/// A zone of the park where the calls of the wild are heard while the player's car is inside: now and then one of
/// its sounds, on one output that every zone shares, so that no two calls are heard at once.
class JungleSoundPlayer : public Component {
public:
    /// Only the player's vehicle starts the zone; else any collider on a layer of `target`.
    bool enabledOnlyByPlayerVehicle = true;
    LayerMask target = 0;
    /// Seconds before each sound, both inclusive: each is used once before any is used again.
    int minDelay = 0;
    int maxDelay = 0;
    Vec2 volumeRange{0.2f, 0.6f};
    std::vector<AudioClipPtr> sounds;

    /// The output that every zone plays on, and the zone whose sound it plays now.
    static inline Ref<AudioSource> audioSource;
    static inline Ref<JungleSoundPlayer> soundPlayer;

    /// The pauses not yet used in this round of them, and the last one drawn.
    std::vector<int> randoms;
    int delay = 0;
    /// Game seconds at which the last pause began.
    double startTime = 0;

private:
    void onAwake() override;
    void onStart() override;
    void onDestroy() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    bool starts(const Collider& other) const;
    void refill();
    Routine playSounds();

    RoutineHandle loop_;
};

} // namespace kb
