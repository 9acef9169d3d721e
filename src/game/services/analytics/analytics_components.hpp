#pragma once

#include "engine/core/component.hpp"
#include "game/data/game_enums.hpp"

// Components that let a widget report its own use:
//
//     ui::iconButton("Home", Icon::Home).with<TapEvent>([](TapEvent& tap) { tap.buttonName = "home"; })
namespace kb {

/// Logs an event with one parameter when its button is tapped.
class FireAnalyticsEvent : public Component {
public:
    std::string EventLabel;
    std::string EventParameter;
    std::string EventValue;
    bool FireOnStart = false;

    void FireAnEvent();

private:
    void onAwake() override;
    void onStart() override;
};

struct EventParameters {
    std::string parameter;
    std::string value;
};

/// The same, with any number of parameters.
class FireMultipleAnalyticsEvent : public Component {
public:
    std::string EventLabel;
    std::vector<EventParameters> Parameters;
    bool FireOnStart = false;

    void FireAnEvent();

private:
    void onAwake() override;
    void onStart() override;
};

/// Logs "tap_screen_button" for its button, slider or toggle.
class FirebaseEventForButton : public Component {
public:
    SourceForScreenButtonTap source = SourceForScreenButtonTap::chapter_select_screen;
    std::string button_name;
    bool isSlider = false;
    bool isToggle = false;

    void ButtonTap() { send(button_name); }
    void SliderChange(float value);
    void ToggleChange(bool isOn) { send(button_name + (isOn ? "_on" : "_off")); }

private:
    void onStart() override;
    void send(const std::string& buttonName) const;
};

/// Logs "tap_screen_button" for its button, with the running special event.
class TapEvent : public Component {
public:
    /// "specialeventselection" and "store" are replaced, at the first tap, by where that screen was opened from.
    std::string source;
    std::string buttonName;

    void OnTap();

private:
    void onStart() override;
};

} // namespace kb
