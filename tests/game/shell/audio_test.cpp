/*
 * Plays the shell's music and effects on the test platform and checks them in three ways: by the
 * loudness of the mix, by the decibels set on the mixers, and by which clips are playing. The
 * start helper builds the audio objects and runs frames, and the managers' shared instances are
 * used only after it. goHome then loads an empty home scene, which is what hands the menu music
 * over to the playlist. Time moves only when a case runs frames or seconds, so fades and track
 * changes need an explicit wait.
 */
#include "art/sound/sounds.hpp"
#include "engine/core/application.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/screens.hpp"
#include "game/shell/audio/audio_controls.hpp"
#include "game/shell/audio/audio_hooks.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/shell/audio/music_playlist.hpp"
#include "kits/audio/sound_player.hpp"
#include "scenes/shell/audio_objects.hpp"
#include "support/loudness.hpp"
#include "support/platform_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

class ShellAudioTest : public PlatformTest {
protected:
    static constexpr float kSilence = 1e-4f;

    ShellAudioTest() {
        art::registerSounds();
        SceneManager::define("ChapterSelect", [](Scene&) {});
    }

    void start() {
        scenes::addAudioObjects(SceneManager::create("First"));
        runFrames();
    }
    void goHome() {
        SceneManager::load("ChapterSelect");
        runSeconds(3);
    }
    Loudness heard() {
        runFrames();
        return listen();
    }
    static std::vector<AudioClipPtr> playing() {
        std::vector<AudioClipPtr> clips;
        // A source that has been faded to zero may still be playing; leaving it out gives the
        // clips that can be heard.
        for (const AudioSource* source : findAllOfType<AudioSource>())
            if (source->isPlaying() && source->volume > 0) clips.push_back(source->clip);
        return clips;
    }
    static Component& putUp(GameScreen screen) {
        struct Controller : Component {};
        Component& controller = Object::create("Screen").add<Controller>();
        registerScreen(screen, controller);
        return controller;
    }
    static AudioManager& manager() { return *AudioManager::instance; }
    static GameplayAudioLoopManager& playlist() { return *GameplayAudioLoopManager::instance; }
};

TEST_F(ShellAudioTest, TheEffectsSettingReachesTheMixAndLosingFocusMutesIt) {
    ASSERT_TRUE(Audio::openLoopback());
    store::write("MUSIC_STATE", 0, Flush::Now);
    start();
    EXPECT_LT(heard().total(), kSilence) << "the music switch holds before the slider is ever moved";

    // Measures one horn at a given setting, then records a further second so that its tail does
    // not add to the next measurement. Settings 3 and 6 have to give a ratio of 0.5, so loudness
    // is proportional to the setting.
    const auto hornAt = [this](float setting) {
        ZivGameConstants::sfx = setting;
        manager().MuteSfx(false);
        SoundPlayer::playEffect(manager().honkAudioCar);
        const float level = heard().total();
        Audio::recordLoopback(1);
        return level;
    };
    EXPECT_NEAR(hornAt(3) / hornAt(6), 0.5, 0.01);

    manager().MuteSfx(true);
    manager().PlayCoinSplash();
    EXPECT_GT(heard().total(), 0.01f) << "results screens mute the car, not their coins";
    Application::setFocused(false);
    EXPECT_LT(heard().total(), kSilence);
    // With the pause screen up, regaining focus must not bring the sound back. Once that screen is
    // gone, the next return from a pause does.
    Component& pauseScreen = putUp(GameScreen::Pause);
    Application::setFocused(true);
    EXPECT_LT(heard().total(), kSilence);
    pauseScreen.destroyComponentNow();
    Application::setPaused(true);
    Application::setPaused(false);
    EXPECT_GT(heard().total(), 0.01f);
}

TEST_F(ShellAudioTest, TheMusicSettingCountsOnlyOnceTheSliderHasBeenMoved) {
    ZivGameConstants::music = 1;
    start();
    // The decibels follow 20 * log10(setting / 6). Until the slider has been moved, the stored 1
    // is replaced by 4, giving -3.52; after that 1 counts as it stands and gives -15.56.
    EXPECT_NEAR(manager().MenuMusicMixer->decibels, -3.52, 0.01);
    EXPECT_EQ(ZivGameConstants::music.get(), 4);

    store::write("playerscrolled", 1, Flush::Now);
    ZivGameConstants::music = 1;
    manager().SwitchBackToMenuMusic();
    manager().AudioStartLevelValuesSetForFadeInSFX();
    EXPECT_NEAR(manager().MenuMusicMixer->decibels, -15.56, 0.01);
    EXPECT_EQ(manager().InGameMusicMixer->decibels, 0) << "no level is running";
    // The in-game mixer takes the music setting only while the level screen is registered, so the
    // same call that left it at 0 now sets it.
    putUp(GameScreen::InLevel);
    manager().AudioStartLevelValuesSetForFadeInSFX();
    EXPECT_NEAR(manager().InGameMusicMixer->decibels, -15.56, 0.01);

    manager().run(manager().FadeInOutCarSoundSFXCoroutine(false));
    runSeconds(1.2);
    EXPECT_EQ(manager().CarEngineMixer->decibels, -40);
}

TEST_F(ShellAudioTest, TheBagLeavesTrackOneOutOfItsFirstRoundOnly) {
    const auto draw = [](std::size_t count) {
        std::vector<int> numbers(count);
        std::ranges::generate(numbers, AudioManager::GetRandomTrackNumber);
        return numbers;
    };
    // Numbers are drawn without repeats until the bag is empty. The first round holds six, without
    // 1, and the refilled bag holds all seven, so the order of these two draws matters.
    EXPECT_THAT(draw(6), UnorderedElementsAre(2, 3, 4, 5, 6, 7));
    EXPECT_THAT(draw(7), UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST_F(ShellAudioTest, ThePlaylistTakesOverAtHomeAndPlaysOnPastAMissingTrack) {
    // Taken out before the audio objects are built, so the playlist has to cope with the gap.
    Resources::remove<AudioClip>("Track_3");
    start();
    EXPECT_THAT(playing(), ElementsAre(AudioClip::named(art::sounds::kMenuMusic)));
    goHome();
    const std::vector<AudioClipPtr> tracks = playlist().tracks;
    playlist().StartLoopMusic();
    ASSERT_EQ(playlist().tracks, tracks) << "the home screen's own call is skipped";

    // Play begins at the second track and wraps round: after the last index comes 0 and then 1
    // again, so the loop covers a full round and its restart. Running each track's exact length
    // brings up the next.
    for (std::size_t i = 1; i <= tracks.size() + 1; ++i) {
        const AudioClipPtr& track = tracks[i % tracks.size()];
        ASSERT_THAT(playing(), ElementsAre(track));
        runSeconds(track->length());
    }
}

TEST_F(ShellAudioTest, ALevelsLastTrackGoesOnAsTheMenuMusicAndTheGarageHandsBackToIt) {
    start();
    goHome();
    runSeconds(playlist().tracks[1]->length() + 5);
    Audio::setPaused(true);
    playlist().SwitchBackTomenuMusic(true);
    runSeconds(1);
    EXPECT_FALSE(Audio::paused());
    EXPECT_THAT(playing(), ElementsAre(playlist().tracks[2]));
    // The track was 5 seconds in before the switch, so a time beyond 5 shows that it went on,
    // where a restart would be at about 1.
    EXPECT_GT(SoundPlayer::background()->time(), 5);

    Object& room = Object::create("Garage");
    auto& garage = room.add<GarageAudioManager>();
    garage.audioSources = {room.add<AudioSource>(), room.add<AudioSource>()};
    runSeconds(1.2);
    EXPECT_THAT(playing(), ElementsAre(garage.tracks[1]));
    room.destroy();
    runFrames();
    EXPECT_THAT(playing(), ElementsAre(playlist().tracks[2]));
}

TEST_F(ShellAudioTest, AFullScreenPanelSilencesTheCarUntilNothingElseCoversIt) {
    Object& panel = Object::create("Panel");
    bool carIsHeard = true;
    AudioHooks::switchCarSounds.subscribe(&panel, [&](bool on) { carIsHeard = on; });
    panel.add<FullScreenUiAudioManager>();
    EXPECT_FALSE(carIsHeard);
    panel.setActive(false);
    EXPECT_TRUE(carIsHeard);
    panel.setActive(true);
    // Another popup is now reported as open, so closing the panel must leave the car silent;
    // without it, the same step above turned the sounds on.
    AudioHooks::isEventPopupOpen = [] { return true; };
    panel.setActive(false);
    EXPECT_FALSE(carIsHeard);
}

TEST_F(ShellAudioTest, TheCoinCountsFanfareCanBeCutShort) {
    start();
    manager().PlayCoinCollectCompletion();
    runFrames();
    ASSERT_TRUE(manager().coinCollectCompletion->isPlaying());
    manager().StopCoinCollectCompletion();
    EXPECT_FALSE(manager().coinCollectCompletion->isPlaying());
    manager().StopCoinCollectCompletion();
    EXPECT_FALSE(manager().coinCollectCompletion->isPlaying()) << "stopping a silent one is no fault";
}

} // namespace
} // namespace kb
