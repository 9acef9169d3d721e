/*
 * Offers hunts in the open world and shows which kinds are won. A marker freezes a car that stops
 * in it and, after a delay, passes its kind to the registered callback. The badge and the map icon
 * both find their marker and read its kind, either on their own object or through the icon's world
 * target.
 */
#include "game/events/stunt/christmas_marker.hpp"

#include "engine/core/strings.hpp"
#include "engine/ui/element.hpp"
#include "game/data/christmas_progress.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/markers/marker_gate.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/events/stunt/christmas_state.hpp"
#include "kits/minimap/mini_map.hpp"

namespace kb {

using namespace ZivGameConstants;

namespace {
const ChristmasEventMarker* markerOf(const Object* target) {
    return target ? target->get<ChristmasEventMarker>() : nullptr;
}
} // namespace

void ChristmasEventMarker::onEnable() {
    // A marker enabled while an event is running removes itself, so no hunt is offered inside
    // another.
    if (IsOpenOwrldEventRunning() || IsChristmasEvent()) object().destroy();
}

SpecialEventMarker& ChristmasEventMarker::marker() {
    if (!specialEventMarker) specialEventMarker = object().require<SpecialEventMarker>();
    return *specialEventMarker;
}

void ChristmasEventMarker::onTriggerStay(Collider& other) {
    if (specialEventState().IsBackToOpenWEorld || !MarkerGate::stoppedIn(marker(), object(), other)) return;
    specialEventState().StuntEventSource = "Special_Event_Marker";
    specialEventState().SpecialEventSourceForRandomLoading = "Marker";
    MarkerGate::freeze(marker(), object(), MarkerGate::Used::ComesBack);
    specialEventState().makerType = 1;
    // The offer waits out the delay after the freeze; the source is written just before the
    // callback, whose popup reports it.
    invoke("Offer", MarkerGate::kOfferDelay, [this] {
        specialEventState().MarkerSource = "ingame_special_event_marker";
        if (ChristmasEventMarkerHit) ChristmasEventMarkerHit(thisMarkerType);
    });
}

void ChristmasLevelStatus::onStart() {
    const ChristmasEventMarker* marker = object().get<ChristmasEventMarker>();
    if (!marker) {
        isIcon = true;
        const bl_IconItem* icon = object().get<bl_IconItem>();
        marker = markerOf(icon ? icon->WorldPosition.get() : nullptr);
        if (bl_MiniMap* map = bl_MiniMap::instance.get()) {
            map->AddFullscreenListener(*this, [this](bool big) { SetSize(big); });
            // The listener hears later changes, so the current size is set by hand once.
            SetSize(map->isFullScreen());
        }
    }
    setActiveIfAny(status, marker && ChristmasKinds::isWon(marker->thisMarkerType));
}

void ChristmasLevelStatus::SetSize(bool isBig) {
    const bl_MiniMap* map = bl_MiniMap::instance.get();
    // With a multiplier of 1.5 the badge is 45 across on the full-screen map and 22.5 on the small
    // one; without a map the multiplier is 1.
    const float side = (isBig ? 30.0f : 15.0f) * (map ? map->IconMultiplier : 1.0f);
    if (auto* element = status ? status->get<ui::Element>() : nullptr) element->setSize({side, side});
}

void ChristmasMarkerIcon::CreateIcon() {
    // The name is set before the base class creates the icon: "ORBS" gives "christmas_orbs".
    // Without a world target the marker is sought on this object.
    if (const ChristmasEventMarker* marker = markerOf(worldPosition ? worldPosition.get() : &object()))
        itemNameForEvent = "christmas_" + toLower(marker->thisMarkerType);
    bl_MiniMapItem::CreateIcon();
}

} // namespace kb
