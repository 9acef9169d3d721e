#pragma once

#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"

namespace kb {

/// The mixer's exposed parameters, in decibels.
namespace MixerLevel {
inline constexpr std::string_view kMaster = "MasterVolume";
inline constexpr std::string_view kMenuMusic = "MenuMusic";
inline constexpr std::string_view kGameMusic = "GameMusicVolume";
inline constexpr std::string_view kZooAmbient = "ZooAmbientVolume";
inline constexpr std::string_view kZooMusic = "ZooBgmVolume";
inline constexpr std::string_view kSfx = "SFXVolume";
inline constexpr std::string_view kEngine = "EngineVolume";
} // namespace MixerLevel

/// The top of the music and sound-effect sliders.
inline constexpr float kFullVolumeSetting = 6;
float settingToDecibels(float setting);
/// The player's music setting, or the default one until the slider has been moved.
float musicSettingInEffect();

/// The game's one audio service: it owns the mixer, turns the player's settings into its levels,
/// and holds the clips that several screens share.
class AudioManager : public Component {
public:
    static inline Ref<AudioManager> instance;

    AudioManager();

    /// The playlist's tracks are the resources "Track_1" to this.
    static constexpr int bgAudioCount = 7;

    AudioMixer audioMaster;
    AudioMixerGroupPtr SFXMixer;
    AudioMixerGroupPtr CarEngineMixer;
    AudioMixerGroupPtr MenuMusicMixer;
    AudioMixerGroupPtr InGameMusicMixer;

    Ref<AudioSource> coinCollection;
    Ref<AudioSource> coinCollectCompletion;
    Ref<AudioSource> screenSounds;
    AudioClipPtr seatBeltAudio;
    AudioClipPtr honkAudioCar;
    AudioClipPtr honkAudioBus;
    AudioClipPtr blipAudio;
    AudioClipPtr policeLowToHighSirenAudio;
    AudioClipPtr policeSirenAudio;

    /// A screen's own sound ("Sound/Star", "Sound/Win"). Like the coins it follows the player's
    /// setting, but is heard through `MuteSfx` and the global pause. Nothing without an `instance`.
    static void playScreenSound(std::string_view clipName);
    void PlayCoinSplash();
    void PlayCoinCollectCompletion();
    void StopSplashSound();
    void StopCoinCollectCompletion();

    /// Draws from a shuffle bag, whose first filling leaves out track 1.
    static int GetRandomTrackNumber();

    void MuteSfx(bool isOn);
    void stopMenuMusic();
    /// Sets "MenuMusic", first saving the default as the music setting if the slider was never moved.
    void applyMenuMusicSetting();
    void SwitchBackToMenuMusic();
    /// Routes the background music to the menu group a second from now.
    Routine ChangeMixer();
    /// The same, to the group of the levels' music.
    Routine changeToInGameMixer();

    void AudioStartLevelValuesSetForFadeInSFX();
    void AudioDefaultValuesSetForFadeInSFX();
    /// Brings the engine up and the music down, or the other way round.
    Routine FadeInOutCarSoundSFXCoroutine(bool fadeInSFX);

private:
    void onAwake() override;
    void onStart() override;
    void onApplicationFocus(bool focused) override { setInForeground(focused); }
    void onApplicationPause(bool paused) override { setInForeground(!paused); }

    void setInForeground(bool inForeground);
    void setInLevelMusic(float decibels);

    /// The tracks left to draw in this round; the run's first round leaves track one out.
    struct TrackBag : System {
        std::vector<int> musicRandomLis;
        bool isFirstTime = true;
    };
};

} // namespace kb
