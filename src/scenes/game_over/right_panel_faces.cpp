/*
 * Passes the slot's four members on to `addRightPanel`, with `framed` before `items`.
 */
#include "scenes/game_over/right_panel.hpp"

#include "scenes/results/right_panel.hpp"

namespace kb::scenes {

void addRightPanelFaces(const RightPanelSlot& slot) {
    addRightPanel(slot.framed, slot.items, slot.screen, slot.upsell);
}

} // namespace kb::scenes
