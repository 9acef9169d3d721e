/*
 * Runs tweens and sequences from one engine system. Handle calls change an `Animation`; after each
 * update `Tweener` adds the frame's time and calls `seek`, which works out the turn and progress
 * and has `show` apply them. A sequence is an `Animation` with steps: `insert` takes a tween out
 * of the `Tweener`, and from then on the sequence seeks it with its own time. Ending only expires
 * an animation, which empties its handles. The memory goes at the close of `afterUpdate`, so
 * callbacks may start or kill tweens while the list is walked.
 */
#include "kits/tween/tween.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/faults.hpp"
#include "engine/core/time.hpp"

namespace kb {
namespace detail {

/// One tween, or a sequence of them.
struct Animation final : Referable {
    struct Step {
        float at;
        std::unique_ptr<Animation> animation;
        bool done = false;
    };

    // The delay counts once, not for each turn: delay 1, length 2 and 3 loops make 7 s.
    float total() const { return delay + (loops == Tween::kForever ? kInfinity : length * static_cast<float>(loops)); }
    bool alive() const { return !expired() && target; }
    void end() {
        if (!expired()) expire();
    }

    /// Shows the state at that time, and tells whether it has reached its end.
    bool seek(float time) {
        // Frame times are summed as floats, and may fall a hair short of a length that they should reach.
        constexpr float kTolerance = 1e-5f;
        if (time + kTolerance < delay) return false;
        if (!std::exchange(begun, true) && begin) begin();

        const bool ended = time + kTolerance >= total();
        const float turns = length > 0 ? std::max(time - delay, 0.0f) / length : 0;
        // At the end the turn is held at the last one. With length 2 and 3 loops, time 5 gives
        // turn 2 at progress 0.5, and time 6 gives turn 2 at progress 1 rather than turn 3 at 0.
        const int turn = ended ? loops - 1 : floorToInt(turns);
        if (std::exchange(currentTurn, turn) != turn) startAgain();
        const float progress = ended ? 1 : turns - static_cast<float>(turn);
        show(loop == Loop::Yoyo && turn % 2 == 1 ? 1 - progress : progress);

        if (onUpdate && alive()) onUpdate();
        return ended;
    }

    void show(float progress) {
        if (apply) apply(eased(ease, progress));
        const bool backwards = loop == Loop::Yoyo && currentTurn % 2 == 1;
        for (std::size_t i = 0; i < steps.size() && alive(); ++i) {
            // Backwards, the last step goes first, so that where steps share a property the
            // earliest has the last word. Steps get the plain progress; `ease` only shapes
            // `apply`.
            Step& step = steps[backwards ? steps.size() - 1 - i : i];
            const float time = progress * length - step.at;
            if (backwards)
                rewind(step, time);
            else if (!step.done && step.animation->alive())
                advance(step, time);
        }
    }

    static void advance(Step& step, float time) {
        Animation& animation = *step.animation;
        if (!animation.seek(time)) return;
        step.done = true;
        if (animation.onComplete && animation.alive()) animation.onComplete();
    }

    static void rewind(Step& step, float time) {
        // Steps that are wholly over at this time keep their end state. The others are held at no
        // less than their delay, as `seek` would ignore an earlier time and leave them short of
        // their start.
        if (step.animation->alive() && time < step.animation->total())
            step.animation->seek(std::max(time, step.animation->delay));
    }

    /// Between two turns of a sequence, what was left of the last is played out.
    void startAgain() {
        // `seek` has already stored the new turn, so an odd one here means that the turn just left
        // ran forwards.
        const bool wasForwards = loop == Loop::Restart || currentTurn % 2 == 1;
        for (Step& step : steps) {
            if (wasForwards && !step.done && step.animation->alive()) advance(step, step.animation->total());
            step.done = false;
        }
    }

    Ref<const Referable> target;
    float length = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool realTime = false;
    int loops = 1;
    Loop loop = Loop::Restart;
    std::function<void(float)> apply;
    std::function<void()> begin, onUpdate, onComplete;
    std::vector<Step> steps;
    float lastAppendedAt = 0;

    float elapsed = 0;
    int currentTurn = 0;
    bool begun = false;
};

} // namespace detail

namespace {

using detail::Animation;

void advanceTo(Animation& animation, float time) {
    bool ended = true; // one that throws is not tried again
    guarded(animation.target.get(), [&] { ended = animation.seek(time); });
    if (!ended || !animation.alive()) return;
    // Ended before the callback, so that inside it the handle is already empty and a `complete`
    // can't run it twice.
    animation.end();
    if (animation.onComplete) guarded(animation.target.get(), animation.onComplete);
}

/// Owns the animations that are not part of a sequence.
struct Tweener final : System {
    Animation& add(const Referable& target) {
        Animation& animation = *running.emplace_back(std::make_unique<Animation>());
        animation.target = target;
        return animation;
    }

    std::unique_ptr<Animation> release(const Animation* animation) {
        const auto found = std::ranges::find(running, animation, &std::unique_ptr<Animation>::get);
        // Leaves an empty slot rather than erasing, which would shift the list under
        // `afterUpdate`. The null check matters, as a null pointer would match such a slot.
        return animation && found != running.end() ? std::move(*found) : nullptr;
    }

    void afterUpdate() override {
        // By index, and only so far: a callback may start more, which wait for the next frame.
        for (std::size_t i = 0, count = running.size(); i < count; ++i) {
            Animation* animation = running[i].get();
            if (!animation || !animation->alive()) continue;
            animation->elapsed += animation->realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
            advanceTo(*animation, animation->elapsed);
        }
        std::erase_if(running, [](const auto& animation) { return !animation || !animation->alive(); });
    }

    std::vector<std::unique_ptr<Animation>> running;
};

Tweener& tweener() { return engineSystem<Tweener>(); }

} // namespace

Tween Tween::ease(Ease curve) const {
    if (animation_) animation_->ease = curve;
    return *this;
}

Tween Tween::delay(float seconds) const {
    if (animation_) animation_->delay = seconds;
    return *this;
}

Tween Tween::realTime(bool unscaled) const {
    if (animation_) animation_->realTime = unscaled;
    return *this;
}

Tween Tween::loops(int count, Loop kind) const {
    if (!animation_) return *this;
    animation_->loops = count < 0 ? kForever : std::max(count, 1);
    animation_->loop = kind;
    return *this;
}

Tween Tween::onUpdate(std::function<void()> callback) const {
    if (animation_) animation_->onUpdate = std::move(callback);
    return *this;
}

Tween Tween::onComplete(std::function<void()> callback) const {
    if (animation_) animation_->onComplete = std::move(callback);
    return *this;
}

float Tween::duration() const { return animation_ ? animation_->total() : 0; }

void Tween::kill() const {
    if (animation_) animation_->end();
}

void Tween::complete() const {
    if (!animation_ || !animation_->alive()) return;
    // An endless tween has no end to jump to, so the current turn becomes its last: in turn 2 it
    // gets 3 loops.
    if (animation_->loops == kForever) animation_->loops = animation_->currentTurn + 1;
    advanceTo(*animation_, animation_->total());
}

WaitUntil Tween::operator co_await() const {
    // Completion, `kill` and the loss of the target all empty the handle in the end, so the wait
    // is over in each case.
    return until([animation = animation_] { return !animation; });
}

Sequence Sequence::insert(float atSeconds, const Tween& tween) const {
    if (!animation_) return *this;
    if (std::unique_ptr<Animation> step = tweener().release(tween.animation_.get())) {
        if (step->loops == kForever) step->loops = 1;
        // The length is worked out here, so delay and loops must be set on the tween before it is
        // put in. At 1 s with a total of 3 s, the sequence is at least 4 s long.
        animation_->length = std::max(animation_->length, atSeconds + step->total());
        animation_->steps.push_back({atSeconds, std::move(step)});
    }
    return *this;
}

Sequence Sequence::append(const Tween& tween) const {
    if (animation_) animation_->lastAppendedAt = animation_->length;
    return join(tween);
}

Sequence Sequence::join(const Tween& tween) const {
    return animation_ ? insert(animation_->lastAppendedAt, tween) : *this;
}

Sequence Sequence::wait(float seconds) const {
    // After a first tween of 0.2 s, `wait(2)` sets the length to 2.2 and the join point to 0.2:
    // `append` then starts at 2.2, while `join` starts along with the wait.
    if (animation_) animation_->lastAppendedAt = std::exchange(animation_->length, animation_->length + seconds);
    return *this;
}

Sequence Sequence::call(std::function<void()> callback) const {
    return animation_ && animation_->target ? append(tween::after(*animation_->target, 0, std::move(callback))) : *this;
}

Tween tween::custom(const Referable& target, float seconds, std::function<void(float)> apply,
                    std::function<void()> begin) {
    Animation& animation = tweener().add(target);
    animation.length = std::max(seconds, 0.0f);
    animation.apply = std::move(apply);
    animation.begin = std::move(begin);
    return Tween(animation);
}

Sequence tween::sequence(const Referable& target) { return Sequence(tweener().add(target)); }

void tween::killAll(const Referable& target) {
    // Sees only the top list: a step inside a sequence goes by the sequence's target.
    for (const auto& animation : tweener().running)
        if (animation && animation->target.get() == &target) animation->end();
}

bool tween::isTweening(const Referable& target) {
    return std::ranges::any_of(tweener().running, [&](const auto& animation) {
        return animation && animation->alive() && animation->target.get() == &target;
    });
}

} // namespace kb
