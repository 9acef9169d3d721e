/*
 * Builds the animation state machines for the people of a level, handed out through a cache so
 * that characters of one kind share a controller. Passengers and the companion run the same chain
 * of states, which `addRide` wires from the walk to the door to standing again; each caller then
 * adds its own way in and its own behaviours. Behaviours reach components through the animator's
 * object, which must therefore carry whatever they `require`.
 */
#include "scenes/level/characters/character_animators.hpp"

#include "art/people/movements.hpp"
#include "engine/animation/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "game/level/characters/character_states.hpp"
#include "game/level/characters/in_game_character_settings.hpp"
#include "game/level/characters/papa_grumbold_manager.hpp"
#include "game/level/characters/passenger_steering.hpp"

namespace kb::scenes {
namespace {

using namespace art::movements;
using namespace PassengerState;
using art::Physique;
namespace Parameter = CharacterParameter;

constexpr float kWalkSpeed = 1.7f;
constexpr float kClimbSpeed = 1.4f;
constexpr float kClimbSeconds = 0.8f;
constexpr float kDoorReach = 0.3f;
constexpr float kQuickBlend = 0.12f;
/// The companion doesn't run after a car that has left without him.
constexpr float kCompanionWalkSeconds = 2.5f;

// Pairs with `addPoses`: the number written here is the parameter by which the state picks its
// clip, so every entry, a repeat included, draws afresh. The draw goes into the animator, not the
// behaviour, because the controller is shared.
class AnyPose : public StateBehaviour {
    void onStateEnter(Animator& animator) const override { animator.setFloat(Parameter::kAnimId, rng().value()); }
};

class LineUpToLeave : public StateBehaviour {
    void onStateEnter(Animator& animator) const override {
        animator.object().require<PassengerSteering>().lineUpToLeave();
    }
};

/// Calls a function of the companion as the state begins.
class CompanionCue : public StateBehaviour {
public:
    explicit CompanionCue(void (PapaGrumboldManager::*cue)()) : cue_(cue) {}

private:
    void onStateEnter(Animator& animator) const override { (animator.object().require<PapaGrumboldManager>().*cue_)(); }

    void (PapaGrumboldManager::*cue_)();
};

// The name is the cache key, so it must tell apart everything `build` depends on. Passengers put
// the physique's number in it; without that, children and adults would share whichever controller
// was built first.
AnimatorControllerPtr shared(const std::string& name, std::function<void(AnimatorController&)> build) {
    return Resources::cached<AnimatorController>("Characters/" + name, [build] {
        auto controller = std::make_shared<AnimatorController>();
        build(*controller);
        return controller;
    });
}

/// A state that strikes one of the poses each time it is entered.
AnimatorState& addPoses(AnimatorController& controller, const char* name, std::vector<AnimationClip> poses) {
    AnimatorState& state = controller.addState(name);
    state.clips = std::move(poses);
    state.clipParameter = Parameter::kAnimId;
    return state;
}

// The transition leads back to the same state, so its entry behaviours run again; with `AnyPose`,
// that is what brings on the next pose.
void repeatForEver(AnimatorState& state) { state.to(state.name, kBlendSeconds).after(); }

/// From the first step towards the door to standing on the pavement again.
struct Ride {
    AnimatorState& walkToDoor;
    AnimatorState& getIn;
    AnimatorState& seated;
    AnimatorState& getOut;
    AnimatorState& farewell;
    AnimatorState& standing;
};

Ride addRide(AnimatorController& controller, Physique physique) {
    const Ride ride{controller.addState(kWalkToDoor, walk(physique, kWalkSpeed)),
                    controller.addState(kGetIn, climb(physique, kClimbSpeed)),
                    controller.addState(kSeated),
                    controller.addState(kGetOut, walk(physique, kWalkSpeed)),
                    addPoses(controller, kFarewell, {wave(), physique == Physique::Child ? cheer() : nod()}),
                    controller.addState(kStanding, wave())};
    ride.walkToDoor.with<CharacterEntryTrigger>(kDoorReach).to(kGetIn, kQuickBlend).onTrigger(Parameter::kEnterCar);
    // `after` counts in lengths of the clip, not in seconds, hence the division: for a climb clip
    // of 1.6 s, 0.8 / 1.6 = 0.5, so the passenger is seated halfway through it.
    ride.getIn.to(kSeated).after(kClimbSeconds / ride.getIn.clips.front().length());
    ride.seated.to(kGetOut).when(Parameter::kGetOut);
    // From here the steering sets the pace, not the clips: the walk lasts until `kArrived` and the
    // farewell until `kDone`.
    ride.getOut.with<LineUpToLeave>().to(kFarewell, kBlendSeconds).when(PassengerSteering::kArrived);
    ride.farewell.with<AnyPose>().to(kStanding, kBlendSeconds).when(PassengerSteering::kDone);
    return ride;
}

} // namespace

AnimatorControllerPtr passengerAnimator(Physique physique) {
    return shared(fmt::format("Passenger{}", int(physique)), [physique](AnimatorController& controller) {
        const AnimationClip impatient = physique == Physique::Child ? cheer() : handsOnHips();
        AnimatorState& waiting =
            addPoses(controller, kWaiting, {impatient, lookAround(), wave(), explain()}).with<AnyPose>();
        const Ride ride = addRide(controller, physique);
        // Those who were never shown boarding must still be able to leave.
        for (AnimatorState* state : {&waiting, &ride.walkToDoor}) state->to(kGetOut).when(Parameter::kGetOut);
        waiting.to(kWalkToDoor, kQuickBlend).when(Parameter::kEnter).when(PassengerSteering::kMyTurn);
        repeatForEver(waiting);

        ride.walkToDoor.with<RandomStateSpeed>(true).speedParameter = Parameter::kSpeed;
        ride.getIn.with<CharacterGettingIn>();
        ride.getOut.with<CharacterGettingOut>();
        repeatForEver(ride.standing.with<CharacterInGameSmb>());
    });
}

AnimatorControllerPtr companionAnimator() {
    return shared("Companion", [](AnimatorController& controller) {
        using Companion = PapaGrumboldManager;
        controller.addState(kWaiting, wave()).to(kWalkToDoor, kBlendSeconds).after(0.4f);
        const Ride ride = addRide(controller, Physique::Man);
        // A timed way in beside the trigger from `addRide`, so the companion boards without
        // waiting for it. The value may exceed one clip length: a walk clip of 1 s gives 2.5, or
        // two and a half loops.
        ride.walkToDoor.to(kGetIn, kQuickBlend).after(kCompanionWalkSeconds / ride.walkToDoor.clips.front().length());
        // `ToggleMesh` is called once on sitting down and once on getting out, and the second call
        // undoes the first. Keep the two paired, or he ends up in the wrong state of visibility.
        ride.seated.with<CompanionCue>(&Companion::LoadHUD).with<CompanionCue>(&Companion::ToggleMesh);
        ride.getOut.with<CompanionCue>(&Companion::ToggleMesh).with<CompanionCue>(&Companion::PlayGameEndCam);
        ride.standing.with<CompanionCue>(&Companion::CallGameOver);
    });
}

AnimatorControllerPtr introAnimator() {
    return shared("Intro", [](AnimatorController& controller) {
        repeatForEver(addPoses(controller, "Intro", {wave(), present(), nod(), handsOnHips(), lookAround(), explain()})
                          .with<CharacterIntroSmb>());
    });
}

AnimatorControllerPtr bystanderAnimator() {
    return shared("Bystander", [](AnimatorController& controller) {
        repeatForEver(addPoses(controller, "Chat", {explain(), lookAround(), nod(), explain()}).with<AnyPose>());
    });
}

} // namespace kb::scenes
