#include "scenes/game_over/right_panel.hpp"

namespace kb::scenes {

// The car panel is the only face so far; the screen shows it.
void addRightPanelFaces(const RightPanelSlot&) {}

} // namespace kb::scenes
