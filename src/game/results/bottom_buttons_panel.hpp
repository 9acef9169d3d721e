#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// The five ways on from the end of a level. One press locks them all, so that only one is taken.
/// `scenes::bottomButtons()` makes one.
class BottomButtonsPanel : public Component {
public:
    using Action = std::function<void()>;

    Ref<ui::Button> homeButton;
    Ref<ui::Button> garageButton;
    Ref<ui::Button> levelSelectButton;
    Ref<ui::Button> replayButton;
    Ref<ui::Button> nextLevelButton;
    /// Optional: the results' way on to the level-end screen.
    Ref<ui::Button> moreButton;
    /// Holds the buttons, and slides in as it is activated.
    Ref<Object> showPanel;

    void Setup(Action onHome, Action onGarage, Action onLevelSelect, Action onReplay, Action onNextLevel);
    void SetupMore(Action onMore) { moreButtonPressed = std::move(onMore); }
    void Show(float initialDelay);
    /// Through the garage button's door, which knows the screen that the garage is left for.
    void OpenGarage() const;
    /// For an action that turned out not to leave the screen.
    void Enable() { setInteractable(true); }
    void Disable() { setInteractable(false); }

private:
    void onAwake() override { Initialise(); }
    void onEnable() override { Enable(); }

    void Initialise();
    void setInteractable(bool interactable);

    Action homeButtonPressed;
    Action garageButtonPressed;
    Action levelSelectButtonPressed;
    Action replayButtonPressed;
    Action nextLevelButtonPressed;
    Action moreButtonPressed;
};

} // namespace kb
