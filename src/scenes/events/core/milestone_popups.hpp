#pragma once

#include "engine/render/texture.hpp"
#include "engine/ui/node.hpp"

namespace kb {
struct MilestonePopupEvent;
}

// The reward popups of the milestones on an event's bar, which the combo and the seasonal events share.
namespace kb::scenes {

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

} // namespace kb::scenes
