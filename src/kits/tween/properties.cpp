/*
 * Builds the ready-made tweens on top of `tween::custom`. Most go through `property`, which reads
 * the starting value when the tween begins and then blends from it to the goal; `field` does the
 * same for a plain data member. `value`, `count`, `after` and `punch` go to `custom` themselves,
 * as they are given their start or need none.
 */
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "kits/tween/tween.hpp"

namespace kb::tween {
namespace {

// These go past their ends, as curves that overshoot need.
template <class Value> Value blend(Value from, Value to, float t) { return from + (to - from) * t; }
// `glm::slerp` takes the shorter way round, so a goal 270 degrees on is reached by turning 90
// degrees back.
Quat blend(Quat from, Quat to, float t) { return glm::slerp(from, to, t); }
Color blend(Color from, Color to, float t) { return lerp(from, to, t); }

/// Moves a property from whatever it is when the tween starts. A tween never runs once its target is gone.
template <class Target, class Value, class Get, class Set>
Tween property(Target& target, Value to, float seconds, Get get, Set set) {
    const auto from = std::make_shared<Value>();
    // Both closures share `from` through the pointer, since each keeps its own copy of what it
    // captures. At t = 1 the goal itself is set, so that rounding in the blend can't leave the
    // value a little off.
    return custom(
        target, seconds, [=, &target](float t) { std::invoke(set, target, t == 1 ? to : blend(*from, to, t)); },
        [=, &target] { *from = std::invoke(get, target); });
}

template <class Target, class Owner, class Value>
Tween field(Target& target, Value Owner::*member, Value to, float seconds) {
    return property(target, to, seconds, member, [member](Target& own, Value value) { own.*member = value; });
}

} // namespace

Tween value(const Referable& target, float from, float to, float seconds, std::function<void(float)> set) {
    return custom(target, seconds, [=](float t) { set(t == 1 ? to : blend(from, to, t)); });
}

Tween after(const Referable& target, float seconds, std::function<void()> callback) {
    // The callback takes the tween's single `onComplete` slot, so setting another on the returned
    // handle replaces it.
    return custom(target, seconds, {}).onComplete(std::move(callback));
}

Tween move(Object& object, Vec3 worldPosition, float seconds) {
    return property(object, worldPosition, seconds, &Object::position, &Object::setPosition);
}

Tween moveLocal(Object& object, Vec3 localPosition, float seconds) {
    return property(object, localPosition, seconds, &Object::localPosition, &Object::setLocalPosition);
}

Tween rotate(Object& object, Quat worldRotation, float seconds) {
    return property(object, worldRotation, seconds, &Object::rotation, &Object::setRotation);
}

Tween scale(Object& object, Vec3 localScale, float seconds) {
    return property(object, localScale, seconds, &Object::localScale, &Object::setLocalScale);
}

Tween punch(Object& object, float swell, float seconds) {
    // It multiplies rather than sets, so that punches which overlap still end at the size they found.
    const auto apply = [&object, swell, applied = 1.0f](float t) mutable {
        // A parabola that is 1 at both ends: a swell of 0.2 gives 1 + 0.2 * 4 * 0.25 = 1.2 at t =
        // 0.5. `swell` must stay above -1, or the factor can reach 0 and the next call divides by
        // it.
        const float factor = 1 + swell * 4 * t * (1 - t);
        object.setLocalScale(object.localScale() * (factor / std::exchange(applied, factor)));
    };
    return custom(object, seconds, apply);
}

Tween moveAnchored(ui::Element& element, Vec2 anchoredPosition, float seconds) {
    return property(element, anchoredPosition, seconds, &ui::Element::anchoredPosition,
                    &ui::Element::setAnchoredPosition);
}

Tween fade(ui::CanvasGroup& group, float alpha, float seconds) {
    return field(group, &ui::CanvasGroup::alpha, alpha, seconds);
}

Tween fade(ui::Graphic& graphic, float alpha, float seconds) {
    // The setter clamps, because an overshooting curve would carry alpha out of 0 to 1.
    return property(
        graphic, alpha, seconds, [](const ui::Graphic& own) { return own.color.a; },
        [](ui::Graphic& own, float value) { own.color.a = clamp01(value); });
}

Tween color(ui::Graphic& graphic, Color color, float seconds) {
    return field(graphic, &ui::Graphic::color, color, seconds);
}

Tween fill(ui::Image& image, float amount, float seconds) {
    return field(image, &ui::Image::fillAmount, amount, seconds);
}

Tween fill(ui::ProgressBar& bar, float value, float seconds) {
    return field(bar, &ui::ProgressBar::value, value, seconds);
}

Tween count(ui::Text& text, int from, int to, float seconds) {
    // Blends in double, as a float can't hold every whole number above 2^24 = 16777216.
    const auto show = [&text, from, to](float t) { text.setNumber(std::llround(blend<double>(from, to, t))); };
    return custom(text, seconds, show).ease(Ease::Linear);
}

} // namespace kb::tween
