#pragma once

#include "engine/core/object.hpp"

namespace kb::ui {

/// A popup that any other may call up, as a search for a video is: while it is shown it leaves its canvas for one of
/// its own in front of every popup (`Order::Front`), and it goes back when it is hidden. It is hidden with the widget
/// that held it, and goes with it.
class InFront final : public Component {
private:
    void onEnable() override;
    void onDisable() override;
    void onLateUpdate() override;

    Ref<Object> home_;
    int siblingIndex_ = 0;
    Ref<Object> layer_;
};

} // namespace kb::ui
