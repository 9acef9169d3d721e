/*
 * Connects widgets to the analytics events they report. The components look on their own object
 * for a button, slider or toggle and subscribe a method that builds an AnalyticsEvent and sends it
 * at once. The two general ones subscribe on awake and can also fire on start, while the two that
 * log "tap_screen_button" subscribe on start.
 */
#include "game/services/analytics/analytics_components.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "game/data/run_state.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/service_links.hpp"

#include <fmt/format.h>

namespace kb {
namespace {

// An object without a button is passed over without an error, so the first two components also
// work on a plain object with FireOnStart.
template <class Reporter> void onOwnButton(Reporter* reporter, void (Reporter::*report)()) {
    if (auto* button = reporter->object().template get<ui::Button>()) button->onTap.subscribe(reporter, report);
}

} // namespace

void FireAnalyticsEvent::onAwake() { onOwnButton(this, &FireAnalyticsEvent::FireAnEvent); }

void FireAnalyticsEvent::onStart() {
    if (FireOnStart) FireAnEvent();
}

void FireAnalyticsEvent::FireAnEvent() { AnalyticsEvent(EventLabel).add(EventParameter, EventValue).send(); }

void FireMultipleAnalyticsEvent::onAwake() { onOwnButton(this, &FireMultipleAnalyticsEvent::FireAnEvent); }

void FireMultipleAnalyticsEvent::onStart() {
    if (FireOnStart) FireAnEvent();
}

void FireMultipleAnalyticsEvent::FireAnEvent() {
    AnalyticsEvent event(EventLabel);
    for (const auto& [parameter, value] : Parameters) event.add(parameter, value);
    event.send();
}

void FirebaseEventForButton::onStart() {
    onOwnButton(this, &FirebaseEventForButton::ButtonTap);
    if (auto* slider = object().get<ui::Slider>(); slider && isSlider)
        slider->onValueChanged.subscribe(this, &FirebaseEventForButton::SliderChange);
    if (auto* toggle = object().get<ui::Toggle>(); toggle && isToggle)
        toggle->onValueChanged.subscribe(this, &FirebaseEventForButton::ToggleChange);
}

// The value becomes part of the name: "music" moved to 0.5 is sent as "music_0.5", one event for
// each change.
void FirebaseEventForButton::SliderChange(float value) { send(fmt::format("{}_{}", button_name, value)); }

void FirebaseEventForButton::send(const std::string& buttonName) const {
    AnalyticsEvent("tap_screen_button")
        .comboTag()
        .chapter()
        .levelOrOne()
        .source(nameOf(source))
        .add("button_name", buttonName)
        .send();
}

void TapEvent::onStart() { onOwnButton(this, &TapEvent::OnTap); }

void TapEvent::OnTap() {
    AnalyticsEvent event("tap_screen_button");
    if (source == "specialeventselection") {
        source = links::eventMenus().seasonalEventSource;
        event.seasonalEventName();
    } else {
        event.comboTag();
    }
    // Comes after the replacement above, so a seasonal source of "store" is resolved as well; with
    // an empty storeComingFrom it stays "store".
    if (source == "store" && !ZivGameConstants::storeComingFrom.empty()) source = ZivGameConstants::storeComingFrom;
    event.eventBlock().chapter().level().source(source).add("button_name", buttonName).send();
}

} // namespace kb
