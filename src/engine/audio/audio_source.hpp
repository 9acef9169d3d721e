#pragma once

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_mixer.hpp"
#include "engine/core/component.hpp"

namespace kb {

namespace detail {
struct Voice;
}

/// Plays clips from its object's position, in real time whatever the time scale. It is heard only
/// while active and enabled: disabling it stops everything that it plays.
class AudioSource : public Component {
public:
    /// Changing it stops the clip that was playing.
    AudioClipPtr clip;
    /// May be null.
    AudioMixerGroupPtr group;
    /// Heard clamped to 0..1.
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    /// Starts `clip` each time the source is enabled.
    bool playOnEnable = false;
    /// Goes on while `Audio::paused()`: for the sounds of a pause screen.
    bool ignoresGlobalPause = false;
    /// 0 is heard the same everywhere; 1 is panned, and fades with distance.
    float spatialBlend = 0;
    /// Metres: at full volume within the first, silent beyond the second.
    float minDistance = 10;
    float maxDistance = 100;

    /// From the start, unless paused: then from where it was.
    void play();
    /// Plays a clip once, over whatever else is playing.
    void playOneShot(AudioClipPtr oneShot, float volumeScale = 1);
    /// Also ends the one-shots.
    void stop();
    void pause();
    void resume();
    /// Whether `clip` or a one-shot is sounding.
    bool isPlaying() const;
    bool isPlaying(const AudioClip& wanted) const;
    /// Seconds into `clip`; 0 when stopped.
    float time() const;

private:
    void onEnable() override;
    void onDisable() override { stop(); }

    /// The voice of `clip`, playing or paused; null if there is none.
    detail::Voice* clipVoice() const;

    std::shared_ptr<detail::Voice> clipVoice_;
    std::vector<std::shared_ptr<detail::Voice>> oneShots_;
};

/// The ears for 3D sources. Of several, the one enabled last hears.
class AudioListener : public Component {
    void onEnable() override;
    void onDisable() override;
};

} // namespace kb
