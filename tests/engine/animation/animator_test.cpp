/*
 * Runs small state machines on a body with one arm and checks heights, positions and notes after
 * measured stretches of time. The controller is shared with the animator, so states a test adds
 * reach an animator that already exists. Clips lift the arm from its resting height of 1.
 */
#include "engine/animation/animator.hpp"
#include "engine/core/faults.hpp"
#include "engine/core/object.hpp"
#include "engine/core/time.hpp"
#include "support/engine_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

using ::testing::ElementsAre;
using Notes = std::vector<std::string>;

struct NoteHooks : StateBehaviour {
    explicit NoteHooks(Notes& notes) : notes(notes) {}
    void onStateEnter(Animator&) const override { notes.push_back("enter"); }
    void onStateExit(Animator&) const override { notes.push_back("exit"); }
    // A reference, so the const hooks can still append to the fixture's list.
    Notes& notes;
};

class AnimatorTest : public EngineTest {
protected:
    static AnimationClip raise(float height) {
        return AnimationClip::once(1).offset("Arm", {{0, {}}, {1, {0, height, 0}}}, Interpolation::Linear);
    }

    Notes notes;
    std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>();
    Object& body = Object::create("Body");
    Object& arm = body.addChild("Arm", {0, 1, 0});
    Animator& animator = body.add<Animator>(controller);
};

TEST_F(AnimatorTest, TriggersAndExitTimesWalkTheStatesAndThePoseBlendsBackToRest) {
    controller->addState("idle").to("up").when("armed").onTrigger("go");
    controller->addState("up", raise(2)).with<NoteHooks>(notes).to("idle", 1).after();
    // Until "armed" is true the trigger moves nothing, yet it stays set through the second spent
    // in idle.
    animator.setTrigger("go");
    runSeconds(1);
    EXPECT_TRUE(animator.isIn("idle"));

    animator.setBool("armed", true);
    runSeconds(0.5);
    EXPECT_NEAR(arm.localPosition().y, 2, 0.01);
    // The lift peaks at 1 + 2 = 3 after one second and fades over the next, so at 1.5 seconds half
    // is left: 1 + 2 * 0.5 = 2.
    runSeconds(1);
    EXPECT_NEAR(arm.localPosition().y, 2, 0.15) << "half way back";
    runSeconds(1);
    EXPECT_EQ(arm.localPosition().y, 1);
    EXPECT_THAT(notes, ElementsAre("enter", "exit")) << "the trigger is taken once";

    arm.setLocalPosition({0, 7, 0});
    runFrames();
    EXPECT_EQ(arm.localPosition().y, 7) << "a settled animator leaves the object alone";
}

TEST_F(AnimatorTest, EventsFireOnceALapAndRootMotionFollowsTheSpeedParameter) {
    const auto note = [this](std::string text) { return [this, text](Object&) { notes.push_back(text); }; };
    controller
        ->addState("walk",
                   AnimationClip::looping(1).rootMotion({0, 0, 1}).event(0.5f, note("right")).event(0, note("left")))
        .speedParameter = "Speed";
    body.setEulerAngles({0, 90, 0});
    animator.setFloat("Speed", 2);
    // At speed 2 this makes 1.8 laps, with events due at 0, 0.5, 1 and 1.5. The quarter turn sends
    // the forward motion along x.
    runSeconds(0.9);
    EXPECT_THAT(notes, ElementsAre("left", "right", "left", "right"));
    EXPECT_NEAR(body.position().x, 1.8, 0.01);
}

TEST_F(AnimatorTest, AParameterPicksTheClipAndOnlyDeactivatingStartsAfresh) {
    AnimatorState& pose = controller->addState("pose");
    pose.clips = {raise(1), raise(2), raise(3)};
    pose.clipParameter = "which";
    animator.setFloat("which", 1.2f);
    animator.usesRealTime = true;
    Time::setScale(0);
    runSeconds(0.5);
    animator.setEnabled(false);
    runSeconds(1);
    animator.setEnabled(true);
    // This is 1 + 3 * 0.5: the value 1.2 picked the third clip, and the second spent disabled
    // added no time.
    EXPECT_NEAR(arm.localPosition().y, 2.5, 0.01);
    EXPECT_NEAR(animator.normalisedTime(), 0.5, 0.01);

    body.setActive(false);
    body.setActive(true);
    runSeconds(2);
    // Reactivating reset the parameter as well, so the first clip has played to its end at 1 + 1.
    EXPECT_NEAR(arm.localPosition().y, 2, 0.01);
}

TEST_F(AnimatorTest, AnEventMayChangeTheStateOrDestroyTheObjectAndAnUnknownStateIsAFault) {
    // Both events fall due within the first frame, so the change of state made by one must drop
    // the other.
    controller->addState(
        "first",
        AnimationClip::once(1).event(0.01f, [this](Object&) { animator.play("last"); }).event(0.02f, [this](Object&) {
            notes.push_back("stale");
        }));
    controller->addState("last", AnimationClip::once(1).event(1, [](Object& object) { object.destroyNow(); }));
    animator.play("nowhere");
    EXPECT_EQ(Faults::take().size(), 1u);

    const Ref<Object> watched = body;
    EXPECT_TRUE(runUntil([&] { return !watched; }, 2));
    EXPECT_TRUE(notes.empty());
}

} // namespace
} // namespace kb
