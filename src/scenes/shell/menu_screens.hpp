#pragma once

#include "engine/ui/node.hpp"
#include "engine/ui/sprite.hpp"
#include "game/data/game_enums.hpp"
#include "scenes/shell/parts.hpp"

#include <functional>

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

/// The intro that an event keeps hidden among the screens it opens over (the seasonal event's): the garage's, the
/// home's, the level list's and the in-level HUD's. The event adds it when it is registered; its let's go runs
/// `letsGo`, which each screen gives.
Parts<ui::Node(std::function<void()> letsGo)>& screenEventIntros();
/// That intro, where a screen holds it among its own: the first added, or an empty widget when none is.
ui::Node screenEventIntro(std::function<void()> letsGo);

} // namespace kb::scenes
