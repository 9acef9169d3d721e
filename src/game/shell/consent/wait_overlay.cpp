/*
 * Times how long the player has been kept waiting and then reveals a way out. Enabling the overlay
 * restarts the clock, each update advances it, and `Close` runs the stored action, which is left
 * to take the overlay down.
 */
#include "game/shell/consent/wait_overlay.hpp"

#include "engine/core/application.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/canvas.hpp"
#include "game/services/analytics/events_manager.hpp"

namespace kb {

void CMPOverlayLoading::onAwake() {
    instance = this;
    SceneManager::keepAcrossLoads(object());
}

void CMPOverlayLoading::EnableLoadingOverlay(bool enable, std::function<void()> action) {
    // Stored before the early return, so disabling without an action drops the old one.
    waitTimeOver = std::move(action);
    canvas->setEnabled(enable);
    if (!enable) return;
    currentTime = 0;
    ZivFirebaseEventsManager::Please_wait_popup("shown");
}

void CMPOverlayLoading::onUpdate() {
    // Losing focus restarts the wait rather than pausing it: six seconds, a switch to another app
    // and a return mean a full `maxWaitingTime` again.
    currentTime = canvas->enabled() && Application::focused() ? currentTime + Time::deltaTime() : 0;
    if (currentTime >= maxWaitingTime) closeButton->setActive(true);
}

void CMPOverlayLoading::Close() {
    ZivFirebaseEventsManager::Please_wait_popup("tap", "close");
    // A copy, since the action disables the overlay and so replaces itself.
    if (const auto action = waitTimeOver) action();
}

} // namespace kb
