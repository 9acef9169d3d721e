/*
 * Claims the single persistent instance, asks for MainScene, and opens the readiness latch if the
 * platform's dependency check succeeds.
 */
#include "game/services/analytics/firebase_helper.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "platform/analytics.hpp"

namespace kb {

void FirebaseHelper::onAwake() {
    claimPersistentInstance(instance, this);
    SceneManager::load("MainScene");
}

void FirebaseHelper::onEnable() {
    if (IsFirebaseInited()) return;
    platform::analytics().checkDependencies([](bool available) {
        // The latch is tested again here because it may have opened between the request and this
        // answer.
        if (!available)
            Log::warn("Analytics is unavailable: nothing will be reported, and no remote values fetched");
        else if (!IsFirebaseInited())
            OnFirebaseInitedAction.open();
    });
}

} // namespace kb
