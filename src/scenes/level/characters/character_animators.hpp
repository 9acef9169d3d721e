#pragma once

#include "art/people/look.hpp"
#include "engine/animation/animator_controller.hpp"

namespace kb::scenes {

/// Waits, boards on "Enter", and leaves on "GetOut". Its object needs a `PassengerSteering`.
AnimatorControllerPtr passengerAnimator(art::Physique physique);
/// Boards by itself, leaves on "GetOut", and calls the `PapaGrumboldManager` on its object as it goes.
AnimatorControllerPtr companionAnimator();
/// One gesture after another, starting with a wave.
AnimatorControllerPtr introAnimator();
AnimatorControllerPtr bystanderAnimator();

} // namespace kb::scenes
