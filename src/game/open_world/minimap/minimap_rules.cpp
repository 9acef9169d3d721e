/*
 * Turns a tap on the map into a mark, a route and a named destination, and clears them when the
 * car arrives. A tap drops the old mark at once and starts a routine that places the new one at
 * the end of the frame; pointMarked then sets up the route and the buttons, and pointerReached
 * undoes it. The steps share their state through MiniMapVariables, where the last mark also waits
 * for the next map.
 */
#include "engine/core/strings.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/renderer.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/saved_garage.hpp"
#include "game/data/saved_progress.hpp"
#include "game/data/score_manager.hpp"
#include "game/hud/driving_buttons.hpp"
#include "game/level/game_manager.hpp"
#include "game/open_world/minimap/minimap_tutorial.hpp"
#include "game/open_world/minimap/minimap_ui_handler.hpp"
#include "game/open_world/minimap/minimap_variables.hpp"
#include "game/services/analytics/events_manager.hpp"
#include "game/vehicle/vehicle_control.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/minimap/map_items.hpp"

// What taps on the map, marks and arrivals do in this game.
namespace kb {

using namespace ZivGameConstants;

namespace {

/// A lesson of any chapter keeps its mark for free drive, as an event does.
bool keepsMarkForNextMap() { return runningKind().own().mapMarkCarries(); }

/// "Park gate" as reports name it: "park_gate".
std::string reportName(const std::string& key) { return toLower(replaceAll(Localisation::english(key), " ", "_")); }

} // namespace

bool MinimapUIHandler::canSetMarker() const { return MiniMapVariables::CanSetmarker; }

// Silent once the onboarding key is saved, so only taps made during the lesson are reported.
void MinimapUIHandler::logOnboardingTap() const {
    if (!mapOnboardingKey().exists())
        AnalyticsEvent(mapOnboardingEvent("tap_ftue_minimap_pointer")).button("location").leavePending();
}

void MinimapUIHandler::groundTapped(Vec3 point) {
    MiniMapVariables::isIconPressed = false;
    DestroyMarker();
    run(markAfterTap(point));
}

// The waits keep the steps in separate frames: the old mark goes in the tap's frame, the new one
// is placed at that frame's end, and marker() is read a whole frame later.
Routine MinimapUIHandler::markAfterTap(Vec3 point) {
    co_await endOfFrame();
    if (miniMap) miniMap->SetPointMark(point);
    logOnboardingTap();
    // Bare ground has no name, so any such tap is reported under this fixed one.
    MiniMapVariables::Destination = "road";
    ZivFirebaseEventsManager::DisplayMinimap("tap", "position", {{"destination", "road"}});
    co_await nextFrame();
    co_await endOfFrame();
    mapPointerObject = marker();
}

// False means that these rules do not take the tap. True means it has been dealt with, even if
// only by ignoring it because marking is off or the icon has no place.
bool MinimapUIHandler::iconTapped(bl_IconItem& icon) {
    if (runningKind().own().mapLeadsToStops()) return false;
    if (!MiniMapVariables::CanSetmarker || !icon.WorldPosition) return true;
    // The earlier route is stopped and its mark removed before the new route starts below, so the
    // two never run together.
    StopNavigation();
    SetMarker(false);
    SetButtonStatus();
    MiniMapVariables::isIconPressed = true;
    // The icon's own event name wins, and the text key serves only when that is empty. The English
    // text is used whatever the player's language, so one place has one name in reports.
    MiniMapVariables::Destination = icon.itemNameForEvent.empty() ? reportName(icon.infoKey) : icon.itemNameForEvent;
    DestroyMarker();
    StartNavigation(icon.WorldPosition);
    // The position is copied now, so the routine can still place the mark if the object is gone by
    // the end of the frame.
    run(markIconAfterTap(icon.WorldPosition->position(), icon.WorldPosition));
    ZivFirebaseEventsManager::DisplayMinimap("tap", "position", {{"destination", MiniMapVariables::Destination}});
    return true;
}

Routine MinimapUIHandler::markIconAfterTap(Vec3 point, Ref<Object> place) {
    co_await endOfFrame();
    if (miniMap) miniMap->SetPointMark(point);
    logOnboardingTap();
    co_await nextFrame();
    co_await endOfFrame();
    mapPointerObject = marker();
    // Called a second time because mapPointerObject has changed since the call in iconTapped.
    SetButtonStatus();
    if (!keepsMarkForNextMap()) co_return;
    MiniMapVariables::lastMarkedPoint = point;
    MiniMapVariables::lastWorldPoint = place;
}

void MinimapUIHandler::pointMarked(bl_MapPointer& mark, Vec3 point) {
    MinimapTutorialManager* steps = MinimapTutorialManager::instance.get();
    // An event's stop is its own marker's: the mark only draws the way there. It has no trigger, ring or pin, and
    // stays until the event takes it away.
    const bool missionMark = runningKind().own().mapLeadsToStops();
    if (missionMark) {
        // With its collider off, the mark raises no trigger event when the car passes through it.
        if (auto* trigger = mark.object().get<Collider>()) trigger->setEnabled(false);
        // The mark's children are known by position: 0 is the ring and 1 the pin. A mark with
        // fewer is accepted.
        if (mark.object().childCount() > 0)
            if (auto* ring = mark.object().child(0).get<Renderer>()) ring->setEnabled(false);
        if (mark.object().childCount() > 1) mark.object().child(1).setActive(false);
    }
    // Only a mark that the player set can be cleared by the player; an event's mark hides the
    // button.
    if (steps) setActiveIfAny(steps->clearButton, !missionMark);
    StartNavigation({});
    if (steps) {
        steps->EnableMinimapOnboarding_fourthStep();
        setActiveIfAny(steps->startdriveButton, true);
        setActiveIfAny(steps->youAreHereText, false);
    }
    setActiveIfAny(placeMarker, false);
    // Kept in every lesson and every event: a road marked there is the one that free drive restores.
    if (keepsMarkForNextMap() || missionMark) MiniMapVariables::lastMarkedPoint = point;
}

// A mark that appears while the map is small makes no sound. One set through an icon takes
// distanceIcon as its distance.
void MinimapUIHandler::pointerShown(bl_MapPointer& mark) {
    if (MiniMapVariables::isFullScreen) mark.playSpawnSound();
    if (MiniMapVariables::isIconPressed) mark.SetDistance(mark.distanceIcon);
}

// The collider may sit on a child of the car, so the control is searched for up through the
// parents.
bool MinimapUIHandler::reachesPointer(const Collider& collider) const {
    return collider.object().getInParent<VehicleControl>() != nullptr;
}

void MinimapUIHandler::pointerReached(bl_MapPointer& mark) {
    MiniMapVariables::isIconPressed = false;
    MiniMapVariables::CanSetmarker = true;
    StopNavigation();
    DestinationReachedNotification* notice = DestinationReachedNotification::instance.get();
    if (notice) {
        setActiveIfAny(notice->notificationPanel, true);
        notice->ShowLocalisationText();
    }
    AnalyticsEvent("display_ingame_notification_popup")
        .comboTag()
        .add("content_name", GetCurrentChapterNameForEvent())
        .action("shown")
        .add("destination", MiniMapVariables::Destination)
        .source(gameMode == GameMode::Safari ? "safari" : "openworld")
        .add("popup_shown", "destination_reached")
        .send();
    if (notice) notice->DisableNotification();
    // Must come before the lines below: logReached sends nothing once the destination is empty or
    // the marker is gone.
    logReached();
    MiniMapVariables::Destination.clear();
    mark.object().destroy();
    // Keeps the map from holding on to the mark just destroyed.
    if (miniMap) miniMap->mapPointer = nullptr;
}

void MinimapUIHandler::logReached() const {
    if (MiniMapVariables::Destination.empty() || !marker()) return;
    // With no running level a default one stands in, and the lives and time below are its values.
    // With a full health of 5 and 3 left, lives_lost is 2.
    const links::RunningLevel level = links::runningLevel().value_or(links::RunningLevel{});
    AnalyticsEvent("end_level")
        .chapter()
        .level()
        .add("event_level_type", "minimap")
        .add("destination", MiniMapVariables::Destination)
        .button("notification_shown_destination_reached")
        .source("ingame")
        .internet()
        .add("closing_coin_balance", ScoreManager::GetCoinBalance())
        .add("closing_bps_balance", ScoreManager::GetRBPBalance())
        .add("total_lives", level.fullHealth)
        .add("lives_lost", level.fullHealth - level.healthLeft)
        .add("end_reason", "complete")
        .add("car_name", CurrentCar.get())
        .add("car_category", toLower(currentCarCategoryName()))
        .add("level_time", level.secondsSinceStart)
        .send();
}

} // namespace kb
