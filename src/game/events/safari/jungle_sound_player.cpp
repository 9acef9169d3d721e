/*
 * Plays a random call from a zone's sounds after a random pause, again and again, until the
 * collider that started the loop leaves. The zones share one static output, and soundPlayer marks
 * which of them is using it.
 */
#include "game/events/safari/jungle_sound_player.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "game/shell/audio/audio_manager.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/animals/wild_random.hpp"

namespace kb {

void JungleSoundPlayer::onAwake() {
    if (audioSource) return;
    // It lives in whichever scene is loaded when the first zone wakes, and the next zone to wake after it has gone
    // makes it again.
    auto& source = Object::create("JungleSound").add<AudioSource>();
    if (AudioManager* audio = AudioManager::instance.get()) source.group = audio->SFXMixer;
    audioSource = source;
}

void JungleSoundPlayer::onStart() { refill(); }

// Only the zone that holds the output frees it; otherwise unloading a silent zone would let two
// calls overlap.
void JungleSoundPlayer::onDestroy() {
    if (soundPlayer.get() == this) soundPlayer = {};
}

bool JungleSoundPlayer::starts(const Collider& other) const {
    if (enabledOnlyByPlayerVehicle) return other.object().getInParent<VehicleControl>() != nullptr;
    return (target & layerBit(other.object().layer())) != 0;
}

// Stops the running loop first: a second collider entering would otherwise leave two loops drawing
// from the same pauses.
void JungleSoundPlayer::onTriggerEnter(Collider& other) {
    if (!starts(other)) return;
    loop_.stop();
    loop_ = run(playSounds());
}

void JungleSoundPlayer::onTriggerExit(Collider& other) {
    soundPlayer = {};
    if (starts(other)) loop_.stop();
}

// Delays of 2 and 5 give the pauses 2, 3, 4 and 5.
void JungleSoundPlayer::refill() {
    randoms.clear();
    for (int seconds = minDelay; seconds <= maxDelay; ++seconds) randoms.push_back(seconds);
}

Routine JungleSoundPlayer::playSounds() {
    // Without this check the draws below would pick from an empty list.
    if (sounds.empty() || maxDelay < minDelay) {
        Log::error("{} can't schedule a sound: it has {} sounds, and waits {} to {} s", object().path(), sounds.size(),
                   minDelay, maxDelay);
        co_return;
    }
    while (true) {
        if (randoms.empty()) refill();
        const auto drawn = randoms.begin() + wildRandom().range(0, int(randoms.size()));
        delay = *drawn;
        randoms.erase(drawn);
        startTime = Time::time();
        co_await seconds(delay);
        // When another zone is sounding, this turn is dropped and its pause stays used up.
        if (soundPlayer || !audioSource) continue;
        soundPlayer = *this;
        const AudioClipPtr& clip = wildRandom().pick(sounds);
        audioSource->clip = clip;
        audioSource->volume = wildRandom().range(volumeRange.x, volumeRange.y);
        audioSource->play();
        // Holds the output for the clip's whole length.
        co_await seconds(clip ? clip->length() : 0);
        soundPlayer = {};
    }
}

} // namespace kb
