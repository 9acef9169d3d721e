#pragma once

#include "engine/physics/collider.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/links.hpp"
#include "kits/minimap/mini_map.hpp"

namespace kb {

class bl_IconItem;
class bl_MapPointer;

/// The minimap's screen: the small map over the driving controls, the full-screen map in which the player marks
/// a destination, the route to it, and the drive from a lesson's map into free drive. It is also the map's rules:
/// what a tap on a road or a place does, and what reaching the mark does.
class MinimapUIHandler : public Component, public bl_MiniMapRules {
public:
    static inline Ref<MinimapUIHandler> instance;
    /// Hides what a running event shows over the drive that the full-screen map would cover; assigned by the events.
    static inline Link<void()> hideEventHints{"MinimapUIHandler::hideEventHints"};

    /// Layers that a tap's ray passes through on its way to the map's own ground.
    LayerMask layerMask = 0;
    /// "Tap a road or a place", shown while there is no mark.
    Ref<Object> placeMarker;
    /// The small map's, which hides it.
    Ref<ui::CanvasGroup> minimapCanvasGroup;
    Ref<bl_MiniMap> miniMap;
    Ref<Object> cityTab;
    /// The way to the safari park, from the city's map: the new one while the park is not on the device.
    Ref<Object> newZooButton;
    Ref<Object> oldZooButton;
    /// A hand at the new safari button, the first time that the map opens without the park on the device.
    Ref<Object> zoohandFtue;
    /// The way to the city, from the park's map while no mission runs.
    Ref<Object> cityMapButton;
    Ref<Object> closeButton;
    /// The seasonal event's bar, over the full-screen map while the event is on.
    Ref<Object> seasonalEventProgressBar;
    /// Over the small map: opens the full-screen map.
    Ref<Object> tapButton;
    /// The mark, once it is in place.
    Ref<Object> mapPointerObject;
    /// Of the map's camera: half the height it sees, in metres, small and full-screen, and where it is full-screen.
    int mininMapCameraSize = 50;
    Vec3 fullScreenMapCameraPosition{0, 0, -100};
    int fullScreenMapCameraSize = 500;
    /// What the full-screen map opens on, in the middle of its view: the part of the world, x east and y north,
    /// that holds the map's places. Empty, it opens on the car.
    Rect fullScreenMapArea{};
    /// Where the route runs to.
    Ref<Object> EndPonit;

    void ShowMap(float time);
    void HideMap(float time);
    /// Lets a tap place the mark.
    void SetMarker(bool triggerEvent);
    void FullScreenMap();
    /// `buttonName` is what reports call the way it was closed.
    void CloseFullScreen(const std::string& buttonName);
    /// The close button: in a lesson, the destination goes with the map.
    void CloseFullScreenMap();
    /// The clear button reports it; others clear it quietly, and keep `Destination`.
    void RemoveMarker(bool triggerEvent);
    void DestroyMarker();
    void StopNavigation();
    /// To `endPoint`, or to the mark when it is empty; gives the player the car.
    void StartNavigation(Ref<Object> endPoint);
    /// With a mark, the player's icon stops drawing the eye.
    void SetButtonStatus();
    void PlceMarker(Vec3 position);
    /// Leaves the lesson or event for the free drive of its map, where the destination is marked again.
    void LoadOpenWorld();
    /// The safari buttons: the map closes, and the park's question is asked.
    void SwitchToSafari();
    /// The park's city button: whether to leave the park for the city is asked over the map.
    void SwitchToCityMap();

    // The map's rules.
    bool canSetMarker() const override;
    LayerMask ignoredByTaps() const override { return layerMask; }
    void groundTapped(Vec3 point) override;
    bool iconTapped(bl_IconItem& icon) override;
    void pointMarked(bl_MapPointer& mark, Vec3 point) override;
    void pointerShown(bl_MapPointer& mark) override;
    bool reachesPointer(const Collider& collider) const override;
    void pointerReached(bl_MapPointer& mark) override;

private:
    void onAwake() override;
    void onStart() override;
    void onDestroy() override;

    Routine ShowMapwithDelay(float time);
    void hideNow();
    /// Marks the point at the end of this frame, as the tap or the icon asks.
    Routine markAfterTap(Vec3 point);
    Routine markIconAfterTap(Vec3 point, Ref<Object> place);
    void logOnboardingTap() const;
    void logReached() const;
    void logClosedWithMarker(const std::string& buttonName) const;
    Object* marker() const;

    Vec3 originalPos{};
    Vec3 originalEuler{};
};

/// Assigns `MapLink` and the minimap's half of the services' links.
void linkMinimap();

} // namespace kb
