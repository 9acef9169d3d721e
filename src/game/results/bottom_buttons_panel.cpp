/*
 * Connects the buttons at the end of a level to actions handed in from outside, and locks all of
 * them at the first tap. The lock is lifted when the panel is enabled again, or when an action
 * calls `Enable` because the player stays on the screen.
 */
#include "game/results/bottom_buttons_panel.hpp"

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "game/data/level_kind.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/screen/garage_widgets.hpp"

namespace kb {

void BottomButtonsPanel::Setup(Action onHome, Action onGarage, Action onLevelSelect, Action onReplay,
                               Action onNextLevel) {
    homeButtonPressed = std::move(onHome);
    garageButtonPressed = std::move(onGarage);
    levelSelectButtonPressed = std::move(onLevelSelect);
    replayButtonPressed = std::move(onReplay);
    nextLevelButtonPressed = std::move(onNextLevel);
}

void BottomButtonsPanel::Initialise() {
    // Locking comes first, so that the action can unlock again.
    const auto wire = [this](const Ref<ui::Button>& button, const Action& action) {
        // The action is captured by reference to the member, not copied. `Initialise` runs on
        // waking, so `Setup` and `SetupMore` may come later and still take effect; an action never
        // set is skipped.
        button->onTap.subscribe(this, [this, &action] {
            Disable();
            if (action) action();
        });
    };
    wire(homeButton, homeButtonPressed);
    wire(garageButton, garageButtonPressed);
    wire(levelSelectButton, levelSelectButtonPressed);
    wire(replayButton, replayButtonPressed);
    wire(nextLevelButton, nextLevelButtonPressed);
    if (moreButton) wire(moreButton, moreButtonPressed);
    // Added after the locking handler, to lift the lock for level kinds whose Next leaves the
    // player here.
    nextLevelButton->onTap.subscribe(this, [this] {
        if (runningKind().own().nextKeepsButtons()) Enable();
    });
}

void BottomButtonsPanel::OpenGarage() const {
    // Without a garage button, or without a door on it, the garage scene is loaded directly.
    if (auto* door = garageButton ? garageButton->object().get<GarageButton>() : nullptr)
        door->OpenGarage();
    else
        SceneManager::load(BaseGarage::kSceneName);
}

void BottomButtonsPanel::Show(float initialDelay) {
    invoke("Show", initialDelay, [this] { showPanel->setActive(true); });
}

void BottomButtonsPanel::setInteractable(bool interactable) {
    // These five buttons must be assigned; only `moreButton` may be missing.
    for (const auto& button : {homeButton, garageButton, levelSelectButton, replayButton, nextLevelButton})
        button->interactable = interactable;
    if (moreButton) moreButton->interactable = interactable;
}

} // namespace kb
