#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class UIManager;
}

// The parts of the scene "HUD" that the lesson's UI controller drives. Each binds itself to it.
namespace kb::scenes {

// driving_controls.cpp
/// The steering, the pedals and whatever else changes sides with the driver's hand.
ui::Node drivingControls(UIManager& hud);
/// The cabin's switches.
ui::Node dashboard(UIManager& hud);
ui::Node engineSwitch(UIManager& hud);
/// The first lesson's labels on the controls.
ui::Node instructionPanel(UIManager& hud);

// read_outs.cpp
/// The pause button, the health, the clock and the cars parked.
ui::Node statusCorner(UIManager& hud);
ui::Node notices(UIManager& hud);
ui::Node fullNotice(UIManager& hud);
ui::Node damageFlash(UIManager& hud);
/// Words in a yellow bubble.
ui::Node hintBubble(std::string name, const char* key);

// view_controls.cpp
ui::Node viewButtons(UIManager& hud);
/// Drags on the road swing the camera round the car.
ui::Node orbitArea(UIManager& hud);
ui::Node customCameraEditor(UIManager& hud);
ui::Node customCameraButton(UIManager& hud);
ui::Node timeOfDayLoader(UIManager& hud);

} // namespace kb::scenes
