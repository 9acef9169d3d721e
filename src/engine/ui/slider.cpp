/*
 * Paints progress bars and sliders with one shared bar routine, and turns pointer positions into
 * slider values. A press is handled as a drag to the same spot; the drag maps the pointer's x to
 * the value range and hands it to `setValue`, which tells listeners only if the stored value
 * changed.
 */
#include "engine/ui/slider.hpp"

#include "engine/render/fingerprint.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pen.hpp"

namespace kb::ui {
namespace {

constexpr float kKnobRadius = 19;
constexpr float kTrackHeight = 20;

void paintBar(Pen& pen, const Rect& track, float fraction, Color color, Color trackColor) {
    pen.rect(track, trackColor, kRound);
    pen.border(track, 1.5f, {kBlack.withAlpha(0.25f * trackColor.a), theme::kEdge}, kRound);
    if (fraction <= 0) return;

    Rect bar = grown(track, -std::min(3.0f, track.size().y / 8));
    const float thickness = bar.size().y;
    // Starts from a length equal to the thickness, so that a tiny fraction still shows a full
    // round end: a bar 200 long and 15 thick is 107.5 long at one half.
    bar.max.x = lerp(bar.min.x + thickness, bar.max.x, fraction);
    pen.rect(bar, {lerp(color, kWhite.withAlpha(color.a), 0.2f), color.shaded(0.88f)}, kRound);
    const Insets gleam{thickness * 0.35f, thickness * 0.14f, thickness * 0.35f, thickness * 0.62f};
    pen.rect(gleam.inside(bar), kWhite.withAlpha(0.3f * color.a), kRound);
}

} // namespace

void ProgressBar::paint(Pen& pen, const Rect& rect) { paintBar(pen, rect, fraction(), color, trackColor); }

std::optional<std::uint64_t> ProgressBar::drawnFrom() const {
    Fingerprint print;
    // These are the values `paint` reads besides its rectangle; one added there belongs here too.
    print.add(fraction(), color, trackColor);
    return print.value();
}

Slider::Slider() { pressedScale = 1; }

void Slider::setValueWithoutNotify(float value) {
    // Rounds before clamping, so a limit that is not whole can still be the result. If `maxValue`
    // is below `minValue`, the value becomes `minValue`.
    value_ = std::clamp(wholeNumbers ? std::nearbyint(value) : value, minValue, std::max(minValue, maxValue));
}

void Slider::setValue(float value) {
    const float before = value_;
    setValueWithoutNotify(value);
    // Compared after rounding: in whole numbers, going from 3.1 to 3.3 raises nothing.
    if (value_ != before) onValueChanged.raise(value_);
}

void Slider::onPointerDown(const Pointer& pointer) {
    Control::onPointerDown(pointer);
    onDrag(pointer);
}

void Slider::onDrag(const Pointer& pointer) {
    const auto& element = object().require<Element>();
    // Inset by the knob's radius to match where `paint` puts its centre, so the knob follows the
    // finger. On a slider 238 wide the travel is 200, and x = 69 from the left gives a quarter.
    const Rect travel = grown(element.rect(), -kKnobRadius);
    setValue(
        lerp(minValue, maxValue, inverseLerp(travel.min.x, travel.max.x, element.screenToLocal(pointer.position).x)));
}

void Slider::paint(Pen& pen, const Rect& rect) const {
    paintBar(pen, around(rect.centre(), {rect.size().x - kKnobRadius, kTrackHeight}), fraction(), theme::kYellow,
             theme::kWell);
    const Vec2 knob(lerp(rect.min.x + kKnobRadius, rect.max.x - kKnobRadius, fraction()), rect.centre().y);
    const float radius = kKnobRadius * (1 + 0.15f * pen.pressed());
    pen.blur(around(knob - Vec2(0, 3), Vec2(2 * radius)), 5, kBlack.withAlpha(0.4f), radius);
    pen.circle(knob, radius, {kWhite, Color::hex(0xD5DEEE)});
    pen.circle(knob, radius * 0.36f, theme::kYellow);
}

} // namespace kb::ui
