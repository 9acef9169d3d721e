#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/saved_settings.hpp"

namespace kb {

/// Ties the toggle on its object to the anti-skid setting.
class ABSToggle : public Component {
public:
    /// "Pause", or anything else for the settings.
    std::string Screenname;

    void ToggleABS(bool on);
    void showSaved();

private:
    void onEnable() override;
    void onDisable() override;
};

/// Ties the slider on its object to the anti-skid drag. In a level, the top of its range switches anti-skid off.
class ABSDragSlider : public Component {
public:
    /// Optional.
    Ref<ui::Text> DragValue;
    /// The slider runs from the most drag to none.
    bool Inverse = false;

    void UpdateDrag(float value);

private:
    void onStart() override;
    void showValue(float value);
};

/// The choice of instructor.
class SelectInstructor : public Component {
public:
    static constexpr auto& kNames = ZivGameConstants::kInstructors;

    /// In the order of the names.
    std::vector<Ref<Object>> Chosen_CharacterTick;
    /// Locked until one is chosen.
    Ref<ui::Button> ContinueCharacterSelection;

    void SelectCharacter(int TickNo);
    void UpdateCharacterInfo();

private:
    void onStart() override;
};

/// Turns the pages of the tutorial.
class Tutorials : public Component {
public:
    std::vector<Ref<Object>> tutorialPages;
    Ref<ui::Button> prevButton;
    Ref<ui::Button> nextButton;

    void ShowNextTutorial() { turnTo(counter + 1); }
    void ShowPrevTutorial() { turnTo(counter - 1); }

private:
    void onStart() override { turnTo(counter); }
    void turnTo(int page);

    int counter = 0;
};

/// The older level button. Its object is named for its level: "1", "2" and so on.
class SelectLevelButtons : public Component {
public:
    std::vector<Ref<ui::Star>> stars;
    Ref<Object> locksprite;
    Ref<Object> text;

    void TaskOnClick();

private:
    void onEnable() override;
    void onStart() override;
    /// 0 locked, 1 open, and then one more than the stars won.
    int progress() const;

    int myButtonNumber = 1;
};

} // namespace kb
