#pragma once

#include "engine/core/ref.hpp"

#include <string>

namespace kb {

class Component;
class Object;

/// The screens that shared code asks about.
enum class GameScreen {
    InLevel,
    Store,
    Home,
    GameOver,
    Results,
    Garage,
    GarageUi,
    LevelSelect,
    DrivingRulesLevelSelect,
    Pause,
    RevivePopup,
    /// The pull-over's popup after too many red lights (`CopBustPopup`), which reports name "cop_bust".
    PullOverPopup,
    /// Over any of the others while it is open.
    FreeGift
};

/// The popups that a screen keeps, inactive, for shared code to open.
struct ScreenPopups {
    Ref<Object> noInternet;
    Ref<Object> noVideo;
};

/// A screen's controller calls this when it wakes. The screen is up until `owner` is destroyed.
void registerScreen(GameScreen screen, Component& owner, ScreenPopups popups = {});
bool isScreenUp(GameScreen screen);

namespace ZivGameConstants {

// These act on the popup of the foremost screen that is up. A close says whether it was open.

void ShowNoInternetPopup();
bool CloseNoInternetPopup();
void showNoVideoAvailablePopup();
bool CloseNoVideoAvailablePopup();

/// The screen the player is looking at, as analytics names it; empty when it is none of them.
std::string GetCurrentScreenName();

} // namespace ZivGameConstants
} // namespace kb
