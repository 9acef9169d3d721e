/*
 * Builds the parameter list of one event and hands it to ZivFireBaseHelper. The add methods append
 * to parameters_ and return the event itself, so calls chain and their order is the order of the
 * list; a conditional one that has nothing to add returns the event unchanged. The named methods
 * read the game's state at the moment of the call, not when the event is sent. send passes the
 * whole list in one call, leavePending one parameter at a time.
 */
#include "game/services/analytics/analytics_event.hpp"

#include "engine/core/strings.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/services/analytics/special_event_parameters.hpp"
#include "game/services/service_links.hpp"

namespace kb {

using namespace ZivGameConstants;

AnalyticsEvent& AnalyticsEvent::add(const std::string& name, const AnalyticsValue& value) {
    parameters_.emplace_back(name, value);
    return *this;
}

AnalyticsEvent& AnalyticsEvent::add(const AnalyticsParameters& parameters) {
    parameters_.insert(parameters_.end(), parameters.begin(), parameters.end());
    return *this;
}

// Only the adding is conditional: the caller has worked out the value either way, so it must be
// valid to compute when the condition is false.
AnalyticsEvent& AnalyticsEvent::addIf(bool condition, const std::string& name, const AnalyticsValue& value) {
    return condition ? add(name, value) : *this;
}

AnalyticsEvent& AnalyticsEvent::addUnlessEmpty(const std::string& name, const std::string& text) {
    return addIf(!text.empty(), name, text);
}

AnalyticsEvent& AnalyticsEvent::shownOrTapped(const std::string& buttonName) {
    return action(buttonName.empty() ? "shown" : "tap").button(buttonName);
}

AnalyticsEvent& AnalyticsEvent::chapter() { return add("content_name", currentContentName()); }

AnalyticsEvent& AnalyticsEvent::level() { return add("level", currentLevelNo); }

AnalyticsEvent& AnalyticsEvent::carOptionNumbers() {
    // All five numbers come from one place, the open customisation or the current-car values,
    // never a mixture. With decal 2 and rim -1 the event gets "decal_no" 3 and no "rims_no".
    const std::optional<links::CarOptionNumbers> car = links::liveCarOptions();
    const int decal = car ? car->decal : currentCarDecalNumber;
    const int rim = car ? car->rim : currentCarRimNumber;
    const int spoiler = car ? car->spoiler : currentCarSpoilerNumber;
    const int neon = car ? car->neon : currentCarNeonNumber;
    const int color = car ? car->color : currentCarColorNumber;
    return addIf(decal != -1, "decal_no", decal + 1)
        .addIf(rim != -1, "rims_no", std::to_string(rim + 1))
        .addIf(spoiler != -1, "spoiler_no", spoiler + 1)
        .addIf(neon != -1, "neon_no", neon + 1)
        .addIf(color != -1, "color_no", color + 1);
}

AnalyticsEvent& AnalyticsEvent::levelOrOne() { return add("level", currentLevelNo == 0 ? 1 : currentLevelNo); }

AnalyticsEvent& AnalyticsEvent::carItem() {
    return add("item_name", CurrentCar.get()).add("item_category", currentCarCategoryName());
}

AnalyticsEvent& AnalyticsEvent::internet() { return add("internet", isInternetAvailable() ? "on" : "off"); }

AnalyticsEvent& AnalyticsEvent::theme() { return addUnlessEmpty("theme", toLower(links::themeName())); }

AnalyticsEvent& AnalyticsEvent::minimap() {
    const std::string destination = links::minimapChoice().destination;
    return destination.empty() ? *this : add("event_level_type", "minimap").add("destination", destination);
}

AnalyticsEvent& AnalyticsEvent::comboTag(bool considerFrom) {
    return addUnlessEmpty("spl_event_name", links::runningEventName(considerFrom));
}

AnalyticsEvent& AnalyticsEvent::comboStars() { return add(links::comboStarsCollected()); }

AnalyticsEvent& AnalyticsEvent::seasonalEventName() {
    return add("spl_event_name", links::eventMenus().seasonalEventName);
}

AnalyticsEvent& AnalyticsEvent::eventBlock() { return add(runningEventBlock()); }

AnalyticsEvent& AnalyticsEvent::levelOrEvent() {
    return IsAnyOfTheSpecialEventRunning() ? add(ZivFirebaseEventsManager::GetSpecialEventParameters()) : level();
}

AnalyticsEvent& AnalyticsEvent::levelOrEventBlock() { return IsAnyOfTheSpecialEventRunning() ? eventBlock() : level(); }

void AnalyticsEvent::send() const { ZivFireBaseHelper::LogFireBaseEvent(name_, parameters_); }

// The false leaves off the send flag. An event without parameters makes no call here, so it leaves
// nothing pending.
void AnalyticsEvent::leavePending() const {
    for (const auto& [name, value] : parameters_) ZivFireBaseHelper::LogFireBaseEvent(name_, name, value, false);
}

// Any loss without gameOverByPedestrian set is put down to health.
std::string lossReason() { return gameOverByPedestrian ? "lose_by_pedestrian" : "lose_by_health"; }

// Looks the category up by CurrentCar at each call, where the CarCategory event parameter reads
// the stored CurrentCarCategory.
std::string currentCarCategoryName() { return nameOf(CarDynamicData::find(CurrentCar)._CarCategory); }

} // namespace kb
