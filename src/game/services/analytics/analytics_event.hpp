#pragma once

#include "game/services/analytics/ziv_firebase_helper.hpp"

namespace kb {

/// Writes one analytics event, its parameters in the order of the calls:
///
///     AnalyticsEvent("tap_screen_button").chapter().level().add("button_name", "resume").send();
///
/// Nothing reaches the logger until `send` or `leavePending`.
class AnalyticsEvent {
public:
    explicit AnalyticsEvent(std::string name) : name_(std::move(name)) {}

    AnalyticsEvent& add(const std::string& name, const AnalyticsValue& value);
    AnalyticsEvent& add(const AnalyticsParameters& parameters);
    AnalyticsEvent& addIf(bool condition, const std::string& name, const AnalyticsValue& value);
    AnalyticsEvent& addUnlessEmpty(const std::string& name, const std::string& text);

    AnalyticsEvent& action(const std::string& action) { return add("action", action); }
    AnalyticsEvent& source(const std::string& source) { return add("source", source); }
    /// "button_name", unless the name is empty.
    AnalyticsEvent& button(const std::string& name) { return addUnlessEmpty("button_name", name); }
    /// "action" = "shown"; or, given a button, "action" = "tap" and then "button_name".
    AnalyticsEvent& shownOrTapped(const std::string& buttonName);

    /// "content_name": the current chapter's name in lower case.
    AnalyticsEvent& chapter();
    /// "level": `currentLevelNo`.
    AnalyticsEvent& level();
    /// The same, with 1 for 0.
    AnalyticsEvent& levelOrOne();
    /// "item_name" and "item_category": the current car's id and category.
    AnalyticsEvent& carItem();
    /// "internet": "on" or "off".
    AnalyticsEvent& internet();
    /// "theme", when there is a colour theme.
    AnalyticsEvent& theme();
    /// "event_level_type" = "minimap" and "destination", when the minimap has one.
    AnalyticsEvent& minimap();
    /// "decal_no", "rims_no", "spoiler_no", "neon_no" and "color_no", each counted from 1 and only when chosen: the
    /// open customisation's, or else what the last car left.
    AnalyticsEvent& carOptionNumbers();

    /// "spl_event_name", while a seasonal or combo event runs; with `considerFrom`, also just after one.
    AnalyticsEvent& comboTag(bool considerFrom = false);
    /// "stars_collected" and "total_stars" of the combo run, while one of its levels is played.
    AnalyticsEvent& comboStars();
    /// "spl_event_name": the seasonal event's name, running or not.
    AnalyticsEvent& seasonalEventName();
    /// The running special event's level, as `AddParametersRelatedToEvents` gives it; nothing without one.
    AnalyticsEvent& eventBlock();
    /// The running special event's `GetSpecialEventParameters`; without one, "level".
    AnalyticsEvent& levelOrEvent();
    /// The event block while a special event runs, and otherwise "level".
    AnalyticsEvent& levelOrEventBlock();

    /// Adds the parameters to the logger's pending event, the last with the send flag.
    void send() const;
    /// Adds them without it: later calls can add more, and the next event of another name logs this one.
    void leavePending() const;

private:
    std::string name_;
    AnalyticsParameters parameters_;
};

/// "lose_by_pedestrian" or "lose_by_health".
std::string lossReason();
/// The name of the current car's category.
std::string currentCarCategoryName();

} // namespace kb
