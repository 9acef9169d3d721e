/*
 * Places a hand at the edge of a target and moves it to and fro along the direction it points.
 * Point makes the copy, sets its direction and then calls Init, since the placing reads that
 * direction; after that the update runs the bobbing.
 */
#include "game/shell/widgets/onboarding_pointer.hpp"

#include "engine/core/time.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"

namespace kb {
namespace {

using Direction = OnboardingPointer::Direction;

// The table follows the order of the Direction values, which Point also relies on when it counts
// quarter turns.
Vec2 axesOf(Direction direction) {
    constexpr std::array kAxes{Vec2(0, 1), Vec2(1, 0), Vec2(0, -1), Vec2(-1, 0)};
    return kAxes[static_cast<std::size_t>(direction)];
}

} // namespace

OnboardingPointer& OnboardingPointer::Point(Object& target, Direction direction, Vec2 inset) {
    return Point(Template::load(kHandTemplate), target, direction, inset);
}

OnboardingPointer& OnboardingPointer::Point(const Template& pointer, Object& target, Direction direction, Vec2 inset) {
    Object& hand = pointer.instantiate(&target);
    auto& made = hand.require<OnboardingPointer>();
    made.targetDirection = direction;
    made.Init(inset);

    auto& element = hand.require<ui::Element>();
    // The hand sits on the side it points away from: for Down, the middle minus (0, -0.5) is the
    // middle of the top edge.
    const Vec2 edge = ui::Anchor::Centre - axesOf(direction) / 2.0f;
    element.place().floating = true;
    element.setAnchors(edge, edge);
    // The pivot is the tip of the picture, so the tip stays on the edge however the hand is turned
    // or mirrored.
    element.setPivot(ui::Anchor::Centre + axesOf(made.pointerDirection) / 2.0f);

    // A quarter turn is turned; a half turn is mirrored, so that the hand is not upside down.
    const int quarters = static_cast<int>(made.pointerDirection) - static_cast<int>(direction);
    // A picture that points Up and must point Right gives 0 - 1 = -1, a turn of -90 degrees.
    hand.setLocalEulerAngles({0, 0, quarters % 2 != 0 ? 90 * quarters : 0});
    // Three quarters are both turned and mirrored, but that flip is across the picture's own axis,
    // so the tip still points the right way.
    if (std::abs(quarters) > 1) hand.setLocalScale(axesOf(direction).x != 0 ? Vec3(-1, 1, 1) : Vec3(1, -1, 1));
    return made;
}

void OnboardingPointer::Init(Vec2 inset) {
    inset_ = inset;
    place();
}

void OnboardingPointer::Fade(bool fade) {
    if (auto* image = object().getInChildren<ui::Image>()) image->color = kWhite.shaded(fade ? 0.5f : 1);
}

void OnboardingPointer::onUpdate() {
    if (offset == 0) return;
    // The direction flips on the unclamped time, and the next line then cuts off what the last
    // frame overshot.
    if (currentDuration_ >= duration || currentDuration_ <= 0) currentDirection_ = currentDuration_ <= 0 ? 1 : -1;
    currentDuration_ = std::clamp(currentDuration_, 0.0f, duration) + Time::deltaTime() * currentDirection_;
    place();
}

void OnboardingPointer::place() {
    const Vec2 axes = axesOf(targetDirection);
    // For Down with an inset of 10 and an offset of 20, y starts at -10, over the target, and ends
    // at 10, clear of it.
    object().require<ui::Element>().setAnchoredPosition(axes * (inset_ - offset * clamp01(currentDuration_)));
}

} // namespace kb
