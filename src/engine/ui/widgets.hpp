#pragma once

#include "engine/ui/caption.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/theme.hpp"

// The theme's ready-made widgets; docs/ui.md shows them at work. A `Caption` is a text key, or `ui::plain("12")`.
namespace kb::ui {

// Arranging.
/// Fills its parent; its children place themselves with `at` or `fill`, or sit in the middle.
Node group(std::string name, const Nodes& children = {});
Node row(const Nodes& children = {});
Node column(const Nodes& children = {});
/// One over another.
Node stack(const Nodes& children = {});
/// As many cells across as fit its parent's width, unless given `columns`.
Node grid(Vec2 cellSize, const Nodes& children = {});
/// Pushes its neighbours apart in a row or column that has room to spare.
Node spacer();
Node gap(float units);
/// These fill their parent until given a size.
Node scrollRow(std::string name, const Nodes& children = {});
Node scrollColumn(std::string name, const Nodes& children = {});
Node scrollGrid(std::string name, Vec2 cellSize, const Nodes& children = {});

// Surfaces.
/// A column on a dark panel.
Node card(const Nodes& children = {});
/// A column on white; the plain words and icons given here turn to ink.
Node paperCard(const Nodes& children = {});
/// A column in a hollow of a card.
Node well(const Nodes& children = {});
/// A row on dark glass with round ends: counters and HUD read-outs.
Node pill(const Nodes& children = {});
/// A small coloured label: "NEW", "x2".
Node badge(Caption caption, Color color = theme::kRed);
/// A plain rectangle that fills its parent until given a size.
Node box(Color color, float radius = 0);
Node divider();
/// Dims and blocks what is behind.
Node scrim();
/// An opaque, patterned background for a whole screen.
Node backdrop();
/// A bar across the top of a screen: widgets on the left, the title (named "Title"), widgets on the right.
Node topBar(Caption title, const Nodes& left, const Nodes& right = {});
/// A scrim and a titled card that pops in, holding a column. The title is the first `Text`; none if empty.
Node dialog(std::string name, Caption title, const Nodes& children);
/// The same, built into `root`, which becomes a canvas if it is not on one.
Node dialog(Object& root, Caption title, const Nodes& children);

// Words.
Node title(Caption caption = {});
Node heading(Caption caption = {});
Node label(Caption caption = {});
/// Softer, and wrapped at a width that is easy to read.
Node paragraph(Caption caption = {});
/// Small print.
Node note(Caption caption = {});
Node number(long long value = 0);

// Pictures.
Node icon(Sprite sprite, float size = 32);
/// An icon on a coloured disc, to head a dialog or a row.
Node emblem(Sprite sprite, Color color = theme::kSky, float size = 96);
/// Covers its parent, cropped, until given a size.
Node picture(Sprite sprite = {}, float radius = 0);
/// Drawn in every frame, or, given `from`, kept while that stays the same (`Drawing::from`).
Node drawing(Drawing::Function draw, Drawing::Source from = {});
/// Bind a `Ref<Text>` to it for the number.
Node iconNumber(Sprite sprite, long long value, Color iconColor = kWhite);
/// Has a `Star`.
Node star(float size = 48, bool earned = true);
/// Has a `StarRow`.
Node stars(int earned, float size = 48, int count = 3);
/// Has a `ProgressBar`.
Node progressBar(float fraction = 0, Color color = theme::kGreen);
Node spinner(float size = 64);
/// Slowly turning rays, to go behind a prize.
Node sunburst(float size, Color color = Color::hex(0xFFF0B8, 0.7f));
/// Has a `ModelView`.
Node modelView(std::string name);

// Controls. A screen has one primary button.
Node button(std::string name, Caption caption, Sprite icon = {}, Color color = theme::kSky);
Node primaryButton(std::string name, Caption caption, Sprite icon = {});
/// For "Later" and "Cancel".
Node quietButton(std::string name, Caption caption, Sprite icon = {});
/// Underlined words.
Node linkButton(std::string name, Caption caption);
/// Square; its icon grows with it.
Node iconButton(std::string name, Sprite icon, Color color = theme::kSky);
/// Round and see-through, for the HUD.
Node glassButton(std::string name, Sprite icon, float size = 64);
/// Sits on the top right corner of a dialog.
Node closeButton(std::string name = "Close");
/// A raised card that is a button, holding a column.
Node tile(std::string name, const Nodes& children = {}, Color color = theme::kRaised);
/// These three have a `Toggle`: a sliding switch, a tick box, and a button that lights up.
Node toggle(std::string name, bool on = false);
Node checkbox(std::string name, Caption caption, bool on = false);
Node choice(std::string name, Caption caption, Sprite icon = {}, bool on = false);
Node slider(std::string name, float value = 0, float minValue = 0, float maxValue = 1);
Node textInput(std::string name, Caption placeholder, int lines = 1);
Node dropdown(std::string name, std::vector<Caption> options);
/// An icon and a caption on the left and a control on the right, across its parent.
Node settingRow(Sprite icon, Caption caption, const Node& control);

} // namespace kb::ui
