#pragma once

#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "kits/tween/ease.hpp"

//     tween::scale(object(), 1.2f, 0.3f).ease(Ease::OutBack).realTime().onComplete([this] { done(); });
//     tween::sequence(*this).append(tween::fade(*group, 1, 0.2f)).wait(2).append(tween::fade(*group, 0, 0.2f));
namespace kb {

namespace detail {
struct Animation;
}

enum class Loop { Restart, Yoyo };

/// A handle to a running animation, which may be dropped. The animation first moves at the end of this
/// frame's update, reads its starting value then, runs in game time with `Ease::OutQuad` unless told,
/// and dies unfinished when its target is destroyed. Calls on an empty or ended handle do nothing.
class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;
    explicit Tween(Ref<detail::Animation> animation) : animation_(animation) {}

    Tween ease(Ease curve) const;
    Tween delay(float seconds) const;
    /// Goes on while the game is paused.
    Tween realTime(bool unscaled = true) const;
    Tween loops(int count, Loop kind = Loop::Restart) const;
    Tween onUpdate(std::function<void()> callback) const;
    Tween onComplete(std::function<void()> callback) const;

    bool running() const { return static_cast<bool>(animation_); }
    /// With its delay and loops.
    float duration() const;
    /// Stops it where it is.
    void kill() const;
    /// Jumps to its end and runs `onComplete`.
    void complete() const;
    WaitUntil operator co_await() const;

protected:
    friend class Sequence;
    Ref<detail::Animation> animation_;
};

/// Tweens and calls on one time line. A tween that is put in follows the sequence's clock.
class Sequence : public Tween {
public:
    using Tween::Tween;

    /// After everything so far.
    Sequence append(const Tween& tween) const;
    /// Along with the last one appended.
    Sequence join(const Tween& tween) const;
    Sequence insert(float atSeconds, const Tween& tween) const;
    Sequence wait(float seconds) const;
    Sequence call(std::function<void()> callback) const;
};

namespace tween {

/// The general form: `begin` runs once as it starts, and `apply` gets the eased progress.
Tween custom(const Referable& target, float seconds, std::function<void(float)> apply,
             std::function<void()> begin = {});
Sequence sequence(const Referable& target);
Tween value(const Referable& target, float from, float to, float seconds, std::function<void(float)> set);
Tween after(const Referable& target, float seconds, std::function<void()> callback);

Tween move(Object& object, Vec3 worldPosition, float seconds);
Tween moveLocal(Object& object, Vec3 localPosition, float seconds);
Tween rotate(Object& object, Quat worldRotation, float seconds);
Tween scale(Object& object, Vec3 localScale, float seconds);
inline Tween scale(Object& object, float uniform, float seconds) { return scale(object, Vec3(uniform), seconds); }
/// Swells by that fraction of its size and comes back.
Tween punch(Object& object, float swell, float seconds);

Tween moveAnchored(ui::Element& element, Vec2 anchoredPosition, float seconds);
Tween fade(ui::CanvasGroup& group, float alpha, float seconds);
Tween fade(ui::Graphic& graphic, float alpha, float seconds);
Tween color(ui::Graphic& graphic, Color color, float seconds);
Tween fill(ui::Image& image, float amount, float seconds);
Tween fill(ui::ProgressBar& bar, float value, float seconds);
/// Writes whole numbers, at an even pace.
Tween count(ui::Text& text, int from, int to, float seconds);

/// Stops the tweens of this very target: an object, or one component.
void killAll(const Referable& target);
bool isTweening(const Referable& target);

} // namespace tween
} // namespace kb
