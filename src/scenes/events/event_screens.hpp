#pragma once

namespace kb::scenes {

/// Defines the templates of the screens that end an event's level: its results and its revive panel.
void registerEventScreens();

} // namespace kb::scenes
