#pragma once

#include "engine/core/math.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a player sees on the screen, and can do to it with fingers and keys.
namespace kb {
enum class Key;
namespace ui {
class Text;
}
} // namespace kb

namespace kb::playtest {

class Session;

std::vector<std::string> sceneNames();
std::vector<std::string> shownTexts();
/// The visible texts of the objects of that name and of what lies below them.
std::vector<const ui::Text*> visibleTextsOf(std::string_view objectName);
std::vector<std::string> textsOf(std::string_view objectName);
/// The controls that a finger can reach now.
std::vector<std::string> buttonNames();
std::string jsonList(const std::vector<std::string>& texts);

/// Whether an object of that name is active and, if it is a widget, in sight.
bool isShown(std::string_view objectName);
/// Where a finger would press the widget of that name or text; nothing if hidden, covered or disabled.
std::optional<Vec2> pointOf(std::string_view target);
/// Waits for the target to be reachable, scrolling to it if need be. Throws a `Failure` if it never is.
Vec2 awaitPointOf(Session& session, std::string_view target);
/// The middle of the target on the screen, once it is in sight, whatever covers that point.
Vec2 awaitMiddleOf(Session& session, std::string_view target);

void tapAt(Session& session, Vec2 point);
void dragFrom(Session& session, Vec2 point, Vec2 travel);
void pressKey(Session& session, Key key);

} // namespace kb::playtest
