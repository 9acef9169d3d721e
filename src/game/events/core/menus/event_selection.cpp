/*
 * Runs the panel that offers the two event programmes, and gathers what event kinds register for
 * analytics. Opening creates the panel once from its template, then notes which host screen it
 * stands over by writing a source into the seasonal event state; back reads that source again to
 * decide what the host should show next. The two registries are filled by free functions and read
 * through the links that linkEventSelection installs, so callers of those links need not know the
 * event kinds.
 */
#include "game/events/core/menus/event_selection.hpp"

#include "engine/core/template.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/content/pending_downloads.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/events/core/menus/drill_down_menu.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/offer_links.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/services/service_links.hpp"
#include "game/shell/back_key.hpp"

#include <algorithm>
#include <vector>

namespace kb {

using namespace ZivGameConstants;

namespace {

// The list is a local static so that it exists at the first registration, even one made while
// other files' globals are still being initialised.
std::vector<void (*)(links::EventMenus&)>& menusReports() {
    static std::vector<void (*)(links::EventMenus&)> all;
    return all;
}

struct RunningEventName {
    int place;
    std::string (*name)(bool justReturned);
};

std::vector<RunningEventName>& runningEventNames() {
    static std::vector<RunningEventName> all;
    return all;
}

} // namespace

// A function already in the list is ignored, even with a different place. Equal places keep the
// order of registration, because upper_bound finds the spot after them: adding place 20 to 10, 20,
// 30 gives 10, 20, new 20, 30.
void addRunningEventName(int place, std::string (*name)(bool justReturned)) {
    auto& all = runningEventNames();
    if (std::ranges::find(all, name, &RunningEventName::name) != all.end()) return;
    all.insert(std::ranges::upper_bound(all, place, {}, &RunningEventName::place), {place, name});
}

void addEventMenusReport(void (*fill)(links::EventMenus& menus)) {
    if (std::ranges::find(menusReports(), fill) == menusReports().end()) menusReports().push_back(fill);
}

void linkEventSelection() {
    links::openEventSelection = [] { SpecialEventSelectionScreen::open(); };
    links::shownEventSelection = [] {
        return SpecialEventSelectionScreen::isUiActive ? SpecialEventSelectionScreen::screenObject : Ref<Object>();
    };
    // What the reports read of the event menus: the mode menu's source, and each kind's part.
    links::eventMenus = [] {
        // The answer is built anew at each call, so every registered part reads the state of that
        // moment.
        links::EventMenus menus;
        menus.drillDownSource = DrillDownMenu::source;
        for (const auto fill : menusReports()) fill(menus);
        return menus;
    };
    links::runningEventName = [](bool justReturned) {
        // The list is kept sorted by place, so the first name that is not empty wins and the later
        // functions are not called.
        for (const RunningEventName& each : runningEventNames())
            if (std::string name = each.name(justReturned); !name.empty()) return name;
        return std::string();
    };
}

void SpecialEventSelectionScreen::onAwake() {
    instance_ = this;
    // The back key is offered while the visible part is active in the hierarchy, and takes the
    // same way out as the panel's own back button.
    ZivBackButtonHelper::closes(
        BackLayer::EventSelection, *this, [this] { return shown().activeInHierarchy(); }, [this] { ButtonBack(); });
}

void SpecialEventSelectionScreen::open() {
    if (!instance_) Template::load(kTemplate).instantiate();
    // Tested again rather than in an else: a panel just instantiated sets instance_ in its
    // onAwake, and its first opening then goes through Show like the later ones.
    if (instance_) instance_->Show();
}

void SpecialEventSelectionScreen::Show() {
    shown().setActive(true);
    // With a panel of its own, the object may already be enabled, so onEnable cannot tell that the
    // panel was opened. Without one, setActive enables the object itself and onEnable does this
    // work; the two opposite tests keep one opening from being counted twice.
    if (panel) shownNow();
}

Object& SpecialEventSelectionScreen::shown() const { return panel ? *panel : object(); }

void SpecialEventSelectionScreen::onEnable() {
    if (!panel) shownNow();
}

void SpecialEventSelectionScreen::shownNow() {
    // A reference, so the assignments below change the shared state that ButtonBack and the
    // reports read later.
    std::string& source = seasonalEventState().SeasonalEventSource;
    switch (EventHosts::current()) {
    case EventHosts::Host::Home:
        // At home the onboarding visit comes before everything else; after it, the recommended
        // popup's source is kept, because ButtonBack must still recognise it to leave the arrival
        // popups alone.
        if (!OnetimeLevelSelect)
            source = "ftue_chapterselect";
        else if (source != EventHosts::kRecommendedSource)
            source = "chapter_select";
        break;
    case EventHosts::Host::LevelSelect: source = "level_select"; break;
    case EventHosts::Host::Garage: source = "not_enough_rarebps_popup"; break;
    case EventHosts::Host::Level: source = "special_event_select"; break;
    default: break;
    }
    ZivFireBaseHelper::SpecialEventSelectionScreen();
    isUiActive = true;
    screenObject = &shown();
}

void SpecialEventSelectionScreen::onDisable() {
    // With a separate panel the flag is cleared by ButtonBack, since hiding that child does not
    // disable this component.
    if (!panel) isUiActive = false;
}

void SpecialEventSelectionScreen::ButtonBack() {
    if (isDownloadingMap) return;
    shown().setActive(false);
    isUiActive = false;
    switch (EventHosts::current()) {
    case EventHosts::Host::Home:
        // The home's first visit keeps its onboarding panel, and the recommended popup its own place, rather than
        // the arrival popups.
        if (OnetimeLevelSelect && seasonalEventState().SeasonalEventSource != EventHosts::kRecommendedSource)
            EventHosts::restartArrivalPopups();
        break;
    // Opened from the garage's shortfall of blueprints, the panel gives way to it again.
    case EventHosts::Host::Garage:
        // The source written by shownNow is checked again, so the shortfall popup returns only if
        // nothing has replaced that source since.
        if (seasonalEventState().SeasonalEventSource == "not_enough_rarebps_popup")
            BaseGarage::_inst->ReopenBlueprintShortfall();
        break;
    default: break;
    }
}

} // namespace kb
