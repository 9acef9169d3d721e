/*
 * Builds looping clips for a figure's joints. `swing` makes key lists that end where they began,
 * so the end of a loop meets its start. The standing clips hand two arms and a head to `gesture`,
 * which adds the sway of the torso, while `walk` and `climb` are one `gait` with different lean
 * and knee lift. Arms are written for the right side and reflected by `mirrored` for the left.
 */
#include "art/people/movements.hpp"

#include "art/people/figure.hpp"
#include "art/people/person.hpp"

// A hanging limb swings forward with a negative pitch, and out to the right with a positive roll.
namespace kb::art::movements {
namespace {

using namespace joints;
using Keys = AnimationClip::Keys;

constexpr float kGestureSeconds = 3;

/// Goes from one value to the other and back, `times` times in `seconds`.
Keys swing(Vec3 from, Vec3 to, float seconds, int times = 1) {
    // The keys are evenly spaced with `from` at the even ones, so the last is `from` again: twice
    // in 3 seconds gives 0, 0.75, 1.5, 2.25 and 3. `times` divides the key times and must be at
    // least 1.
    Keys keys;
    for (int i = 0; i <= 2 * times; ++i)
        keys.push_back({seconds * float(i) / float(2 * times), i % 2 == 0 ? from : to});
    return keys;
}

/// The same movement for the other side of the body.
Keys mirrored(Keys keys) {
    // A reflection across the body's middle keeps the pitch (x) and reverses yaw (y) and roll (z).
    for (auto& key : keys) key.value *= Vec3{1, -1, -1};
    return keys;
}

/// The movement of one arm, written for the right.
struct Arm {
    Keys upper;
    Keys fore;
};

Arm held(Vec3 upper, Vec3 fore) { return {{{0, upper}}, {{0, fore}}}; }
Arm relaxed() { return {swing({2, 0, 7}, {-3, 0, 10}, kGestureSeconds), {{0, {-14, 0, 0}}}}; }
Arm onHip() { return held({12, 0, 42}, {-18, 0, -84}); }

/// Someone standing, who breathes and shifts their weight.
AnimationClip gesture(const Arm& left, const Arm& right, Keys head) {
    return AnimationClip::looping(kGestureSeconds)
        .rotation(kTorso, swing({0, -2, -1.2f}, {1.5f, 2, 1.2f}, kGestureSeconds))
        .rotation(kHead, std::move(head))
        .rotation(kLeftArm, mirrored(left.upper))
        .rotation(kLeftForearm, mirrored(left.fore))
        .rotation(kRightArm, right.upper)
        .rotation(kRightForearm, right.fore);
}

AnimationClip gait(Physique physique, float speed, float lean, float kneeLift) {
    constexpr float kStride = 28;
    const float leg = proportionsOf(physique).leg;
    // A planted foot goes from 28 degrees ahead to 28 behind, 2 * leg * sin(28°), and a lap holds
    // two such steps. A leg of 0.8 m covers about 1.5 m a lap, which takes about 1.16 s at 1.3
    // m/s. `speed` must be above zero.
    const float lap = 4 * leg * std::sin(kStride * kDegToRad) / speed;
    // Lifting the knee turns the whole swing forward but keeps its 56 degrees: `climb` goes from
    // -50 to 6, and its shins bend back 22 degrees further to make up for it.
    const Vec3 ahead{-kStride - kneeLift, 0, 0};
    const Vec3 behind{kStride - kneeLift, 0, 0};
    const Vec3 bent{55 + kneeLift, 0, 0};
    const Vec3 straight{5 + kneeLift, 0, 0};
    const Keys armSwing = swing({-30, 0, 8}, {26, 0, 8}, lap);
    const Keys otherArmSwing = swing({26, 0, 8}, {-30, 0, 8}, lap);
    // The hips are lowest when the legs are furthest apart, at 0, half and full lap, hence two
    // swings a lap. Each arm swings against the leg of its own side, and the head turns against
    // the torso.
    return AnimationClip::looping(lap)
        .rootMotion({0, 0, speed})
        .offset(kHips, swing({0, -0.05f * leg, 0}, {0, 0.01f * leg, 0}, lap, 2))
        .rotation(kTorso, swing({lean, -6, 0}, {lean, 6, 0}, lap))
        .rotation(kHead, swing({-lean / 2, 5, 0}, {-lean / 2, -5, 0}, lap))
        .rotation(kLeftLeg, swing(ahead, behind, lap))
        .rotation(kRightLeg, swing(behind, ahead, lap))
        .rotation(kLeftShin, {{0, straight}, {0.42f * lap, straight}, {0.7f * lap, bent}, {lap, straight}})
        .rotation(kRightShin, {{0, straight}, {0.2f * lap, bent}, {0.5f * lap, straight}})
        .rotation(kRightArm, armSwing)
        .rotation(kLeftArm, mirrored(otherArmSwing))
        .rotation(kRightForearm, swing({-40, 0, 0}, {-12, 0, 0}, lap))
        .rotation(kLeftForearm, swing({-12, 0, 0}, {-40, 0, 0}, lap));
}

} // namespace

AnimationClip walk(Physique physique, float speed) { return gait(physique, speed, 4, 0); }

AnimationClip climb(Physique physique, float speed) { return gait(physique, speed, 18, 22); }

// Two equal head keys in a row hold the gaze, from 0.6 to 1.2 s and from 1.9 to 2.4 s.
AnimationClip lookAround() {
    return gesture(
        relaxed(), relaxed(),
        {{0, {}}, {0.6f, {0, 24, 2}}, {1.2f, {0, 24, 2}}, {1.9f, {2, -18, -2}}, {2.4f, {2, -18, -2}}, {3, {}}});
}

AnimationClip wave() {
    const Arm waving{swing({-25, 0, 78}, {-25, 0, 86}, kGestureSeconds, 5),
                     swing({0, 0, 55}, {0, 0, 95}, kGestureSeconds, 5)};
    return gesture(relaxed(), waving, swing({-3, 0, 4}, {-3, 0, 8}, kGestureSeconds, 2));
}

AnimationClip cheer() {
    // Arms and hops share this count, so the arms are highest at the top of each hop: 0.3 s, 0.9 s
    // and so on.
    constexpr int kHops = 5;
    const Arm raised{swing({-15, 0, 105}, {-15, 0, 135}, kGestureSeconds, kHops),
                     swing({0, 0, 45}, {0, 0, 10}, kGestureSeconds, kHops)};
    return gesture(raised, raised, {{0, {-8, 0, 0}}}).offset(kHips, swing({}, {0, 0.08f, 0}, kGestureSeconds, kHops));
}

AnimationClip explain() {
    const Arm left{swing({-10, 10, 14}, {-22, 28, 18}, kGestureSeconds),
                   swing({-55, 0, 0}, {-80, 0, 0}, kGestureSeconds, 2)};
    const Arm right{swing({-26, 34, 18}, {-12, 8, 14}, kGestureSeconds, 2),
                    swing({-88, 0, 0}, {-58, 0, 0}, kGestureSeconds, 3)};
    return gesture(left, right, swing({-3, -4, -3}, {4, 4, 3}, kGestureSeconds, 3));
}

AnimationClip present() {
    const Arm offering{swing({-24, -10, 34}, {-24, 10, 44}, kGestureSeconds),
                       swing({-35, 0, 42}, {-25, 0, 50}, kGestureSeconds)};
    return gesture(offering, onHip(), swing({0, 0, 3}, {0, -16, 6}, kGestureSeconds));
}

AnimationClip handsOnHips() { return gesture(onHip(), onHip(), swing({-5, 8, -3}, {-5, -8, 3}, kGestureSeconds)); }

AnimationClip nod() {
    const Arm clasped = held({-14, 0, 6}, {-38, 0, -52});
    return gesture(clasped, clasped, swing({-4, 0, 0}, {9, 0, 0}, kGestureSeconds, 3));
}

} // namespace kb::art::movements
