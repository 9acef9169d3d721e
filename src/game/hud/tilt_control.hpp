#pragma once

#include "engine/ui/pointer.hpp"

namespace kb {

/// Tilts a device that has no accelerometer: by its widget's hot keys, or by a finger on either half of it.
class TiltControl : public Component, public ui::PointerHandler {
public:
    void onPointerDown(const ui::Pointer& pointer) override;
    void onPointerUp(const ui::Pointer& pointer) override;

private:
    struct Hold {
        int finger;
        float side;
    };

    void onUpdate() override;
    void onDisable() override;
    void lean(float lock);

    /// The last one decides.
    std::vector<Hold> holds_;
    /// The steering that the tilt gives, -1 to 1.
    float lock_ = 0;
};

} // namespace kb
