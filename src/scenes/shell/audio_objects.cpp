/*
 * Creates the sound objects of the whole run: the audio manager with its screen sounds, a player
 * with the menu music, and the gameplay playlist. The manager comes first, because the sound
 * player takes its mixer groups from it. The playlist waits, disabled, until the home screen has
 * loaded.
 */
#include "scenes/shell/audio_objects.hpp"

#include "art/sound/sounds.hpp"
#include "engine/core/scene.hpp"
#include "engine/ui/pointer.hpp"
#include "game/shell/audio/audio_controls.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/audio/music_playlist.hpp"
#include "kits/audio/sound_player.hpp"

namespace kb::scenes {
namespace {

namespace sounds = art::sounds;

AudioManager& addManager(Object& object) {
    auto& manager = object.add<AudioManager>();
    manager.executionOrder = -2; // the playlist needs its mixer on waking
    object.add<AudioListener>();
    // Makes a source for sounds that belong to the screen and not to the world. It ignores the
    // global pause, so it is still heard while the game is paused, and it plays through the parent
    // of the effects group, which leaves it out of whatever is applied to that group alone.
    // SFXMixer has to be set by the time the manager has been added, since it is followed here.
    const auto addScreenSource = [&](AudioClipPtr clip) -> AudioSource& {
        auto& source = object.add<AudioSource>();
        source.clip = std::move(clip);
        source.group = manager.SFXMixer->parent;
        source.ignoresGlobalPause = true;
        return source;
    };
    manager.coinCollection = addScreenSource(AudioClip::named(sounds::kCoinSplash));
    manager.coinCollectCompletion = addScreenSource(AudioClip::named(sounds::kCoinsCounted));
    // Has no clip of its own, unlike the two coin sources above.
    manager.screenSounds = addScreenSource(nullptr);
    manager.seatBeltAudio = AudioClip::named(sounds::kBeltChime);
    manager.honkAudioCar = AudioClip::named(sounds::kCarHorn);
    manager.honkAudioBus = AudioClip::named(sounds::kBusHorn);
    manager.blipAudio = AudioClip::named(sounds::kIndicatorTick);
    manager.policeLowToHighSirenAudio = AudioClip::named(sounds::kSirenRise);
    manager.policeSirenAudio = AudioClip::named(sounds::kSiren);
    // One subscription gives the tap sound to the controls, so no button has to set it. The
    // manager is passed as the subscriber.
    ui::controlTapped.subscribe(&manager, [](ui::Control&) { AudioManager::playScreenSound(sounds::kTap); });
    return manager;
}

void addSoundPlayer(Object& object, const AudioManager& manager) {
    Object& musicObject = object.addChild("Menu Music");
    auto& music = musicObject.add<AudioSource>();
    music.clip = AudioClip::named(sounds::kMenuMusic);
    music.group = manager.MenuMusicMixer;
    music.loop = true;
    music.playOnEnable = true;
    musicObject.add<ControlMusic>().setsVolume = false; // its mixer group has the setting already

    auto& player = object.add<SoundPlayer>();
    player.backgroundMusic = music;
    player.effectsGroup = manager.SFXMixer;
}

void addPlaylist(Object& object) {
    auto& playlist = object.add<GameplayAudioLoopManager>();
    // Two sources, so that one piece can still sound while the next begins. A braced list is
    // evaluated from left to right, so the first one added is also the first in the list.
    playlist.audioSources = {object.add<AudioSource>(), object.add<AudioSource>()};
    object.add<ControlMusic>().setsVolume = false;

    // The title tune has the start-up screens. The playlist's first frame comes with the home
    // screen's, and just before it.
    playlist.setEnabled(false);
    // Lower numbers go first: the manager at -2, then the playlist at -1, then whatever keeps the
    // default.
    playlist.executionOrder = -1;
    // Enabling it again on a later visit to the home screen changes nothing, and nothing here
    // turns it off. The captured reference stays good because the playlist outlives the scenes.
    SceneManager::sceneLoaded.subscribe(&playlist, [&playlist](Scene& loaded, LoadMode) {
        if (loaded.name() == "ChapterSelect") playlist.setEnabled(true);
    });
}

} // namespace

void addAudioObjects(Scene& scene) {
    // Has to be a named local: it then lasts to the end of the function and spans all three
    // objects, whose settings are still being made after their components are added.
    const BuildScope building;
    const AudioManager& manager = addManager(scene.add("Audio Manager"));
    addSoundPlayer(scene.add("Sound Player"), manager);
    addPlaylist(scene.add("Playlist"));
}

} // namespace kb::scenes
