#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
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
#include "game/events/combo/combo_state.hpp"
#include "game/events/core/intro_host.hpp"
#include "game/events/core/intro_over_drive.hpp"
#include "game/events/core/menus/drill_down.hpp"
#include "game/events/core/menus/event_hosts.hpp"
#include "game/events/core/menus/event_selection.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/events_manager.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

/// The bus that a run's safari levels are driven in when the player has none of the park's own.
constexpr auto kSafariBus = "HM_SAFARIBUS_001";
constexpr auto kIntroSource = "custom_event";

void makeSafariBusCurrent() {
    CurrentCar = kSafariBus;
    CachedSafariVehicle = kSafariBus;
}

bool drivesOwnSafariVehicle() { return isSafariVehicle(CurrentCar) && !isTestDriving; }

bool carIsOnDevice(const std::string& car) {
    return CarDynamicData::carDynamicData && CarDynamicData::carDynamicData->IsCarDownloaded(car);
}

/// The car that a list opened from the events' panel is driven in: the player's own safari vehicle when it is on the
/// device, else the safari bus, which the park's download gives to a player who has none, as the list's own download
/// does.
void chooseSafariVehicle(bool afterDownload) {
    const auto giveBus = [] {
        if (!isCarUnlocked(kSafariBus)) UnlockCar(kSafariBus);
        makeSafariBusCurrent();
    };
    if (afterDownload && !isCarUnlocked(kSafariBus)) return giveBus();
    if (drivesOwnSafariVehicle()) {
        if (carIsOnDevice(CurrentCar))
            CachedSafariVehicle = CurrentCar.get();
        else
            giveBus();
    } else if (afterDownload && isSafariMapUpdated) {
        isSafariMapUpdated = false;
        makeSafariBusCurrent();
    }
}

void openTheList(const std::string& source, LoadMode mode) {
    comboState().source = source;
    // The form follows the load: over the level only when added to it, whatever a source left from before says.
    comboState().loadMode = mode;
    AssetBundleDownloadManager::LoadScene(ComboEventLevelSelect::kSceneName, mode);
}

} // namespace

bool ComboEventManager::giveSafariBus(bool /*downloaded*/) {
    if (!isCarUnlocked(kSafariBus)) {
        UnlockCar(kSafariBus);
        makeSafariBusCurrent();
    } else if (isSafariMapUpdated) {
        isSafariMapUpdated = false;
        makeSafariBusCurrent();
    }
    return true;
}

void ComboEventManager::OpenFromEventSelection(SpecialEventSelectionScreen& selection) {
    AnalyticsEvent("select_chapter")
        .comboTag()
        .add("content_name", "combo_event")
        .source("special_event_select")
        .send();
    // Each host names itself to the list, whose back button returns there.
    std::string source = "chapter_select";
    switch (EventHosts::current()) {
    case EventHosts::Host::LevelSelect: source = "level_select"; break;
    // The garage's panel comes from its blueprint shortfall, to which the list's back returns.
    case EventHosts::Host::Garage: source = "not_enough_rarebps_popup"; break;
    case EventHosts::Host::Level:
        source = "special_event_select";
        lastModePlayedLocal = gameMode.get();
        seasonalEventState().SeasonalEventSource = UIManager::eventSelectSource;
        break;
    default: OnetimeLevelSelect = true; break;
    }
    using Panel = SpecialEventSelectionScreen;
    if (!AssetBundleDownloadManager::IsSafariCached) Panel::isDownloadingMap = true;
    const Ref<Panel> panel = &selection;
    LoadComboEventLevelSelect(
        source, LoadMode::Single,
        [panel](bool downloaded) {
            Panel::isDownloadingMap = false;
            // Closed while the park downloaded: the player has gone elsewhere.
            if (downloaded && (!panel || !panel->shown().activeInHierarchy())) return false;
            chooseSafariVehicle(downloaded);
            return true;
        },
        // A cancelled or failed download must not leave the panel without its way back.
        [] { Panel::isDownloadingMap = false; });
}

void ComboEventManager::LoadComboEventLevelSelect(const std::string& source, LoadMode mode,
                                                  std::function<bool(bool)> chooseVehicle,
                                                  std::function<void()> downloadEnded) {
    if (!chooseVehicle) chooseVehicle = giveSafariBus;
    if (AssetBundleDownloadManager::IsSafariCached) {
        if (chooseVehicle(false)) openTheList(source, mode);
        return;
    }
    MapDownloadDataCache::SetData({.mapName = "safari", .source = source, .carName = "hm_safaribus_001"});
    ZivFirebaseEventsManager::MapDownloadPopupEvent("shown", "", "start");
    AssetBundleDownloadManager::DownloadMap(
        MAPS::SAFARI,
        [source, mode, chooseVehicle] {
            // A list refused now, its way in gone meanwhile, leaves the pack unrecorded as the way in found it.
            if (!chooseVehicle(true)) return;
            ZivFirebaseEventsManager::MapDownloadPopupEvent("shown", "", "completed");
            AssetBundleDownloadManager::IsSafariCached = true;
            openTheList(source, mode);
        },
        std::move(downloadEnded));
}

void ComboEventManager::StartLevel(int levelNo, bool loadLevelSelectOnLaterButton) {
    const ComboLevelData* level = GetLevel(levelNo);
    if (!level) return;
    if (!isComboLevelKind(level->eventType, level->subEventType)) {
        Log::warn("Combo level {} is of a kind the run cannot start", levelNo);
        return;
    }
    levelNumberBeingPlayed = levelNo;
    IntroHosts::serve({.playsAs = ComboEventType(),
                       .later =
                           [loadLevelSelectOnLaterButton] {
                               if (!loadLevelSelectOnLaterButton) return;
                               lastModePlayedLocal = GameMode::School;
                               LoadComboEventLevelSelect("interim_screen", LoadMode::Single);
                           },
                       .reportSource = loadLevelSelectOnLaterButton ? "interim_screen" : "event_level_select_screen"});
    // The open world's kinds are offered over free drive.
    if (level->eventType == SPECIAL_EVENT_TYPE::CUSTOM_OPEN_WORLD_EVENT) gameMode = GameMode::FREE_DRIVE;
    const ComboEventLevelSelect* list = ComboEventLevelSelect::instance.get();
    const EventIntros::LevelIntroFrom from{.source = kIntroSource, .overLevel = list && list->isOverLevel()};
    if (!EventIntros::openLevel(level->subEventType, level->levelToLoad, level->subLevelToLoad, from)) {
        IntroHosts::end();
        Log::warn("Combo level {}: {} has no event {}", levelNo, nameOf(level->subEventType), level->levelToLoad);
    }
}

void ComboEventManager::endIntroHost() { IntroHosts::end(); }

bool ComboEventManager::isIntroUp() { return anyEventIntroUp(); }

} // namespace kb
