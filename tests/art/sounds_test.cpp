/*
 * Registers the game's sounds, synthesises each by name and measures its wave: length, loudness,
 * peak, and how smoothly its end runs into its start.
 */
#include "art/sound/sounds.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/resources.hpp"
#include "support/engine_test.hpp"

namespace kb::art {
namespace {

using SoundsTest = EngineTest;

/// A click is a sharp bend in the wave.
float bend(float before, float at, float after) { return std::abs(before - 2 * at + after); }

// One-shots start and end in silence, so they too must meet themselves end to start.
TEST_F(SoundsTest, EverySoundIsAudibleAsLongAsPromisedAndNeitherClipsNorClicks) {
    registerSounds();
    // Guards the loop below, which would pass without checking anything if no clip were
    // registered.
    ASSERT_TRUE(Resources::has<AudioClip>("Track_7"));
    for (const std::string& name : Resources::names<AudioClip>()) {
        SCOPED_TRACE(name);
        const AudioClipPtr clip = AudioClip::named(name);
        std::vector<float> wave = clip->synthesise();
        EXPECT_NEAR(double(wave.size()) / clip->sampleRate(), clip->length(), 0.001);

        double energy = 0;
        for (const float sample : wave) energy += sample * sample;
        EXPECT_GT(std::sqrt(energy / double(wave.size())), 0.02);
        EXPECT_LT(std::max(std::ranges::max(wave), -std::ranges::min(wave)), 0.7f) << "room to mix it with others";

        const std::size_t seam = wave.size() / 2;
        // The last `seam` samples move to the front, so the old last sample sits at seam - 1 and
        // the old first at seam, with real neighbours on both sides.
        std::ranges::rotate(wave, wave.end() - static_cast<std::ptrdiff_t>(seam));
        float atSeam = 0;
        float nearby = 0;
        for (std::size_t i = seam - 200; i < seam + 200; ++i) {
            float& sharpest = i == seam || i + 1 == seam ? atSeam : nearby;
            sharpest = std::max(sharpest, bend(wave[i - 1], wave[i], wave[i + 1]));
        }
        // The join is judged against the 200 samples either side; the small constant leaves room
        // where those are almost silent.
        EXPECT_LE(atSeam, 1.2f * nearby + 0.002f);
    }
}

} // namespace
} // namespace kb::art
