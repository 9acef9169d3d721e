/*
 * Drives the minimap between its small and full-screen forms, and sets up, restores and clears the
 * marked destination with its route. Opening stops the car, picks the buttons for the running kind
 * of drive and moves the map's camera; closing undoes this from the camera pose saved on waking.
 * The mark belongs to the map widget, while the flags and destination name sit in
 * MiniMapVariables, so a destination can be carried to the next map. Routes are handed to
 * DynamicNavigationManager, with the car's ground reference as start and a place or the mark as
 * end.
 */
#include "game/open_world/minimap/minimap_ui_handler.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "game/content/asset_bundle_download_manager.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/links.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/special_event_state.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_data_manager.hpp"
#include "game/level/safari/safari_map_loader.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/open_world/free_drive/free_drive_state.hpp"
#include "game/open_world/minimap/minimap_tutorial.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "game/open_world/navigation/navigation_manager.hpp"
#include "game/open_world/navigation/navigators.hpp"
#include "game/open_world/navigation/path_views.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/vehicle/my_car_control.hpp"
#include "kits/minimap/map_items.hpp"
#include "kits/tween/tween.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {

constexpr auto kOnboardingEvent = "tap_ftue_minimap";
/// The full-screen map's camera over the whole safari park, before its lesson.
constexpr Vec3 kWholeParkPosition{0, 150, -100};
// An orthographic size is half the height seen, so 1000 shows 2000 m from top to bottom, twice
// what the default full-screen size of 500 shows.
constexpr int kWholeParkSize = 1000;
/// The hand at the new safari button has been shown, once.
constexpr Saved<int> kZooDownloadHintShown{"minimapFirstTimeNotDowbloadedFtue", 0};
/// The player's icon, as it stands on the small map and draws the eye on the full-screen one.
constexpr float kSmallIconScale = 0.8f;
constexpr float kFullScreenIconScale = 1.2f;
/// Seconds after the small map shows that a destination carried from another map is marked again.
constexpr float kRestoreDelay = 1;
// Given to the restored mark's SetDistance, in place of whatever distance the mark was made with.
constexpr float kRestoredReach = 50;

// Null while there is no level or no car, and also when the level's car is of another type, so
// callers test the result before use.
MyCarControl* playerCar() {
    const GameManager* level = GameManager::gameManager.get();
    return level && level->myCar ? dynamic_cast<MyCarControl*>(level->myCar.get()) : nullptr;
}

MinimapTutorialManager* tutorial() { return MinimapTutorialManager::instance.get(); }

// Scales the icon's first child and leaves the icon's own transform alone; an icon without
// children is skipped.
void scalePlayerIcon(const bl_MiniMap& map, float scale) {
    if (map.PlayerIcon && map.PlayerIcon->object().childCount() > 0)
        map.PlayerIcon->object().child(0).setLocalScale(Vec3(scale));
}

void animatePlayerIcon(const bl_MiniMap& map, bool animate) {
    if (map.playerIconAnimation) map.playerIconAnimation->setEnabled(animate);
}

// Gives no pair at all when nothing is marked, so reports leave the field out instead of sending
// it blank.
std::vector<std::pair<std::string, AnalyticsValue>> destinationPair() {
    if (MiniMapVariables::Destination.empty()) return {};
    return {{"destination", MiniMapVariables::Destination}};
}

int levelNumber() { return GameManager::lastLevel().thisLevelNumber; }

/// The route on the map keeps about the same width on the screen, small or full-screen: metres across.
void widenRoute(bool fullScreen) {
    constexpr float kSmallWidth = 6, kFullScreenWidth = 10;
    // Reads the reference directly, because Instance() would create a manager just to set a width.
    // Without a minimap navigator, as before Init or in checkpoint mode, nothing changes.
    const DynamicNavigationManager* navigation = DynamicNavigationManager::instance.get();
    const auto* controller = navigation ? navigation->arrowController_Minimap.get() : nullptr;
    const auto* view = controller ? dynamic_cast<const DynamicArrowView*>(controller->navigatorView.get()) : nullptr;
    if (view && view->arrowRenderer) view->arrowRenderer->width = fullScreen ? kFullScreenWidth : kSmallWidth;
}

} // namespace

// Saves the camera's small-map pose before FullScreenMap can move it, since CloseFullScreen puts
// back exactly these values. The shared state is reset here because it is static and would
// otherwise keep the last scene's values. DrawNavigationOnStart and its two points are left as
// they are: ShowMapwithDelay still needs them to restore a carried destination.
void MinimapUIHandler::onAwake() {
    instance = this;
    if (miniMap) {
        miniMap->setRules(*this);
        if (Camera* camera = miniMap->miniMapCamera.get()) {
            originalPos = camera->object().localPosition();
            originalEuler = camera->object().localEulerAngles();
        }
    }
    MiniMapVariables::CanSetmarker = true;
    MiniMapVariables::isFullScreen = false;
    MiniMapVariables::Destination.clear();
    MiniMapVariables::isMarkerPresent = false;
    MiniMapVariables::isIconPressed = false;
    SetMarker(false);
}

void MinimapUIHandler::onDestroy() {
    // Clears the reference only if it is still this handler, so a newer one that has already taken
    // the place keeps it.
    if (instance.get() == this) instance = nullptr;
}

void MinimapUIHandler::onStart() {
    if (miniMap) scalePlayerIcon(*miniMap, kSmallIconScale);
    HideMap(0);
}

Object* MinimapUIHandler::marker() const { return miniMap ? miniMap->mapPointer.get() : nullptr; }

// Taps are accepted at once, while the map becomes visible after `time` seconds in the routine.
void MinimapUIHandler::ShowMap(float time) {
    if (minimapCanvasGroup) {
        minimapCanvasGroup->interactable = true;
        minimapCanvasGroup->blocksPointer = true;
    }
    run(ShowMapwithDelay(time));
}

Routine MinimapUIHandler::ShowMapwithDelay(float time) {
    co_await seconds(time);
    if (minimapCanvasGroup) minimapCanvasGroup->alpha = 1;
    if (MinimapTutorialManager* steps = tutorial()) steps->EnableMinimapOnboarding();
    // The wait starts once the map is visible: with a `time` of 2, the carried destination is
    // marked about 3 seconds after ShowMap.
    co_await seconds(kRestoreDelay);
    if (!MiniMapVariables::DrawNavigationOnStart || !miniMap) co_return;
    // The order matters. An old mark goes first; the new one must then be in place before
    // StartNavigation, which falls back on it when lastWorldPoint is empty or gone.
    DestroyMarker();
    miniMap->SetPointMark(MiniMapVariables::lastMarkedPoint);
    StartNavigation(MiniMapVariables::lastWorldPoint);
    mapPointerObject = miniMap->mapPointer;
    // Cleared once used, so showing the map again does not bring back a destination the player may
    // have cleared since.
    MiniMapVariables::DrawNavigationOnStart = false;
    if (Object* mark = marker())
        if (auto* pointer = mark->get<bl_MapPointer>()) pointer->SetDistance(kRestoredReach);
}

void MinimapUIHandler::HideMap(float time) {
    // Zero or a negative time hides the map within this call, which onStart relies on; a positive
    // one leaves it up until the delayed call runs.
    if (time > 0) {
        invoke("HideMap", time, [this] { hideNow(); });
        return;
    }
    hideNow();
}

void MinimapUIHandler::hideNow() {
    // An exception while hiding is logged and stops here, so it reaches neither onStart nor the
    // delayed call.
    try {
        minimapCanvasGroup->alpha = 0;
        minimapCanvasGroup->interactable = false;
        minimapCanvasGroup->blocksPointer = false;
    } catch (const std::exception& error) {
        Log::error("minimap: could not hide the map: {}", error.what());
    }
}

void MinimapUIHandler::SetMarker(bool triggerEvent) {
    MiniMapVariables::CanSetmarker = true;
    if (triggerEvent) ZivFirebaseEventsManager::DisplayMinimap("tap", "position");
}

// Opens the map in steps: quiet the drive, choose the buttons, place the camera, then switch the
// size. Whether a mark exists decides between the prompt to place one and the start and clear
// buttons.
void MinimapUIHandler::FullScreenMap() {
    setActiveIfAny(seasonalEventProgressBar, links::isSeasonalEventOpen());
    if (MyCarControl* car = playerCar()) car->StopVehicle();
    hideEventHints();
    if (MinimapTutorialManager* steps = tutorial()) steps->EnableSecondAnimalFTUE(false);
    ZivAdHelper::HideBannerIfActive();
    SetMarker(false);
    if (miniMap) {
        animatePlayerIcon(*miniMap, true);
        scalePlayerIcon(*miniMap, kFullScreenIconScale);
        // A fade still running would go on changing the alpha, so it is stopped before the map is
        // made fully opaque.
        miniMap->rootFade.kill();
        if (miniMap->RootAlpha) miniMap->RootAlpha->alpha = 1;
    }
    links::showTripClock(false);
    // When the map leads to stops, the city tab is not turned on, and the start and clear buttons
    // stay hidden even with a mark.
    const bool eventsStops = runningKind().own().mapLeadsToStops();
    if (!eventsStops) setActiveIfAny(cityTab, true);
    // The two safari buttons exclude each other: in a roaming city drive one shows, depending on
    // whether the park is cached; elsewhere both are hidden.
    const bool onCity = gameMode != GameMode::Safari && runningKind().own().roams();
    const bool parkHere = AssetBundleDownloadManager::IsSafariCached.get();
    setActiveIfAny(oldZooButton, onCity && parkHere);
    setActiveIfAny(newZooButton, onCity && !parkHere);
    if (onCity && !parkHere && !kZooDownloadHintShown.exists()) {
        // Saved before the hand is shown, so the hint appears on one opening and is skipped on
        // later ones.
        kZooDownloadHintShown = 1;
        setActiveIfAny(zoohandFtue, true);
    }
    const bool parkDrive = runningKind().play == LevelKind::Play::SafariMap;
    setActiveIfAny(cityMapButton, parkDrive);
    if (parkDrive) kZooFtueNotYetShown.erase();
    setActiveIfAny(closeButton, true);
    MinimapTutorialManager* steps = tutorial();
    if (steps) setActiveIfAny(steps->buttonsObject, true);
    setActiveIfAny(tapButton, false);
    // Sent on openings until the map is first closed, since CloseFullScreen writes this key at its
    // end.
    if (!mapOnboardingKey().exists())
        AnalyticsEvent(mapOnboardingEvent(kOnboardingEvent)).button("minimap").source("ingame").send();

    const bool marked = marker() != nullptr;
    if (steps) {
        setActiveIfAny(steps->youAreHereText, !marked);
        setActiveIfAny(steps->startdriveButton, marked && !eventsStops);
        setActiveIfAny(steps->clearButton, marked && !eventsStops);
    }
    setActiveIfAny(placeMarker, !marked);
    // Runs after the icon's animation was turned on above, so that with a mark in place it is
    // turned off again.
    SetButtonStatus();

    // Before its lesson the safari park is shown whole.
    const bool wholePark = gameMode == GameMode::Safari && !kSafariMinimapOnboarding.exists();
    // The rotation is zeroed along with the new position because the small map may use a tilted or
    // turned camera; originalEuler holds what to return to.
    if (Camera* camera = miniMap ? miniMap->miniMapCamera.get() : nullptr) {
        camera->object().setLocalPosition(wholePark ? kWholeParkPosition : fullScreenMapCameraPosition);
        camera->object().setLocalEulerAngles({});
        camera->orthographicSize = static_cast<float>(wholePark ? kWholeParkSize : fullScreenMapCameraSize);
    }
    MiniMapVariables::isFullScreen = true;
    ZivFirebaseEventsManager::DisplayMinimap("tap", "minimap");
    ZivFirebaseEventsManager::TapScreenButton("minimap", "ingame_screen");
    kFullScreenMapOpened = 1;
    widenRoute(true);
    // The state flag, the reports and the route's width are dealt with even without a map widget;
    // what follows needs one.
    if (!miniMap) return;
    miniMap->ToggleSize();
    // The camera follows the car still, but looks at the map's places rather than at the car, which may stand at
    // one end of them.
    if (!wholePark && !fullScreenMapArea.empty()) {
        // The area is flat, so its y becomes the world's z: an area centred on (120, 300) is
        // looked at as (120, 0, 300). This follows ToggleSize, so the view is aimed once the map
        // has changed size.
        const Vec2 middle = fullScreenMapArea.centre();
        miniMap->LookAt({middle.x, 0, middle.y});
    }
}

// Puts back what FullScreenMap changed: the car may drive, the banner returns, the buttons go and
// the camera takes its small-map pose. The mark and the route are left alone, so a caller that
// wants them gone must clear them afterwards, as CloseFullScreenMap does.
void MinimapUIHandler::CloseFullScreen(const std::string& buttonName) {
    setActiveIfAny(seasonalEventProgressBar, false);
    if (MyCarControl* car = playerCar()) car->StartVehicle();
    ZivAdHelper::ShowBannerIfActive();
    if (miniMap) {
        animatePlayerIcon(*miniMap, false);
        scalePlayerIcon(*miniMap, kSmallIconScale);
    }
    if (gameMode == GameMode::Safari && UIManager::ui && !UIManager::ui->onScreenUIPanel->activeSelf())
        UIManager::ui->ToggleOnScreenUIPanel(true);
    // Reports the lesson's closing step while the key is absent, so it has to come before the key
    // is written at the end. The destination goes out as a further event if one was chosen.
    if (!mapOnboardingKey().exists()) {
        const std::string event = mapOnboardingEvent(kOnboardingEvent);
        AnalyticsEvent(event).button(buttonName).leavePending();
        if (!MiniMapVariables::Destination.empty())
            AnalyticsEvent(event).add("destination", MiniMapVariables::Destination).send();
    }
    if (MinimapTutorialManager* steps = tutorial()) {
        steps->DisableTutorial();
        setActiveIfAny(steps->buttonsObject, false);
        setActiveIfAny(steps->youAreHereText, false);
    }
    setActiveIfAny(cityTab, false);
    setActiveIfAny(newZooButton, false);
    setActiveIfAny(oldZooButton, false);
    setActiveIfAny(zoohandFtue, false);
    setActiveIfAny(cityMapButton, false);
    setActiveIfAny(closeButton, false);
    setActiveIfAny(tapButton, true);
    setActiveIfAny(placeMarker, false);
    if (Camera* camera = miniMap ? miniMap->miniMapCamera.get() : nullptr) {
        camera->object().setLocalPosition(originalPos);
        camera->object().setLocalEulerAngles(originalEuler);
        camera->orthographicSize = static_cast<float>(mininMapCameraSize);
    }
    MiniMapVariables::isFullScreen = false;
    ZivFirebaseEventsManager::DisplayMinimap("tap", buttonName, destinationPair());
    widenRoute(false);
    // The same call, without an argument, is used for opening and closing, so the two methods are
    // meant to run in turn.
    if (miniMap) miniMap->ToggleSize();
    // Relies on isMarkerPresent still being set, which is why CloseFullScreenMap removes the mark
    // after this method and not before.
    if (MiniMapVariables::isMarkerPresent) logClosedWithMarker(buttonName);
    mapOnboardingKey() = 1;
}

// The source is stored and the map closed before the HUD is looked up, so both happen even when
// there is no HUD to ask the question.
void MinimapUIHandler::SwitchToSafari() {
    constexpr auto kSource = "freedrive_minimap";
    specialEventState().zoosafarisource = kSource;
    CloseFullScreen("safari");
    UIManager* hud = UIManager::ui.get();
    if (!hud) return;
    hud->exploreTheCitySource = kSource;
    hud->DisplayZooSafariConfirmationPopup(kSource);
    hud->ConfirmZooSafariSwitchFirebaseYes(kSource, "shown", "safari");
}

// Unlike SwitchToSafari, this leaves the full-screen map open beneath the question.
void MinimapUIHandler::SwitchToCityMap() {
    constexpr auto kSource = "safari_minimap";
    ResetSpecialEventSubType();
    UIManager* hud = UIManager::ui.get();
    if (!hud) return;
    hud->exploreTheCitySource = "safari_minimap_explore_city";
    hud->ShowOpenWorldConfirmationPopup(kSource);
    hud->ConfirmOpenWorldSwitchFirebaseYes(kSource, "shown", "city");
}

// Treats closing the map with a destination set as the start of a level; RemoveMarker sends the
// matching end when the player clears it. The car's number is its position plus one, so position 0
// is reported as 1.
void MinimapUIHandler::logClosedWithMarker(const std::string& buttonName) const {
    AnalyticsEvent event("start_level");
    event.chapter()
        .add("level", levelNumber())
        .add("event_level_type", "minimap")
        .internet()
        .add(destinationPair())
        .comboTag()
        .add("gameplay", "event")
        .add("item_name", CurrentCar.get())
        .add("item_no", currentCarPositionInThatCategory + 1)
        .add("item_category", toLower(currentCarCategoryName()))
        .button(buttonName)
        .source("ingame")
        .send();
    ZivFirebaseEventsManager::TrackGameplayCumulative();
}

void MinimapUIHandler::CloseFullScreenMap() {
    CloseFullScreen("close");
    links::showTripClock(true);
    // A destination outlives the map in free drive, and goes with it in a lesson or an event.
    if (gameMode != GameMode::Safari && !(gameMode == GameMode::FREE_DRIVE && !IsOpenOwrldEventRunning()))
        RemoveMarker(false);
}

// The flags, buttons, mark and route go in both cases. The report is built before Destination is
// cleared, because destinationPair reads it.
void MinimapUIHandler::RemoveMarker(bool triggerEvent) {
    MiniMapVariables::isMarkerPresent = false;
    MiniMapVariables::isIconPressed = false;
    if (MinimapTutorialManager* steps = tutorial()) {
        setActiveIfAny(steps->startdriveButton, false);
        setActiveIfAny(steps->clearButton, false);
    }
    DestroyMarker();
    StopNavigation();
    if (!triggerEvent) return;
    ZivFirebaseEventsManager::DisplayMinimap("tap", "clear");
    // Without a running level a default one stands in, so the report can still be sent. Lives lost
    // are the difference: 3 full and 1 left gives 2.
    const links::RunningLevel level = links::runningLevel().value_or(links::RunningLevel{});
    AnalyticsEvent("end_level")
        .chapter()
        .add("level", levelNumber())
        .add("event_level_type", "minimap")
        .internet()
        .add(destinationPair())
        .add("gameplay", "event")
        .button("clear")
        .comboTag()
        .source("ingame")
        .add("end_reason", "clear_it")
        .add("car_name", CurrentCar.get())
        .add("total_lives", level.fullHealth)
        .add("lives_lost", level.fullHealth - level.healthLeft)
        .add("car_category", currentCarCategoryName())
        .send();
    MiniMapVariables::Destination.clear();
}

// The map's pointer is emptied along with destroying the object, so marker() gives null at once
// and the next mark starts from a clean state. Calling it without a mark does no harm.
void MinimapUIHandler::DestroyMarker() {
    if (Object* mark = marker()) mark->destroy();
    if (miniMap) miniMap->mapPointer = nullptr;
    setActiveIfAny(placeMarker, true);
}

void MinimapUIHandler::StopNavigation() {
    MiniMapVariables::isMarkerPresent = false;
    // Instance() makes a manager if there is none; one that has not been through Init ignores the
    // call.
    DynamicNavigationManager::Instance().StopNavigation();
}

// An explicit end point wins over the mark: a tapped place is driven to itself, a tapped road to
// its mark. The route needs both a car and an end, and the empty callback means that nothing more
// happens once it is shown.
void MinimapUIHandler::StartNavigation(Ref<Object> endPoint) {
    MyCarControl* car = playerCar();
    if (car) car->StartVehicle();
    MiniMapVariables::isMarkerPresent = true;
    EndPonit = endPoint ? endPoint : Ref<Object>(marker());
    if (car && EndPonit) DynamicNavigationManager::Instance().StartNavigation(car->CarGroundTransform(), EndPonit, {});
}

// Acts only when a mark exists. It never turns the animation or the text back on; FullScreenMap
// does that on the next opening.
void MinimapUIHandler::SetButtonStatus() {
    if (!marker() || !miniMap) return;
    animatePlayerIcon(*miniMap, false);
    if (MinimapTutorialManager* steps = tutorial()) setActiveIfAny(steps->youAreHereText, false);
}

void MinimapUIHandler::PlceMarker(Vec3 position) {
    if (miniMap) miniMap->SetPointMark(position);
}

// Records where the player came from, then drops the special event and loads the free drive. The
// source name is taken before the resets, while the event it may be named after is still set.
void MinimapUIHandler::LoadOpenWorld() {
    freeDriveState().currentSessionFirstPlay = false;
    isFreeDriveRestart = true;
    const std::string source = ZivFirebaseEventsManager::LevelOrEventName() + "_minimap";
    // Read before the special event's state is reset, so the choice below rests on the mode the
    // player is leaving.
    replayComingFrom = startLevelSource = source;
    // The park's open world is the drive round the park, not the city's.
    const bool inThePark = gameMode == GameMode::Safari;
    ResetSpecialEventType();
    ResetSpecialEventSubType();
    if (!LevelDataManager::instance) return;
    if (inThePark)
        LevelDataManager::instance->LoadSafari(source, LightMode::Day);
    else
        LevelDataManager::instance->RestartFreeDrive();
}

} // namespace kb
