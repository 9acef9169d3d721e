#pragma once

#include "engine/ui/node.hpp"
#include "engine/ui/sprite.hpp"
#include "game/data/game_enums.hpp"

namespace kb {
class Scene;
class ScrollSnapRect;
} // namespace kb

// The pieces that the menus share: the home screen's, the level lists' and the events' own.
namespace kb::scenes {

/// The town from the air, dimmed by that much so that what is on it stands out.
ui::Node menuBackdrop(float dimming);
/// The same over the level being driven, as it stands when the screen opens over it.
ui::Node levelBackdrop(float dimming);
/// Pages that fill the screen below the top bar, with their arrows and dots. Has a `ScrollSnapRect`.
/// Pages that snap, with their dots and arrows; `arrowsApart`, when set, is the most room between the arrows.
ui::Node pager(const ui::Nodes& pages, float arrowsApart = 0);
/// A gold star and a count; bind a `Ref<ui::Text>` to it.
ui::Node starCount(const std::string& count);
ui::Sprite namedPicture(std::string_view name);
Color chapterColor(GameMode chapter);

} // namespace kb::scenes
