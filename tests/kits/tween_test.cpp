/*
 * Runs tweens on a single object through simulated time and compares its position, scale and
 * completion count with values worked out by hand. The slides are linear, so the expected position
 * at a given moment is a simple proportion. The easing curves are tested separately, without an
 * object or a clock.
 */
#include "engine/core/time.hpp"
#include "kits/tween/tween.hpp"
#include "support/engine_test.hpp"

#include <gmock/gmock.h>

namespace kb {
namespace {

class Tweens : public EngineTest {
protected:
    float x() const { return object->localPosition().x; }
    Tween slideTo(float to, float seconds) { return tween::moveLocal(*object, {to, 0, 0}, seconds).ease(Ease::Linear); }

    Ref<Object> object = Object::create("Target");
    int completions = 0;
    std::function<void()> count = [this] { ++completions; };
};

TEST_F(Tweens, StartFromWhereTheTargetIsAfterTheDelayAndEndExactly) {
    const Tween tween = slideTo(10, 1).delay(0.5f).onComplete(count);
    runSeconds(0.2);
    object->setLocalPosition({6, 0, 0});
    runSeconds(0.8);
    // The slide starts at 0.5 s from x = 6, so at 1 s it is halfway to 10. Had it taken its start
    // when it was created, x would be 5.
    EXPECT_NEAR(x(), 8, 0.01);
    runSeconds(0.5);
    EXPECT_EQ(x(), 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.running());
}

TEST_F(Tweens, OnlyRealTimeOnesRunWhilePaused) {
    Time::setScale(0);
    slideTo(10, 0.1f);
    tween::scale(*object, 2, 0.1f).realTime();
    runSeconds(1);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(object->localScale().x, 2);
}

TEST_F(Tweens, DieUnfinishedWhenKilledOrWithTheirTarget) {
    slideTo(10, 1).onComplete(count);
    tween::killAll(*object);
    EXPECT_FALSE(tween::isTweening(*object));
    // The target is destroyed from within the tween's own update, so the tween must cope with
    // losing it midway and still not report completion.
    slideTo(10, 1).onComplete(count).onUpdate([this] { object->destroyNow(); });
    runSeconds(2);
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweens, ASequenceKeepsItsOrderEvenWhenJumpedToItsEnd) {
    std::vector<float> seen;
    const auto look = [&] { seen.push_back(x()); };
    // The slide fills 0 to 1 s and the joined scale 0 to 2 s, so the call falls at 2 s, the wait
    // ends at 3 s and the last slide at 4 s.
    const Tween sequence = tween::sequence(*object)
                               .append(slideTo(4, 1))
                               .join(tween::scale(*object, 3, 2))
                               .call(look)
                               .wait(1)
                               .append(slideTo(8, 1).onComplete(look))
                               .onComplete(count);
    EXPECT_EQ(sequence.duration(), 4);
    runSeconds(0.5);
    EXPECT_NEAR(x(), 2, 0.01);
    sequence.complete();
    // Jumping from 0.5 s to the end must still run the callbacks in order, each seeing the
    // position of its own moment.
    EXPECT_THAT(seen, testing::ElementsAre(4, 8));
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens, LoopsRepeatTheirCallsAndAYoyoComesBack) {
    tween::sequence(*object).wait(0.25f).call(count).loops(4);
    slideTo(10, 1).loops(2, Loop::Yoyo);
    runSeconds(1.8);
    // At 1.8 s the slide is 0.8 s into its way back: 10 - 8 = 2.
    EXPECT_NEAR(x(), 2, 0.01);
    runSeconds(1);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(completions, 4);
}

TEST(Eases, RunFromZeroToOneWithoutAJump) {
    // Relies on the eases being numbered without gaps from 0, with InOutBounce as the last.
    for (int ease = 0; ease <= static_cast<int>(Ease::InOutBounce); ++ease)
        for (float t = 0; t < 1; t += 0.001f)
            ASSERT_NEAR(eased(static_cast<Ease>(ease), t), eased(static_cast<Ease>(ease), t + 0.001f), 0.02)
                << ease << " at " << t;
    EXPECT_FLOAT_EQ(eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(eased(Ease::OutBack, 0.6f), 1);
}

} // namespace
} // namespace kb
