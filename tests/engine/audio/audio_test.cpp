/*
 * Plays a one-second tone and checks it in two ways: by the source's own clock and state when no
 * device is open, and by the loudness of the recorded mix once a test opens the loopback. The clip
 * makes its samples through a callback that counts its runs, which shows when synthesis happens
 * and how often.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "support/engine_test.hpp"
#include "support/loudness.hpp"

namespace kb {
namespace {

class AudioTest : public EngineTest {
protected:
    static constexpr int kRate = 8000;
    static constexpr float kSilence = 1e-4f;

    AudioTest() { source.clip = tone(); }

    AudioClipPtr tone() {
        return std::make_shared<AudioClip>("tone", 1, kRate, [this] {
            ++syntheses;
            std::vector<float> samples(kRate);
            for (int i = 0; i < kRate; ++i) samples[i] = 0.4f * std::sin(2 * kPi * 400 * float(i) / kRate);
            return samples;
        });
    }
    Loudness heard() {
        // Changes to volume, position or life are given a frame to reach the mix before it is
        // measured.
        runFrames();
        return listen();
    }

    int syntheses = 0;
    AudioSource& source = Object::create("Speaker").add<AudioSource>();
};

TEST_F(AudioTest, WithoutADeviceClipsRunOnRealTimeAndAreNeverSynthesised) {
    Time::setScale(0);
    source.pitch = 2;
    source.play();
    // Pitch 2 doubles the pace: 0.4 seconds reach 0.8 in the clip, and 0.6 would reach 1.2, past
    // its end.
    runSeconds(0.4);
    EXPECT_NEAR(source.time(), 0.8, 0.01);
    runSeconds(0.2);
    EXPECT_FALSE(source.isPlaying());

    source.loop = true;
    source.play();
    runSeconds(0.7);
    // The pitch is still 2, so 0.7 seconds cover 1.4 and the loop wraps to 0.4.
    EXPECT_NEAR(source.time(), 0.4, 0.01);
    EXPECT_EQ(syntheses, 0);
}

TEST_F(AudioTest, PausingKeepsThePlaceButANewClipOrDisablingLosesIt) {
    source.play();
    runSeconds(0.2);
    source.pause();
    runSeconds(2);
    EXPECT_FALSE(source.isPlaying());
    source.play();
    Audio::setPaused(true);
    runSeconds(2);
    // A global pause holds the place but still counts as playing, unlike a pause of the source
    // itself.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2, 0.01);

    source.clip = tone();
    EXPECT_FALSE(source.isPlaying());
    source.playOneShot(tone());
    EXPECT_TRUE(source.isPlaying());
    source.setEnabled(false);
    source.play();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, EveryFaderReachesTheMix) {
    ASSERT_TRUE(Audio::openLoopback());
    AudioMixer mixer;
    mixer.addGroup("Master", "MasterVolume");
    source.group = mixer.addGroup("Master/SFX", "SFXVolume");
    source.loop = true;
    source.play();
    const float full = heard().total();
    ASSERT_GT(full, 0.1f);

    source.volume = 0.5f;
    Audio::setVolume(0.5f);
    // About -6.02 decibels is a factor of one half, so the three faders together give 0.5 * 0.5 *
    // 0.5 = 0.125.
    mixer.setLevel("SFXVolume", -6.02f);
    EXPECT_NEAR(heard().total() / full, 0.125, 0.005);
    mixer.setLevel("MasterVolume", kSilentDecibels);
    EXPECT_LT(heard().total(), kSilence);
    mixer.setLevel("MasterVolume", 0);
    Audio::setPaused(true);
    EXPECT_LT(heard().total(), kSilence);
    Audio::setPaused(false);
    EXPECT_GT(heard().total(), kSilence);
    // The object goes at the end of the frame that heard() runs, so the source must not be touched
    // after this.
    source.object().destroy();
    EXPECT_LT(heard().total(), kSilence);
    EXPECT_EQ(syntheses, 1);
}

TEST_F(AudioTest, TheLoopbackKeepsTheClockSoASoundThatEndedIsNotHeardLater) {
    ASSERT_TRUE(Audio::openLoopback());
    source.playOneShot(source.clip);
    EXPECT_GT(heard().total(), 0.1f);
    source.playOneShot(source.clip);
    // Nothing is recorded during these 1.5 seconds, so a mix that moved on only when read would
    // still hold the tone.
    runSeconds(1.5);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_LT(heard().total(), kSilence);
}

TEST_F(AudioTest, APileOfSoundsIsLimitedInsteadOfClipping) {
    ASSERT_TRUE(Audio::openLoopback());
    // All ten start together and their peaks line up: 10 * 0.4 = 4.
    for (int i = 0; i < 10; ++i) source.playOneShot(source.clip);
    runFrames();
    const float peak = std::ranges::max(Audio::recordLoopback(0.5f));
    EXPECT_GT(peak, 0.5f);
    EXPECT_LT(peak, 1.001f) << "unlimited, it would reach 4";
}

TEST_F(AudioTest, ASpatialSourceIsPannedAndFadesWithDistance) {
    ASSERT_TRUE(Audio::openLoopback());
    Object& ears = Object::create("Ears");
    ears.add<AudioListener>();
    source.loop = true;
    source.spatialBlend = 1;
    source.object().setPosition({20, 0, 0});
    source.play();
    const Loudness onTheRight = heard();
    EXPECT_GT(onTheRight.right, 3 * onTheRight.left);

    // Half a turn puts the source on the other side, so the left ear should now hear what the
    // right one did.
    ears.setEulerAngles({0, 180, 0});
    EXPECT_NEAR(heard().left, onTheRight.right, 0.005);
    source.object().setPosition({source.maxDistance, 0, 0});
    EXPECT_LT(heard().total(), kSilence);
}

} // namespace
} // namespace kb
