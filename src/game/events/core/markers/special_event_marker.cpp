/*
 * Shows and hides event markers by where the player's car is, and knows which ones it stands in.
 * At each update an enabled marker measures the car's distance and heading and switches its
 * visuals and trigger together. Trigger enter and exit keep `carInside_`, which
 * `isCarInAnyShownMarker` reads over the shared list of enabled markers. Apart from that, the
 * manager switches the markers of all registered kinds at once.
 */
#include "game/events/core/markers/special_event_marker.hpp"

#include "engine/core/scene.hpp"
#include "engine/physics/collider.hpp"
#include "game/data/constants.hpp"
#include "game/events/core/markers/marker_gate.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/vehicle/vehicle_control.hpp"

#include <algorithm>

namespace kb {
namespace {

const VehicleControl* playerCar() {
    const GameManager* level = GameManager::gameManager.get();
    return level ? level->myCar.get() : nullptr;
}

void setColliderEnabled(Object& marker, bool enabled) {
    if (auto* box = marker.get<BoxCollider>()) box->setEnabled(enabled);
}

std::vector<SpecialEventMarker*> liveMarkers;

/// The marker's visuals are its first child, and the default visual is their first child.
Object* visuals(Object& marker) { return marker.childCount() > 0 ? &marker.child(0) : nullptr; }

} // namespace

float SpecialEventMarker::scaleAt(float distance, float minScale, float maxScale) {
    // With scales 0.8 and 2, a car 25 away gives 0.8 + 1.2 * 0.5 = 1.4; from 50 on the scale stays
    // at 2.
    return minScale + (maxScale - minScale) * std::clamp(distance / kVisibilityDistance, 0.f, 1.f);
}

void SpecialEventMarker::onAwake() {
    trigger = object().get<BoxCollider>();
    if (!markerrenderer) markerrenderer = visuals(object());
}

void SpecialEventMarker::onEnable() { liveMarkers.push_back(this); }

void SpecialEventMarker::onDisable() {
    std::erase(liveMarkers, this);
    carInside_ = false;
}

void SpecialEventMarker::onTriggerEnter(Collider& other) {
    if (other.hasTag(ZivGameConstants::PLAYER_TAG)) carInside_ = true;
}

void SpecialEventMarker::onTriggerExit(Collider& other) {
    if (other.hasTag(ZivGameConstants::PLAYER_TAG)) carInside_ = false;
}

bool SpecialEventMarker::isCarInAnyShownMarker() {
    if (!MarkerGate::offersEvents()) return false;
    return std::ranges::any_of(liveMarkers, [](const SpecialEventMarker* marker) {
        return marker->carInside_ && UIManager::isMarkerEnabled(marker->object());
    });
}

float SpecialEventMarker::DistanceFromCar() const {
    const VehicleControl* car = playerCar();
    return car ? glm::distance(object().position(), car->object().position()) : -1;
}

float SpecialEventMarker::directionFromCar() const {
    const VehicleControl* car = playerCar();
    // Exactly opposite headings also give -1, but both cases fall below the direction factor, so
    // neither passes the heading test.
    return car ? glm::dot(object().forward(), car->object().forward()) : -1;
}

void SpecialEventMarker::CheckIfSpotCanBeShown() {
    const float distance = DistanceFromCar();
    // Without a car the view is left as it was.
    if (distance < 0) return;
    // At 29 a used marker is still dark. At 30 the flag drops, and the marker may show at once,
    // since 30 is well within the visibility distance.
    if (hideMarker && distance < kHiddenAfterUseDistance) return HideView();
    hideMarker = false;
    if (distance < kVisibilityDistance && (anyHeading || directionFromCar() > kVisibilityDirectionFactor)) {
        ShowView();
        if (hailingTransform) hailingTransform->setLocalScale(Vec3(scaleAt(distance, MinScale, MaxScale)));
        return;
    }
    HideViewDistance();
}

void SpecialEventMarker::setView(bool shown) {
    if (markerrenderer) markerrenderer->setActive(shown);
    if (trigger) trigger->setEnabled(shown);
    // Its trigger switched off, it hears of no exit.
    if (!shown) carInside_ = false;
}

// While `triggerd` is set, even a call to show switches the marker off.
void SpecialEventMarker::ShowView() { setView(!triggerd); }
void SpecialEventMarker::HideView() { setView(false); }
void SpecialEventMarker::HideViewDistance() { setView(false); }

void SpecialEventMarkerManager::onAwake() {
    // The first manager keeps the place; a later one removes only its own component, not its
    // object.
    if (instance && instance.get() != this) return destroyComponent();
    instance = this;
}

namespace {

struct KindMarkers {
    SpecialEventMarkerManager::MarkerFinder find;
    bool collidersComeBack;
};

std::vector<KindMarkers>& kindMarkers() {
    static std::vector<KindMarkers> all;
    return all;
}

} // namespace

void SpecialEventMarkerManager::addMarkers(MarkerFinder find, bool collidersComeBack) {
    // A kind is known by its finder alone, so registering the same finder again leaves the first
    // `collidersComeBack` in force.
    if (std::ranges::find(kindMarkers(), find, &KindMarkers::find) == kindMarkers().end())
        kindMarkers().push_back({find, collidersComeBack});
}

void SpecialEventMarkerManager::DisableMarkers() {
    for (const KindMarkers& kind : kindMarkers())
        for (Object* marker : kind.find()) {
            setColliderEnabled(*marker, false);
            // The children are hidden rather than the group, because a marker's own check switches
            // the group by default and could bring it back at the next update.
            if (Object* group = visuals(*marker))
                for (Object* visual : group->children()) visual->setActive(false);
        }
}

void SpecialEventMarkerManager::EnableMarkers() {
    for (const KindMarkers& kind : kindMarkers())
        for (Object* marker : kind.find()) {
            setColliderEnabled(*marker, kind.collidersComeBack);
            // Only the default visual returns; others that `DisableMarkers` hid stay hidden.
            if (Object* group = visuals(*marker); group && group->childCount() > 0) group->child(0).setActive(true);
        }
}

} // namespace kb
