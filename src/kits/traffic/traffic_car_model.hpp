#pragma once

#include "engine/core/object.hpp"
#include "engine/render/fwd.hpp"

namespace kb {

class TrafficCar;

/// Shows what the `TrafficCar` on its object is doing: lamps, beams and turning wheels.
class TrafficCarModel : public Component {
public:
    /// Material slots of `body`.
    struct LampSlots {
        int head = 0;
        int tail = 0;
        int left = 0;
        int right = 0;
    };

    Ref<MeshRenderer> body;
    LampSlots slots;
    MaterialPtr darkLamp;
    MaterialPtr dimLamp;
    MaterialPtr litLamp;
    /// Shown after dark.
    Ref<Object> beams;
    /// The first two steer.
    std::vector<Ref<Object>> wheels;
    float wheelRadius = 0.3f;

private:
    void onStart() override;
    void onUpdate() override;
    void showLamps();
    void turnWheels();

    Ref<TrafficCar> car_;
    float spin_ = 0; // degrees
};

} // namespace kb
