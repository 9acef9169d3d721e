#pragma once

#include "engine/audio/audio_source.hpp"

#include <array>

namespace kb {

/// Plays a list of tracks for ever on two sources in turn: each track fades out at its end, and
/// the next then starts at full volume.
class MusicPlaylist : public Component {
public:
    std::array<Ref<AudioSource>, 2> audioSources;
    std::vector<AudioClipPtr> tracks;

protected:
    MusicPlaylist(float transitionSeconds, bool loopsTracks)
        : transitionTime(transitionSeconds), loopsTracks_(loopsTracks) {}

    /// A track from the shuffle bag; null if its resource is missing.
    static AudioClipPtr drawTrack();
    /// Replaces the list with that many draws, less any that are missing.
    void drawTracks(int count);
    /// Gives the sources the background music's mixer group. False if one of them is missing.
    bool prepareSources();
    /// Starts from the top of the list, fading out the background music first.
    void startPlaying();

    /// The outgoing source of the current or last transition.
    Ref<AudioSource> currentSource;
    /// The source that the last finished transition started.
    Ref<AudioSource> currentAudioSourcePlaying;

private:
    Routine playForEver();
    Routine CrossfadeToNextTrack(bool crossFadeWithbackgroundSource);

    const float transitionTime;
    const bool loopsTracks_;
    std::size_t currentTrackIndex = 0;
};

/// The music of the home screen and the levels, kept across scenes.
class GameplayAudioLoopManager : public MusicPlaylist {
public:
    static inline Ref<GameplayAudioLoopManager> instance;

    GameplayAudioLoopManager();

    /// Starts a new list. The first call from outside is skipped: that music is already playing.
    void StartLoopMusic();
    void StopAudioMusics();
    /// Ends the playlist and lets its last track go on as the menu music.
    void SwitchBackTomenuMusic(bool fromGameManager);

private:
    void onAwake() override;
    void onStart() override;

    void CopyCurrentPlayingAudioSource();

    bool isAudioPlayingFromFirstScene = false;
};

/// The garage's own playlist, which hands back to the menu music when the garage closes.
class GarageAudioManager : public MusicPlaylist {
public:
    static inline Ref<GarageAudioManager> instance;

    GarageAudioManager();

private:
    void onAwake() override;
    void onStart() override;
    void onDestroy() override;
};

} // namespace kb
