#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// Shows frames per second, from the engine's unscaled frame time, so that a paused or slowed game still reads
/// its true rate.
class FrameRateMeter : public Component {
public:
    /// Seconds over which the frames are averaged before the figure changes.
    static constexpr float kWindowSeconds = 0.5f;

    Ref<ui::Text> figure;

    int shownRate() const { return shown_; }

private:
    void onEnable() override;
    void onUpdate() override;

    float seconds_ = 0;
    int frames_ = 0;
    int shown_ = 0;
};

/// The developer run's overlay, made at start-up and kept across loads. Its meter is the start-up frame-rate screen
/// and the one that five taps on the developer panel's version line switch.
class DebugCanvas : public Component {
public:
    static inline Ref<DebugCanvas> instance;

    Ref<Object> meter;

private:
    void onAwake() override;
};

} // namespace kb
