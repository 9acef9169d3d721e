#pragma once

#include "engine/render/texture.hpp"
#include "engine/ui/node.hpp"

#include <string>

namespace kb {
class Scene;
struct MilestonePopupEvent;
} // namespace kb

namespace kb::scenes {

/// The combo event's links and its list of levels.
void registerComboEventScenes();
/// The combo event's manager, kept from start-up to exit.
void addComboEventObjects(Scene& scene);

/// What a level's HUD holds of the combo event: the star panel among the driving controls, shown in a combo
/// level only, and its reward popup over everything.
ui::Nodes comboEventHud();
/// What the reward popups of an event's milestones show besides their words.
struct MilestonePopupLook {
    /// Null for the combo event's.
    const MilestonePopupEvent* event = nullptr;
    /// The grand prize's car.
    TexturePtr car;
    /// What a milestone takes: stars, or blueprints picked up.
    bool countsBlueprints = false;
    /// The coin and blueprint counters' reports.
    const char* counterSource = "combo_event";
    /// From the screen's top right corner to the counters, which cover any coin counter of the screen beneath.
    Vec2 countersAt{24, 20};
};
/// The four popups of a milestone on one card, hidden; `bound` is their root.
ui::Node milestoneRewardPopup(Ref<Object>& bound, const MilestonePopupLook& look);

/// The combo event's tile in a level's list of events.
ui::Node comboEventTile();

} // namespace kb::scenes
