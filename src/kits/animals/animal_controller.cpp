/*
 * Turns an activity and a speed into a clip and a playback rate for the animator. The speed index
 * only selects what `currentSpeed` returns; `show` takes the speed it is given.
 */
#include "kits/animals/animal_controller.hpp"

#include "engine/animation/animator.hpp"

#include <algorithm>

namespace kb {
namespace {

constexpr float kBlendSeconds = 0.3f;
constexpr float kStill = 0.15f; // m/s, below which it stands

} // namespace

void AnimalController::setSpeedIndex(int index) {
    speedIndex_ = std::clamp(index, 0, std::max(0, int(speeds.size()) - 1));
}

float AnimalController::currentSpeed() const {
    // Clamped again because `speeds` is public and may have shrunk since the index was set.
    return speeds.empty() ? 0 : speeds[std::clamp(speedIndex_, 0, int(speeds.size()) - 1)];
}

void AnimalController::show(AiActivity activity, float speed) {
    using namespace animal_clips;
    std::string_view clip = kStand;
    float pace = 1;
    switch (activity) {
    case AiActivity::Stand: break;
    case AiActivity::Rest: clip = kRest; break;
    case AiActivity::Graze: clip = kGraze; break;
    case AiActivity::Float: clip = kFloat; break;
    case AiActivity::Swim:
        if (speed < kStill) break;
        clip = kSwim;
        pace = speed / swimClipSpeed;
        break;
    case AiActivity::Wander:
    case AiActivity::Flee:
        if (speed < kStill) break;
        if (swims) {
            clip = kSwim;
            pace = speed / swimClipSpeed;
            break;
        }
        // Runs above the midpoint of the two clip speeds: by default 4.6 m/s, so 2.5 walks, at a
        // pace of 2.08 that is held to 2.
        const bool runs = speed > 0.5f * (walkClipSpeed + runClipSpeed);
        clip = runs ? kRun : kWalk;
        pace = speed / (runs ? runClipSpeed : walkClipSpeed);
        break;
    }
    if (animator) animator->speed = std::clamp(pace, 0.4f, 2.0f);
    // The pace is refreshed on every call, but a clip is played only when it changes.
    if (clip == shown_) return;
    shown_ = clip;
    if (animator) animator->play(clip, kBlendSeconds);
}

} // namespace kb
