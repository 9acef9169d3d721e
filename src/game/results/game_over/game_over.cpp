#include "game/results/game_over/game_over.hpp"

#include "engine/ui/image.hpp"
#include "kits/camera_rig/camera_brain.hpp"

namespace kb {

void GameOver::onAwake() {
    if (!_inst) _inst = this;
}

void GameOver::ToggleBlocker(bool shouldShow) { setActiveIfAny(blocker, shouldShow); }

void GameOver::ToggleRigCamera(bool shouldEnable) {
    if (!carCamera) return;
    if (auto* brain = carCamera->get<CameraBrain>()) brain->setEnabled(shouldEnable);
}

void GameOver::SetNextButtonAsPrimary() {
    if (nextButtonGraphic) nextButtonGraphic->color = greenbutton;
}

} // namespace kb
