#pragma once

#include "engine/core/component.hpp"
#include "game/data/links.hpp"

namespace kb {

/// The first scene's component: it goes on to "MainScene" at once, and meanwhile starts the analytics service.
class FirebaseHelper : public Component {
public:
    static inline Ref<FirebaseHelper> instance;

    /// Opens when the service is ready, and never if it is unavailable: `whenOpen(owner, action)`.
    static constexpr Latch& OnFirebaseInitedAction = links::analyticsReady;
    static bool IsFirebaseInited() { return OnFirebaseInitedAction.isOpen(); }

private:
    void onAwake() override;
    void onEnable() override;
};

} // namespace kb
