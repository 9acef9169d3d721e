#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class UIManager;
}

namespace kb::scenes {

/// The scene of the open world's event markers, which free drive loads.
void registerEventMarkers();

/// The HUD's first child, whose own first child is the marker prompt: it asks the player to stop in a marker.
ui::Node markerPromptGroup();
/// The button that opens the city's event list, among the driving controls.
ui::Node eventButton(UIManager& hud);
/// The city's event list.
ui::Node eventList(UIManager& hud);
/// The toasts about the events, with their manager.
ui::Node eventToasts(UIManager& hud);

} // namespace kb::scenes
