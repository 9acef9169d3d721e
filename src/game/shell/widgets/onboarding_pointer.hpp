#pragma once

#include "engine/core/template.hpp"

namespace kb {

/// A hand that bobs beside a widget to show a new player where to tap.
///
///     OnboardingPointer::Point(button->object(), OnboardingPointer::Direction::Down);
class OnboardingPointer : public Component {
public:
    enum class Direction { Up, Right, Down, Left };
    static constexpr std::string_view kHandTemplate = "UI/OnboardingPointer";

    /// Puts a copy of `pointer` beside the target, as its child, pointing at it that way. `inset` is
    /// how far the tip reaches over the target's edge.
    static OnboardingPointer& Point(const Template& pointer, Object& target, Direction direction, Vec2 inset = {});
    /// The same with the game's own hand.
    static OnboardingPointer& Point(Object& target, Direction direction, Vec2 inset = {});

    /// Which way the picture points.
    Direction pointerDirection = Direction::Up;
    Direction targetDirection = Direction::Up;
    /// How far it bobs, and the game seconds that one way takes.
    float offset = 0;
    float duration = 1;

    void Init(Vec2 inset);
    /// Greys it.
    void Fade(bool fade);

private:
    void onUpdate() override;
    void place();

    Vec2 inset_;
    float currentDuration_ = 0;
    float currentDirection_ = 1;
};

} // namespace kb
