/*
 * A stop inside the marker's trigger writes the special-event state at once, freezes the marker
 * and, after a delay, raises MarkerHit with the marker's source; nothing here opens a popup. The
 * icon runs on its own: a repeating timer puts both pictures in a settled state, then starts a
 * fade to the next one.
 */
#include "game/events/safari/zoo_safari_marker.hpp"

#include "engine/core/time.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/data/level_kind.hpp"
#include "game/data/run_state.hpp"
#include "game/data/special_event_state.hpp"
#include "game/events/core/markers/marker_gate.hpp"
#include "game/events/core/markers/special_event_marker.hpp"
#include "game/level_ui/ui_manager.hpp"

namespace kb {

using namespace ZivGameConstants;

void ZooSafariMarker::onStart() {
    // Checked at start only: an event that begins later does not remove the marker here.
    if (IsOpenOwrldEventRunning()) object().destroy();
}

SpecialEventMarker& ZooSafariMarker::marker() {
    if (!specialEventMarker) specialEventMarker = object().require<SpecialEventMarker>();
    return *specialEventMarker;
}

void ZooSafariMarker::onTriggerStay(Collider& other) {
    if (!MarkerGate::stoppedIn(marker(), object(), other)) return;
    specialEventState().RejectedSpecialEventType = "zoo_safari";
    specialEventState().StuntEventSource = "Special_Event_Marker";
    specialEventState().SpecialEventSourceForRandomLoading = "Marker";
    MarkerGate::freeze(marker(), object(), MarkerGate::Used::ComesBack);
    specialEventState().makerType = 1;
    invoke("MarkerHit", MarkerGate::kOfferDelay, [this] { hit(); });
}

void ZooSafariMarker::hit() {
    // Both sources are written before the raise, so a listener that reads them finds this marker's
    // values.
    specialEventState().MarkerSource = kMarkerSource;
    if (UIManager::ui) UIManager::ui->zoosafariConfirmationPopupSource = "freedrive_ingame__safari_marker";
    MarkerHit.raise(kMarkerSource);
}

void ZooSafariMarkerAnimation::onEnable() {
    invokeRepeating("ImagesChange", kInterval, kInterval, [this] { ImagesChange(); });
}

void ZooSafariMarkerAnimation::onDisable() {
    cancelInvoke("ImagesChange");
    transitionRoutine_.stop();
}

void ZooSafariMarkerAnimation::show(MeshRenderer& image, const TexturePtr& picture, Color color) {
    for (MaterialPtr& material : image.materials) {
        if (!material) continue;
        // A null picture keeps the texture and changes only the colour, as the fade needs on each
        // frame.
        if (picture) material->texture = picture;
        material->color = color;
    }
}

void ZooSafariMarkerAnimation::ImagesChange() {
    if (spriteList.empty() || !imageSlot || !imageTransition) return;
    if (index < 0 || index >= std::ssize(spriteList)) index = 0;
    show(*imageSlot, spriteList[static_cast<size_t>(index)], whiteColor);
    show(*imageTransition, nullptr, transparentColor);
    // From here the index names the picture being faded in, which the next tick shows as the
    // settled one. With three pictures, 2 wraps to 0.
    index = (index + 1) % static_cast<int>(spriteList.size());
    // An older fade left running would write to the same materials as the new one.
    transitionRoutine_.stop();
    transitionRoutine_ = run(crossFade(index));
}

Routine ZooSafariMarkerAnimation::crossFade(int next) {
    const TexturePtr& picture = spriteList[static_cast<size_t>(next)];
    show(*imageTransition, picture, whiteColor);
    for (float elapsed = 0; elapsed < kFadeSeconds; elapsed += Time::unscaledDeltaTime()) {
        // The 4 is 1 / kFadeSeconds, so the two change together: at 0.125 s the front picture is
        // half faded.
        show(*imageSlot, nullptr, lerp(whiteColor, transparentColor, std::min(1.f, elapsed * 4)));
        co_await nextFrame();
    }
    show(*imageSlot, picture, whiteColor);
    show(*imageTransition, nullptr, transparentColor);
    co_await nextFrame();
}

} // namespace kb
