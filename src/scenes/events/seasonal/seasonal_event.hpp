#pragma once

#include "engine/ui/node.hpp"

#include <functional>

namespace kb {
class Scene;
class SpecialEventSelectionScreen;
} // namespace kb

namespace kb::scenes {

/// The seasonal event's links, its collectible and each map's collectibles scene.
void registerSeasonalEventScenes();
/// The seasonal event's manager, kept from start-up to exit.
void addSeasonalEventObjects(Scene& scene);
/// The events' panel's tile of the seasonal event, which opens its intro, or its end once it is over.
ui::Node seasonalEventTile(SpecialEventSelectionScreen& selection);
/// The seasonal event's end, hidden until the tile shows it.
ui::Node seasonalEventCompleted();
/// The seasonal event's bar, named `name`, which hides itself once the event is over (always, while it is switched
/// off): the collectibles picked up, with the silver, gold and grand milestones on it.
ui::Node seasonalProgressBar(const char* name);
/// The same bar as the in-level HUD holds it.
ui::Node seasonalLevelProgressBar();
/// `node`, which only a running seasonal event shows: hidden once the event is over.
ui::Node whileSeasonalEventRuns(const ui::Node& node);
/// The seasonal event's milestone popups, over the level, hidden until a milestone or a marker opens them.
ui::Node seasonalRewardPopup();
/// The HUD's "+1" that rises over the car after a pick-up.
ui::Node seasonalCollectibleText();
/// The seasonal event's intro, hidden, as a screen holds it: its let's go runs `letsGo`, its later goes back to
/// where it came from.
ui::Node seasonalEventIntro(std::function<void()> letsGo);

} // namespace kb::scenes
