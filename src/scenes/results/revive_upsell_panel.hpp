#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class RevivePanelUpsell;
}

namespace kb::scenes {

/// The revive's and the event ends' car on offer, with its `RevivePanelUpsell`: the car on a stage, its name, and
/// its test drive, its price or its drive. `compact` lays it out in a row for a screen with little room.
ui::Node revivePanelUpsell(Ref<RevivePanelUpsell>& made, bool compact = false);
/// Makes room on a revive dialog's right for the car on offer, and puts it there with its explanation.
void besideRevive(const ui::Node& dialog);
/// The explanation of a test drive that the panel's first tap opens; put it after the screen's other popups.
ui::Node testDriveExplanation(RevivePanelUpsell& upsell);

} // namespace kb::scenes
