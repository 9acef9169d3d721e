/*
 * Builds the mixer's groups and turns the player's settings, on a scale up to 6, into their
 * levels. Volume travels by two paths: music, engine and the whole effects group are set in
 * decibels on the mixer, while coins and screen sounds get a linear volume on the source or the
 * shot. The background source belongs to `SoundPlayer` and can be replaced, so it is looked up at
 * each use and never kept here. The constructor adds the groups before `onAwake` and `onStart` set
 * any level.
 */
#include "game/shell/audio/audio_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/screens.hpp"
#include "kits/audio/sound_player.hpp"

namespace kb {
namespace {

constexpr float kRerouteSeconds = 1;

/// The two ends of the car-sound fade, in decibels.
struct Balance {
    float music;
    float engine;
};
constexpr Balance kEngineForward{.music = -30, .engine = 0};
constexpr Balance kMusicForward{.music = 10, .engine = -40};
constexpr float kFadeSeconds = 1;

bool musicSliderWasMoved() { return store::has("playerscrolled"); }

float effectsVolume() { return ZivGameConstants::sfx / kFullVolumeSetting; }

// The volume is set on every call, so a changed setting reaches even a sound under way, which is
// left to run on and not restarted.
void playUnlessPlaying(const Ref<AudioSource>& source) {
    if (!source) return Log::warn("AudioManager: a coin source is missing");
    source->volume = effectsVolume();
    if (!source->isPlaying()) source->play();
}

} // namespace

// Full volume, 6, gives 0 dB, and 3 gives 20 * log10(0.5), about -6 dB. A setting of 0 gives minus
// infinity, not `kSilentDecibels`.
float settingToDecibels(float setting) { return 20 * std::log10(setting / kFullVolumeSetting); }

float musicSettingInEffect() {
    return musicSliderWasMoved() ? ZivGameConstants::music.get() : ZivGameConstants::musicDefault.get();
}

AudioManager::AudioManager() {
    const auto add = [this](std::string path, std::string_view level) {
        return audioMaster.addGroup(std::move(path), std::string(level));
    };
    // Each parent is added before the groups beneath it. Only the groups that sources are routed
    // to by hand are kept in members; the others are reached through their level names.
    add("Master", MixerLevel::kMaster);
    SFXMixer = add("Master/SFX", MixerLevel::kSfx);
    CarEngineMixer = add("Master/SFX/Engine", MixerLevel::kEngine);
    MenuMusicMixer = add("Master/MenuMusic", MixerLevel::kMenuMusic);
    InGameMusicMixer = add("Master/GameMusic", MixerLevel::kGameMusic);
    add("Master/ZooAmbient", MixerLevel::kZooAmbient);
    add("Master/ZooMusic", MixerLevel::kZooMusic);
}

void AudioManager::playScreenSound(std::string_view clipName) {
    if (instance && instance->screenSounds)
        instance->screenSounds->playOneShot(AudioClip::named(clipName), effectsVolume());
}

void AudioManager::PlayCoinSplash() { playUnlessPlaying(coinCollection); }

void AudioManager::PlayCoinCollectCompletion() { playUnlessPlaying(coinCollectCompletion); }

void AudioManager::StopSplashSound() {
    if (coinCollection) coinCollection->stop();
}

void AudioManager::StopCoinCollectCompletion() {
    if (coinCollectCompletion) coinCollectCompletion->stop();
}

// The bag is refilled only once it is empty, so no track comes twice within a round: the first
// round holds 2 to 7, later ones 1 to 7. The last draw of one round and the first of the next can
// still be the same track. All playlists draw from this one bag.
int AudioManager::GetRandomTrackNumber() {
    TrackBag& bag = engineSystem<TrackBag>();
    std::vector<int>& musicRandomLis = bag.musicRandomLis;
    if (musicRandomLis.empty())
        for (int track = std::exchange(bag.isFirstTime, false) ? 2 : 1; track <= bgAudioCount; ++track)
            musicRandomLis.push_back(track);
    const int track = rng().pick(musicRandomLis);
    std::erase(musicRandomLis, track);
    return track;
}

// True means muted. Unmuting works the level out from the present setting, so a slider moved in
// the meantime counts.
void AudioManager::MuteSfx(bool isOn) {
    audioMaster.setLevel(MixerLevel::kSfx, isOn ? kSilentDecibels : settingToDecibels(ZivGameConstants::sfx));
}

void AudioManager::stopMenuMusic() {
    if (AudioSource* background = SoundPlayer::background()) background->stop();
}

void AudioManager::applyMenuMusicSetting() {
    // Copying the default into the setting matters to the in-level music too, which reads
    // `ZivGameConstants::music` directly and not `musicSettingInEffect`.
    if (!musicSliderWasMoved()) ZivGameConstants::music = ZivGameConstants::musicDefault;
    audioMaster.setLevel(MixerLevel::kMenuMusic, settingToDecibels(ZivGameConstants::music));
}

// The level is set even without background music. A source that was stopped or paused starts
// playing at once, and `ChangeMixer` moves it to the menu group a second later.
void AudioManager::SwitchBackToMenuMusic() {
    applyMenuMusicSetting();
    AudioSource* background = SoundPlayer::background();
    if (!background) return;
    if (!background->isPlaying()) {
        background->play();
        Log::error("[MUSIC] SwitchBackToMenuMusic audio musics");
    }
    run(ChangeMixer());
}

Routine AudioManager::ChangeMixer() {
    co_await seconds(kRerouteSeconds);
    // Looked up after the wait, because `CopyCurrentPlayingAudioSource` may have put another
    // source in its place during that second.
    if (AudioSource* background = SoundPlayer::background()) background->group = MenuMusicMixer;
}

Routine AudioManager::changeToInGameMixer() {
    co_await seconds(kRerouteSeconds);
    if (AudioSource* background = SoundPlayer::background()) background->group = InGameMusicMixer;
}

// Does nothing outside a level, since both steps check the screen.
void AudioManager::AudioStartLevelValuesSetForFadeInSFX() {
    if (isScreenUp(GameScreen::InLevel)) setInLevelMusic(settingToDecibels(ZivGameConstants::music));
    AudioDefaultValuesSetForFadeInSFX();
}

void AudioManager::AudioDefaultValuesSetForFadeInSFX() {
    if (isScreenUp(GameScreen::InLevel)) audioMaster.setLevel(MixerLevel::kEngine, 0);
}

// Starts from the levels in force, so a fade that follows an interrupted one goes on from there
// without a jump in the engine or game music. With `fadeInSFX` the music ends at -30 dB and the
// engine at 0; without it they end at 10 and -40. Going from an engine level of 0 to -40, half a
// second in gives -20.
Routine AudioManager::FadeInOutCarSoundSFXCoroutine(bool fadeInSFX) {
    const Balance from{*audioMaster.level(MixerLevel::kGameMusic), *audioMaster.level(MixerLevel::kEngine)};
    const Balance to = fadeInSFX ? kEngineForward : kMusicForward;
    // Real time, so that the fade's length does not hang on the game's own clock.
    const double start = Time::realTime();
    for (float t = 0; t < 1;) {
        t = static_cast<float>(Time::realTime() - start) / kFadeSeconds;
        setInLevelMusic(lerp(from.music, to.music, t));
        audioMaster.setLevel(MixerLevel::kEngine, lerp(from.engine, to.engine, t));
        co_await nextFrame();
    }
}

void AudioManager::onAwake() {
    // A second copy must leave here before it touches any level.
    if (!claimPersistentInstance(instance, this)) return;
    audioMaster.setLevel(MixerLevel::kMenuMusic, settingToDecibels(musicSettingInEffect()));
    MuteSfx(false);
}

void AudioManager::onStart() {
    audioMaster.setLevel(MixerLevel::kMaster, ZivGameConstants::MasterVolume);
    audioMaster.setLevel(MixerLevel::kMenuMusic, settingToDecibels(musicSettingInEffect()));
}

// Loss of focus and an application pause both arrive as false, often one after the other. The
// level is set outright, not lowered by a step, so the repeat changes nothing.
void AudioManager::setInForeground(bool inForeground) {
    if (!inForeground)
        audioMaster.setLevel(MixerLevel::kMaster, kSilentDecibels);
    else if (!isScreenUp(GameScreen::Pause)) // which restores the level itself when it closes
        audioMaster.setLevel(MixerLevel::kMaster, ZivGameConstants::MasterVolume);
}

// Keeps the three kinds of in-level music at one level, so a fade need not know which of them the
// map is playing.
void AudioManager::setInLevelMusic(float decibels) {
    for (const std::string_view level : {MixerLevel::kZooAmbient, MixerLevel::kZooMusic, MixerLevel::kGameMusic})
        audioMaster.setLevel(level, decibels);
}

} // namespace kb
