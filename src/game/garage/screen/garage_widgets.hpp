#pragma once

#include "engine/core/color.hpp"
#include "engine/core/object.hpp"
#include "engine/render/fwd.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/sprite.hpp"
#include "game/data/game_enums.hpp"

namespace kb {

/// A door into the garage: a car's picture, a "new" badge until the garage has been seen, and a blip while a car
/// can be had. A tap records where the player came from, reports the opening and loads the garage, or leaves that
/// to the screen that carries it.
class GarageButton : public Component {
public:
    /// The pictures that doors show, one chosen at random: resources "1" to "5".
    static constexpr int kPictures = 5;

    Ref<Object> newTag;
    Ref<ui::Button> _garageButton;
    /// Shown while a car can be unlocked; its own image is switched off, and its children draw it.
    Ref<ui::Image> Blip;
    Ref<ui::Image> CarImage;
    /// The screen that carries the button.
    GameStates GarageFrom = GameStates::CHAPTER_SELECT;
    /// That screen, as analytics names it.
    std::string SourceForGA;
    /// False where the screen's own handler calls `OpenGarage` (the ends of a level, once their reward is paid) or
    /// opens the garage its own way (the home screen). The pause screen never lets the button open it.
    bool opensOnTap = true;
    bool canOpenGarage = true;

    /// Records the origin, reports the opening and loads the garage; from the pause screen, asks it first.
    void OpenGarage();
    Routine DelayedOpenGarage();
    /// "revive_screen", with the running event's suffix.
    static std::string getSourceForGarageFromReviveScreen();
    /// The analytics source of a screen's name.
    static std::string sourceOf(const std::string& sourceForGA);

private:
    void onAwake() override;
    void onEnable() override;
    void onStart() override;

    void showBlip();
    Routine becomeInteractable();
};

/// A random car picture, for a button that is no garage door.
class GarageButtonCarImageRandmiser : public Component {
public:
    Ref<ui::Image> CarImage;

private:
    void onStart() override;
};

/// "ALL 55 CARS".
class DynamicCarLabel : public Component {
    void onStart() override;
};

/// Shown only while the player lacks the car.
class DestroyCarImage : public Component {
public:
    std::string carName;
    Ref<Object> freeTag;

private:
    void onAwake() override;
};

/// The garage's own back button.
class BackButton : public Component {
    void onAwake() override;
};

/// A row of stat bars.
class BarPanel : public Component {
public:
    Ref<Object> BarsPanel;
    std::vector<Ref<ui::Image>> Bars;
    ui::Sprite BarOn;
    ui::Sprite BarOff;

    /// The first `value` bars lit; nothing when there are fewer bars than that.
    void SetBars(int value);

private:
    void onAwake() override;
};

/// Cycles a material through colours, one step each time four fingers touch.
class ColorChanger : public Component {
public:
    MaterialPtr myMaterial;
    std::vector<Color> myColors;
    int curColor = 0;
    bool colorChanged = false;

private:
    void onUpdate() override;
};

} // namespace kb
