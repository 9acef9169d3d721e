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
#include "game/events/combo/combo_event_manager.hpp"
#include "game/events/combo/combo_level_select.hpp"
#include "game/events/core/menus/drill_down_menu.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/seasonal/seasonal_event_manager.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/offer_links.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/shell/back_key.hpp"

#include <algorithm>
#include <vector>

namespace kb {

using namespace ZivGameConstants;

namespace {

/// The safari vehicle given when the player has none that fits.
constexpr auto kSafariBus = "HM_SAFARIBUS_001";

void makeCurrentSafariVehicle(const std::string& car) {
    CurrentCar = car;
    CachedSafariVehicle = car;
}

void giveSafariBus() {
    if (!isCarUnlocked(kSafariBus)) UnlockCar(kSafariBus);
    makeCurrentSafariVehicle(kSafariBus);
}

bool drivesOwnSafariVehicle() { return isSafariVehicle(CurrentCar) && !isTestDriving; }

bool carIsOnDevice(const std::string& car) {
    return CarDynamicData::carDynamicData && CarDynamicData::carDynamicData->IsCarDownloaded(car);
}

std::vector<void (*)(links::EventMenus&)>& menusReports() {
    static std::vector<void (*)(links::EventMenus&)> all;
    return all;
}

} // namespace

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
        links::EventMenus menus;
        menus.drillDownSource = DrillDownMenu::source;
        for (const auto fill : menusReports()) fill(menus);
        return menus;
    };
}

void SpecialEventSelectionScreen::onAwake() {
    instance_ = this;
    ZivBackButtonHelper::closes(
        BackLayer::EventSelection, *this, [this] { return shown().activeInHierarchy(); }, [this] { ButtonBack(); });
}

void SpecialEventSelectionScreen::open() {
    if (!instance_) Template::load(kTemplate).instantiate();
    if (instance_) instance_->Show();
}

void SpecialEventSelectionScreen::Show() {
    shown().setActive(true);
    if (panel) shownNow();
}

Object& SpecialEventSelectionScreen::shown() const { return panel ? *panel : object(); }

void SpecialEventSelectionScreen::onEnable() {
    if (!panel) shownNow();
}

void SpecialEventSelectionScreen::shownNow() {
    std::string& source = SeasonalEvent::SeasonalEventSource;
    switch (EventHosts::current()) {
    case EventHosts::Host::Home:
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
    if (!panel) isUiActive = false;
}

void SpecialEventSelectionScreen::OpenSeasonalEvent(const std::string& source) {
    // While the event is switched off it is over, and its intro is offered nowhere.
    if (!SeasonalEventManager::instance || SeasonalEventManager::instance->IsActualMegaRewardClaimed())
        return OpenCompletedEvent();
    std::string& seasonalSource = SeasonalEvent::SeasonalEventSource;
    seasonalSource = source;
    switch (EventHosts::current()) {
    case EventHosts::Host::Home:
        seasonalSource = OnetimeLevelSelect ? "chapter_select" : "ftue_chapterselect";
        EventHosts::openSeasonalIntro(seasonalSource);
        shown().setActive(false);
        break;
    case EventHosts::Host::LevelSelect:
        EventHosts::openSeasonalIntro(source);
        shown().setActive(false);
        break;
    case EventHosts::Host::Garage: BaseGarage::_inst->OpenSeasonalEventIntroScreen(); break;
    case EventHosts::Host::Level:
        seasonalSource = UIManager::eventSelectSource;
        shown().setActive(false);
        UIManager::ui->OpenSeasonalEvent(source);
        UIManager::ui->OpenSeasonalEventIntroScreen();
        break;
    default: break;
    }
    ZivFireBaseHelper::SpecialEventSelectionScreen(SeasonalEventManager::SpecialEventName());
}

void SpecialEventSelectionScreen::OpenComboEventSelect() {
    AnalyticsEvent("select_chapter")
        .comboTag()
        .add("content_name", "combo_event")
        .source("special_event_select")
        .send();
    checkSafariThenOpenCombo();
}

void SpecialEventSelectionScreen::chooseSafariVehicle(bool afterDownload) {
    // The park's download gives its bus to a player who has none, as the combo's own download does.
    if (afterDownload && !isCarUnlocked(kSafariBus)) return giveSafariBus();
    if (drivesOwnSafariVehicle()) {
        if (carIsOnDevice(CurrentCar))
            CachedSafariVehicle = CurrentCar.get();
        else
            giveSafariBus();
    } else if (afterDownload && isSafariMapUpdated) {
        isSafariMapUpdated = false;
        makeCurrentSafariVehicle(kSafariBus);
    }
}

void SpecialEventSelectionScreen::checkSafariThenOpenCombo() {
    // Each host names itself to the list, whose back button returns there.
    std::string source = "chapter_select";
    switch (EventHosts::current()) {
    case EventHosts::Host::LevelSelect: source = "level_select"; break;
    // The garage's panel comes from its blueprint shortfall, to which the list's back returns.
    case EventHosts::Host::Garage: source = "not_enough_rarebps_popup"; break;
    case EventHosts::Host::Level:
        source = "special_event_select";
        lastModePlayedLocal = gameMode.get();
        SeasonalEvent::SeasonalEventSource = UIManager::eventSelectSource;
        break;
    default: OnetimeLevelSelect = true; break;
    }
    if (!AssetBundleDownloadManager::IsSafariCached) isDownloadingMap = true;
    const Ref<SpecialEventSelectionScreen> panel = this;
    ComboEventManager::LoadComboEventLevelSelect(
        source, LoadMode::Single,
        [panel](bool downloaded) {
            isDownloadingMap = false;
            // Closed while the park downloaded: the player has gone elsewhere.
            if (downloaded && (!panel || !panel->shown().activeInHierarchy())) return false;
            chooseSafariVehicle(downloaded);
            return true;
        },
        // A cancelled or failed download must not leave the panel without its way back.
        [] { isDownloadingMap = false; });
}

void SpecialEventSelectionScreen::ButtonBack() {
    if (isDownloadingMap) return;
    shown().setActive(false);
    isUiActive = false;
    switch (EventHosts::current()) {
    case EventHosts::Host::Home:
        // The home's first visit keeps its onboarding panel, and the recommended popup its own place, rather than
        // the arrival popups.
        if (OnetimeLevelSelect && SeasonalEvent::SeasonalEventSource != EventHosts::kRecommendedSource)
            EventHosts::restartArrivalPopups();
        break;
    // Opened from the garage's shortfall of blueprints, the panel gives way to it again.
    case EventHosts::Host::Garage:
        if (SeasonalEvent::SeasonalEventSource == "not_enough_rarebps_popup")
            BaseGarage::_inst->ReopenBlueprintShortfall();
        break;
    default: break;
    }
}

} // namespace kb
