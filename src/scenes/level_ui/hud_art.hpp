#pragma once

#include "engine/core/color.hpp"
#include "engine/ui/icon.hpp"
#include "engine/ui/pen.hpp"
#include "engine/ui/sprite.hpp"

/// The HUD's pictures. Those that take a pen fill the rectangle that they are given.
namespace kb::scenes::hud_art {

/// `badge` is what is driven: a bus, or a car.
void steeringWheel(ui::Pen& pen, const Rect& rect, ui::Icon badge = ui::Icon::Bus);
/// A steel plate with `ribs` rubber ribs, upright or across.
void pedal(ui::Pen& pen, const Rect& rect, int ribs, bool upright);
void gearGate(ui::Pen& pen, const Rect& rect);
void gearKnob(ui::Pen& pen, const Rect& rect, std::string_view letter, Color color);
/// The speed dial's face, ticks and track, which stand still.
void speedDial(ui::Pen& pen, const Rect& rect);
/// What moves over the dial: its lit track and needle. `fraction` is of the top speed.
void speedNeedle(ui::Pen& pen, const Rect& rect, float fraction);
/// A phone that leans by `tilt`, in g.
void tiltingPhone(ui::Pen& pen, const Rect& rect, float tilt);
/// `side` is -1 for left and 1 for right.
void arrow(ui::Pen& pen, const Rect& rect, float side, Color color);
/// A row of `full` hearts, of which `left` are filled; the next `lost` of them, a share of a heart each, are seen
/// going.
void hearts(ui::Pen& pen, const Rect& rect, float left, int full, Color color, float lost = 0);
void redEdges(ui::Pen& pen, const Rect& rect);

ui::Sprite seatBelt(Color color);
ui::Sprite horn();
ui::Sprite beacon(bool lit);
/// The rays are level for the main beam, and slope down by `dip` otherwise.
ui::Sprite headlamp(Color color, float dip);

} // namespace kb::scenes::hud_art
