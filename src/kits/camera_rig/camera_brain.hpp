#pragma once

#include "engine/render/fwd.hpp"
#include "kits/camera_rig/virtual_camera.hpp"

namespace kb {

/// Makes the `Camera` on its object show the live virtual camera, and blends when that changes.
class CameraBrain : public Component {
public:
    /// Real seconds, so that a pause can't leave a blend hanging.
    float blendSeconds = 0.45f;

    CameraBrain() { executionOrder = 100; } // after whatever moves the targets

    bool isBlending() const { return blend_.has_value(); }
    bool isLive(const ShotSource& source) const { return live_.get() == &source; }
    Camera* outputCamera() const;

private:
    struct Blend {
        /// Empty if it was cut short or is gone: then `shot` stands still.
        Ref<ShotSource> from;
        Shot shot;
        float elapsed = 0;
        /// Degrees round the subject, remembered so that a half turn keeps to one side.
        float swing = 0;
    };

    void onLateUpdate() override;
    void onDisable() override;
    void switchTo(ShotSource& source);
    Shot blended(const Shot& to);

    Ref<ShotSource> live_;
    int liveFrames_ = 0;
    Shot shown_;
    std::optional<Blend> blend_;
};

} // namespace kb
