#pragma once

#include "engine/ui/element.hpp"

// What is on the screen, as a player would see and reach it. None of it needs a graphics context.
// Positions are pixels, y up; lists run from back to front.
namespace kb::ui {

/// Active, on an enabled canvas, neither faded out by a group nor painted out by a decorator, and at least partly
/// on the screen and in its scroll view. It may still lie behind something.
bool isVisible(const Object& widget);
std::vector<Object*> visibleWidgets();
/// The visible texts that say something; see `Text::shownText`.
std::vector<Text*> visibleTexts();
/// The visible buttons, toggles, sliders and fields that are not locked, covered or not.
std::vector<Control*> visibleControls();

/// Nothing for an object that is not a widget on a canvas.
std::optional<Rect> screenRect(const Object& widget);
/// The front-most widget that takes or blocks a touch there.
Object* hitAt(Vec2 screenPoint);
/// The object whose handlers would get a press there; null if there is none or it is locked.
Object* pressTargetAt(Vec2 screenPoint);
/// Where a finger would press this widget, or the control that it is a part of. Nothing while it is
/// hidden, covered or locked.
std::optional<Vec2> reachablePoint(const Object& widget);
/// Has every scroll view above the widget show it.
void scrollIntoView(const Object& widget);

} // namespace kb::ui
