/*
 * Registers each effect and tune as a named clip whose length is known at once, while its samples
 * come from a stored function.
 */
#include "art/sound/sounds.hpp"

#include "art/sound/effects.hpp"
#include "art/sound/songbook.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/core/resources.hpp"

namespace kb::art {
namespace {

void addClip(std::string_view name, float seconds, AudioClip::Synthesiser synthesiser) {
    Resources::add(name,
                   std::make_shared<AudioClip>(std::string(name), seconds, synth::kSampleRate, std::move(synthesiser)));
}

} // namespace

void registerSounds() {
    // The lambdas below keep references to the table entries, not to the spans or the loop's
    // copies, so the tables must outlive the clips.
    for (const auto effects : {synth::vehicleEffects(), synth::screenEffects(), synth::policeEffects()})
        for (const synth::Effect& effect : effects)
            addClip(effect.name, effect.seconds,
                    [&effect] { return synth::normalised(effect.make(effect.seconds), effect.peak); });
    for (const synth::Tune& tune : synth::songbook())
        addClip(tune.name, synth::lengthInSeconds(tune), [&tune] { return synth::perform(tune); });
}

} // namespace kb::art
