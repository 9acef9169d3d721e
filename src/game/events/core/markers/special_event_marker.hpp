#pragma once

#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"

#include <vector>

namespace kb {

class BoxCollider;

/// A place in the open world where an event is offered: a trigger volume with a floating sign. It shows only while
/// the player's car is near and (unless `anyHeading`) heading the way that the marker faces, its sign larger the
/// farther the car is, and stays dark after use until the car has driven away.
class SpecialEventMarker : public Component {
public:
    /// Nearer than this the marker shows; the sign is at its largest here.
    static constexpr float kVisibilityDistance = 50;
    /// The car must head the marker's way by more than this (a dot product of the two forward directions).
    static constexpr float kVisibilityDirectionFactor = 0.2f;
    /// A used marker stays dark while the car is nearer than this.
    static constexpr float kHiddenAfterUseDistance = 30;

    /// The sign that grows with distance; optional.
    Ref<Object> hailingTransform;
    float MaxScale = 2;
    float MinScale = 0.8f;
    /// The marker's visuals: its object's first child.
    Ref<Object> markerrenderer;
    /// Set by the marker's user as it is used.
    bool hideMarker = false;
    /// Set by a marker that, once used, shows nothing until the in-level controller has re-armed it.
    bool triggerd = false;
    /// Shown near the car whatever its heading, for a marker that can be driven into from any side.
    bool anyHeading = false;

    /// From the marker to the player's car, or -1 without one.
    float DistanceFromCar() const;
    /// The dot product of the marker's and the car's forward directions, or -1 without a car.
    float directionFromCar() const;
    void CheckIfSpotCanBeShown();
    void ShowView();
    void HideView();
    void HideViewDistance();

    /// The sign's scale at that distance.
    static float scaleAt(float distance, float minScale, float maxScale);
    /// The player's car is in a marker that shows, of any kind, where stopping would offer its event.
    static bool isCarInAnyShownMarker();

protected:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override { CheckIfSpotCanBeShown(); }
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void setView(bool shown);

    Ref<BoxCollider> trigger;
    bool carInside_ = false;
};

/// Marks an event marker's object, so that the developer tools can list the markers.
class SpecialEventMarkerIdentifier : public Component {
public:
    /// Where the developer's marker skip sets the car down, facing the way it faces: a point on the road by the
    /// marker (on its approach, or beside it), for a kind whose scenes name one.
    Ref<Object> roadside;
};

/// Switches every event marker of the loaded scenes off, and on again, while a trip runs.
class SpecialEventMarkerManager : public Component {
public:
    static inline Ref<SpecialEventMarkerManager> instance;

    /// The objects of one kind's markers in the loaded scenes.
    using MarkerFinder = std::vector<Object*> (*)();
    /// A kind's markers, which this switches from then on: a trip's come back with their colliders, the others'
    /// without.
    static void addMarkers(MarkerFinder find, bool collidersComeBack);
    template <class Marker> static std::vector<Object*> markersOfType() {
        std::vector<Object*> markers;
        for (Marker* marker : findAllOfType<Marker>()) markers.push_back(&marker->object());
        return markers;
    }

    /// Colliders off, and each marker's visuals hidden.
    void DisableMarkers();
    /// Visuals back. A marker whose collider does not come back has its own visibility check bring it back.
    void EnableMarkers();

private:
    void onAwake() override;
};

} // namespace kb
