#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/car_rules.hpp"
#include "game/data/chapter_config.hpp"
#include "game/data/constants.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_keys.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/saved_settings.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/data/seasonal_event_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/data/time_sources.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_panel.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/garage/screen/garage_hud.hpp"
#include "game/garage/screen/garage_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/loading/free_drive_start.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/shortfall/not_enough_coins_popup.hpp"
#include "game/open_world/bonus_levels/bonus_level_handler.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/services/analytics/ga_helper.hpp"
#include "game/services/service_links.hpp"

#include <array>

namespace kb {

using namespace ZivGameConstants;

namespace {

/// Where a way out of the garage leads.
enum class Lead {
    Home,
    LevelList,
    /// The level list, but in free drive the garage stays.
    LevelListUnlessFreeDrive,
    FreeDrive,
    Safari,
    /// The first open lesson of the chapter, behind the offline gate; once they are all open, the list.
    LessonAfterLoss,
    /// The same, from the end of a level.
    LessonAfterEnd,
    /// The same with no gate, from the pause screen.
    LessonAfterPause,
    Academy,
    /// The event that was left, or the map it was on.
    LevelLeft,
    /// Home, but the combo event's prize car drives straight into the open world.
    HomeUnlessPrizeCar,
};

/// What the running game mode counts as, for a way out.
enum class Place { FreeDrive, Safari, Chapter, None };

/// One way out: the origin flag that decides it, where it leads in each place, and what else it clears.
struct Exit {
    bool* origin;
    std::array<Lead, 4> leads;
    void (*clears)() = [] {};
};

using enum Lead;

// Drive, in the order in which the origins are asked.
void forgetBonusLevelsAtHome() {
    if (GarageFromBonusLevelChapterSelect) BonusLevelHandler::autoDisplayChapterUI = true;
    GarageFromBonusLevelChapterSelect = false;
}

void forgetInsidePlay() { GaragefromActualGameplay = false; }

const Exit kDriveExits[] = {
    {&GarageFromChapterSelect, {Home, Home, Home, Home}, forgetBonusLevelsAtHome},
    {&GarageFromGameLose, {LevelLeft, LevelLeft, LessonAfterLoss, Home}, forgetInsidePlay},
    {&GarageFromLevelEnd, {FreeDrive, Safari, LessonAfterEnd, Home}},
    {&GarageFromAcademyLevelSelect, {Academy, Academy, Academy, Academy}},
    {&GarageFromLevelSelect, {FreeDrive, Safari, LevelList, Home}},
    {&GarageFromPause, {FreeDrive, Safari, LessonAfterPause, Home}},
    {nullptr, {FreeDrive, Safari, HomeUnlessPrizeCar, HomeUnlessPrizeCar}},
};

// Back, in its own order.
const Exit kBackExits[] = {
    {&GarageFromLevelSelect,
     {LevelListUnlessFreeDrive, LevelListUnlessFreeDrive, LevelListUnlessFreeDrive, LevelListUnlessFreeDrive}},
    {&GarageFromAcademyLevelSelect, {Academy, Academy, Academy, Academy}},
    {&GarageFromLevelEnd,
     {LevelListUnlessFreeDrive, LevelListUnlessFreeDrive, LevelListUnlessFreeDrive, LevelListUnlessFreeDrive},
     [] { GarageFromLevelSelect = false; }},
    {&GarageFromChapterSelect, {Home, Home, Home, Home}, forgetBonusLevelsAtHome},
    {&GarageFromStore, {Home, Home, Home, Home}, [] { GarageFromChapterSelect = false; }},
    {&GarageFromPause, {Home, Home, Home, Home}, [] { GarageFromChapterSelect = false; }},
    {&GarageFromGameLose, {LevelLeft, LevelLeft, LessonAfterLoss, Home}, forgetInsidePlay},
    {nullptr, {Home, Home, Home, Home}, [] { GarageFromChapterSelect = false; }},
};

Place placeOf(GameMode mode) {
    switch (mode) {
    case GameMode::FREE_DRIVE: return Place::FreeDrive;
    case GameMode::Safari: return Place::Safari;
    case GameMode::GAME_MODE_NONE: return Place::None;
    default: return Place::Chapter;
    }
}

const Exit& decidingExit(std::span<const Exit> exits) {
    for (const Exit& exit : exits)
        if (!exit.origin || *exit.origin) return exit;
    return exits.back();
}

void stopBackgroundDownloads() { AssetBundleDownloadManager::StopBackgroundDownloadingDLCCars(); }

void goTo(GameStates state, std::string_view scene) {
    stopBackgroundDownloads();
    gameState = state;
    SceneManager::load(scene);
}

void goHome() { goTo(GameStates::CHAPTER_SELECT, "ChapterSelect"); }
void goToLevelList() { goTo(GameStates::LEVEL_SELECT, "LevelSelect"); }

void openAcademy() {
    gameState = GameStates::ACADEMY_LEVEL_SELECT;
    SceneManager::load("DrivingRulesLevelSelect");
}

void startLesson(int level) {
    startLevelSource = "garage";
    stopBackgroundDownloads();
    if (!LevelDataManager::instance) return Log::error("There is no level manager to start lesson {}", level);
    LevelDataManager::instance->LoadNextLevel(level);
    currentLevelNo = level;
}

void startFreeDrive(BaseGarage& garage) {
    stopBackgroundDownloads();
    ResetSpecialEventSubType();
    garage.run(FreeDriveStart::drive({.light = freeDrive_mode}));
}

void openSafari() {
    ResetSpecialEventSubType();
    stopBackgroundDownloads();
    if (LevelDataManager::instance) LevelDataManager::instance->LoadSafari("garage", LightMode::Day);
}

/// To the older analytics, as the offline gate's reports have always gone.
void recordGracePlay(const std::string& event) {
    links::addComboEventName(event);
    GAHelper::LogEvent(event, "mode", nameOf(gameMode.get()));
    GAHelper::LogEvent(event, "level", std::to_string(ScoreManager::GetUnlockedLevels()));
    GAHelper::LogEvent(event, "session", std::to_string(SessionCounter.get()));
    GAHelper::LogEvent(event, "day", std::to_string(DateMaster::returnDays()));
}

/// The chapter's lessons, and how many of them are open.
struct Progress {
    int levels = 0;
    int open = 1;
};

Progress progress() {
    const ChapterConfig* chapter = ChapterConfig::find(gameMode);
    if (!chapter) return {};
    return {chapter->ChapterLevelCount, std::max(1, ScoreManager::GetUnlockedLevels(*chapter))};
}

/// Offline past the grace lessons, a lesson that `counts` keeps the garage up and says why.
bool passesOfflineGate(BaseGarage& garage, int level, bool counts) {
    if (counts && level > Grace_plays && !isInternetAvailable() && !AllAccessPassOwned) {
        setActiveIfAny(garage.noInternelLevelPanel, true);
        recordGracePlay("garage_graceplay_offline_popup");
        isGracePlayPopUpShown = true;
        return false;
    }
    if (std::exchange(isGracePlayPopUpShown, false)) recordGracePlay("garage_graceplay_online_post_popup");
    return true;
}

void leaveBy(BaseGarage& garage, const Exit& exit, bool driving) {
    const Progress chapter = progress();
    const bool fromInsidePlay = GaragefromActualGameplay;
    const Lead lead = exit.leads[static_cast<std::size_t>(placeOf(gameMode))];
    // A lesson that needs the internet keeps the garage up, and the origin for the next try.
    const bool startsLesson = (lead == LessonAfterLoss || lead == LessonAfterEnd) && chapter.open < chapter.levels;
    const bool counts = chapter.levels > 0 && chapter.open <= chapter.levels;
    if (startsLesson && !passesOfflineGate(garage, chapter.open, counts)) return;
    // So does the safari park, which can't be had offline without the pass.
    const bool entersThePark = lead == Safari || (lead == LevelLeft && gameMode == GameMode::Safari);
    if (entersThePark && !isInternetAvailable() && !AllAccessPassOwned.get()) return ShowNoInternetPopup();
    if (exit.origin) *exit.origin = false;
    exit.clears();
    switch (lead) {
    case Home:
        if (exit.origin == &GarageFromGameLose || exit.origin == &GarageFromLevelEnd) GarageFromLevelEnd = false;
        return goHome();
    case HomeUnlessPrizeCar: {
        // The combo event's grand prize, just won and chosen, is driven at once.
        const std::string prize = links::comboRewardCar();
        if (!prize.empty() && CurrentCar.get() == prize) return startFreeDrive(garage);
        return goHome();
    }
    case LevelList: return goToLevelList();
    case LevelListUnlessFreeDrive:
        stopBackgroundDownloads();
        gameState = GameStates::LEVEL_SELECT;
        if (gameMode != GameMode::FREE_DRIVE) SceneManager::load("LevelSelect");
        return;
    case FreeDrive:
        if (exit.origin == &GarageFromLevelSelect) {
            gameState = GameStates::LEVEL_SELECT;
            FreeDriveStart::reportStart(FreeDriveModes::Day, {"home_screen", startLevelSource});
        }
        return startFreeDrive(garage);
    case Safari: return openSafari();
    case LessonAfterLoss:
    case LessonAfterEnd: GarageFromLevelEnd = false; return startsLesson ? startLesson(chapter.open) : goToLevelList();
    case LessonAfterPause:
        startLevelSource = "garage";
        if (chapter.open < chapter.levels) return startLesson(chapter.open);
        GarageFromPause = false;
        return goToLevelList();
    case Academy: return openAcademy();
    case LevelLeft: {
        GarageFromLevelEnd = false;
        // Drive goes back to the map of a lost safari event, and back reloads the event; in free drive the
        // garage leads back to the event only when it was opened from inside it.
        const bool backToMap = gameMode == GameMode::Safari ? driving : !fromInsidePlay;
        return garage.BackToLevelPlayed("garage", backToMap);
    }
    }
}

/// The drive button's report of the car on show; `passUnlocks` names the all-access pass where it owns the car.
void reportCarSelect(const std::string& car, bool passUnlocks) {
    AnalyticsEvent("car_select")
        .comboTag()
        .chapter()
        .level()
        .add("car_name", car)
        .add("car_number", Last_Current_Index + 1)
        .source("Garage")
        .add("session", SessionCounter.get())
        .add("gameplays", GamePlayCounter.get())
        .addIf(passUnlocks && AllAccessPassOwned, "unlock_type", "all_access_pass")
        .add("vehicle_category", CurrentCarCategory.get())
        .send();
}

/// Where drive leads with a test-drive car. Outside the chapters no lesson is started.
void leaveForTestDrive(BaseGarage& garage) {
    const Place place = placeOf(gameMode);
    const LevelRecord& last = GameManager::lastLevel();
    const int level = last.thisLevelNumber;
    const auto inPlace = [&](auto&& inChapter) {
        switch (place) {
        case Place::FreeDrive: return startFreeDrive(garage);
        case Place::Safari: return openSafari();
        case Place::None: return goHome();
        case Place::Chapter: return inChapter();
        }
    };
    if (!GarageFromLevelEnd) {
        if (std::exchange(GarageFromLevelSelect, false)) {
            gameState = GameStates::LEVEL_SELECT;
            return inPlace([] { SceneManager::load("LevelSelect"); });
        }
        if (std::exchange(GarageFromAcademyLevelSelect, false)) return openAcademy();
        if (std::exchange(GarageFromPause, false)) return inPlace([level] { startLesson(level); });
        return goHome();
    }
    const bool lessonLeft = place == Place::Chapter && level < progress().levels;
    if (lessonLeft && !passesOfflineGate(garage, last.nextLevelNumber, true)) return;
    GarageFromLevelEnd = false;
    inPlace([&] { lessonLeft ? startLesson(level) : goToLevelList(); });
}

} // namespace

void BaseGarage::SelectCar() {
    if (isBackToLevsPlayedActionTaken) return;
    const _DynamicCarProperties* shown = shownRecord();
    if (!shown) return;
    const std::string car = shown->_CarName;
    isTestDriving = false;
    isInterestShownInCarUpsell = false;
    GarageFromLevelEndVideoUnlockButton = false;

    CurrentCar = car;
    updatedCar = car;
    rememberChosenBus(shown->_CarCategory, car);
    CachedSafariVehicle = car;
    CachedCityVehicle = car;
    store::save();
    reportCarSelect(car, true);
    garageState().stopAutoDownload = false;
    leaveBy(*this, decidingExit(kDriveExits), true);
}

void BaseGarage::SelectCarTestDrive() {
    const _DynamicCarProperties* shown = shownRecord();
    if (!shown) return;
    const std::string car = shown->_CarName;
    if (BaseGarageUIManager* hud = BaseGarageUIManager::instance.get()) hud->Vehicle_Selected();
    isTestDriving = true;
    isTestDriveCarFromGarage = true;
    // The player's own car is kept once, so a second test drive still goes back to it.
    if (!keys::testDriveCarSelected) {
        keys::testDriveCarSelected = true;
        oldCarName = CurrentCar.get();
        Saved<std::string>{KEY_CARBEFORETESTDRIVE} = oldCarName;
    }
    CurrentCar = car;
    keys::testDriveUnlocked(car) = true;
    reportCarSelect(car, false);
    garageState().stopAutoDownload = false;
    leaveForTestDrive(*this);
}

void BaseGarage::BackToChapterSelectButton() {
    if (isBackToLevsPlayedActionTaken) return;
    garageState().stopAutoDownload = true;
    if (std::exchange(GarageFromLevelEndVideoUnlockButton, false)) isInterestShownInCarUpsell = false;
    if (const _DynamicCarProperties* shown = shownRecord()) garageState().currentGarageCarName = shown->_CarName;
    leaveBy(*this, decidingExit(kBackExits), false);
}

void BaseGarage::BackButtonPressed() {
    if (const Ref<NotEnoughCoinUIHandlerPopup> shortfall = NotEnoughCoinUIHandlerPopup::Instance();
        shortfall && shortfall->isUIActive())
        return shortfall->Close();
    CustomisationPanel* panel = CustomisationPanel::instance.get();
    if (!panel || !panel->isShowingButtons()) return BackToChapterSelectButton();
    if (!panel->BackButtonPressed()) return;
    // Out of the panel: the car wears what was saved, and the tabs come back.
    if (CarCustomisation::instance) CarCustomisation::instance->SetLastCustomisationOnBackButton();
    if (BaseGarageUIManager* hud = BaseGarageUIManager::instance.get()) {
        setActiveIfAny(hud->CarCategoryScrollPanel, true);
        setActiveIfAny(hud->FadePanel, true);
    }
}

void BaseGarage::BackToLevelPlayed(const std::string& source, bool backToOpenWorld) {
    startLevelSource = source;
    stopBackgroundDownloads();
    ResetSpecialEventSubType();
    if (gameMode != GameMode::FREE_DRIVE && gameMode != GameMode::Safari) return;
    isBackToLevsPlayedActionTaken = true;
    const LevelKind& last = previousEvent ? *previousEvent : levelKind("lesson");
    if (!backToOpenWorld || last.own().returnsFromGarageToMap()) {
        // The event last played starts again through its own loader; what can't opens the map, as below.
        if (gameMode == GameMode::FREE_DRIVE) {
            isPlayAgainForFirebase = true;
            specialEventState().sPECIAL_EVENT_TYPE = SPECIAL_EVENT_TYPE::OPEN_WORLD_EVENT;
        }
        if (last.own().returnFromGarage(source)) return;
    }
    gameMode == GameMode::FREE_DRIVE ? startFreeDrive(*this) : openSafari();
}

void BaseGarage::StartFreeModeScene() { startFreeDrive(*this); }

void BaseGarage::OpenSeasonalEventIntroScreen() {
    constexpr auto kSource = "not_enough_rarebps_popup";
    seasonalEventState().SeasonalEventSource = kSource;
    UIManager::DisplaySeasonalEventIntroShowTrigger(kSource);
    SeasonalEvent::markIntroOpened();
    setActiveIfAny(seasonalEventIntroScreen, true);
}

void BaseGarage::DownloadAndLoadSafariMap() {
    // Refused offline before anything changes: the banner stays for a later try, and the player's car stays theirs.
    if (!isInternetAvailable() && !AllAccessPassOwned.get()) return ShowNoInternetPopup();
    isExploreSafariNowShown = true;
    specialEventState().zoosafarisource = "garage";
    if (UIManager* hud = UIManager::ui.get()) hud->zoosafariConfirmationPopupSource = "garage";
    CurrentCar = safariVehicle;
    stopBackgroundDownloads();
    if (LevelDataManager::instance) LevelDataManager::instance->LoadSafari("garage", LightMode::Day);
}

} // namespace kb
