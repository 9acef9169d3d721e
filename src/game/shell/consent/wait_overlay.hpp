#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// Covers the screen while the player waits for the consent service, and offers a way on after a while.
class CMPOverlayLoading : public Component {
public:
    static inline Ref<CMPOverlayLoading> instance;

    Ref<ui::Canvas> canvas;
    Ref<Object> closeButton;
    /// Seconds in focus before the close button shows.
    float maxWaitingTime = 10;

    /// `action` is what the close button does; the overlay stays up until it is disabled.
    void EnableLoadingOverlay(bool enable, std::function<void()> action = {});
    void Close();

private:
    void onAwake() override;
    void onUpdate() override;

    float currentTime = 0;
    std::function<void()> waitTimeOver;
};

} // namespace kb
