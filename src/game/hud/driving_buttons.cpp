/*
 * A pedal's press and release run the same routine, which moves one shared clock towards 1 or 0
 * and reads the fill from the curve for that direction. The destination toast below is separate:
 * it picks a text and hides its panel after a delay.
 */
#include "game/hud/driving_buttons.hpp"

#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/saved_progress.hpp"
#include "game/level_ui/ui_manager.hpp"

namespace kb {
namespace {

constexpr float kToastSeconds = 7;

} // namespace

void DrivingButtons::onStart() {
    // A returning player gets no hint, and a new player's brake pedal is hidden altogether.
    if (hasPlayedBefore())
        stopHint();
    else if (isBrake)
        object().setActive(false);
}

void DrivingButtons::onDisable() {
    time = 0;
    ResetFill();
}

void DrivingButtons::stopHint() {
    if (myAnimator) myAnimator->setEnabled(false);
}

void DrivingButtons::AnimatePress() {
    // A press and a release running together would pull the clock both ways. The clock itself is
    // kept, so a pedal let go at 0.4 empties from there in 0.4 seconds.
    stopAllRoutines();
    run(animateFill(true));
}

void DrivingButtons::AnimateRelease() {
    stopAllRoutines();
    run(animateFill(false));
}

Routine DrivingButtons::animateFill(bool rising) {
    const float end = rising ? 1 : 0;
    // The exact comparison relies on moveTowards landing on the end value instead of stepping past
    // it.
    while (fill && time != end) {
        time = moveTowards(time, end, Time::deltaTime());
        fill->fillAmount = (rising ? raiseCurve : fallCurve).at(time);
        co_await nextFrame();
    }
}

void DrivingButtons::ResetFill() {
    if (fill) fill->fillAmount = 0;
}

void DestinationReachedNotification::ShowLocalisationText() {
    // The safari takes the first key each time and other modes draw one at random, so the list
    // must not be empty.
    reachText->setKey(ZivGameConstants::gameMode == GameMode::Safari ? localisationKeys.front()
                                                                     : rng().pick(localisationKeys));
}

void DestinationReachedNotification::DisableNotification() {
    invoke("Hide", kToastSeconds, [this] { notificationPanel->setActive(false); });
}

} // namespace kb
